/*
 * Checks how a camera converts between world, viewport and screen points, how it casts a ray
 * through a pixel, and which camera counts as the main one. The conversion tests share one camera
 * and screen and compare results either with their own inverse or with points built from the
 * transform's axes. Viewport coordinates run from 0 to 1 and screen coordinates count pixels, both
 * from the lower left corner, while z carries the distance ahead of the camera in world units. The
 * last test uses its own engine and changes its cameras step by step, so the order of its checks
 * matters.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/engine/Engine.h"

using namespace platform;

namespace {

// Compares one axis at a time without stopping at the first miss, so a failure shows which of the
// three axes are off.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A tilted, turned camera away from the origin on a portrait screen, so a mistake in any axis,
// the aspect ratio or the rotation shows up.
class CameraTest : public ::testing::Test {
protected:
    CameraTest() {
        engine.Screen().Width = 540;
        engine.Screen().Height = 960;
        GameObject& o = engine.MainScene().CreateObject("Camera");
        o.GetTransform().SetPosition({2, 5, -8});
        o.GetTransform().SetEulerAngles({25, -15, 0});
        camera = &o.AddComponent<Camera>();
        // The angle is the full vertical one in degrees; the corner test takes half of it, 25.
        camera->FieldOfView = 50;
    }
    Engine engine;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, WorldToScreenToWorldComesBackToThePoint) {
    // Spread to both sides of the axis and over several depths, since a wrong perspective divide
    // can go unnoticed at a single depth.
    const Vector3 points[] = {{0, 0, 0}, {1.5f, 2, 3}, {-4, 0.5f, 10}, {2, 5, 20}, {-1, -2, 0.5f}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        const Vector3 screen = camera->WorldToScreenPoint(p);
        ExpectNear(camera->ScreenToWorldPoint(screen), p, 1e-3f);
        const Vector3 viewport = camera->WorldToViewportPoint(p);
        ExpectNear(camera->ViewportToWorldPoint(viewport), p, 1e-3f);
        // Pixel values run into the hundreds, so this comparison allows more error than the one in
        // viewport units.
        ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f);
        ExpectNear(camera->ScreenToViewportPoint(screen), viewport, 1e-5f);
    }
}

TEST_F(CameraTest, PointAheadIsInTheMiddleAtItsDistance) {
    const Transform& t = camera->GetTransform();
    ExpectNear(camera->WorldToViewportPoint(t.Position() + t.Forward() * 7), {0.5f, 0.5f, 7}, 1e-4f);
    // The middle of a 540 by 960 screen is (270, 480), and the depth stays 7 because it is not
    // scaled to pixels.
    ExpectNear(camera->WorldToScreenPoint(t.Position() + t.Forward() * 7), {270, 480, 7}, 1e-2f);
}

TEST_F(CameraTest, ViewportCornersFollowTheFieldOfViewAndAspect) {
    // At distance d the top edge is d·tan(fov/2) above the axis; the right edge is that times
    // the aspect ratio to the side.
    const float d = 4, halfHeight = d * std::tan(25.0f * 3.14159265f / 180.0f);
    const Transform& t = camera->GetTransform();
    // With d = 4 the half height is about 1.865 and the half width 1.865 · 540 / 960, about 1.049.
    const Vector3 topRight =
        t.Position() + t.Forward() * d + t.Up() * halfHeight + t.Right() * (halfHeight * 540 / 960);
    ExpectNear(camera->WorldToViewportPoint(topRight), {1, 1, d}, 1e-4f);
    // Pixel (0, 0) has to land below and to the left of the axis, which fixes the direction of
    // both screen axes.
    ExpectNear(camera->ScreenToWorldPoint({0, 0, d}),
               t.Position() + t.Forward() * d - t.Up() * halfHeight - t.Right() * (halfHeight * 540 / 960),
               1e-3f);
}

TEST_F(CameraTest, PointBehindTheCameraHasNegativeDepth) {
    const Transform& t = camera->GetTransform();
    // The sign of z is what tells a caller that a point lies behind the camera.
    EXPECT_NEAR(camera->WorldToScreenPoint(t.Position() - t.Forward() * 3).z, -3, 1e-4f);
}

TEST_F(CameraTest, RayThroughAScreenPointPassesThroughTheWorldPointShownThere) {
    const Vector3 target{1, 0, 6};
    const Vector3 screen = camera->WorldToScreenPoint(target);
    const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(ray.Direction.Magnitude(), 1, 1e-5f);
    // The ray starts on the near plane, and the target lies on it.
    EXPECT_NEAR(camera->WorldToViewportPoint(ray.Origin).z, camera->NearClipPlane, 1e-4f);
    // The direction has length 1, so the dot product is the distance to the spot on the ray
    // nearest the target. If the ray missed, GetPoint would return that spot and not the target.
    const float along = Vector3::Dot(target - ray.Origin, ray.Direction);
    ExpectNear(ray.GetPoint(along), target, 1e-3f);
}

TEST_F(CameraTest, ConversionsFollowAScreenResize) {
    const Vector3 p{1, 1, 5};
    const Vector3 viewportBefore = camera->WorldToViewportPoint(p);
    engine.Screen().Width = 1080;
    engine.Screen().Height = 1920;  // same aspect, twice the pixels
    ExpectNear(camera->WorldToViewportPoint(p), viewportBefore, 1e-5f);
    // Viewport x is a fraction of the width, so the pixel position follows the new width of 1080.
    EXPECT_NEAR(camera->WorldToScreenPoint(p).x, viewportBefore.x * 1080, 1e-2f);
}

TEST(CameraMainTest, PrefersTheMarkedCameraAndSkipsDisabledOnes) {
    Engine engine;
    Scene& scene = engine.MainScene();
    EXPECT_EQ(Camera::Main(engine), nullptr);

    Camera& plain = scene.CreateObject("Plain").AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine), &plain) << "any enabled camera serves when none is marked";

    GameObject& tagged = scene.CreateObject("Tagged");
    tagged.SetTag(Camera::MAIN_CAMERA_TAG);
    Camera& byTag = tagged.AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(engine), &byTag);

    // A disabled component and an inactive object are tried separately; either one must rule the
    // tagged camera out despite its tag.
    byTag.SetEnabled(false);
    EXPECT_EQ(Camera::Main(engine), &plain);
    byTag.SetEnabled(true);
    tagged.SetActive(false);
    EXPECT_EQ(Camera::Main(engine), &plain);

    Camera& flagged = scene.CreateObject("Flagged").AddComponent<Camera>();
    // The tagged object is still inactive here, so this shows the flag winning over a plain
    // camera, not over the tag.
    flagged.IsMain = true;
    EXPECT_EQ(Camera::Main(engine), &flagged);

    // The reference flagged must not be used after this call.
    scene.DestroyImmediate(flagged.GetGameObject());
    EXPECT_EQ(Camera::Main(engine), &plain);
}

}  // namespace
