// A static collider leaves the physics library's world through the pairs its ledger keeps, and
// leaves the library exactly as the library's own removal would: the same pairs, manifolds and
// objects in the same order, then and at the steps after. (Their order decides the order of later
// pairs and of the solver's contacts, so a ragdoll's flight depends on it.)
#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include <array>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletWorld.h"
#include "engine/physics/internal/ColliderRecord.h"
#include "engine/physics/internal/ObjectKind.h"

using namespace engine;

namespace {

/// Tuft boxes in a row and kinematic trigger spheres of three bodies over them, some tufts added
/// after the spheres so that their pairs sit at the end of the pair array; built the same way
/// every time. Records are numbered in the order they were added.
struct Lawn {
    BulletWorld bullet;
    std::array<BodyRecord, 4> bodies{};
    std::vector<std::unique_ptr<ColliderRecord>> records;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;

    static constexpr int tuftsBefore = 5;
    static constexpr int tuftsAfter = 2;
    static constexpr int spheresBefore = 3;

    Lawn() {
        for (int tuft = 0; tuft < tuftsBefore; ++tuft) AddTuft(static_cast<float>(tuft));
        // Sphere 0 covers tufts 1-2, sphere 1 tufts 1-3, sphere 2 tufts 2-3.
        AddSphere(0, 1.5f, 0.8f);
        AddSphere(1, 2.0f, 1.2f);
        AddSphere(2, 2.5f, 0.6f);
        // Over tufts 2 and 3, with pairs to all three spheres.
        AddTuft(2.0f);
        AddTuft(2.6f);
        // A small sphere over tufts 2, 5 and 6 makes the last pairs: each of those tufts then has
        // pairs in the middle of the pair array and at its end.
        AddSphere(3, 2.0f, 0.3f);
        bullet.DetectCollisions();
    }
    ~Lawn() {
        for (const auto& record : records)
            if (record->role != ColliderRecord::Role::Unplaced)
                bullet.world().removeCollisionObject(record->object.get());
    }
    Lawn(const Lawn&) = delete;
    Lawn& operator=(const Lawn&) = delete;

    ColliderRecord& Tuft(int tuft) {
        return *records[static_cast<size_t>(tuft < tuftsBefore ? tuft : tuft + spheresBefore)];
    }
    ColliderRecord& Sphere(int body) {
        return *records[static_cast<size_t>(body < spheresBefore ? tuftsBefore + body : records.size() - 1)];
    }

    void AddTuft(float x) {
        auto box = std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.5f));
        box->setMargin(0);
        ColliderRecord& record = Add(std::move(box), x);
        record.role = ColliderRecord::Role::Static;
        record.isTrigger = true;
        record.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
        record.object->setActivationState(ISLAND_SLEEPING);
        bullet.AddObject(*record.object, 0);
    }

    void AddSphere(int body, float x, float radius) {
        ColliderRecord& record = Add(std::make_unique<btSphereShape>(radius), x);
        record.role = ColliderRecord::Role::Follower;
        record.isTrigger = true;
        record.owner = &bodies[static_cast<size_t>(body)];
        record.object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
        record.object->forceActivationState(DISABLE_DEACTIVATION);
        bullet.AddObject(*record.object, 0);
    }

    ColliderRecord& Add(std::unique_ptr<btCollisionShape> shape, float x) {
        auto record = std::make_unique<ColliderRecord>();
        record->index = records.size();
        record->object = std::make_unique<btCollisionObject>();
        record->object->setCollisionShape(shape.get());
        record->object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(x, 0, 0)));
        Tag(*record->object, ObjectKind::Collider, record.get());
        shapes.push_back(std::move(shape));
        records.push_back(std::move(record));
        return *records.back();
    }

    void MoveSphere(int body, float dx) {
        btCollisionObject& object = *Sphere(body).object;
        object.getWorldTransform().getOrigin() += btVector3(dx, 0, 0);
        bullet.UpdateBounds(object);
    }

    static size_t Number(const void* clientObject) {
        const auto* object = static_cast<const btCollisionObject*>(clientObject);
        return static_cast<const ColliderRecord*>(object->getUserPointer())->index;
    }

    /// The library's pairs, manifolds, objects and tree leaves, by record number, in their order.
    std::vector<std::string> State() {
        std::vector<std::string> state;
        btBroadphasePairArray& pairs = bullet.broadphase().getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            state.push_back("pair " + std::to_string(Number(pairs[i].m_pProxy0->m_clientObject)) + "-" +
                            std::to_string(Number(pairs[i].m_pProxy1->m_clientObject)) +
                            (pairs[i].m_algorithm ? " tested" : ""));
        const btCollisionDispatcher& dispatcher = bullet.dispatcher();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            state.push_back("manifold " + std::to_string(Number(manifold->getBody0())) + "-" +
                            std::to_string(Number(manifold->getBody1())) + " points " +
                            std::to_string(manifold->getNumContacts()));
        }
        const btCollisionObjectArray& objects = bullet.world().getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) state.push_back("object " + std::to_string(Number(objects[i])));
        auto& broadphase = static_cast<btDbvtBroadphase&>(bullet.broadphase());
        state.push_back("leaves " + std::to_string(broadphase.m_sets[0].m_leaves) + " + " +
                        std::to_string(broadphase.m_sets[1].m_leaves));
        return state;
    }

    std::multiset<btBroadphaseProxy*> Partners(const ColliderRecord& record) const {
        std::multiset<btBroadphaseProxy*> partners;
        bullet.ledger().ForEachPartner(record, [&](btBroadphaseProxy* partner) { partners.insert(partner); });
        return partners;
    }

    /// Whether each placed tuft's ledger names exactly the partners of its pairs in the cache.
    bool LedgersMatchPairs() {
        btBroadphasePairArray& pairs = bullet.broadphase().getOverlappingPairCache()->getOverlappingPairArray();
        for (const auto& record : records) {
            if (record->role != ColliderRecord::Role::Static) continue;
            btBroadphaseProxy* proxy = record->object->getBroadphaseHandle();
            std::multiset<btBroadphaseProxy*> paired;
            for (int i = 0; i < pairs.size(); ++i) {
                if (pairs[i].m_pProxy0 == proxy) paired.insert(pairs[i].m_pProxy1);
                if (pairs[i].m_pProxy1 == proxy) paired.insert(pairs[i].m_pProxy0);
            }
            if (paired != Partners(*record)) return false;
        }
        return true;
    }
};

