/*
 * Checks the helpers for fading, device detection, sprite opacity and list stepping against a test
 * host. Fades run as routines on an owner component and advance with host frames, while device
 * checks read a model name and screen size that the tests overwrite.
 */
#include "framework/extensions/c_utils.hpp"

#include <list>

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"
#include "framework/extensions/device_util.hpp"
#include "framework/extensions/engine_extension.hpp"

namespace {

class Owner : public engine::ComponentBase<Owner> {};

class CUtilsTest : public ::testing::Test {
  protected:
    // Reads the current info first, so fields other than the model keep their values.
    void SetModel(const char* model) {
        engine::platform::DeviceInfo info = engine::platform::device_info();
        info.model = model;
        engine::platform::set_device_info(info);
    }

    engine::TestHost host;
};

TEST_F(CUtilsTest, FadeMovesTheGroupAlphaByFrameTime) {
    engine::GameObject& panel = host.world().create_object("Panel");
    auto& group = panel.add_component<engine::ui::CanvasGroup>();
    auto& owner = panel.add_component<Owner>();
    host.step();

    engine::start_routine(owner, CUtils::FadeOut(group, 0.0f, 0.5f));
    // 15 frames at 60 Hz are 0.25 s, half of the fade, which leaves the alpha half way between 1
    // and 0. The end value below is compared exactly, as the fade must land on its target and not
    // merely near it.
    host.step(15);
    EXPECT_NEAR(group.alpha(), 0.5f, 1e-3f);
    host.step(15);  // 0.5 s of frames at 60 Hz
    EXPECT_EQ(group.alpha(), 0.0f);

    engine::start_routine(owner, CUtils::FadeIn(group, 0.8f, 0.0f));
    // No frame is stepped here: with a zero duration the target is reached while start_routine is
    // still running.
    EXPECT_EQ(group.alpha(), 0.8f);
}

TEST_F(CUtilsTest, DeviceModelTests) {
    struct Case {
        const char* model;
        bool ipad;
        bool iphoneX;
    };
    // The iPad test accepts a leading space and any of the letter cases shown. The iPhone X test
    // goes by particular models, so "iPhone12,1" fails where "iPhone11,2" passes.
    for (const Case& c : {Case{" iPad8,1", true, false}, Case{"IPAD", true, false},
                          Case{"iPhone11,2", false, true}, Case{"iPhone10,3", false, true},
                          Case{"iPhone12,1", false, false}, Case{"Pixel 7", false, false}}) {
        SetModel(c.model);
        EXPECT_EQ(CUtils::IsIpad(), c.ipad) << c.model;
        EXPECT_EQ(DeviceUtil::IsIphoneXDevice(), c.iphoneX) << c.model;
    }
    SetModel("Pixel 7");
    // The model no longer matches, so the screen decides. These sizes have a long side about 2.17
    // times the short one, in either orientation; 1080x1920 is about 1.78 and fails.
    for (auto [w, h] : {std::pair{1560, 720}, {720, 1560}, {2436, 1125}, {1125, 2436}}) {
        engine::Screen::set_size(w, h);
        EXPECT_TRUE(DeviceUtil::IsIphoneXDevice()) << w << "x" << h;
    }
    engine::Screen::set_size(1080, 1920);
    EXPECT_FALSE(DeviceUtil::IsIphoneXDevice());
}

TEST_F(CUtilsTest, SpriteOpacityReachesTheObjectAndItsDirectChildrenOnly) {
    engine::World& world = host.world();
    engine::GameObject& root = world.create_object("Root");
    engine::GameObject& child = world.create_object("Child", &root.transform());
    engine::GameObject& grandchild = world.create_object("Grandchild", &child.transform());
    engine::GameObject& plain = world.create_object("Plain", &root.transform());
    auto& own = root.add_component<engine::SpriteRenderer>();
    auto& near = child.add_component<engine::SpriteRenderer>();
    auto& far = grandchild.add_component<engine::SpriteRenderer>();
    near.set_color({0.2f, 0.4f, 0.6f, 1.0f});

    CUtils::SetSpriteOpacityWithChildren(&root, 0.25f);
    // A null object is accepted, and the values set by the call before it stay as they were.
    CUtils::SetSpriteOpacityWithChildren(nullptr, 0.5f);
    EXPECT_EQ(own.color().a, 0.25f);
    // Alpha is replaced and the colour channels are kept. The grandchild stays at 1 because the
    // walk stops one level down, and the child without a renderer is passed over without gaining
    // one.
    EXPECT_EQ(near.color(), glm::vec4(0.2f, 0.4f, 0.6f, 0.25f));
    EXPECT_EQ(far.color().a, 1.0f);
    EXPECT_EQ(plain.get_component<engine::SpriteRenderer>(), nullptr);

    own.set_size({3.0f, 2.0f});
    EngineExtension::SetWidth(own, 5.0f);
    EXPECT_EQ(own.size(), engine::Vec2(5.0f, 2.0f));
}

TEST(CUtilsListTest, NextAndPreviousWrapAround) {
    std::list<int> ring{1, 2, 3};
    // std::prev(end) is the last element, whose successor would be end(); stepping wraps to the
    // front instead.
    EXPECT_EQ(*CUtils::Next(ring, std::prev(ring.end())), 1);
    EXPECT_EQ(*CUtils::Next(ring, ring.begin()), 2);
    EXPECT_EQ(*CUtils::Previous(ring, ring.begin()), 3);
}

}  // namespace
