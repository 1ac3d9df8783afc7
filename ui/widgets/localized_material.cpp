/*
 * Picks a material by the service's current language and gives it to particle effects. On awake
 * the localizer asks LoadAssetAsync for it; the first request goes through the world's post queue,
 * and the answer reaches Apply if the component still exists.
 */
#include "ui/widgets/localized_material.hpp"

#include "engine/anim/particle_renderer.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/ui_particles.hpp"

namespace {
std::string LanguageOf(const engine::Localization* service) {
    return service != nullptr ? service->language() : std::string();
}
}  // namespace

std::shared_ptr<engine::Material> LocalizedMaterial::Resolve() const {
    const auto it = Materials.find(LanguageOf(Service));
    return it != Materials.end() ? it->second : Fallback;
}

void LocalizedMaterial::LoadAssetAsync(
    std::function<void(std::shared_ptr<engine::Material>)> done) {
    const std::string language = LanguageOf(Service);
    // Only the last language asked for is remembered, so going to another language and back posts
    // again instead of answering at once.
    if (m_loaded && m_loadedLanguage == language) {
        done(Resolve());
        return;
    }
    m_loaded = true;
    m_loadedLanguage = language;
    // Resolved now and captured, so a language change before the callback runs does not alter what
    // it receives.
    std::shared_ptr<engine::Material> material = Resolve();
    engine::World::current().post(
        [done = std::move(done), material = std::move(material)] { done(material); });
}

void ParticleMaterialLocalizer::awake() {
    engine::Ref<ParticleMaterialLocalizer> self(this);
    Material.LoadAssetAsync([self](std::shared_ptr<engine::Material> material) {
        // The object may be gone by the time the material arrives.
        if (ParticleMaterialLocalizer* localizer = self.get()) {
            localizer->Apply(material);
        }
    });
}

void ParticleMaterialLocalizer::Apply(const std::shared_ptr<engine::Material>& material) {
    // With no entry for the language and no fallback, the effects keep the materials they have.
    if (material == nullptr) {
        return;
    }
    for (engine::ParticleSystemRenderer* renderer :
         game_object().get_components_in_children<engine::ParticleSystemRenderer>()) {
        renderer->set_shared_material(material);
    }
    if (auto* graphic = get_component<engine::ui::UiParticles>()) {
        graphic->set_material(material->name());
    }
}
