// The raster shaders against the plain model of the display processor: a
// table of combiner, texel-format, addressing, filter, level-of-detail and
// blender cases,
// each drawn once with the ubershader and once with its specialised
// shader. The two give identical pixels, and both match the model to
// within the rounding of 8-bit channels.
#include "raster_draw.hpp"
#include "raster_fixture.hpp"
#include "rdp_reference.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace lantern_test;

namespace {

// Combiner selectors.
constexpr uint32_t cCombined = 0, cTexel0 = 1, cTexel1 = 2, cPrimitive = 3, cShade = 4, cEnvironment = 5, cOne = 6;
constexpr uint32_t cZeroA = 15, cZeroB = 15, cZeroC = 31, cZeroD = 7;
constexpr uint32_t cTexel0Alpha = 8, cShadeAlpha = 11, cLodFraction = 13;
constexpr uint32_t aLodFraction = 0, aCombined = 0, aTexel0 = 1, aTexel1 = 2, aPrimitive = 3, aShade = 4,
                   aEnvironment = 5, aOne = 6, aZero = 7;

// Blender selectors.
constexpr BlenderCycle blendPass = {0, 3, 0, 2};       // input × 0 + input × 1
constexpr BlenderCycle blendOverMemory = {0, 0, 1, 0}; // input × α + memory × (1 − α)
constexpr BlenderCycle blendFogByShade = {3, 2, 0, 0}; // fog × shade α + input × (1 − shade α)
// Modes that keep the whole memory colour and add to it.
constexpr BlenderCycle blendAddByFog = {0, 1, 1, 2};         // input × fog α + memory × 1
constexpr BlenderCycle blendAddBlendColor = {2, 2, 1, 2};    // blend colour × shade α + memory × 1
constexpr BlenderCycle blendAddFog = {3, 1, 1, 2};           // fog × fog α + memory × 1
constexpr BlenderCycle blendAddByMemoryAlpha = {0, 0, 1, 1}; // input × α + memory × memory α

constexpr CombinerCycle texelTimesShade = {cTexel0, cZeroB, cShade, cZeroD, aTexel0, aZero, aShade, aZero};
constexpr CombinerCycle texelOnly = {cZeroA, cZeroB, cZeroC, cTexel0, aZero, aZero, aZero, aTexel0};
// (primitive − environment) × texel alpha + environment; alpha = texel.
constexpr CombinerCycle blendPrimEnv = {cPrimitive, cEnvironment, cTexel0Alpha, cEnvironment,
                                        aZero,      aZero,        aZero,        aTexel0};
constexpr CombinerCycle combinedTimesPrim = {cCombined, cZeroB, cPrimitive, cZeroD,
                                             aCombined, aZero,  aPrimitive, aZero};
// (one − texel) × shade alpha + environment: a subtraction and clamping.
// Between two levels by the LOD fraction.
constexpr CombinerCycle trilinear = {cTexel1, cTexel0, cLodFraction, cTexel0, aTexel1, aTexel0, aLodFraction, aTexel0};
constexpr CombinerCycle invertedOnEnv = {cOne, cTexel0, cShadeAlpha, cEnvironment, aOne, aTexel0, aShade, aEnvironment};

enum class Cycles { One, Two, Copy };

struct PixelCase {
    const char* name;
    TexelFormat format;
    Addressing s;
    Addressing t;
    Filter filter;
    float uvOrigin;
    Cycles cycles;
    CombinerCycle first;
    CombinerCycle second;
    bool forceBlend;
    BlenderCycle blender;
    bool alphaCompare;
    // The written alpha is the pixel's coverage times its alpha.
    bool coverageTimesAlpha = false;
    // With more than one level the draw selects tiles by level of detail;
    // uvScale texels of the first level per pixel.
    uint32_t levels = 1;
    float uvScale = 1.0f;
    // Anti-aliased, the compared alpha being the coverage (times alpha):
    // the console's cut-out mode, compared with the blend colour's alpha.
    bool alphaCoverageSelect = false;
    float blendAlpha = 0.5f;
};

constexpr Addressing wrap4 = {0, 4};
constexpr Addressing mirror4 = {1, 4};
constexpr Addressing clampOnly = {2, 0};
constexpr Addressing mirrorClamp = {3, 4};

const PixelCase cases[] = {
    {"rgba16_point_wrap", TexelFormat::RGBA16, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, texelTimesShade,
     texelTimesShade, false, blendPass, false},
    {"rgba32_bilinear_mirror", TexelFormat::RGBA32, mirror4, wrap4, Filter::Bilinear, 0.25f, Cycles::One, texelOnly,
     texelOnly, false, blendPass, false},
    {"ia8_three_point_lower", TexelFormat::IA8, wrap4, mirror4, Filter::ThreePoint, 0.25f, Cycles::One, blendPrimEnv,
     blendPrimEnv, false, blendPass, false},
    {"ia16_three_point_upper", TexelFormat::IA16, clampOnly, clampOnly, Filter::ThreePoint, 0.75f, Cycles::One,
     texelOnly, texelOnly, false, blendPass, false},
    {"i4_two_cycles_clamp", TexelFormat::I4, clampOnly, wrap4, Filter::Point, 0.5f, Cycles::Two, texelTimesShade,
     combinedTimesPrim, false, blendPass, false},
    {"i8_subtract", TexelFormat::I8, mirrorClamp, mirror4, Filter::Point, 0.5f, Cycles::One, invertedOnEnv,
     invertedOnEnv, false, blendPass, false},
    {"ci4_rgba16_palette", TexelFormat::CI4, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, texelOnly, texelOnly,
     false, blendPass, false},
    {"ci8_ia16_palette_bilinear", TexelFormat::CI8, wrap4, wrap4, Filter::Bilinear, 0.75f, Cycles::One, texelTimesShade,
     texelTimesShade, false, blendPass, false},
    {"alpha_over_memory", TexelFormat::IA8, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, texelOnly, texelOnly, true,
     blendOverMemory, false},
    {"fog_by_shade_alpha", TexelFormat::RGBA16, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, texelTimesShade,
     texelTimesShade, true, blendFogByShade, false},
    {"two_cycles_blend_over_memory", TexelFormat::RGBA32, wrap4, wrap4, Filter::Point, 0.5f, Cycles::Two, texelOnly,
     combinedTimesPrim, true, blendOverMemory, false},
    {"additive_by_fog_alpha", TexelFormat::RGBA16, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, texelTimesShade,
     texelTimesShade, true, blendAddByFog, false},
    {"blend_color_added_to_memory", TexelFormat::IA8, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, texelOnly,
     texelOnly, true, blendAddBlendColor, false},
    {"fog_added_to_memory", TexelFormat::I8, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, texelOnly, texelOnly, true,
     blendAddFog, false},
    {"input_added_to_memory_by_its_alpha", TexelFormat::RGBA32, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One,
     texelOnly, texelOnly, true, blendAddByMemoryAlpha, false},
    {"two_cycles_additive_by_fog_alpha", TexelFormat::IA16, wrap4, wrap4, Filter::Point, 0.5f, Cycles::Two, texelOnly,
     combinedTimesPrim, true, blendAddByFog, false},
    {"alpha_compare_threshold", TexelFormat::IA8, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, texelOnly, texelOnly,
     false, blendPass, true},
    {"coverage_times_alpha", TexelFormat::IA16, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, texelTimesShade,
     texelTimesShade, false, blendPass, false, true},
    // Render mode 0x0F0A7008 with the alpha compare on and a blend alpha of
    // zero: texels of zero alpha leave memory as it was.
    {"cut_out_texels", TexelFormat::RGBA16, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, texelOnly, texelOnly, true,
     blendPass, true, true, 1, 1.0f, true, 0.0f},
    // The same render mode as the sprites draw with it, the alpha compare
    // off: anti-aliased, a pixel's coverage is its alpha's share of it, and
    // a pixel left with no coverage is not written, so that texels of zero
    // alpha still leave memory as it was.
    {"cut_out_texels_without_compare", TexelFormat::RGBA16, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, texelOnly,
     texelOnly, true, blendPass, false, true, 1, 1.0f, true, 0.0f},
    // Intensity-alpha texels in that mode (alphas of 30 and 43 among them):
    // coverage is kept where the alpha gives at least one of its eight
    // parts.
    {"coverage_of_partial_alpha", TexelFormat::IA16, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, texelOnly,
     texelOnly, true, blendPass, false, true, 1, 1.0f, true, 0.0f},
    // Three texels per pixel: level 1 and 2 blended half and half; 1.5
    // texels: levels 0 and 1 at a quarter; eight texels: beyond the last
    // level, which is taken whole.
    {"lod_between_levels_1_and_2", TexelFormat::I8, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, trilinear,
     trilinear, false, blendPass, false, false, 3, 3.0f},
    {"lod_between_levels_0_and_1", TexelFormat::IA8, mirror4, wrap4, Filter::Point, 0.5f, Cycles::One, trilinear,
     trilinear, false, blendPass, false, false, 3, 1.5f},
    {"lod_past_the_last_level", TexelFormat::RGBA16, wrap4, wrap4, Filter::Point, 0.5f, Cycles::One, trilinear,
     trilinear, false, blendPass, false, false, 3, 8.0f},
    // Copy mode writes texel 0 unfiltered and drops texels of zero alpha.
    {"copy_mode", TexelFormat::RGBA16, wrap4, wrap4, Filter::Point, 0.5f, Cycles::Copy, texelTimesShade,
     texelTimesShade, false, blendPass, true},
};

const Rgba primitive = {0.9f, 0.5f, 0.25f, 0.75f};
const Rgba environment = {0.1f, 0.2f, 0.7f, 0.4f};
const Rgba shade = {0.8f, 0.6f, 1.0f, 0.6f};
const Rgba blendColorRGB = {0.3f, 0.3f, 0.3f, 0.0f};
const Rgba fogColor = {0.2f, 0.9f, 0.4f, 0.7f};
const Rgba memory = {0.2f, 0.4f, 0.6f, 1.0f};

// A 4×4 tile of values that cover each format's range unevenly; each
// level of detail has its own values and place in texture memory.
TileImage tileImage(TexelFormat format, uint32_t level) {
    TileImage image;
    image.format = format;
    image.size = 4;
    const uint32_t bits[] = {16, 32, 8, 16, 4, 8, 4, 8};
    const uint32_t width = bits[int(format)];
    for (uint32_t i = 0; i < 16; i++) {
        const uint32_t value = ((i + level * 16) * 0x9E3779B9u) ^ ((i + level * 16) * 0x85EBCA6Bu >> 7);
        image.values.push_back(width == 32 ? value : value & ((1u << width) - 1));
    }
    for (uint32_t i = 0; i < 256; i++) {
        image.palette[i] = uint16_t(i * 0x2F1Du + 0x1357u);
    }
    image.paletteNumber = format == TexelFormat::CI4 ? 3 : 0;
    image.address = level * 256;
    return image;
}

interop::float4 toFloat4(Rgba c) { return {c.r, c.g, c.b, c.a}; }

Rgba blendColor(const PixelCase& c) { return {blendColorRGB.r, blendColorRGB.g, blendColorRGB.b, c.blendAlpha}; }

std::vector<TileImage> tileLevels(const PixelCase& c) {
    std::vector<TileImage> levels;
    for (uint32_t level = 0; level < c.levels; level++) {
        levels.push_back(tileImage(c.format, level));
    }
    return levels;
}

RasterDrawInput drawInput(const PixelCase& c, const std::vector<TileImage>& levels) {
    const CombinerWords words = packCombiner(c.first, c.second);
    uint32_t otherModeH = uint32_t(c.cycles) << 20;
    // Texture filter: point 0, bilinear-type 2; the render flags ask for
    // true bilinear, otherwise the console's three-point filter runs.
    otherModeH |= (c.filter == Filter::Point ? 0u : 2u) << 12;
    if (c.format == TexelFormat::CI4) {
        otherModeH |= 2u << 14;
    } else if (c.format == TexelFormat::CI8) {
        otherModeH |= 3u << 14;
    }
    if (c.levels > 1) {
        otherModeH |= 1u << 16;
    }
    // One cycle blends with the first cycle's selectors, set in both as the
    // console's render modes do; two cycles pass the colour through the
    // first and blend in the second.
    const BlenderCycle firstBlender = c.cycles == Cycles::Two ? blendPass : c.blender;
    const uint32_t otherModeL = packBlender(firstBlender, c.blender) | (c.forceBlend ? 1u << 14 : 0u) |
                                (c.alphaCompare ? 1u : 0u) | (c.coverageTimesAlpha ? 1u << 12 : 0u) |
                                (c.alphaCoverageSelect ? 1u << 13 | 1u << 3 : 0u);
    uint32_t flags = (1u << 0) | (1u << 3);
    if (c.filter == Filter::Bilinear) {
        flags |= 1u << 4;
    }

    RasterDrawInput input = {};
    input.renderParams = {words.L, words.H, otherModeL, otherModeH, flags};
    input.rdpParams.primColor = toFloat4(primitive);
    input.rdpParams.envColor = toFloat4(environment);
    input.rdpParams.fogColor = toFloat4(fogColor);
    input.rdpParams.blendColor = toFloat4(blendColor(c));
    const TexelFormatFields fields = formatFields(c.format);
    input.textureMemory = {};
    for (uint32_t level = 0; level < levels.size(); level++) {
        const TileImage& image = levels[level];
        interop::RDPTile tile = {};
        tile.fmt = fields.fmt;
        tile.siz = fields.siz;
        tile.stride = int32_t(image.strideBytes());
        tile.address = int32_t(image.address);
        tile.palette = int32_t(image.paletteNumber);
        tile.masks = c.s.maskTexels;
        tile.maskt = c.t.maskTexels;
        // Each level halves the coordinates.
        tile.shifts = std::ldexp(1.0f, -int(level));
        tile.shiftt = tile.shifts;
        tile.lrs = float(image.size - 1);
        tile.lrt = float(image.size - 1);
        tile.cms = c.s.mode;
        tile.cmt = c.t.mode;
        input.tiles.push_back(tile);
        image.store(input.textureMemory);
    }
    input.shade = shade;
    input.uvOrigin = c.uvOrigin;
    input.uvScale = c.uvScale;
    input.clearColor = memory;
    return input;
}

// The two levels a pixel reads and the fraction between them: the level is
// the whole part of log2 of the texels per pixel, the fraction how far the
// step lies past it; past the last level the last is taken whole.
struct LevelChoice {
    uint32_t first;
    uint32_t second;
    float fraction;
};

LevelChoice chooseLevels(const PixelCase& c) {
    if (c.levels < 2) {
        return {0, 0, 0.0f};
    }
    if (c.uvScale < 1.0f) {
        return {0, 1, 0.0f};
    }
    const uint32_t level = uint32_t(std::floor(std::log2(c.uvScale)));
    if (level + 1 >= c.levels) {
        return {c.levels - 1, c.levels - 1, 1.0f};
    }
    return {level, level + 1, c.uvScale / std::ldexp(1.0f, int(level)) - 1.0f};
}

// The model's colour of pixel (x, y).
Rgba referencePixel(const PixelCase& c, const std::vector<TileImage>& levels, uint32_t x, uint32_t y) {
    const LevelChoice choice = chooseLevels(c);
    const auto sample = [&](uint32_t level) {
        const float scale = c.uvScale * std::ldexp(1.0f, -int(level));
        return sampleTile(levels[level], (float(x) + c.uvOrigin) * scale, (float(y) + c.uvOrigin) * scale, c.s, c.t,
                          c.filter);
    };
    const Rgba texel = sample(choice.first);
    const Rgba texel1 = sample(choice.second);
    if (c.cycles == Cycles::Copy) {
        return (c.alphaCompare && texel.a <= 0.0f) ? memory : Rgba{texel.r, texel.g, texel.b, 1.0f};
    }
    const CombinerInputs inputs = {texel, texel1, primitive, shade, environment, choice.fraction};
    const Rgba combined = combine(c.first, c.second, c.cycles == Cycles::Two, inputs);
    // The compare lets no pixel of zero alpha through, whatever the
    // threshold: the console writes nothing where it has no coverage.
    const float written = c.coverageTimesAlpha ? combined.a : 1.0f;
    const float compared = c.alphaCoverageSelect ? written : combined.a;
    if (c.alphaCompare && (compared <= 0.0f || compared < c.blendAlpha)) {
        return memory;
    }
    // Anti-aliased with the coverage times alpha, a pixel keeps the eighths
    // of coverage its alpha gives (of 255, a 32nd part each): none, and
    // nothing is written.
    if (c.alphaCoverageSelect && c.coverageTimesAlpha && std::lround(combined.a * 255.0f) < 32) {
        return memory;
    }
    BlenderInputs blender = {combined, memory, blendColor(c), fogColor, shade.a};
    if (c.cycles == Cycles::Two) {
        // The first blender cycle passes the combined colour on.
        const Rgba first = blendCycle(blendPass, blender);
        blender.input = {first.r, first.g, first.b, combined.a};
    }
    if (!c.forceBlend) {
        return {blender.input.r, blender.input.g, blender.input.b, written};
    }
    const Rgba blended = blendCycle(c.blender, blender);
    return {blended.r, blended.g, blended.b, written};
}

int channel(uint32_t pixel, int index) { return int((pixel >> (index * 8)) & 255); }

std::string describe(uint32_t pixel) {
    return std::to_string(channel(pixel, 0)) + "," + std::to_string(channel(pixel, 1)) + "," +
           std::to_string(channel(pixel, 2)) + "," + std::to_string(channel(pixel, 3));
}

} // namespace

