/*
 * Checks the overlap tests between oriented boxes and spheres, with hand-placed cases on either
 * side of contact and with random box pairs. For the random pairs a slower second method projects
 * all the corners of both boxes on every candidate axis, and its verdict is compared with that of
 * overlaps. Pairs too close to touching are left out, as rounding could tip them either way.
 */
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/shapes.hpp"

namespace engine {
namespace {

// `half` holds half edge lengths. The rotation must be a unit quaternion, or the axes lose their
// unit length.
OrientedBox make_box(const glm::vec3& center, const glm::quat& rotation, const glm::vec3& half) {
    OrientedBox box;
    box.center = center;
    box.axes = {rotation * glm::vec3(1, 0, 0), rotation * glm::vec3(0, 1, 0),
                rotation * glm::vec3(0, 0, 1)};
    box.half_size = half;
    return box;
}

std::array<glm::vec3, 8> corners(const OrientedBox& box) {
    std::array<glm::vec3, 8> out;
    for (int i = 0; i < 8; ++i) {
        // Each of the low three bits of i picks the side on one axis: i = 5, binary 101, gives
        // (+1, -1, +1).
        const glm::vec3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
        out[i] = box.from_local(sign * box.half_size);
    }
    return out;
}

// Two boxes are apart exactly when their corners' projections on one of the face normals or
// edge cross products do not overlap: checked here from the corners themselves.
bool apart_by_corners(const OrientedBox& a, const OrientedBox& b) {
    std::vector<glm::vec3> axes(a.axes.begin(), a.axes.end());
    axes.insert(axes.end(), b.axes.begin(), b.axes.end());
    for (const auto& x : a.axes) {
        for (const auto& y : b.axes) {
            const glm::vec3 c = glm::cross(x, y);
            // Parallel edges have a cross product near zero, and normalizing that would give
            // unusable values. The face normals already cover such pairs. With nothing skipped
            // there are 3 + 3 + 9 = 15 axes.
            if (glm::length(c) > 1e-6f) {
                // Unit length makes the projections real distances, which the 1e-3 margin below
                // relies on.
                axes.push_back(glm::normalize(c));
            }
        }
    }
    const auto ca = corners(a);
    const auto cb = corners(b);
    for (const auto& axis : axes) {
        float min_a = INFINITY, max_a = -INFINITY, min_b = INFINITY, max_b = -INFINITY;
        for (const auto& p : ca) {
            min_a = std::min(min_a, glm::dot(p, axis));
            max_a = std::max(max_a, glm::dot(p, axis));
        }
        for (const auto& p : cb) {
            min_b = std::min(min_b, glm::dot(p, axis));
            max_b = std::max(max_b, glm::dot(p, axis));
        }
        // A margin keeps near-touching pairs out of the comparison.
        if (max_a < min_b - 1e-3f || max_b < min_a - 1e-3f) {
            // A gap on a single axis proves the boxes apart.
            return true;
        }
    }
    return false;
}

TEST(Shapes, RotatedBoxesWithOverlappingBoundsNeedNotOverlap) {
    const OrientedBox a = make_box(glm::vec3(0), glm::quat(1, 0, 0, 0), glm::vec3(1));
    const glm::quat turn = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 0, 1));
    // The bounds reach 2.3 - 1.414 = 0.886 in x and y, inside a's 1. Along the diagonal, though, a
    // ends at 1.414 and the diamond starts at 3.253 - 1 = 2.253. With the centre at 1.6 it starts
    // at 1.263, so they overlap.
    const OrientedBox diamond = make_box(glm::vec3(2.3f, 2.3f, 0), turn, glm::vec3(1));
    ASSERT_TRUE(a.bounds().intersects(diamond.bounds()));
    EXPECT_FALSE(overlaps(a, diamond));
    EXPECT_TRUE(overlaps(a, make_box(glm::vec3(1.6f, 1.6f, 0), turn, glm::vec3(1))));
    // Touching faces overlap.
    EXPECT_TRUE(overlaps(a, make_box(glm::vec3(2, 0, 0), glm::quat(1, 0, 0, 0), glm::vec3(1))));
}

TEST(Shapes, BoxOverlapAgreesWithCornerProjectionsForRandomPoses) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    std::uniform_real_distribution<float> size(0.2f, 1.5f);
    int apart = 0;
    int together = 0;
    for (int i = 0; i < 3000; ++i) {
        auto random_box = [&] {
            const glm::quat q =
                glm::normalize(glm::quat(unit(rng), unit(rng), unit(rng), unit(rng)));
            return make_box(glm::vec3(unit(rng), unit(rng), unit(rng)) * 2.5f, q,
                            glm::vec3(size(rng), size(rng), size(rng)));
        };
        const OrientedBox a = random_box();
        const OrientedBox b = random_box();
        const bool sat = overlaps(a, b);
        // Pairs that fit neither branch are nearly touching; they are neither checked nor counted.
        if (apart_by_corners(a, b)) {
            EXPECT_FALSE(sat) << "pose " << i;
            ++apart;
        } else if (!apart_by_corners(a, OrientedBox{b.center, b.axes, b.half_size - 2e-3f})) {
            // Even a slightly smaller copy of b meets a: they overlap by a margin.
            EXPECT_TRUE(sat) << "pose " << i;
            ++together;
        }
    }
    // Both outcomes were well exercised.
    EXPECT_GT(apart, 300);
    // Without these minimums the loop could pass while hardly testing one of the outcomes.
    EXPECT_GT(together, 300);
}

TEST(Shapes, SphereOverlaps) {
    const OrientedBox box = make_box(
        glm::vec3(0), glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)), glm::vec3(1));
    struct Case {
        Sphere sphere;
        bool box;
    };
    // The box's vertical edge is at x = sqrt(2).
    const std::vector<Case> cases = {
        {Sphere{glm::vec3(0), 0.1f}, true},           {Sphere{glm::vec3(1.9f, 0, 0), 0.5f}, true},
        {Sphere{glm::vec3(2.0f, 0, 0), 0.5f}, false}, {Sphere{glm::vec3(0, 1.5f, 0), 0.5f}, true},
        {Sphere{glm::vec3(0, 1.6f, 0), 0.5f}, false},
    };
    for (const Case& c : cases) {
        // One of x and y is zero in every case, so the sum is the centre's offset and identifies
        // the case.
        SCOPED_TRACE(c.sphere.center.x + c.sphere.center.y);
        // At x = 1.9 the sphere reaches 1.4, just past the edge at 1.414; at 2.0 it stops at 1.5.
        // Above the box, 1.5 - 0.5 touches the top at y = 1, which counts.
        EXPECT_EQ(overlaps(c.sphere, box), c.box);
        // The same pair through Shape with the box first: neither the wrapper nor the argument
        // order may change the answer.
        EXPECT_EQ(overlaps(Shape(box), Shape(c.sphere)), c.box);
    }
    // The radii add up to 3, so a distance of exactly 3 touches and 3.01 is apart.
    EXPECT_TRUE(overlaps(Sphere{glm::vec3(0), 1}, Sphere{glm::vec3(0, 3, 0), 2}));
    EXPECT_FALSE(overlaps(Sphere{glm::vec3(0), 1}, Sphere{glm::vec3(0, 3.01f, 0), 2}));
}

}  // namespace
}  // namespace engine