/// Takes the tuft out through the library's own removal (`ours` false) or through its ledger.
void RemoveTuft(Lawn& lawn, int tuft, bool ours) {
    ColliderRecord& record = lawn.Tuft(tuft);
    if (ours) {
        lawn.bullet.RemoveStatic(*record.object);
    } else {
        lawn.bullet.world().removeCollisionObject(record.object.get());
    }
    record.role = ColliderRecord::Role::Unplaced;
}

class StaticRemovalTest : public ::testing::TestWithParam<int> {};

TEST_P(StaticRemovalTest, LeavesTheLibraryAsItsOwnRemovalDoesThenAndAtLaterSteps) {
    const int tuft = GetParam();
    Lawn library;
    Lawn ledger;
    ASSERT_EQ(ledger.State(), library.State());
    ASSERT_TRUE(ledger.LedgersMatchPairs());

    RemoveTuft(library, tuft, false);
    RemoveTuft(ledger, tuft, true);
    EXPECT_EQ(ledger.State(), library.State());
    EXPECT_TRUE(ledger.LedgersMatchPairs());

    // The spheres sweep on, making and dropping pairs, and another tuft goes.
    for (int step = 0; step < 8; ++step) {
        for (Lawn* lawn : {&library, &ledger}) {
            lawn->MoveSphere(step % 4, step < 4 ? 0.4f : -0.7f);
            lawn->bullet.DetectCollisions();
        }
        EXPECT_EQ(ledger.State(), library.State()) << "step " << step;
        EXPECT_TRUE(ledger.LedgersMatchPairs()) << "step " << step;
    }
    const int next = (tuft + 3) % (Lawn::tuftsBefore + Lawn::tuftsAfter);
    RemoveTuft(library, next, false);
    RemoveTuft(ledger, next, true);
    library.bullet.DetectCollisions();
    ledger.bullet.DetectCollisions();
    EXPECT_EQ(ledger.State(), library.State());
    EXPECT_TRUE(ledger.LedgersMatchPairs());
}

// Tufts with no pair (0, 4), two (1, 3) and four (2, 5, 6), some of them at the end of the array.
INSTANTIATE_TEST_SUITE_P(EachTuft, StaticRemovalTest, ::testing::Range(0, Lawn::tuftsBefore + Lawn::tuftsAfter));

TEST(StaticRemovalLawnTest, TheLawnHasTuftsWithSeveralPairsSomeAtTheEndOfThePairArray) {
    // Holds the cases above to what they are meant to cover.
    Lawn lawn;
    EXPECT_EQ(lawn.Partners(lawn.Tuft(0)).size(), 0u);
    EXPECT_EQ(lawn.Partners(lawn.Tuft(1)).size(), 2u);
    EXPECT_EQ(lawn.Partners(lawn.Tuft(2)).size(), 4u);
    EXPECT_EQ(lawn.Partners(lawn.Tuft(6)).size(), 4u);
    btBroadphasePairArray& pairs = lawn.bullet.broadphase().getOverlappingPairCache()->getOverlappingPairArray();
    ASSERT_GT(pairs.size(), 0);
    const btBroadphasePair& last = pairs[pairs.size() - 1];
    EXPECT_TRUE(Lawn::Number(last.m_pProxy0->m_clientObject) == lawn.Sphere(3).index ||
                Lawn::Number(last.m_pProxy1->m_clientObject) == lawn.Sphere(3).index);
}

}  // namespace
