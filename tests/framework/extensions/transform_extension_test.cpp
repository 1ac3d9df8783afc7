/*
 * Checks helpers that walk a transform hierarchy, copy poses, change single components and create
 * or destroy children. The tests share a small fixture tree and compare either names in visiting
 * order or positions and scales within a tolerance. Expected numbers depend on the parent's
 * position and scale, since some helpers work in local space and others in world space.
 */
#include "framework/extensions/transform_extension.hpp"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"
#include "engine/ui/rect_transform.hpp"
#include "framework/extensions/c_utils.hpp"
#include "framework/extensions/engine_extension.hpp"

namespace {

using engine::Vec3;
using ::testing::ElementsAre;

// Turns nodes into names so that a failed comparison shows the visiting order in readable form.
std::vector<std::string> Names(const std::vector<engine::Transform*>& nodes) {
    std::vector<std::string> names;
    for (const engine::Transform* node : nodes) {
        names.push_back(node->game_object().name());
    }
    return names;
}

// World values pass through parent rotation and scale, so exact equality would be too strict.
void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// R has children A and B; B has the child C. R is the second root of the scene.
class TransformExtensionTest : public ::testing::Test {
  protected:
    engine::TestHost host;
    engine::World& world = host.world();
    // Creation order sets the sibling indices that the hierarchy ids contain: First is root 0, R
    // is root 1, and under R, A is 0 and B is 1.
    engine::GameObject& first = world.create_object("First");
    engine::Transform& r = world.create_object("R").transform();
    engine::Transform& a = world.create_object("A", &r).transform();
    engine::Transform& b = world.create_object("B", &r).transform();
    engine::Transform& c = world.create_object("C", &b).transform();
};

TEST_F(TransformExtensionTest, WalksAndNamesTheHierarchy) {
    // The start node is included, and a node's later children come before its earlier ones, each
    // followed by its own subtree.
    EXPECT_THAT(Names(TransformExtension::GetAllChildren(r)), ElementsAre("R", "B", "C", "A"));
    EXPECT_EQ(CUtils::GetAllSceneObjects(r).size(), 4u);
    EXPECT_EQ(CUtils::GetAllSceneObjects(r)[1], &b.game_object());
    EXPECT_EQ(TransformExtension::GetPath(c), "/R/B/C");
    EXPECT_EQ(TransformExtension::GetPath(r), "/R");
    // The id lists sibling indices from the root down: R is 1, B is 1 and C is 0.
    EXPECT_EQ(EngineExtension::GetObjectHierarchyOrderId(c.game_object()), "/1/1/0");
    EXPECT_EQ(EngineExtension::GetObjectHierarchyOrderId(first), "/0");
}

TEST_F(TransformExtensionTest, GetChildrenReadsTheChildCountAtEveryStep) {
    std::vector<std::string> seen;
    bool added = false;
    for (engine::Transform& child : TransformExtension::GetChildren(r)) {
        seen.push_back(child.game_object().name());
        // The loop also visits children added while it runs, so without this flag each pass would
        // add another and the loop would not end.
        if (!added) {
            world.create_object("Late", &r);
            added = true;
        }
    }
    EXPECT_THAT(seen, ElementsAre("A", "B", "Late"));

    // The returned range is kept and walked twice, so iterating must not use it up.
    auto children = TransformExtension::GetChildren(b);
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> again;
        for (engine::Transform& child : children) {
            again.push_back(child.game_object().name());
        }
        EXPECT_THAT(again, ElementsAre("C"));
    }
}

TEST_F(TransformExtensionTest, DestroyChildrenRemovesThemAtTheEndOfTheFrame) {
    const engine::Ref<engine::GameObject> grandchild(&c.game_object());
    TransformExtension::DestroyChildren(r);
    // Destruction is deferred, so both children are still counted until the step. C goes with its
    // parent B, which clears the reference.
    EXPECT_EQ(r.child_count(), 2);
    host.step();
    EXPECT_EQ(r.child_count(), 0);
    EXPECT_FALSE(grandchild);
}

