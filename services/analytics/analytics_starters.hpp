#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/statics.hpp"
#include "engine/routine/routine.hpp"
#include "engine/scene/component.hpp"
#include "framework/save/attr_values.hpp"

// Starts the attribution-and-revenue service (kept across scene loads, one per run: a second
// copy removes itself): on its first frame, or
// 30 s later with the settings' DebugSolar. Once per install it sets the postback conversion
// value to 0; the saved flag records that only when the service confirms the update, so a
// failed update is tried again in the next run.
class SolarScript : public engine::ComponentBase<SolarScript> {
  public:
    SolarScript() = default;
    SolarScript(const SolarScript& other) : ComponentBase<SolarScript>(other) {}

    // Seconds the start waits with DebugSolar set.
    static constexpr float kDebugStartDelay = 30.0f;

    static SolarScript* Instance() { return s_instance.get().get(); }

    BoolAttrValue SolarHasUpdateConversionValue{"SolarHasUpdateConversionValue", false};

    void awake() override;
    void start() override;

    engine::Routine InitCo();
    void initSolarSDK();

    static void onInitCallback(int code);
    static void attributionCallback(int code, const nlohmann::json& attribution);
    void mySkanCallback(int code, const std::string& result);

  private:
    static inline engine::Static<engine::Ref<SolarScript>> s_instance;
};

// Holds the key of a second install-attribution service that the game does not start (kept
// across scene loads, one per run).
class TenjinScript : public engine::ComponentBase<TenjinScript> {
  public:
    TenjinScript() = default;
    TenjinScript(const TenjinScript& other)
        : ComponentBase<TenjinScript>(other), ApiKey(other.ApiKey), m_apiKey(other.m_apiKey) {}

    // The service's key; taken from the settings when left empty.
    std::string ApiKey;
    BoolAttrValue TenjinHasConnected{"TenjinHasConnected", false};

    static TenjinScript* Instance() { return s_instance.get().get(); }
    bool HasApiKey() const { return !m_apiKey.empty(); }

    void awake() override;

  private:
    std::string m_apiKey;

    static inline engine::Static<engine::Ref<TenjinScript>> s_instance;
};

// The app-tracking consent step, which exists only on iOS: elsewhere it is finished at once.
class IOSScript : public engine::ComponentBase<IOSScript> {
  public:
    void start() override;
    static bool IsIDFAFinished() { return true; }
};

// A further analytics back-end.
class IAnalysis {
  public:
    virtual ~IAnalysis() = default;
    virtual void Init() = 0;
};

// The hub for further analytics back-ends (none yet): it starts each one once, in order.
class Analysis : public engine::ComponentBase<Analysis> {
  public:
    Analysis() = default;
    Analysis(const Analysis& other) : ComponentBase<Analysis>(other), list(other.list) {}

    static Analysis* Instance() { return s_instance.get().get(); }

    std::vector<std::shared_ptr<IAnalysis>> list;

    void awake() override;

  private:
    static inline engine::Static<engine::Ref<Analysis>> s_instance;
};
