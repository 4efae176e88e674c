// GetComponent finds a component by its class or any base of it; a final class is told by the
// component's exact type, which must give the same answers as a cast.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

class Tuft : public Behaviour {};
class CutTuft final : public Tuft {};
class Mower final : public Behaviour {};

class GetComponentTest : public ::testing::Test {
protected:
    Application app;
};

TEST_F(GetComponentTest, AFinalClassIsFoundByItsExactTypeAndABaseByAnyClassBelowIt) {
    GameObject* object = GameObject::Create("lawn");
    auto* plain = object->AddComponent<Tuft>();
    auto* cut = object->AddComponent<CutTuft>();
    EXPECT_EQ(object->GetComponent<Tuft>(), plain);
    EXPECT_EQ(object->GetComponent<CutTuft>(), cut);
    EXPECT_EQ(object->GetComponent<Mower>(), nullptr);
    EXPECT_EQ(object->GetComponents<Tuft>(), (std::vector<Tuft*>{plain, cut}));
    EXPECT_EQ(object->GetComponents<CutTuft>(), std::vector<CutTuft*>{cut});
    auto* mower = object->AddComponent<Mower>();
    EXPECT_EQ(plain->GetComponent<Mower>(), mower);
    EXPECT_EQ(object->GetComponent<Behaviour>(), plain);
}

}  // namespace
