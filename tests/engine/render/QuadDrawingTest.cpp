// The renderer's 2D quad batches drawn for real over the 3D view: placed in screen pixels, tinted,
// blended, textured (and uploaded again when the picture changes), with rounded corners.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/QuadBatch.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "support/DrawingTest.h"

using namespace engine;

namespace {

void ExpectColour(Rgb actual, Rgb expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 3) << what;
    EXPECT_NEAR(actual.g, expected.g, 3) << what;
    EXPECT_NEAR(actual.b, expected.b, 3) << what;
}

// The frame without a camera is cleared to black.
constexpr Rgb Black{0, 0, 0}, Red{255, 0, 0}, White{255, 255, 255}, Purple{128, 0, 128};

class QuadDrawingTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        RunFrames(1);  // the renderer learns the drawable size
    }

    /// Runs one frame, draws `batch` over it and returns its screenshot.
    std::unique_ptr<Picture> Draw(const QuadBatch& batch, const std::string& name) {
        const std::string path = folder.File(name);
        app->Frame();
        renderer->DrawQuads(batch);
        renderer->RequestScreenshot(path, Time::frameCount());
        renderer->Present();
        EXPECT_FALSE(renderer->screenshotFailed());
        return std::make_unique<Picture>(path);
    }
};

TEST_F(QuadDrawingTest, QuadsLandOnTheirScreenPixelsTintedAndBlendedInOrder) {
    QuadBatch batch;
    batch.AddQuad({20, 30, 100, 60}, {}, Color(1, 0, 0, 1), nullptr);
    // Half-transparent blue over the right half of the red quad.
    batch.AddQuad({70, 30, 100, 60}, {}, Color(0, 0, 1, 0.5f), nullptr);
    std::unique_ptr<Picture> picture = Draw(batch, "quads.png");
    ASSERT_TRUE(picture->loaded());
    ExpectColour(picture->At(40, 60), Red, "red quad");
    ExpectColour(picture->At(90, 60), Purple, "blue blended over red");
    ExpectColour(picture->At(150, 60), {0, 0, 128}, "blue blended over the cleared frame");
    ExpectColour(picture->At(40, 95), Black, "above the quads");
    ExpectColour(picture->At(10, 60), Black, "left of the quads");
    const float right = static_cast<float>(Camera::screenWidth() - 5);
    const float top = static_cast<float>(Camera::screenHeight() - 5);
    ExpectColour(picture->At(right, top), Black, "far corner");
}

TEST_F(QuadDrawingTest, TexturedQuadsShowTheirTexelsAndAChangedPictureIsUploadedAgain) {
    // Two texels: white on the left, transparent on the right; top row first.
    auto texture = std::make_shared<Texture2D>(2, 1, std::vector<uint8_t>{255, 255, 255, 255, 0, 0, 0, 0});
    QuadBatch batch;
    batch.AddQuad({0, 0, 200, 100}, {0, 0, 2, 1}, Color(1, 1, 1, 1), texture);
    std::unique_ptr<Picture> before = Draw(batch, "texture.png");
    ASSERT_TRUE(before->loaded());
    ExpectColour(before->At(10, 50), White, "left texel");
    ExpectColour(before->At(190, 50), Black, "transparent right texel");

    const uint8_t opaque = 255;
    texture->WriteCoverage(1, 0, 1, 1, &opaque);
    std::unique_ptr<Picture> after = Draw(batch, "changed.png");
    ASSERT_TRUE(after->loaded());
    ExpectColour(after->At(190, 50), White, "right texel written since the first draw");
}

TEST_F(QuadDrawingTest, PlainColourAndTexturedRunsTakeTurnsInOneBatch) {
    // Plain-colour runs are drawn with a program that samples no texture: each run must still show
    // its own colours however the runs alternate, the texture of the run before left bound.
    auto transparentRight = std::make_shared<Texture2D>(2, 1, std::vector<uint8_t>{255, 0, 0, 255, 0, 0, 0, 0});
    QuadBatch batch;
    batch.AddQuad({0, 0, 100, 50}, {0, 0, 2, 1}, Color(1, 1, 1, 1), transparentRight);
    batch.AddQuad({0, 60, 100, 50}, {}, Color(0, 1, 0, 1), nullptr, 10);
    batch.AddQuad({0, 120, 100, 50}, {0, 0, 2, 1}, Color(1, 1, 1, 1), transparentRight);
    batch.AddQuad({120, 0, 50, 50}, {}, Color(0, 0, 1, 1), nullptr);
    ASSERT_EQ(batch.runs().size(), 4u);
    std::unique_ptr<Picture> picture = Draw(batch, "alternating.png");
    ASSERT_TRUE(picture->loaded());
    constexpr Rgb Green{0, 255, 0}, Blue{0, 0, 255};
    ExpectColour(picture->At(10, 25), Red, "first textured run, opaque texel");
    ExpectColour(picture->At(90, 25), Black, "first textured run, transparent texel");
    ExpectColour(picture->At(50, 85), Green, "plain-colour run after a textured one");
    ExpectColour(picture->At(1, 61), Black, "its rounded corner");
    ExpectColour(picture->At(10, 145), Red, "textured run after a plain-colour one");
    ExpectColour(picture->At(90, 145), Black, "its transparent texel");
    ExpectColour(picture->At(145, 25), Blue, "last plain-colour run");
}

TEST_F(QuadDrawingTest, RoundedCornersLeaveTheCornerPixelsOut) {
    QuadBatch batch;
    batch.AddQuad({100, 100, 80, 80}, {}, Color(1, 0, 0, 1), nullptr, 30);
    std::unique_ptr<Picture> picture = Draw(batch, "rounded.png");
    ASSERT_TRUE(picture->loaded());
    ExpectColour(picture->At(140, 140), Red, "centre");
    ExpectColour(picture->At(140, 101), Red, "middle of an edge");
    ExpectColour(picture->At(101, 101), Black, "corner cut off by the radius");
    ExpectColour(picture->At(178, 178), Black, "opposite corner cut off");
}

TEST_F(QuadDrawingTest, AnEmptyBatchLeavesTheFrameAsItWas) {
    std::unique_ptr<Picture> picture = Draw(QuadBatch{}, "empty.png");
    ASSERT_TRUE(picture->loaded());
    ExpectColour(picture->At(100, 100), Black, "cleared frame");
}

}  // namespace
