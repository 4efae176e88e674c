// A kinematic ball moved by a tween (as the game moves its mowers) through a row of static
// trigger boxes: each box is entered once and left once it is behind the ball.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class Touches : public Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    void OnTriggerEnter(Collider& other) override { journal->push_back(name() + " enter " + other.name()); }
    void OnTriggerExit(Collider& other) override { journal->push_back(name() + " exit " + other.name()); }
};

TEST(TweenedTriggerTest, TweenedBallEntersAndLeavesEachBoxOnce) {
    Application app;
    std::vector<std::string> journal;
    const float boxX[] = {2, 5, 8, 11, 14};
    for (int i = 0; i < 5; ++i) {
        GameObject* box = GameObject::Create("box" + std::to_string(i));
        box->transform().SetPosition({boxX[i], 0, 0});
        box->AddComponent<BoxCollider>()->isTrigger = true;
        box->AddComponent<Touches>()->journal = &journal;
    }
    GameObject* ball = GameObject::Create("ball");
    ball->AddComponent<Rigidbody>()->isKinematic = true;
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    Tween::Move(ball->transform(), {17, 0, 0}, 2.0f);

    for (int frame = 0; frame < 150; ++frame) {
        app.Frame();
        float x = ball->transform().position().x;
        for (int i = 0; i < 5; ++i) {
            std::string box = "box" + std::to_string(i);
            auto count = [&](const std::string& line) { return std::count(journal.begin(), journal.end(), line); };
            // Entered once the ball reached the box; left once it is clear of it (with one step of slack).
            if (x > boxX[i] - 0.5f) {
                EXPECT_EQ(count(box + " enter ball"), 1) << box << " at x = " << x;
            }
            if (x > boxX[i] + 1.2f) {
                EXPECT_EQ(count(box + " exit ball"), 1) << box << " at x = " << x;
            }
            if (x < boxX[i] - 1.2f) {
                EXPECT_EQ(count(box + " enter ball"), 0) << box << " at x = " << x;
            }
        }
    }
    EXPECT_FLOAT_EQ(ball->transform().position().x, 17.0f);
    EXPECT_EQ(journal.size(), 10u);
}

}  // namespace
