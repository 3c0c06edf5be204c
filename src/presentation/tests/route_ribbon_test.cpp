// Ribbons along world polylines: quads with mitred joins, filler triangles
// at sharp corners and an arrow head, worked out by hand.
#include <presentation/play_art.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

using playart::Point;
using playart::Prim;

constexpr uint32_t colour = 0x3FE6A0D0;
constexpr float lift = 0.8f;

struct Expected {
    std::vector<Point> corners; // x, z of each vertex in order
};

void expect_prim(const Prim& prim, const Expected& expected) {
    ASSERT_EQ(prim.vertex_count, static_cast<int32_t>(expected.corners.size()));
    ASSERT_EQ(prim.triangle_count, prim.vertex_count == 4 ? 2 : 1);
    for (std::size_t i = 0; i < expected.corners.size(); ++i) {
        EXPECT_NEAR(prim.vertices[i].x, expected.corners[i].x, 1e-4) << i;
        EXPECT_NEAR(prim.vertices[i].z, expected.corners[i].y, 1e-4) << i;
        EXPECT_EQ(prim.vertices[i].y, lift);
        EXPECT_EQ(prim.vertices[i].rgba, colour);
    }
    if (prim.vertex_count == 4) {
        const uint8_t quad[2][3] = {{0, 1, 2}, {1, 3, 2}};
        EXPECT_EQ(std::memcmp(prim.triangles, quad, sizeof quad), 0);
    }
}

std::vector<Prim> ribbon_of(const std::vector<Point>& points) {
    std::vector<Prim> prims;
    playart::ribbon(points, colour, playart::Style{}, prims);
    return prims;
}

TEST(RouteRibbon, AStraightLegIsAQuadAndAnArrowHead) {
    // Half width 3.5; the head takes 9 of the 20 units; the normal of a leg
    // along +x is +z.
    const std::vector<Prim> prims = ribbon_of({{0, 0}, {20, 0}});
    ASSERT_EQ(prims.size(), 2u);
    expect_prim(prims[0], {{{0, 3.5f}, {0, -3.5f}, {11, 3.5f}, {11, -3.5f}}});
    expect_prim(prims[1], {{{11, 5.5f}, {11, -5.5f}, {20, 0}}});
}

TEST(RouteRibbon, AShortLastLegGetsAHeadOfSixTenthsOfIt) {
    const std::vector<Prim> prims = ribbon_of({{0, 0}, {0.4f, 0}, {10, 0}});
    ASSERT_EQ(prims.size(), 2u) << "the point 0.4 from the start merges into it";
    expect_prim(prims[0], {{{0, 3.5f}, {0, -3.5f}, {4, 3.5f}, {4, -3.5f}}});
    expect_prim(prims[1], {{{4, 5.5f}, {4, -5.5f}, {10, 0}}});
}

TEST(RouteRibbon, ARightAngleIsMitred) {
    // The second leg runs along +z with normal -x; the mitre at (20, 0) lies
    // along their bisector, 3.5 from each edge.
    const std::vector<Prim> prims = ribbon_of({{0, 0}, {20, 0}, {20, 20}});
    ASSERT_EQ(prims.size(), 3u);
    expect_prim(prims[0], {{{0, 3.5f}, {0, -3.5f}, {16.5f, 3.5f}, {23.5f, -3.5f}}});
    expect_prim(prims[1], {{{16.5f, 3.5f}, {23.5f, -3.5f}, {16.5f, 11}, {23.5f, 11}}});
    expect_prim(prims[2], {{{14.5f, 11}, {25.5f, 11}, {20, 20}}});
}

TEST(RouteRibbon, ASharpCornerGetsTwoFillerTriangles) {
    // Back at 135 degrees: no mitre; each leg keeps its own normal and the
    // corner is filled on both sides.
    const float r = std::sqrt(0.5f);
    const Point n1{-r, -r};
    const std::vector<Prim> prims = ribbon_of({{0, 0}, {20, 0}, {0, 20}});
    ASSERT_EQ(prims.size(), 5u);
    expect_prim(prims[0], {{{0, 3.5f}, {0, -3.5f}, {20, 3.5f}, {20, -3.5f}}});
    expect_prim(prims[1], {{{20, 0}, {20, 3.5f}, {20 + 3.5f * n1.x, 3.5f * n1.y}}});
    expect_prim(prims[2], {{{20, 0}, {20, -3.5f}, {20 - 3.5f * n1.x, -3.5f * n1.y}}});
    // The second leg is 28.28 long: the head takes its full 9.
    const Point end{r * 9, 20 - r * 9};
    expect_prim(prims[3], {{{20 + 3.5f * n1.x, 3.5f * n1.y},
                            {20 - 3.5f * n1.x, -3.5f * n1.y},
                            {end.x + 3.5f * n1.x, end.y + 3.5f * n1.y},
                            {end.x - 3.5f * n1.x, end.y - 3.5f * n1.y}}});
}

TEST(RouteRibbon, FewerThanTwoDistinctPointsDrawNothing) {
    EXPECT_TRUE(ribbon_of({}).empty());
    EXPECT_TRUE(ribbon_of({{5, 5}}).empty());
    EXPECT_TRUE(ribbon_of({{5, 5}, {5.3f, 5.3f}, {5.5f, 5}}).empty());
}

} // namespace
