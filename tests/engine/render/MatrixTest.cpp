// Matrices agree with the transforms and cameras they are built from.
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/render/Matrix4x4.h"
#include "support/ExpectNear.h"

using namespace engine;

namespace {

// Compares matrices with points worked out by hand and with a Transform's own result, so that both
// ways of placing a point agree. This first test needs an Application because it makes a
// GameObject; the others build matrices straight from numbers.
TEST(MatrixTest, TrsPlacesPointsAsTheTransformDoes) {
    Application app;
    GameObject* object = GameObject::Create("placed");
    object->transform().SetPosition({1, -2, 3});
    object->transform().SetEulerAngles({20, 130, -40});
    // Uneven scale together with a turn exposes a wrong order: scale must come first, then
    // rotation, then translation.
    object->transform().SetLocalScale({2, 0.5f, 3});
    const Transform& placement = object->transform();
    const Matrix4x4 model = Matrix4x4::TRS(placement.position(), placement.rotation(), placement.lossyScale());
    for (Vector3 local : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0.3f, -0.7f, 2)})
        ExpectNear(model.MultiplyPoint(local), placement.TransformPoint(local));
}

TEST(MatrixTest, ViewPutsTheCameraAtTheOriginLookingDownMinusZ) {
    const Vector3 eye(4, 5, -6);
    const Quaternion facing = Quaternion::Euler(15, 70, 0);
    const Matrix4x4 view = Matrix4x4::View(eye, facing);
    ExpectNear(view.MultiplyPoint(eye), {0, 0, 0});
    // World forward is +z but view space looks along -z, so 3 units ahead becomes z = -3, while
    // right and up keep their signs.
    ExpectNear(view.MultiplyPoint(eye + facing * Vector3::forward() * 3), {0, 0, -3});
    ExpectNear(view.MultiplyPoint(eye + facing * Vector3::right()), {1, 0, 0});
    ExpectNear(view.MultiplyPoint(eye + facing * Vector3::up()), {0, 1, 0});
}

TEST(MatrixTest, ProjectionsMapTheClipPlanesToTheDepthRange) {
    const Matrix4x4 perspective = Matrix4x4::Perspective(60, 0.5f, 0.5f, 100);
    // MultiplyPoint has to divide by w: on the near plane clip z is -0.5 and w is 0.5, which gives
    // -1.
    EXPECT_NEAR(perspective.MultiplyPoint({0, 0, -0.5f}).z, -1, 1e-4f);
    EXPECT_NEAR(perspective.MultiplyPoint({0, 0, -100}).z, 1, 1e-3f);
    const Matrix4x4 orthographic = Matrix4x4::Orthographic(5, 0.5f, 1, 11);
    ExpectNear(orthographic.MultiplyPoint({2.5f, 5, -1}), {1, 1, -1});
    ExpectNear(orthographic.MultiplyPoint({-2.5f, -5, -11}), {-1, -1, 1});
}

TEST(MatrixTest, ProductAppliesTheRightFactorFirst) {
    const Matrix4x4 move = Matrix4x4::TRS({1, 0, 0}, Quaternion::identity(), Vector3::one());
    const Matrix4x4 grow = Matrix4x4::TRS(Vector3::zero(), Quaternion::identity(), {2, 2, 2});
    // Growing first doubles x from 1 to 2, then moves it to 3. The other way round, x moves to 2,
    // then doubles to 4.
    ExpectNear((move * grow).MultiplyPoint({1, 1, 1}), {3, 2, 2});
    ExpectNear((grow * move).MultiplyPoint({1, 1, 1}), {4, 2, 2});
}

}  // namespace
