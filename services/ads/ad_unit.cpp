/*
 * Keeps a unit's hold on the request it is showing, and lets a provider list, tick and name its
 * units. Hold starts a countdown and Confirm stops it; End releases the task with a result, PassOn
 * releases it to the next unit. Tick passes the task on when the countdown runs out unconfirmed.
 */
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

// The base unit neither ends the task nor passes it on, so a unit type used in a chain must
// override this and do one of the two.
void AdUnit::Show(const std::shared_ptr<AdTask>& task) {
    (void)task;
}

std::string AdUnit::Label() const {
    return fmt::format("{}#{}", AdPlacementName(Placement), UnitIndex);
}

void AdUnit::Hold(std::shared_ptr<AdTask> task) {
    Task = std::move(task);
    m_awaitingConfirm = true;
    m_confirmLeft = engine::seconds_to_micros(kConfirmSeconds);
}

void AdUnit::Confirm() {
    m_awaitingConfirm = false;
}

void AdUnit::End(bool isRewarded) {
    m_awaitingConfirm = false;
    // Task is emptied before the call, so the unit is already free while the task reacts, and a
    // second End or PassOn finds nothing to do.
    if (std::shared_ptr<AdTask> task = std::exchange(Task, nullptr)) {
        task->OnFinished(Provider != nullptr ? Provider->GetAdvertiser() : Advertiser::None, true,
                         isRewarded);
    }
}

void AdUnit::PassOn() {
    m_awaitingConfirm = false;
    if (std::shared_ptr<AdTask> task = std::exchange(Task, nullptr)) {
        task->Next();
    }
}

void AdUnit::Tick(engine::Micros foreground) {
    if (!m_awaitingConfirm || Task == nullptr) {
        m_awaitingConfirm = false;
        return;
    }
    // A frame that brings 0 does not count. With frames of 0.5 seconds, a 10-second allowance runs
    // out on the twentieth tick.
    m_confirmLeft -= foreground;
    if (m_confirmLeft <= 0) {
        Logger::LogWarning(fmt::format("{}:no answer to the show, passed on", Label()));
        PassOn();
    }
}

// The pointers are borrowed: Units keeps owning the units, so they are good only while the
// provider keeps them.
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
