// Where every UI rectangle of the game's screens lands, pinned as it is now: a faster layout
// refresh must place every node where it did, at the reference size and at another screen size.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "engine/render/screen.hpp"
#include "engine/scene/world.hpp"
#include "engine/ui/rect_transform.hpp"
#include "water/vessira_host.hpp"

namespace {

// Every rect node's name, activity and world corners, in creation order, hashed.
std::uint64_t LayoutHash(engine::World& world, std::size_t* nodes) {
    std::uint64_t h = 1469598103934665603ull;
    const auto all = world.find_objects_of_type<engine::ui::RectTransform>(true);
    *nodes = all.size();
    for (const engine::ui::RectTransform* node : all) {
        std::string line = fmt::format("{} {}", node->game_object().name(),
                                       node->game_object().active_in_hierarchy());
        for (const engine::Vec3& c : node->world_corners()) {
            line += fmt::format(" {:.3f},{:.3f},{:.3f}", c.x, c.y, c.z);
        }
        for (const char ch : line + "\n") {
            h ^= static_cast<std::uint8_t>(ch);
            h *= 1099511628211ull;
        }
    }
    return h;
}

void ExpectLayout(engine::World& world, const std::string& screen, std::uint64_t expected) {
    std::size_t nodes = 0;
    EXPECT_EQ(LayoutHash(world, &nodes), expected) << screen << " (" << nodes << " nodes)";
}

TEST(UiLayouts, WaterScreensPlaceEveryNodeAsBefore) {
    VessiraHost v(100);
    v.host().step(30);
    ExpectLayout(v.host().world(), "water level 100", 9811632414542900445ull);
    v.host().click(*v.host().world().find("Settings"));
    v.host().step(60);
    ExpectLayout(v.host().world(), "settings screen", 16148204195791922566ull);
    engine::Screen::set_size(720, 1280);
    v.host().step(2);
    ExpectLayout(v.host().world(), "settings screen at 720x1280", 5798173718919435706ull);
    engine::Screen::reset();
}

}  // namespace
