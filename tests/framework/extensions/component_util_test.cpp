/*
 * Copies component fields by means of hand-written field tables, where a derived type's table
 * points to that of its base. GetAllFields walks that chain, and CopyComponent uses the same table
 * to fill a component on another object, adding one if no exact match is there.
 */
#include "framework/extensions/component_util.hpp"

#include <gtest/gtest.h>

#include "engine/host/test_host.hpp"

namespace {

struct Spinner : engine::ComponentBase<Spinner> {
    float speed = 1.0f;
    int turns = 0;
};
struct FastSpinner : engine::ComponentBase<FastSpinner, Spinner> {
    float boost = 2.0f;
};

// Spinner has no member called "made"; the entry has just a name, a set flag and an empty last
// part. It appears in the listing all the same.
const ComponentUtil::TypeFields kSpinnerFields{"Spinner",
                                               nullptr,
                                               {ComponentUtil::Field("speed", &Spinner::speed),
                                                ComponentUtil::Field("turns", &Spinner::turns),
                                                {"made", true, {}}}};
const ComponentUtil::TypeFields kFastSpinnerFields{
    "FastSpinner", &kSpinnerFields, {ComponentUtil::Field("boost", &FastSpinner::boost)}};

TEST(ComponentUtilTest, CopiesEveryInstanceFieldOntoTheComponentOfExactlyThatType) {
    std::vector<std::string> names;
    for (const ComponentUtil::FieldInfo* field : ComponentUtil::GetAllFields(&kFastSpinnerFields)) {
        names.push_back(field->name);
    }
    // The derived type's own fields come first, then those of the base, each group in table order.
    EXPECT_EQ(names, (std::vector<std::string>{"boost", "speed", "turns", "made"}));
    EXPECT_TRUE(ComponentUtil::GetAllFields(nullptr).empty());

    engine::TestHost host;
    auto& source = host.world().create_object("A").add_component<FastSpinner>();
    source.speed = 5.0f;
    source.turns = 3;
    source.boost = 9.0f;
    // The destination's plain Spinner is not of exactly the source's type: a new one is added.
    engine::GameObject& destination = host.world().create_object("B");
    auto& plain = destination.add_component<Spinner>();
    FastSpinner& copy = ComponentUtil::CopyComponent(source, destination, kFastSpinnerFields);
    // The cast lets the addresses be compared as Spinner pointers. A FastSpinner is also a
    // Spinner, but not the reverse, so writing boost into plain would go past its fields.
    EXPECT_NE(static_cast<Spinner*>(&copy), &plain);
    EXPECT_EQ(copy.speed, 5.0f);
    EXPECT_EQ(copy.turns, 3);
    EXPECT_EQ(copy.boost, 9.0f);
    EXPECT_EQ(plain.speed, 1.0f);

    // Copied again, onto the same component.
    source.turns = 4;
    // The FastSpinner added by the first copy now matches exactly, so it is reused and the same
    // address comes back.
    EXPECT_EQ(&ComponentUtil::CopyComponent(source, destination, kFastSpinnerFields), &copy);
    EXPECT_EQ(copy.turns, 4);
}

}  // namespace
