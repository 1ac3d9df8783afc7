/*
 * Loads the water mode's context and connects its values to storage. Load reads the asset, which
 * yields the path of a save domain, and then loads that domain; Init publishes the context as
 * current and binds the shared values to it.
 */
#include "app/root/vessira.hpp"

#include "app/root/save_domain_asset.hpp"
#include "engine/assets/json_reader.hpp"
#include "engine/assets/resources.hpp"

// This domain serves until Load replaces it with the one from the asset.
Vessira::Vessira() : m_saveManager(std::make_shared<::SaveManager>("Vessira")) {}

Vessira::~Vessira() {
    // Destroying an older context must not clear the pointer to a newer one.
    if (s_instance.get() == this) {
        s_instance = nullptr;
    }
}

void Vessira::read(engine::JsonReader& reader) {
    reader.required("SaveManager", m_saveManagerPath);
}

std::shared_ptr<Vessira> Vessira::Load(const std::string& relativePath) {
    engine::Resources& resources = *engine::Resources::current();
    auto context = resources.load<Vessira>(relativePath);
    // The path was filled in by read during the load above.
    context->m_saveManager = LoadSaveDomain(resources, context->m_saveManagerPath);
    return context;
}

::SaveManager& Vessira::SaveManager() {
    return *s_instance.get()->m_saveManager;
}

void Vessira::Init() {
    s_instance = this;
    InitVar();
}

void Vessira::InitVar() {
    ::SaveManager& domain = *m_saveManager;
    Values& v = s_values.get();
    v.Keys.Init(domain);
    v.Coins.Init(domain);
    v.LevelIdx.Init(domain);
    v.LastRewardLevelCount.Init(domain);
    v.CurrentBackgroundIdx.Init(domain);
    v.CurrentBottleIdx.Init(domain);
    v.BestScore.Init(domain);
    v.OwnedBackgrounds.Init(domain);
    v.OwnedBottles.Init(domain);
    v.LevelsAddedBottle.Init(domain);
    v.LevelNum.Init(domain);
    v.LevelPlayNew.Init(domain);
    v.LevelFailNew.Init(domain);
    v.LevelFirstShowRevive.Init(domain);
}
