// Console rectangles into host scissors and viewports, with the resolution
// scale and the widescreen squeeze about anchors.
#include <lantern/render/lantern_rect_conversion.hpp>

#include <gtest/gtest.h>

using namespace Lantern;

namespace {

constexpr uint16_t noOrigin = 2048;

FixedRect pixels(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    return {left * 4, top * 4, right * 4, bottom * 4};
}

void expectRect(const gpu::RenderRect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right, right);
    EXPECT_EQ(rect.bottom, bottom);
}

} // namespace

TEST(RectConversion, ScalesRectanglesByTheResolutionScale) {
    expectRect(convertFixedRect(pixels(0, 0, 320, 240), {2.0f, 2.0f}, 320, 1.0f, 1.0f, 0, noOrigin, noOrigin), 0, 0,
               640, 480);
    // Edges in quarter pixels round up to whole pixels first.
    expectRect(convertFixedRect({1, 2, 1279, 958}, {1.0f, 1.0f}, 320, 1.0f, 1.0f, 0, noOrigin, noOrigin), 1, 1, 320,
               240);
    const gpu::RenderViewport viewport =
        convertViewportRect(pixels(10, 20, 110, 70), {2.0f, 3.0f}, 320, 1.0f, 1.0f, 0.0f, noOrigin, noOrigin);
    EXPECT_FLOAT_EQ(viewport.x, 20.0f);
    EXPECT_FLOAT_EQ(viewport.y, 60.0f);
    EXPECT_FLOAT_EQ(viewport.width, 200.0f);
    EXPECT_FLOAT_EQ(viewport.height, 150.0f);
    EXPECT_FLOAT_EQ(viewport.minDepth, 0.0f);
    EXPECT_FLOAT_EQ(viewport.maxDepth, 1.0f);
}

TEST(RectConversion, AnAspectFactorSqueezesTowardTheAnchor) {
    // Unanchored edges move toward the centre: (0 - 160) * 0.75 + 160 = 40
    // and (320 - 160) * 0.75 + 160 = 280.
    expectRect(convertFixedRect(pixels(0, 0, 320, 240), {1.0f, 1.0f}, 320, 0.75f, 1.0f, 0, noOrigin, noOrigin), 40, 0,
               280, 240);
    // An edge anchored at the left edge with the whole extended aspect
    // stays put.
    expectRect(convertFixedRect(pixels(0, 0, 320, 240), {1.0f, 1.0f}, 320, 0.75f, 1.0f, 0, 0, noOrigin), 0, 0, 280,
               240);
    // Anchored at the right edge (1024): the right edge stays at 320, the
    // left moves toward it.
    expectRect(convertFixedRect(pixels(200, 0, 320, 240), {1.0f, 1.0f}, 320, 0.5f, 1.0f, 0, 1024, 1024), 260, 0, 320,
               240);
    // Half the extended aspect puts the anchor halfway to the centre:
    // 0 × 0.5 + 0.5 × 160 = 80, and 0 becomes (0 - 80) × 0.75 + 80 = 20.
    expectRect(convertFixedRect(pixels(0, 0, 160, 240), {1.0f, 1.0f}, 320, 0.75f, 0.5f, 0, 0, noOrigin), 20, 0, 160,
               240);
    const gpu::RenderViewport viewport =
        convertViewportRect(pixels(0, 0, 320, 240), {1.0f, 1.0f}, 320, 0.75f, 1.0f, 0.0f, noOrigin, noOrigin);
    EXPECT_FLOAT_EQ(viewport.x, 40.0f);
    EXPECT_FLOAT_EQ(viewport.width, 240.0f);
}

TEST(RectConversion, AnchoredEdgesSnapToTheVerticalScaleGrid) {
    // Scale 3: the anchored left edge 3 × 7 = 21 stays on the grid, then the
    // misalignment of 2 moves it; the right edge 3 × 101 = 303 is on the
    // grid too; the unanchored rectangle keeps its edges.
    expectRect(convertFixedRect(pixels(7, 0, 101, 10), {3.0f, 3.0f}, 320, 1.0f, 1.0f, 2, 0, 0), 19, 0, 301, 30);
    expectRect(convertFixedRect(pixels(7, 0, 101, 10), {2.5f, 3.0f}, 320, 1.0f, 1.0f, 0, 0, 0), 15, 0, 252, 30);
    expectRect(convertFixedRect(pixels(7, 0, 101, 10), {2.5f, 3.0f}, 320, 1.0f, 1.0f, 0, noOrigin, noOrigin), 17, 0,
               253, 30);
    // Below a vertical scale of one half there is no grid to snap to.
    expectRect(convertFixedRect(pixels(7, 0, 101, 10), {0.4f, 0.4f}, 320, 1.0f, 1.0f, 0, 0, 0), 2, 0, 41, 4);
    // The viewport takes the floating remainder by the vertical scale:
    // left round(17.5) = 18 stays 18 - 0 - 1 = 17, right round(252.5) = 253
    // becomes 253 - 1 - 1 = 251.
    const gpu::RenderViewport viewport =
        convertViewportRect(pixels(7, 0, 101, 10), {2.5f, 2.0f}, 320, 1.0f, 1.0f, 1.0f, 0, 0);
    EXPECT_FLOAT_EQ(viewport.x, 17.0f);
    EXPECT_FLOAT_EQ(viewport.width, 234.0f);
}

TEST(RectConversion, ANullRectangleConvertsToNothing) {
    expectRect(convertFixedRect(FixedRect(), {2.0f, 2.0f}, 320, 0.75f, 1.0f, 3, 0, 0), 0, 0, 0, 0);
}

TEST(RectConversion, ViewVectorsAndColours) {
    hlslpp::float4x4 view;
    view[2] = {0.0f, 3.0f, 4.0f, 10.0f};
    view[3] = {1.0f, 2.0f, 3.0f, 1.0f};
    const hlslpp::float4 position = viewPositionFrom(view);
    EXPECT_FLOAT_EQ(position.y, 2.0f);
    const hlslpp::float4 direction = viewDirectionFrom(view);
    EXPECT_FLOAT_EQ(direction.y, 0.6f);
    EXPECT_FLOAT_EQ(direction.z, 0.8f);
    EXPECT_FLOAT_EQ(direction.w, 2.0f);
    const gpu::RenderColor color = toRenderColor({0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_FLOAT_EQ(color.b, 0.3f);
    EXPECT_FLOAT_EQ(color.a, 0.4f);
}
