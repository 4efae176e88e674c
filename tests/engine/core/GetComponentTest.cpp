// GetComponent finds a component by its class or any base of it; a final class is told by the
// component's exact type and another by its class's kept answer, which must give the same answers
// as a cast.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

class Tuft : public Behaviour {};
class CutTuft final : public Tuft {};
class Mower final : public Behaviour {};
// More classes than a thread keeps answers for, some below the asked base and some not.
class Wall : public Component {};
class Door : public Wall {};
class Gate final : public Door {};
class Fence : public Component {};
class Hedge : public Fence {};
class Stone final : public Component {};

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

TEST_F(GetComponentTest, ABaseIsToldRightWhateverClassesWereAskedAboutBefore) {
    GameObject* object = GameObject::Create("garden");
    auto* wall = object->AddComponent<Wall>();
    auto* fence = object->AddComponent<Fence>();
    auto* door = object->AddComponent<Door>();
    std::vector<Component*> components = {wall, fence, door, object->AddComponent<Stone>(),
                                          object->AddComponent<Hedge>(), object->AddComponent<Gate>(),
                                          object->AddComponent<Tuft>(), object->AddComponent<CutTuft>()};
    // Several orders of asking, so that each answer is found both fresh and kept.
    for (int round = 0; round < 3; ++round) {
        for (Component* component : components) {
            EXPECT_EQ(ComponentAs<Wall>(component), dynamic_cast<Wall*>(component));
            EXPECT_EQ(ComponentAs<Door>(component), dynamic_cast<Door*>(component));
            EXPECT_EQ(ComponentAs<Fence>(component), dynamic_cast<Fence*>(component));
            EXPECT_EQ(ComponentAs<Behaviour>(component), dynamic_cast<Behaviour*>(component));
            EXPECT_EQ(ComponentAs<Tuft>(component), dynamic_cast<Tuft*>(component));
        }
        std::rotate(components.begin(), components.begin() + 3, components.end());
    }
    EXPECT_EQ(object->GetComponent<Door>(), door);
    EXPECT_EQ(object->GetComponents<Wall>().size(), 3u) << "Wall, Door and Gate";
    EXPECT_EQ(object->GetComponents<Fence>(), (std::vector<Fence*>{fence, object->GetComponent<Hedge>()}));
}

}  // namespace
