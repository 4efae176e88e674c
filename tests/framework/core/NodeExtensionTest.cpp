/*
 * Checks each NodeExtension helper through both of its entry points, the GameObject and its
 * transform. For the reset, a small table supplies one callable per overload, and a single
 * parameterized body builds a parent and child, applies the callable and reads the child's
 * placement back. The component tests compare addresses and component counts, so both a wrong
 * object and a surplus component would show up.
 */
#include "framework/core/NodeExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "HeadlessAppTest.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace {

using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using rkFW::NodeExtension;

class Marker : public engine::Behaviour {};

struct ResetCase {
    const char* name;
    std::function<void(GameObject&)> reset;
    friend void PrintTo(const ResetCase& c, std::ostream* out) { *out << c.name; }
};

class NodeExtensionResetTest : public HeadlessAppTest, public ::testing::WithParamInterface<ResetCase> {};

TEST_P(NodeExtensionResetTest, PutsTheObjectOnItsParentsOriginWithNoTurnAndUnitScale) {
    GameObject* parent = GameObject::Create("Parent");
    // The parent stands away from the world origin, so a reset that zeroed the world position and
    // not the local one would end at (0, 0, 0) where (4, 5, 6) is expected.
    parent->transform().SetPosition({4, 5, 6});
    GameObject* child = GameObject::Create("Child", &parent->transform());
    // Position, rotation and scale all start off their defaults, so a reset that skips one of them
    // fails that one's check.
    child->transform().SetLocalPosition({1, 2, 3});
    child->transform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
    child->transform().SetLocalScale({2, 3, 4});

    GetParam().reset(*child);

    EXPECT_EQ(child->transform().localPosition(), Vector3::zero());
    EXPECT_EQ(child->transform().localRotation(), Quaternion::identity());
    EXPECT_EQ(child->transform().localScale(), Vector3::one());
    EXPECT_EQ(child->transform().position(), (Vector3{4, 5, 6}));
}

INSTANTIATE_TEST_SUITE_P(Overloads, NodeExtensionResetTest,
                         ::testing::Values(ResetCase{"Object", [](GameObject& o) { NodeExtension::Reset(o); }},
                                           ResetCase{"Placement",
                                                     [](GameObject& o) { NodeExtension::Reset(o.transform()); }}),
                         [](const auto& info) { return std::string(info.param.name); });

class NodeExtensionTest : public HeadlessAppTest {};

TEST_F(NodeExtensionTest, CheckComponentReturnsTheExistingComponent) {
    GameObject* object = GameObject::Create("Holder");
    Marker* existing = object->AddComponent<Marker>();

    EXPECT_EQ(&NodeExtension::CheckComponent<Marker>(*object), existing);
    EXPECT_EQ(&NodeExtension::CheckComponent<Marker>(object->transform()), existing);
    EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);
}

TEST_F(NodeExtensionTest, CheckComponentAddsAMissingComponentOnce) {
    GameObject* object = GameObject::Create("Holder");

    // Adds through the transform and asks again through the object below, so the two overloads
    // have to agree on one component.
    Marker& added = NodeExtension::CheckComponent<Marker>(object->transform());

    EXPECT_EQ(&added.gameObject(), object);
    EXPECT_EQ(&NodeExtension::CheckComponent<Marker>(*object), &added);
    EXPECT_EQ(object->GetComponents<Marker>().size(), 1u);
}

}  // namespace
