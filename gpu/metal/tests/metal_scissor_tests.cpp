/*
 * Feeds render rectangles and attachment sizes to clampScissorRectIfNecessary and compares the
 * Metal scissor it returns, field by field in the failure message.
 */
#include "gpu/metal/metal_mappings.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace gpu {
namespace {

TEST(MetalScissor, CutToTheOriginAndToTheSmallestAttachment) {
    struct Case {
        RenderRect rect;
        std::vector<MetalTextureExtent> textures;
        MetalScissorRect expected;
    };
    // A rectangle that is empty or inverted on either axis becomes all zeros. One that only starts
    // at or beyond the attachment's edge keeps its origin: left 45 against a width of 40 gives x
    // 45 and width 0, with the height still 10.
    const Case cases[] = {
        {{-10, -10, 50, 50}, {}, {0, 0, 50, 50}},
        {{60, 0, 50, 10}, {}, {0, 0, 0, 0}},
        {{0, 20, 10, 20}, {}, {0, 0, 0, 0}},
        {{-20, -5, -10, 30}, {}, {0, 0, 0, 0}},
        {{5, 6, 25, 36}, {}, {5, 6, 20, 30}},
        {{0, 0, 50, 50}, {{40, 100}}, {0, 0, 40, 50}},
        {{0, 0, 50, 50}, {{100, 100}, {40, 30}, {80, 45}}, {0, 0, 40, 30}},
        {{10, 10, 50, 50}, {{60, 60}}, {10, 10, 40, 40}},
        {{45, 0, 50, 10}, {{40, 100}}, {45, 0, 0, 10}},
        {{40, 0, 50, 10}, {{40, 100}}, {40, 0, 0, 10}},
        {{60, 0, 50, 10}, {{40, 100}}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const MetalScissorRect got = clampScissorRectIfNecessary(c.rect, c.textures);
        EXPECT_EQ(got, c.expected) << c.rect.left << "," << c.rect.top << "," << c.rect.right << "," << c.rect.bottom
                                   << " -> " << got.x << "," << got.y << "," << got.width << "," << got.height;
    }
}

} // namespace
} // namespace gpu
