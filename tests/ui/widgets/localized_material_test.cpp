/*
 * Checks that a particle effect gets the material of the current language, or the fallback when
 * that language has none. A load is answered on a later host step, so the tests look both before
 * and after one: the renderer is empty at first, then holds the material, and the effect may be
 * destroyed in between. The language has to be chosen before the component is added, since the
 * choice is made once and later changes are ignored.
 */
#include "ui/widgets/localized_material.hpp"

#include <gtest/gtest.h>

#include "engine/anim/particle_renderer.hpp"
#include "engine/ui/ui_particles.hpp"
#include "ui_fixture.hpp"

namespace {

class ParticleMaterialLocalizerTest : public ::testing::Test {
  protected:
    // German has a material of its own and English has none, so "de" takes the direct path and
    // "en" the fallback. The renderer sits on a child and the graphic on the effect itself, so the
    // localizer has to reach both.
    ParticleMaterialLocalizerTest() {
        localization.load_text(R"({"languages": {"en": {"strings": {}}, "de": {"strings": {}}}})");
        material.Service = &localization;
        material.Materials["de"] = german;
        material.Fallback = english;
        effect = &ui.Place("Great", {200, 200});
        graphic = &effect->add_component<engine::ui::UiParticles>();
        engine::GameObject& sparks = ui.world().create_object("Sparks", &effect->transform());
        renderer = &sparks.add_component<engine::ParticleSystemRenderer>();
    }

    ParticleMaterialLocalizer& Localize() {
        auto& localizer = effect->add_component<ParticleMaterialLocalizer>(material);
        return localizer;
    }

    UiFixture ui;
    engine::Localization localization;
    std::shared_ptr<engine::Material> english = std::make_shared<engine::Material>("Word_en");
    std::shared_ptr<engine::Material> german = std::make_shared<engine::Material>("Word_de");
    LocalizedMaterial material;
    engine::GameObject* effect = nullptr;
    engine::ui::UiParticles* graphic = nullptr;
    engine::ParticleSystemRenderer* renderer = nullptr;
};

TEST_F(ParticleMaterialLocalizerTest, GivesTheLanguagesMaterialWhenItArrives) {
    // Set before `Localize()`, because a change after the material has been given has no effect.
    localization.set_language("de");
    Localize();
    EXPECT_EQ(renderer->shared_material(), nullptr);  // loading
    ui.host().step();
    EXPECT_EQ(renderer->shared_material(), german);
    EXPECT_EQ(graphic->material(), "Word_de");

    // A later change of language is not followed.
    localization.set_language("en");
    ui.host().step();
    EXPECT_EQ(renderer->shared_material(), german);
}

TEST_F(ParticleMaterialLocalizerTest, ALanguageWithoutItsOwnTakesTheFallback) {
    localization.set_language("en");
    Localize();
    ui.host().step();
    EXPECT_EQ(renderer->shared_material(), english);
    // The effect is only decoration, so its graphic must not take touches.
    EXPECT_FALSE(graphic->raycast_target());
}

TEST_F(ParticleMaterialLocalizerTest, AnEffectGoneBeforeTheMaterialArrivesIsLeftAlone) {
    Localize();
    // Destroyed while the load is still pending. `effect`, `graphic` and `renderer` dangle from
    // here on, so the check goes through the world by name.
    ui.world().destroy_immediate(*effect);
    ui.host().step();  // the answer arrives and finds nothing
    EXPECT_EQ(ui.world().find("Great"), nullptr);
}

TEST(LocalizedMaterial, ASecondLoadOfTheSameLanguageAnswersAtOnce) {
    engine::TestHost host;
    LocalizedMaterial material;
    material.Fallback = std::make_shared<engine::Material>("Any");
    int answers = 0;
    material.LoadAssetAsync([&](std::shared_ptr<engine::Material>) { ++answers; });
    EXPECT_EQ(answers, 0);
    host.step();
    EXPECT_EQ(answers, 1);
    // Counts only if the fallback itself is handed over, and no step follows: 1 + 1 = 2 proves
    // that the answer came inside the call. A wrong material or a late answer would leave 1.
    material.LoadAssetAsync(
        [&](std::shared_ptr<engine::Material> m) { answers += m == material.Fallback ? 1 : 0; });
    EXPECT_EQ(answers, 2);
}

}  // namespace
