// One physics step with a kinematic trigger sphere moving among 5,000 and among 20,000 static
// trigger boxes (a mower crossing the lawn's tufts), against the best raw use of Bullet over the
// same layout: only the mover's bounds refreshed, broadphase and pair dispatch, the sphere-box
// algorithm registered, and the touching pairs diffed against the last step's to count trigger
// enters. Both sides must count the same enters. Prints the median ratio of each; the goal is at
// most 1.5.
#include <benchmark/benchmark.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr float TuftSize = 0.9f;
constexpr float BallRadius = 0.5f;
constexpr float Lane = 10.0f;  // the ball runs along the middle of a row of boxes
constexpr float StepLength = 0.05f;
constexpr float DeltaTime = 1.0f / 60.0f;

/// Where the ball is at step `step`: back and forth along the lane, entering and leaving boxes.
float BallX(int64_t step) { return static_cast<float>(step % 1900) * StepLength - 2; }

class EnterCounter : public Behaviour {
public:
    int64_t enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

struct EngineScene {
    GameObject* ball = nullptr;
    EnterCounter* counter = nullptr;

    void Build(int Columns, int Rows) {
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < Columns; ++column) {
                GameObject* tuft = GameObject::Create("Tuft");
                tuft->transform().SetPosition({static_cast<float>(column), 0, static_cast<float>(row)});
                auto* box = tuft->AddComponent<BoxCollider>();
                box->size = {TuftSize, TuftSize, TuftSize};
                box->isTrigger = true;
            }
        ball = GameObject::Create("LM");
        auto* sphere = ball->AddComponent<SphereCollider>();
        sphere->radius = BallRadius;
        sphere->isTrigger = true;
        ball->AddComponent<Rigidbody>()->isKinematic = true;
        counter = ball->AddComponent<EnterCounter>();
    }
};

/// Bullet alone, set up as the engine sets up static triggers and movers.
struct BulletScene {
    btDefaultCollisionConfiguration configuration;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btBoxShape box{btVector3(TuftSize / 2, TuftSize / 2, TuftSize / 2)};
    btSphereShape sphere{BallRadius};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btCollisionObject* ball = nullptr;
    std::vector<const btCollisionObject*> touching;
    int64_t enters = 0;

    void Build(int Columns, int Rows) {
        // The best known raw use: the closed-form sphere-box test, only the mover's bounds
        // refreshed each step, and a balanced tree of the resting tufts (below).
        boxSphere.m_swapped = true;
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        world.setForceUpdateAllAabbs(false);
        box.setMargin(0);
        for (int row = 0; row < Rows; ++row)
            for (int column = 0; column < Columns; ++column) {
                auto object = std::make_unique<btCollisionObject>();
                object->setCollisionShape(&box);
                btTransform pose = btTransform::getIdentity();
                pose.setOrigin(btVector3(static_cast<float>(column), 0, static_cast<float>(row)));
                object->setWorldTransform(pose);
                object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
                object->setActivationState(ISLAND_SLEEPING);
                world.addCollisionObject(object.get(), 1, -1);
                objects.push_back(std::move(object));
            }
        auto mover = std::make_unique<btCollisionObject>();
        mover->setCollisionShape(&sphere);
        mover->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        mover->forceActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(mover.get(), 1, -1);
        ball = mover.get();
        objects.push_back(std::move(mover));
        // The tufts come to rest within two passes; their tree is then rebuilt balanced, in groups
        // of 32, and left as it is (each step below keeps the library from re-balancing it
        // piecemeal), as the engine does.
        world.computeOverlappingPairs();
        world.computeOverlappingPairs();
        broadphase.m_sets[1].optimizeTopDown(32);
    }

