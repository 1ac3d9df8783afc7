#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/l10n/localization.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/component.hpp"

// A material that differs by language (a particle effect with a translated word, say): one
// per language code, and a fallback for the languages without one. The language is that of
// the localization service given.
class LocalizedMaterial {
  public:
    const engine::Localization* Service = nullptr;
    std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> Materials;
    std::shared_ptr<engine::Material> Fallback;

    // The material of the current language.
    std::shared_ptr<engine::Material> Resolve() const;
    // Loads the material as the asset tables load in the background: `done` is called in the
    // next frame's main-thread step, or at once when this language's material was loaded before.
    void LoadAssetAsync(std::function<void(std::shared_ptr<engine::Material>)> done);

  private:
    std::string m_loadedLanguage;
    bool m_loaded = false;
};

// Gives the particle effects below it the material of the player's language when it is made:
// every particle renderer among its children, and the UI particle graphic on its own object.
// A later change of language is not followed.
class ParticleMaterialLocalizer : public engine::ComponentBase<ParticleMaterialLocalizer> {
  public:
    ParticleMaterialLocalizer() = default;
    // The material is loaded as the component is made, so it is given here.
    explicit ParticleMaterialLocalizer(LocalizedMaterial material)
        : Material(std::move(material)) {}

    LocalizedMaterial Material;

    void awake() override;

  private:
    void Apply(const std::shared_ptr<engine::Material>& material);
};