TEST_F(TransformExtensionTest, MatchesPosesLocallyAndInTheWorld) {
    r.set_position({10, 0, 0});
    r.set_local_scale({2, 2, 2});
    r.set_local_euler_angles({0, 90, 0});
    b.set_local_position({1, 2, 3});
    b.set_local_scale({1, 3, 1});
    engine::Transform& loose = world.create_object("Loose").transform();

    // Local values are copied as they are: loose has no parent, so R's position, turn and scale
    // play no part in the result.
    TransformExtension::MatchLocal(loose, b);
    ExpectNear(loose.local_position(), {1, 2, 3});
    ExpectNear(loose.local_scale(), {1, 3, 1});

    TransformExtension::MatchWorld(a, c, true);
    ExpectNear(a.position(), c.position());
    // C's world scale is 2 * (1, 3, 1) = (2, 6, 2), and that is written into A's local scale. A's
    // parent R doubles it again, giving (4, 12, 4) in the world.
    ExpectNear(a.local_scale(), c.lossy_scale());
    ExpectNear(a.lossy_scale(), c.lossy_scale() * 2.0f);  // the local scale is not corrected
}

TEST_F(TransformExtensionTest, SettersChangeOneComponentInTheirOwnSpace) {
    r.set_position({5, 5, 5});
    r.set_local_scale({2, 2, 2});
    c.set_local_position({1, 1, 1});

    TransformExtension::SetWorldZOffset(c, 4);
    // C starts at 5 + 2 * 1 = 7 on each axis, since B sits at R's origin. The offset of 4 is in
    // world units and is not doubled by R's scale.
    ExpectNear(c.position(), {7, 7, 11});
    TransformExtension::SetLocalZ(c, 0);
    ExpectNear(c.local_position(), {1, 1, 0});
    TransformExtension::SetWorldX(c, 0);
    // Local z was set to 0, so world z is R's 5. World x = 0 means a local x of (0 - 5) / 2 =
    // -2.5.
    ExpectNear(c.position(), {0, 7, 5});
    TransformExtension::SetScaleY(c, 4);
    ExpectNear(c.local_scale(), {1, 4, 1});
    TransformExtension::SetLocalXOffset(c, 0.5f);
    // The offset is in local units this time: -2.5 + 0.5 = -2.
    EXPECT_NEAR(c.local_position().x, -2.0f, 1e-4f);
}

TEST_F(TransformExtensionTest, AddChildFromTemplateKeepsTheLocalPose) {
    engine::GameObject& original = world.create_template("Tip");
    original.transform().set_local_position({1, 2, 3});
    r.set_position({10, 0, 0});

    engine::Transform& copy =
        TransformExtension::AddChildFromTemplate(r, original.transform(), "Copy");
    // With no name given, the copy keeps that of the template.
    engine::Transform& unnamed = TransformExtension::AddChildFromTemplate(r, original.transform());

    EXPECT_EQ(copy.parent(), &r);
    EXPECT_EQ(copy.game_object().name(), "Copy");
    EXPECT_EQ(unnamed.game_object().name(), "Tip");
    ExpectNear(copy.local_position(), {1, 2, 3});
    // The template's (1, 2, 3) is taken relative to R at x = 10. Keeping the world position
    // instead would have changed the local one.
    ExpectNear(copy.position(), {11, 2, 3});
}

TEST_F(TransformExtensionTest, AnchoredPositionSetters) {
    // The cast is valid because the object is created with a RectTransform in place of a plain
    // transform.
    auto& node = static_cast<engine::ui::RectTransform&>(
        world.create_object_with<engine::ui::RectTransform>("Panel").transform());
    node.set_anchored_position({3, 4});
    TransformExtension::SetAnchoredPosY(node, -1);
    TransformExtension::SetAnchoredPosXOffset(node, 2);
    // Each setter touches one axis: y is replaced by -1, then x moves from 3 to 5.
    EXPECT_EQ(node.anchored_position(), glm::vec2(5, -1));
}

}  // namespace