    /// The pass a trigger world needs each step: the mover's bounds, pairs, the touching
    /// objects diffed against the last step's for the enters.
    void Step(float x) {
        btTransform pose = btTransform::getIdentity();
        pose.setOrigin(btVector3(x, 0, Lane));
        ball->setWorldTransform(pose);
        world.updateSingleAabb(ball);
        broadphase.m_fixedleft = 0;
        world.computeOverlappingPairs();
        dispatcher.dispatchAllCollisionPairs(broadphase.getOverlappingPairCache(), world.getDispatchInfo(),
                                             &dispatcher);
        std::vector<const btCollisionObject*> now;
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            for (int p = 0; p < manifold->getNumContacts(); ++p)
                if (manifold->getContactPoint(p).getDistance() <= 0) {
                    now.push_back(manifold->getBody0() == ball ? manifold->getBody1() : manifold->getBody0());
                    break;
                }
        }
        std::sort(now.begin(), now.end());
        std::vector<const btCollisionObject*> entered;
        std::set_difference(now.begin(), now.end(), touching.begin(), touching.end(), std::back_inserter(entered));
        enters += static_cast<int64_t>(entered.size());
        touching = std::move(now);
    }

    ~BulletScene() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
};

/// Alternates the two, one step each, so that a busy machine slows both alike; the benchmark's
/// time is the engine step's, and the counters hold both means and their ratio.
void BM_StepAgainstBulletPass(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int columns = static_cast<int>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    Application app;
    EngineScene engineScene;
    engineScene.Build(columns, rows);
    BulletScene bullet;
    bullet.Build(columns, rows);
    PhysicsWorld& world = *PhysicsWorld::Current();
    // Both start from the same pairs, with no enter counted yet.
    for (int warmUp = 0; warmUp < 100; ++warmUp) {
        engineScene.ball->transform().SetPosition({BallX(0), 0, Lane});
        world.Step(DeltaTime);
        bullet.Step(BallX(0));
    }
    engineScene.counter->enters = 0;
    bullet.enters = 0;
    Clock::duration engineTime{};
    Clock::duration bulletTime{};
    int64_t step = 0;
    for (auto _ : state) {
        float x = BallX(step++);
        Clock::time_point start = Clock::now();
        engineScene.ball->transform().SetPosition({x, 0, Lane});
        world.Step(DeltaTime);
        Clock::time_point middle = Clock::now();
        bullet.Step(x);
        Clock::time_point end = Clock::now();
        engineTime += middle - start;
        bulletTime += end - middle;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    auto microseconds = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["engine_us"] = microseconds(engineTime);
    state.counters["bullet_us"] = microseconds(bulletTime);
    state.counters["ratio"] = microseconds(engineTime) / microseconds(bulletTime);
    state.counters["enters"] = static_cast<double>(engineScene.counter->enters);
    state.counters["bullet_enters"] = static_cast<double>(bullet.enters);
}
// 5,000 and 20,000 tufts.
BENCHMARK(BM_StepAgainstBulletPass)
    ->Args({100, 50})
    ->Args({200, 100})
    ->Unit(benchmark::kMicrosecond)
    ->UseManualTime()
    ->Repetitions(9);

/// Prints the usual table and keeps, per layout, the median of each counter and whether every
/// repetition counted the same enters on both sides.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}
    std::map<std::string, std::map<std::string, double>> medians;
    std::map<std::string, bool> entersDiffer;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string layout = run.run_name.args;
            if (run.aggregate_name == "median")
                for (const auto& [name, counter] : run.counters) medians[layout][name] = counter.value;
            if (run.run_type == Run::RT_Iteration &&
                run.counters.at("enters").value != run.counters.at("bullet_enters").value)
                entersDiffer[layout] = true;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    int failed = 0;
    for (const auto& [layout, label] : {std::pair{"100/50", "5,000"}, std::pair{"200/100", "20,000"}}) {
        if (!reporter.medians.count(layout)) {
            std::printf("physics: no ratio at %s static triggers (the benchmark did not run)\n", label);
            failed = 1;
            continue;
        }
        auto& median = reporter.medians[layout];
        if (reporter.entersDiffer[layout]) {
            std::printf("physics: at %s static triggers the engine and Bullet counted different enters\n", label);
            failed = 1;
        }
        std::printf("physics: step among %s static triggers / raw Bullet = %.2f (%.1f us / %.1f us, %.0f enters "
                    "each; goal <= 1.5)\n",
                    label, median["ratio"], median["engine_us"], median["bullet_us"], median["enters"]);
    }
    return failed;
}
