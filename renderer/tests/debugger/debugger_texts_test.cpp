// The frame debugger's texts for recorded modes and formats, and where a
// replacement image may lie in a texture pack.
#include <lantern/debugger/lantern_debugger_texts.hpp>
#include <lantern/debugger/lantern_replacement_path.hpp>

#include <gtest/gtest.h>

namespace lantern_test {
namespace {

TEST(DebuggerTexts, FormatAndSizeNamesNameTheUnnamedByValue) {
    const std::pair<uint32_t, const char*> formats[] = {
        {0, "G_IM_FMT_RGBA"}, {1, "Unknown (1)"}, {2, "G_IM_FMT_CI"},
        {3, "G_IM_FMT_IA"},   {4, "G_IM_FMT_I"},  {7, "Unknown (7)"},
    };
    for (const auto& [value, name] : formats) {
        EXPECT_EQ(Lantern::imageFormatName(value), name);
    }
    const std::pair<uint32_t, const char*> sizes[] = {
        {0, "G_IM_SIZ_4b"}, {1, "G_IM_SIZ_8b"}, {2, "G_IM_SIZ_16b"}, {3, "G_IM_SIZ_32b"}, {4, "Unknown (4)"},
    };
    for (const auto& [value, name] : sizes) {
        EXPECT_EQ(Lantern::pixelSizeName(value), name);
    }
}

TEST(DebuggerTexts, OtherModeHighNamesEachField) {
    // Two-cycle, average filter, detail, lookup table value 1, no alpha
    // dither, noise colour dither, key, LOD and perspective.
    const uint32_t high =
        (1u << 20) | (3u << 12) | (2u << 17) | (1u << 14) | (3u << 4) | (2u << 6) | (1u << 8) | (1u << 16) | (1u << 19);
    const Lantern::TextLines expected = {
        {0, "Cycle type: G_CYC_2CYCLE"}, {0, "Texture filtering: G_TF_AVERAGE"}, {0, "Texture detail: G_TD_DETAIL"},
        {0, "Texture LUT: Unknown"},     {0, "Alpha Dither: G_AD_DISABLE"},      {0, "RGB Dither: G_CD_NOISE"},
        {0, "Combiner key: G_CK_KEY"},   {0, "Texture LOD: G_TL_LOD"},           {0, "Texture perspective: G_TP_PERSP"},
    };
    EXPECT_EQ(Lantern::otherModeHighLines(high), expected);
}

// The blender's lines follow the eleven lines of the low word's other
// settings.
Lantern::TextLines blenderLines(uint32_t low, uint32_t high) {
    const Lantern::TextLines lines = Lantern::otherModeLowLines({low, high});
    return {lines.begin() + 11, lines.end()};
}

TEST(DebuggerTexts, AForcedTwoCycleBlendIsDividedInItsLastCycleAndNamesItsApproximation) {
    // Both cycles: combiner colour times combiner alpha plus framebuffer
    // colour times one minus that alpha; force blender on.
    const Lantern::TextLines cycle = {
        {1, "P: CC_OR_BLENDER"},
        {1, "M: FRAMEBUFFER_COLOR"},
        {1, "A: CC_ALPHA"},
        {1, "B: ONE_MINUS_A"},
    };
    Lantern::TextLines expected = {
        {0, "Blender cycles used: 2"},
        {0, "Blender cycles computed: 2"},
        {0, "Blender simple emulation: 0"},
        {0, "Blender approximation: 1"},
        {0, "Cycle #0:"},
    };
    const Lantern::TextLines flags = {
        {1, "Passthrough: 0"}, {1, "Numerator can overflow: 0"}, {1, "Uses framebuffer color: 1"}};
    expected.insert(expected.end(), cycle.begin(), cycle.end());
    expected.push_back({1, "Color = (CC_OR_BLENDER * CC_ALPHA + FRAMEBUFFER_COLOR * ONE_MINUS_A)"});
    expected.insert(expected.end(), flags.begin(), flags.end());
    expected.push_back({0, "Cycle #1:"});
    expected.insert(expected.end(), cycle.begin(), cycle.end());
    expected.push_back({1, "Color = (CC_OR_BLENDER * CC_ALPHA + FRAMEBUFFER_COLOR * ONE_MINUS_A) / (CC_ALPHA + "
                           "ONE_MINUS_A)"});
    expected.insert(expected.end(), flags.begin(), flags.end());
    EXPECT_EQ(blenderLines(0x00504000, 1u << 20), expected);
}

TEST(DebuggerTexts, CopyModeComputesNoBlenderCycle) {
    const Lantern::TextLines lines = blenderLines(0, 2u << 20);
    ASSERT_EQ(lines.size(), 3u + 2 * 6);
    EXPECT_EQ(lines[0].text, "Blender cycles used: 0");
    EXPECT_EQ(lines[1].text, "Blender cycles computed: 0");
    EXPECT_EQ(lines[2].text, "Blender simple emulation: 1");
    EXPECT_EQ(lines[8].text, "Color = (CC_OR_BLENDER * CC_ALPHA + CC_OR_BLENDER * ONE_MINUS_A)");
    EXPECT_EQ(lines[14].text, "Color = (CC_OR_BLENDER * CC_ALPHA + CC_OR_BLENDER * ONE_MINUS_A)");
}

// An image is bound by its path inside the pack's folder; one outside it
// would be looked for where the pack cannot reach.
TEST(ReplacementPath, OnlyImagesInsideThePacksFolderHaveAPath) {
    const std::filesystem::path pack = "/data/packs/mine";
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"/data/packs/mine/wall.png", "wall.png"},       {"/data/packs/mine/sub/dir/floor.dds", "sub/dir/floor.dds"},
        {"/data/packs/mine/../mine/sky.png", "sky.png"}, {"/data/packs/other/wall.png", std::nullopt},
        {"/data/packs/mine2/wall.png", std::nullopt},    {"/elsewhere/wall.png", std::nullopt},
        {"/data/packs/mine/../wall.png", std::nullopt},  {"/data/packs/mine", std::nullopt},
    };
    for (const auto& [image, path] : cases) {
        EXPECT_EQ(Lantern::pathInPack(image, pack), path) << image;
    }
}

} // namespace
} // namespace lantern_test