class RasterPixels : public RasterTest {};

TEST_F(RasterPixels, UbershaderAndSpecialisedShaderMatchTheModel) {
    Lantern::RasterShaderUber* uber = cache->getGPUShaderUber();
    uber->waitForPipelineCreation();
    RasterDraw draw(device.get(), *library, uber->pipelineLayout.get());
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<TileImage> levels = tileLevels(c);
        const RasterDrawInput input = drawInput(c, levels);
        const interop::RenderParams& rp = input.renderParams;
        const Lantern::ShaderDescription description = {rp.ccL, rp.ccH, rp.omL, rp.omH, rp.flags};
        cache->submit(description);
        const Lantern::RasterShader* specialised = compiledShader(description);
        ASSERT_NE(specialised, nullptr);

        const std::vector<uint32_t> viaUber = draw.draw(uber->getPipeline(false, false, false), input);
        const std::vector<uint32_t> viaSpecialised = draw.draw(specialised->pipeline.get(), input);
        for (uint32_t y = 0; y < RasterDraw::Size; y++) {
            for (uint32_t x = 0; x < RasterDraw::Size; x++) {
                const uint32_t index = y * RasterDraw::Size + x;
                const uint32_t pixel = viaUber[index];
                ASSERT_EQ(pixel, viaSpecialised[index]) << "pixel " << x << "," << y;
                const Rgba expected = referencePixel(c, levels, x, y);
                const float want[] = {expected.r, expected.g, expected.b, expected.a};
                for (int i = 0; i < 4; i++) {
                    EXPECT_NEAR(channel(pixel, i), std::lround(want[i] * 255.0f), 2)
                        << "pixel " << x << "," << y << " channel " << i << " is " << describe(pixel);
                }
            }
        }
    }
}
