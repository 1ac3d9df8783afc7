#include "services/ads/ad_unit.hpp"

#include <fmt/format.h>

#include "services/ads/ad_task.hpp"

void AdUnit::Init(std::string unitId, AdProvider* provider, AdPlacement placement) {
    SetUnitId(std::move(unitId));
    Provider = provider;
    Placement = placement;
}

void AdUnit::Init(const std::vector<std::string>& unitIds, AdProvider* provider) {
    UnitIds = unitIds;
    Provider = provider;
}

void AdUnit::Show(const std::shared_ptr<AdTask>& task) {
    (void)task;
}

std::string AdUnit::Label() const {
    return fmt::format("{}#{}", AdPlacementName(Placement), UnitIndex);
}

void AdUnit::Arm(Watch watch, double seconds) {
    m_watch = watch;
    m_watchLeft = engine::seconds_to_micros(seconds);
}

void AdUnit::Hold(std::shared_ptr<AdTask> task) {
    Task = std::move(task);
    Arm(Watch::Confirm, kConfirmSeconds);
}

void AdUnit::Confirm() {
    if (Task != nullptr && m_watch == Watch::Confirm) {
        Arm(Watch::Close, kCloseSeconds);
    }
}

void AdUnit::End(bool isRewarded) {
    m_watch = Watch::None;
    if (std::shared_ptr<AdTask> task = std::exchange(Task, nullptr)) {
        task->OnFinished(Provider != nullptr ? Provider->GetAdvertiser() : Advertiser::None, true,
                         isRewarded);
    }
}

void AdUnit::PassOn() {
    m_watch = Watch::None;
    if (std::shared_ptr<AdTask> task = std::exchange(Task, nullptr)) {
        task->Next();
    }
}

void AdUnit::Tick(engine::Micros foreground) {
    if (m_watch == Watch::None || Task == nullptr) {
        m_watch = Watch::None;
        return;
    }
    m_watchLeft -= foreground;
    if (m_watchLeft > 0) {
        return;
    }
    if (m_watch == Watch::Confirm) {
        Logger::LogWarning(fmt::format("{}:no answer to the show, passed on", Label()));
        PassOn();
    } else {
        Logger::LogWarning(fmt::format("{}:the ad never closed, ended without reward", Label()));
        End(false);
    }
}

std::vector<AdUnit*> AdProvider::GetUnits(AdPlacement placement) {
    std::vector<AdUnit*> units;
    if (!IsInited) {
        return units;
    }
    if (auto it = Units.find(placement); it != Units.end()) {
        for (const auto& unit : it->second) {
            units.push_back(unit.get());
        }
    }
    return units;
}

void AdProvider::Tick(engine::Micros foreground) {
    for (auto& [placement, units] : Units) {
        for (auto& unit : units) {
            unit->Tick(foreground);
        }
    }
}

std::string AdProvider::LabelOf(const std::string& unitId) const {
    for (const auto& [placement, units] : Units) {
        for (const auto& unit : units) {
            if (unit->UnitId() == unitId) {
                return unit->Label();
            }
        }
    }
    return "?";
}
