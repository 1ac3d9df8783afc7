#include "services/analytics/ga_wrapper.hpp"

#include "engine/core/log.hpp"
#include "engine/core/statics.hpp"

namespace {

engine::Static<std::vector<std::string>> g_reported;

}  // namespace

void GAWrapper::Report(const std::string& name) {
    g_reported->push_back(name);
    engine::log::debug("analytics: " + name);
}

const std::vector<std::string>& GAWrapper::Reported() { return g_reported.get(); }

void GAWrapper::DE_Enter() { Report("DE_Enter"); }
void GAWrapper::ShowInter1st() { Report("ShowInter1st"); }
void GAWrapper::ShowInter1stComplete() { Report("ShowInter1stComplete"); }
void GAWrapper::ShowInter1stBox() { Report("ShowInter1stBox"); }
