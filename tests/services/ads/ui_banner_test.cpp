#include "services/ads/ui_banner.hpp"

#include <gtest/gtest.h>

#include "app/app_host.hpp"
#include "engine/scene/world.hpp"
#include "services/ads/third_part_asset.hpp"

namespace {

TEST(UIBanner, TheBackdropRestsOnTheBottomEdgeAsHighAsTheBannerAndItsMarginsAndStays) {
    AppHost app;
    ASSERT_TRUE(app.Open());
    UIBanner* banner = UIBanner::Instance();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(banner->Banner);
    // 35 + 10 + 10 with the shipped margins, centred half that above the bottom.
    EXPECT_EQ(ThirdPartAsset::Instance()->BannerHeight, 35.0f);
    EXPECT_EQ(banner->Banner->size_delta().y, 55.0f);
    EXPECT_EQ(banner->Banner->anchored_position(), engine::Vec2(0.0f, 27.5f));

    // A second one removes its own canvas; the first stays across a scene load.
    engine::World& world = app.host->world();
    CreateUIBanner(world);
    app.host->step();
    EXPECT_EQ(UIBanner::Instance(), banner);
    EXPECT_EQ(world.find_objects_of_type<UIBanner>().size(), 1u);
    world.scenes().load_scene("Vessira");
    app.host->step(3);
    EXPECT_EQ(UIBanner::Instance(), banner);

    // Hidden, a resize leaves the backdrop as it was.
    banner->Hide();
    ThirdPartAsset::Instance()->BannerTopMargin = 20.0f;
    banner->ResetSize();
    app.host->step(2);
    EXPECT_EQ(banner->Banner->size_delta().y, 55.0f);
    banner->Show();
    banner->ResetSize();
    app.host->step(2);
    EXPECT_EQ(banner->Banner->size_delta().y, 65.0f);
}

}  // namespace
