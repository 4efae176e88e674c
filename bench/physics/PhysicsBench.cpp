// One physics step with a kinematic trigger sphere moving among 5,000 static trigger boxes (a mower
// crossing the lawn's tufts), against Bullet's own broadphase and narrowphase pass over the same
// layout configured the same way. Prints the median ratio of the two; the goal is at most 1.5.
#include <benchmark/benchmark.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cstdio>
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

constexpr int Columns = 100;
constexpr int Rows = 50;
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

    void Build() {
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

    void Build() {
        // The best known raw use: the closed-form sphere-box test, and only the mover's bounds
        // refreshed each step.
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
    }

    ~BulletScene() {
        for (auto& object : objects) world.removeCollisionObject(object.get());
    }
};

EngineScene engineScene;
BulletScene* bulletScene = nullptr;

/// Alternates the two, one step each, so that a busy machine slows both alike; the benchmark's
/// time is the engine step's, and the counters hold both means and their ratio.
void BM_StepAgainstBulletPass(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    PhysicsWorld& world = *PhysicsWorld::Current();
    BulletScene& bullet = *bulletScene;
    Clock::duration engineTime{};
    Clock::duration bulletTime{};
    int64_t step = 0;
    int64_t entersBefore = engineScene.counter->enters;
    for (auto _ : state) {
        float x = BallX(step++);
        Clock::time_point start = Clock::now();
        engineScene.ball->transform().SetPosition({x, 0, Lane});
        world.Step(DeltaTime);
        Clock::time_point middle = Clock::now();
        btTransform pose = btTransform::getIdentity();
        pose.setOrigin(btVector3(x, 0, Lane));
        bullet.ball->setWorldTransform(pose);
        bullet.world.updateSingleAabb(bullet.ball);
        bullet.world.computeOverlappingPairs();
        bullet.dispatcher.dispatchAllCollisionPairs(bullet.broadphase.getOverlappingPairCache(),
                                                    bullet.world.getDispatchInfo(), &bullet.dispatcher);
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
    state.counters["enters"] = static_cast<double>(engineScene.counter->enters - entersBefore);
}
BENCHMARK(BM_StepAgainstBulletPass)->Unit(benchmark::kMicrosecond)->UseManualTime()->Repetitions(9);

/// Prints the usual table and keeps the median of each counter.
class MedianReporter : public benchmark::ConsoleReporter {
public:
    MedianReporter() : ConsoleReporter(OO_Tabular) {}
    std::map<std::string, double> medians;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                for (const auto& [name, counter] : run.counters) medians[name] = counter.value;
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);

    Application app;
    engineScene.Build();
    BulletScene bullet;
    bullet.Build();
    bulletScene = &bullet;
    for (int warmUp = 0; warmUp < 100; ++warmUp) {
        PhysicsWorld::Current()->Step(DeltaTime);
        bullet.world.performDiscreteCollisionDetection();
    }

    MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!reporter.medians.count("ratio")) {
        std::printf("physics: no ratio (the benchmark did not run)\n");
        return 1;
    }
    std::printf("physics: step among 5,000 static triggers / Bullet broadphase + narrowphase = %.2f "
                "(%.1f us / %.1f us; goal <= 1.5)\n",
                reporter.medians["ratio"], reporter.medians["engine_us"], reporter.medians["bullet_us"]);
    return 0;
}
