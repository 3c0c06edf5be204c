/*
 * Turns recorded state of a frame, such as registers, mode words, tiles, loads, matrices and
 * vertices, into lines of text, each with an indent, and draws nothing itself. Most functions
 * build a TextLines list from the top down, cutting packed words apart with bits, naming small
 * values through tables and formatting the rest with formatText. Larger listings reuse smaller
 * ones: a load operation embeds a tile's lines one level deeper, and a world matrix embeds its
 * group and its rows. The functions keep no state between calls, so they can be called in any
 * order.
 */
#include "lantern/debugger/lantern_debugger_texts.hpp"
#include "lantern/frames/lantern_color_converter.hpp"
#include "lantern/frames/lantern_draw_data.hpp"
#include "lantern/frames/lantern_framebuffer_operation.hpp"
#include "lantern/frames/lantern_framebuffer_pair.hpp"
#include "lantern/interop/interop_blender.hpp"
#include "lantern/rdp/lantern_texture_load.hpp"
#include "lantern/rsp/lantern_transform_group.hpp"
#include "lantern/state/lantern_projection.hpp"
#include "lantern/vi/lantern_vi.hpp"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace Lantern {

namespace {

// Takes count bits starting at bit first, counted from the lowest: bits(0x00300000, 20, 2) is 3.
// The result stays below 2 to the power of count, which is why a two-bit field may index a table
// of four names without a check. The count must stay below 32, as a shift by the full width is
// undefined.
uint32_t bits(uint32_t value, uint32_t first, uint32_t count) { return (value >> first) & ((1u << count) - 1); }

// An entry of a recorded list, or zero past its end: a damaged frame shows
// zeros rather than reading beyond what it recorded.
template <typename T>
T entry(const std::vector<T>& list, size_t index) {
    // Callers pass scaled offsets such as v * 4 + 3 without a check and count on this one. A
    // vertex recorded only in part therefore shows its real values first and zeros for the rest.
    return index < list.size() ? list[index] : T{};
}

// The four parts of a burst register: sync, colour burst and start.
void addBurstLines(TextLines& lines, uint32_t burst) {
    // Serves both vi.burst and vi.vBurst, which share this layout. The four fields fill bits 0 to
    // 29.
    lines.push_back({1, formatText("H Sync Width: %u", bits(burst, 0, 8))});
    lines.push_back({1, formatText("Color Width: %u", bits(burst, 8, 8))});
    lines.push_back({1, formatText("V Sync Width: %u", bits(burst, 16, 4))});
    lines.push_back({1, formatText("Color Start: %u", bits(burst, 20, 10))});
}

// A region register: start in its high half, end in its low half.
void addRegionLines(TextLines& lines, uint32_t region, const char* start, const char* end) {
    // A region of 0x006C02EC gives a start of 108 and an end of 748.
    lines.push_back({1, formatText("%s: %u", start, bits(region, 16, 10))});
    lines.push_back({1, formatText("%s: %u", end, bits(region, 0, 10))});
}

// Decodes the blender's selectors from the low mode word and prints, for each of the two cycles,
// its inputs and the equation they form. The emulation flags come from checkEmulationRequirements
// and are printed only when the simple emulation doesn't suffice.
void addBlenderLines(TextLines& lines, const interop::OtherMode& otherMode) {
    static const char* const colorInputs[] = {"CC_OR_BLENDER", "FRAMEBUFFER_COLOR", "BLEND_COLOR", "FOG_COLOR"};
    static const char* const alphaInputs[] = {"CC_ALPHA", "FOG_ALPHA", "SHADE_ALPHA", "ZERO"};
    static const char* const factorInputs[] = {"ONE_MINUS_A", "FRAMEBUFFER_ALPHA", "ONE", "ZERO"};
    const interop::Blender::EmulationRequirements requirements =
        interop::Blender::checkEmulationRequirements(otherMode);
    const uint32_t cycleType = otherMode.cycleType();
    // Copy and fill modes don't go through the blender's cycles, so they count as using none.
    const int32_t used = cycleType == interop::CycleOne ? 1 : cycleType == interop::CycleTwo ? 2 : 0;
    const bool forceBlender = bits(otherMode.L, 14, 1) != 0;
    // Unless blending is forced, the last used cycle isn't computed: two-cycle mode gives 1 and
    // one-cycle mode gives 0. The max keeps the count at 0 for copy and fill, where used - 1 would
    // be -1.
    const int32_t computed = forceBlender ? used : std::max(used - 1, 0);
    lines.push_back({0, formatText("Blender cycles used: %d", used)});
    lines.push_back({0, formatText("Blender cycles computed: %d", computed)});
    lines.push_back({0, formatText("Blender simple emulation: %d", int(requirements.simpleEmulation))});
    if (!requirements.simpleEmulation) {
        lines.push_back({0, formatText("Blender approximation: %d", int(requirements.approximation))});
    }
    // Both cycles are listed whatever the cycle type, so the counts printed above tell which of
    // them take effect.
    for (int32_t cycle = 0; cycle < 2; cycle++) {
        // The first cycle's selectors lie two bits above the second's.
        const uint32_t shift = cycle == 0 ? 2 : 0;
        // P of the first cycle thus sits in bits 30 and 31, and P of the second in bits 28 and 29;
        // the other three selectors follow the same pattern, each four bits lower than the one
        // before.
        const char* p = colorInputs[bits(otherMode.L, 28 + shift, 2)];
        const char* a = alphaInputs[bits(otherMode.L, 24 + shift, 2)];
        const char* m = colorInputs[bits(otherMode.L, 20 + shift, 2)];
        const char* b = factorInputs[bits(otherMode.L, 16 + shift, 2)];
        lines.push_back({0, formatText("Cycle #%d:", cycle)});
        lines.push_back({1, formatText("P: %s", p)});
        lines.push_back({1, formatText("M: %s", m)});
        lines.push_back({1, formatText("A: %s", a)});
        lines.push_back({1, formatText("B: %s", b)});
        // The inputs are listed as P, M, A, B, but the equation multiplies P by A and M by B, so
        // the arguments are in a different order here.
        std::string equation = formatText("Color = (%s * %s + %s * %s)", p, a, m, b);
        // Only the last computed cycle shows the division by the sum of the factors. With computed
        // at 0 the comparison is against -1, which no cycle matches, so neither line gets it.
        if (cycle == computed - 1) {
            equation += formatText(" / (%s + %s)", a, b);
        }
        lines.push_back({1, equation});
        if (!requirements.simpleEmulation) {
            const interop::Blender::EmulationRequirements::Cycle& flags = requirements.cycles[cycle];
            lines.push_back({1, formatText("Passthrough: %d", int(flags.passthrough))});
            lines.push_back({1, formatText("Numerator can overflow: %d", int(flags.numeratorCanOverflow))});
            lines.push_back({1, formatText("Uses framebuffer color: %d", int(flags.usesFramebufferColor))});
        }
    }
}

std::string colorText(const char* name, const interop::float4& c) {
    return formatText("%s: %f %f %f %f", name, c.x, c.y, c.z, c.w);
}

// The coordinates are fixed-point numbers with two fraction bits, so each is shown raw and divided
// by four: 125 prints as 125 (31.25). The indent lets tileLines and loadOperationLines place the
// same four lines at different depths.
void addCoordinateLines(TextLines& lines, uint32_t indent, uint32_t uls, uint32_t ult, uint32_t lrs, uint32_t lrt) {
    lines.push_back({indent, formatText("Upper left S %u (%0.2f)", uls, uls / 4.0f)});
    lines.push_back({indent, formatText("Upper left T %u (%0.2f)", ult, ult / 4.0f)});
    lines.push_back({indent, formatText("Lower right S %u (%0.2f)", lrs, lrs / 4.0f)});
    lines.push_back({indent, formatText("Lower right T %u (%0.2f)", lrt, lrt / 4.0f)});
}

} // namespace

// Formats like printf into a string of exactly the needed length, by measuring first and writing
// second. The arguments must match the format's specifiers in type and number, as nothing here
// checks them; this is why many callers cast theirs.
std::string formatText(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    va_list counted;
    // The measuring pass uses up the argument list it is given, so it works on a copy and leaves
    // the original for the writing pass.
    va_copy(counted, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, counted);
    va_end(counted);
    // vsnprintf returns a negative length on an encoding error, which becomes an empty string here
    // instead of a huge size.
    std::string text(size_t(std::max(length, 0)), '\0');
    // The extra one makes room for the terminating zero, which lands on the string's own
    // terminator. With the plain size the last character would be cut off.
    std::vsnprintf(text.data(), text.size() + 1, format, arguments);
    va_end(arguments);
    return text;
}

// A value without a case is shown with its number, so 7 reads "Unknown (7)". Tiles, load
// operations and framebuffer operations all take their format names from here.
std::string imageFormatName(uint32_t fmt) {
    switch (fmt) {
    case 0:
        return "G_IM_FMT_RGBA";
    case 2:
        return "G_IM_FMT_CI";
    case 3:
        return "G_IM_FMT_IA";
    case 4:
        return "G_IM_FMT_I";
    default:
        return formatText("Unknown (%d)", int(fmt));
    }
}

// Each step doubles the size: value n stands for 4 << n bits, so 2 is 16 bits. Values from 4 on
// fall outside the table and are shown with their number.
std::string pixelSizeName(uint32_t siz) {
    static const char* const names[] = {"G_IM_SIZ_4b", "G_IM_SIZ_8b", "G_IM_SIZ_16b", "G_IM_SIZ_32b"};
    return siz < 4 ? names[siz] : formatText("Unknown (%d)", int(siz));
}

// Bit 0 means mirror and bit 1 means clamp, so 3 is both and 0 is a plain wrap. The mask drops
// higher bits and keeps the index inside the table. The returned text is static and needs no
// freeing.
const char* addressingName(uint32_t mode) {
    static const char* const names[] = {"G_TX_WRAP", "G_TX_MIRROR", "G_TX_CLAMP", "G_TX_MIRROR | G_TX_CLAMP"};
    return names[mode & 3];
}

// Lists the video interface's registers in a fixed order. Registers that pack several fields get a
// heading at indent 0 with the fields at indent 1; those shown as one number take a single line.
TextLines viLines(const VI& vi) {
    static const char* const types[] = {"BLANK", "RESERVED", "16_BIT", "TYPE_32_BIT"};
    static const char* const antiAliasModes[] = {"RESAMP_ALWAYS_FETCH", "RESAMP_FETCH_IF_NEEDED", "RESAMP_ONLY",
                                                 "Unknown"};
    TextLines lines;
    lines.push_back({0, "Status:"});
    // The type is a two-bit field and the table has four entries, so no status word can index past
    // it; the same holds for the anti-aliasing mode below.
    lines.push_back({1, formatText("Type: %s", types[bits(vi.status, 0, 2)])});
    lines.push_back({1, formatText("Gamma Dither Enable: %u", bits(vi.status, 2, 1))});
    lines.push_back({1, formatText("Gamma Correction Enable: %u", bits(vi.status, 3, 1))});
    lines.push_back({1, formatText("Divot Enable: %u", bits(vi.status, 4, 1))});
    lines.push_back({1, formatText("V Bus Clock Enable: %u", bits(vi.status, 5, 1))});
    lines.push_back({1, formatText("Serrate: %u", bits(vi.status, 6, 1))});
    lines.push_back({1, formatText("Test Mode: %u", bits(vi.status, 7, 1))});
    lines.push_back({1, formatText("Anti-Aliasing Mode: %s", antiAliasModes[bits(vi.status, 8, 2)])});
    lines.push_back({1, formatText("Reserved: %u", bits(vi.status, 10, 1))});
    lines.push_back({1, formatText("Diagnostics: %u", bits(vi.status, 11, 1))});
    lines.push_back({1, formatText("Pixel Advance: %u", bits(vi.status, 12, 4))});
    lines.push_back({1, formatText("Dither Filter: %u", bits(vi.status, 16, 1))});
    // Shown both ways, since an address is easier to compare with others in hexadecimal.
    lines.push_back({0, formatText("Origin: %u / 0x%X", vi.origin, vi.origin)});
    lines.push_back({0, formatText("Width: %u", vi.width)});
    lines.push_back({0, formatText("Intr: %u", vi.intr)});
    lines.push_back({0, formatText("V Current Line: %u", vi.vCurrent)});
    lines.push_back({0, "Burst:"});
    addBurstLines(lines, vi.burst);
    lines.push_back({0, formatText("V Sync: %u", vi.vSync)});
    lines.push_back({0, "H Sync:"});
    // The line length takes the low 12 bits and the leap pattern the 5 bits from bit 16:
    // 0x00150C15 gives 3093 and 21.
    lines.push_back({1, formatText("H Sync: %u", bits(vi.hSync, 0, 12))});
    lines.push_back({1, formatText("Leap: %u", bits(vi.hSync, 16, 5))});
    lines.push_back({0, "Leap:"});
    // Leap A lies in the high half of the register and Leap B in the low half, 12 bits each.
    lines.push_back({1, formatText("Leap A: %u", bits(vi.leap, 16, 12))});
    lines.push_back({1, formatText("Leap B: %u", bits(vi.leap, 0, 12))});
    lines.push_back({0, "H Region:"});
    addRegionLines(lines, vi.hStart, "H Start", "H End");
    lines.push_back({0, "V Region:"});
    addRegionLines(lines, vi.vStart, "V Start", "V End");
    lines.push_back({0, "V Burst:"});
    addBurstLines(lines, vi.vBurst);
    lines.push_back({0, "X Transform:"});
    // The scales and offsets are fixed-point in the registers, so the VI's own conversions supply
    // the values instead of raw bits.
    lines.push_back({1, formatText("X Scale: %f", vi.xScaleFloat())});
    lines.push_back({1, formatText("X Offset: %f", vi.xOffsetFloat())});
    lines.push_back({0, "Y Transform:"});
    lines.push_back({1, formatText("Y Scale: %f", vi.yScaleFloat())});
    lines.push_back({1, formatText("Y Offset: %f", vi.yOffsetFloat())});
    return lines;
}

// Takes both mode words although most lines need only the low one, because the blender's part
// depends on the cycle type, which is kept in the high word.
TextLines otherModeLowLines(const interop::OtherMode& otherMode) {
    static const char* const alphaCompare[] = {"G_AC_NONE", "G_AC_THRESHOLD", "UNKNOWN", "G_AC_DITHER"};
    static const char* const coverageDestination[] = {"CVG_DST_CLAMP", "CVG_DST_WRAP", "CVG_DST_FULL", "CVG_DST_SAVE"};
    static const char* const zModes[] = {"ZMODE_OPA", "ZMODE_INTER", "ZMODE_XLU", "ZMODE_DEC"};
    const uint32_t L = otherMode.L;
    TextLines lines;
    // Each table here covers all values of its two-bit field, with a placeholder where no mode is
    // named, so the lookups need no check.
    lines.push_back({0, formatText("Alpha compare: %s", alphaCompare[bits(L, 0, 2)])});
    lines.push_back({0, formatText("Coverage destination: %s", coverageDestination[bits(L, 8, 2)])});
    lines.push_back({0, formatText("Coverage multiply alpha: %d", int(bits(L, 12, 1)))});
    lines.push_back({0, formatText("Alpha coverage select: %d", int(bits(L, 13, 1)))});
    lines.push_back({0, formatText("Color on coverage: %d", int(bits(L, 7, 1)))});
    lines.push_back({0, formatText("Anti-aliasing enabled: %d", int(bits(L, 3, 1)))});
    lines.push_back({0, bits(L, 2, 1) != 0 ? "Z source: G_ZS_PRIM" : "Z source: G_ZS_PIXEL"});
    lines.push_back({0, formatText("Z compare: %d", int(bits(L, 4, 1)))});
    lines.push_back({0, formatText("Z update: %d", int(bits(L, 5, 1)))});
    lines.push_back({0, formatText("Z mode: %s", zModes[bits(L, 10, 2)])});
    lines.push_back({0, formatText("Force blender: %d", int(bits(L, 14, 1)))});
    // The blender's selectors fill bits 16 to 31 of this same word, above the single flags listed
    // so far.
    addBlenderLines(lines, otherMode);
    return lines;
}

// Needs only the high mode word. Two-bit fields go through tables of four names and single bits
// choose between two, so any value of H gives a valid text.
TextLines otherModeHighLines(uint32_t H) {
    static const char* const cycleTypes[] = {"G_CYC_1CYCLE", "G_CYC_2CYCLE", "G_CYC_COPY", "G_CYC_FILL"};
    static const char* const filters[] = {"G_TF_POINT", "Unknown", "G_TF_BILERP", "G_TF_AVERAGE"};
    static const char* const details[] = {"G_TD_CLAMP", "G_TD_SHARPEN", "G_TD_DETAIL", "G_TD_SHARPEN | G_TD_DETAIL"};
    static const char* const lookupTables[] = {"G_TT_NONE", "Unknown", "G_TT_RGBA16", "G_TT_IA16"};
    static const char* const alphaDithers[] = {"G_AD_PATTERN", "G_AD_NOTPATTERN", "G_AD_NOISE", "G_AD_DISABLE"};
    static const char* const colorDithers[] = {"G_CD_MAGICSQ", "G_CD_BAYER", "G_CD_NOISE", "G_CD_DISABLE"};
    TextLines lines;
    // A word of 0x00100000 has 1 in this field and reads "G_CYC_2CYCLE".
    lines.push_back({0, formatText("Cycle type: %s", cycleTypes[bits(H, 20, 2)])});
    lines.push_back({0, formatText("Texture filtering: %s", filters[bits(H, 12, 2)])});
    lines.push_back({0, formatText("Texture detail: %s", details[bits(H, 17, 2)])});
    lines.push_back({0, formatText("Texture LUT: %s", lookupTables[bits(H, 14, 2)])});
    lines.push_back({0, formatText("Alpha Dither: %s", alphaDithers[bits(H, 4, 2)])});
    lines.push_back({0, formatText("RGB Dither: %s", colorDithers[bits(H, 6, 2)])});
    lines.push_back({0, formatText("Combiner key: %s", bits(H, 8, 1) != 0 ? "G_CK_KEY" : "G_CK_NONE")});
    lines.push_back({0, formatText("Texture LOD: %s", bits(H, 16, 1) != 0 ? "G_TL_LOD" : "G_TL_TILE")});
    lines.push_back({0, formatText("Texture perspective: %s", bits(H, 19, 1) != 0 ? "G_TP_PERSP" : "G_TP_NONE")});
    return lines;
}

// The cull and smooth shading bits sit at different places in different graphics microcodes, so
// the caller passes their masks, while the other flags are read at fixed positions. The cull flags
// are printed as the masked number without a shift: a mode and a mask of 0x600 give 1536. The
// smooth flag is reduced to 0 or 1.
TextLines geometryModeLines(uint32_t mode, uint32_t cullMask, uint32_t smoothMask) {
    return {
        {0, formatText("Lighting: %d", int(bits(mode, 17, 1)))},
        {0, formatText("Point lighting: %d", int(bits(mode, 22, 1)))},
        {0, formatText("Texture gen: %d", int(bits(mode, 18, 1)))},
        {0, formatText("Texture gen linear: %d", int(bits(mode, 19, 1)))},
        {0, formatText("Fog: %d", int(bits(mode, 16, 1)))},
        {0, formatText("Cull flags: %u", mode & cullMask)},
        {0, formatText("Shading: %u", bits(mode, 2, 1))},
        {0, formatText("Shading smooth: %u", uint32_t((mode & smoothMask) != 0))},
    };
}

// Lists a tile at indent 0; loadOperationLines moves the same lines one level deeper. The casts
// give %u an argument of the right type whatever the width of the field.
TextLines tileLines(const LoadTile& tile) {
    TextLines lines = {
        {0, formatText("Addressing S %s", addressingName(tile.cms))},
        {0, formatText("Addressing T %s", addressingName(tile.cmt))},
        {0, formatText("Mask S %u", uint32_t(tile.masks))},
        {0, formatText("Mask T %u", uint32_t(tile.maskt))},
        {0, formatText("Shift S %u", uint32_t(tile.shifts))},
        {0, formatText("Shift T %u", uint32_t(tile.shiftt))},
    };
    addCoordinateLines(lines, 0, tile.uls, tile.ult, tile.lrs, tile.lrt);
    lines.push_back({0, "Color format: " + imageFormatName(tile.fmt)});
    lines.push_back({0, "Pixel size: " + pixelSizeName(tile.siz)});
    lines.push_back({0, formatText("Line %u", uint32_t(tile.line))});
    lines.push_back({0, formatText("TMEM %u", uint32_t(tile.tmem))});
    lines.push_back({0, formatText("Palette %u", uint32_t(tile.palette))});
    return lines;
}

// Shows the source texture, then the tile, then the parameters of the load itself, each under its
// own heading.
TextLines loadOperationLines(const LoadOperation& operation) {
    TextLines lines = {
        {0, "Texture"},
        {1, formatText("Address: 0x%08X", operation.texture.address)},
        {1, "Color format: " + imageFormatName(operation.texture.fmt)},
        {1, "Pixel size: " + pixelSizeName(operation.texture.siz)},
        {1, formatText("Width: %u", uint32_t(operation.texture.width))},
        {0, "Tile"},
    };
    // The list returned by tileLines lives until the loop ends, and nothing else uses it, so each
    // text can be moved out instead of copied.
    for (TextLine& line : tileLines(operation.tile)) {
        lines.push_back({line.indent + 1, std::move(line.text)});
    }
    lines.push_back({0, "Operation"});
    // The type decides how the coordinates are read. Tile and TLUT loads use all four as corners
    // of a rectangle. A type without a case adds nothing after the heading.
    switch (operation.type) {
    case LoadOperation::Type::Tile:
    case LoadOperation::Type::TLUT:
        lines.push_back({1, operation.type == LoadOperation::Type::Tile ? "Type: Tile" : "Type: TLUT"});
        lines.push_back({1, formatText("Tile #%u", uint32_t(operation.tileIndex))});
        addCoordinateLines(lines, 1, operation.uls, operation.ult, operation.lrs, operation.lrt);
        break;
    // A block load has no lower right T: the field lrt carries the DXT step instead. It is
    // therefore printed raw, and addCoordinateLines, which would divide it by four, can't be used.
    case LoadOperation::Type::Block:
        lines.push_back({1, "Type: Block"});
        lines.push_back({1, formatText("Tile #%u", uint32_t(operation.tileIndex))});
        lines.push_back({1, formatText("Upper left S %u (%0.2f)", uint32_t(operation.uls), operation.uls / 4.0f)});
        lines.push_back({1, formatText("Upper left T %u (%0.2f)", uint32_t(operation.ult), operation.ult / 4.0f)});
        lines.push_back({1, formatText("Lower right S %u (%0.2f)", uint32_t(operation.lrs), operation.lrs / 4.0f)});
        lines.push_back({1, formatText("DXT %u", uint32_t(operation.lrt))});
        break;
    }
    return lines;
}

// Starts with the operation's name and follows with the fields that type uses. Identifiers and
// hashes are cast to unsigned long long so that they match the format whatever their declared
// type.
TextLines framebufferOperationLines(const FramebufferOperation& operation) {
    TextLines lines;
    switch (operation.type) {
    case FramebufferOperation::Type::WriteChanges:
        lines.push_back({0, "WriteChanges"});
        lines.push_back({0, formatText("Address: 0x%08X", operation.address)});
        lines.push_back({0, formatText("Tile ID: %llu", static_cast<unsigned long long>(operation.id))});
        break;
    // The braces are needed because the case declares a reference; without them the jump to a
    // later case would cross its initialization, which C++ refuses.
    case FramebufferOperation::Type::TileCopyTMEM: {
        const FramebufferTile& tile = operation.tile;
        lines.push_back({0, "CreateTileCopy"});
        lines.push_back({0, formatText("Address (Operation): 0x%08X", operation.address)});
        lines.push_back({0, formatText("Tile ID: %llu", static_cast<unsigned long long>(operation.id))});
        // The tile carries an address of its own, so both are printed with labels that tell them
        // apart.
        lines.push_back({0, formatText("Address (Tile): 0x%08X", tile.address)});
        lines.push_back({0, formatText("Left: %u", tile.left)});
        lines.push_back({0, formatText("Top: %u", tile.top)});
        lines.push_back({0, formatText("Right: %u", tile.right)});
        lines.push_back({0, formatText("Bottom: %u", tile.bottom)});
        lines.push_back({0, "Pixel Size: " + pixelSizeName(tile.siz)});
        lines.push_back({0, "Pixel Format: " + imageFormatName(tile.fmt)});
        break;
    }
    // The source and the destination are listed with the same three fields, identifier, pixel size
    // and format, so that the change between them can be read off line by line.
    case FramebufferOperation::Type::TileReinterpretation: {
        const FramebufferOperation::Reinterpretation& r = operation.reinterpret;
        lines.push_back({0, "ReinterpretTile"});
        lines.push_back({0, formatText("Source Tile ID: %llu", static_cast<unsigned long long>(r.sourceId))});
        lines.push_back({0, "Source Pixel Size: " + pixelSizeName(r.sourceSiz)});
        lines.push_back({0, "Source Pixel Format: " + imageFormatName(r.sourceFmt)});
        lines.push_back({0, formatText("Destination Tile ID: %llu", static_cast<unsigned long long>(r.destinationId))});
        lines.push_back({0, "Destination Pixel Size: " + pixelSizeName(r.destinationSiz)});
        lines.push_back({0, "Destination Pixel Format: " + imageFormatName(r.destinationFmt)});
        lines.push_back({0, formatText("UL Scale S: %d", int(r.applyScaleX))});
        lines.push_back({0, formatText("UL Scale T: %d", int(r.applyScaleY))});
        lines.push_back({0, formatText("Texel Shift: %u %u", r.texelShift[0], r.texelShift[1])});
        lines.push_back({0, formatText("Texel Mask: 0x%X 0x%X", r.texelMask[0], r.texelMask[1])});
        lines.push_back({0, formatText("TLUT Hash: 0x%016llx", static_cast<unsigned long long>(r.tlutHash))});
        break;
    }
    default:
        lines.push_back({0, "Unknown"});
        break;
    }
    return lines;
}

// Gathers the colours and other parameters in force for one call. The pair must be the one the
// call belongs to, because its colour image decides how the fill colour is read.
TextLines callStateLines(const GameCall& call, const FramebufferPair& pair) {
    const DrawCall& c = call.callDesc;
    const interop::RDPParams& p = c.rdpParams;
    constexpr uint8_t pixel32 = 3;
    // The fill register is always 32 bits wide. A 32-bit image uses it as one colour, while for
    // other sizes the low half is read as a 16-bit colour: 0xF801F801 is decoded from 0xF801.
    const interop::float4 fill = pair.colorImage.siz == pixel32
                                     ? ColorConverter::RGBA32::toRGBAF(c.fillColor)
                                     : ColorConverter::RGBA16::toRGBAF(uint16_t(c.fillColor & 0xFFFF));
    return {
        {0, colorText("Prim color", p.primColor)},
        {0, formatText("Prim LOD (Frac/Min): %f %f", p.primLOD.x, p.primLOD.y)},
        {0, formatText("Prim depth (Z/DZ): %f %f", p.primDepth.x, p.primDepth.y)},
        {0, colorText("Env color", p.envColor)},
        {0, colorText("Fog color", p.fogColor)},
        {0, colorText("Fill color", fill)},
        {0, colorText("Blend color", p.blendColor)},
        {0, formatText("Convert K: %d %d %d %d %d %d", p.convertK[0], p.convertK[1], p.convertK[2], p.convertK[3],
                       p.convertK[4], p.convertK[5])},
        {0, formatText("Key center: %f %f %f", p.keyCenter.x, p.keyCenter.y, p.keyCenter.z)},
        {0, formatText("Key scale: %f %f %f", p.keyScale.x, p.keyScale.y, p.keyScale.z)},
        {0, formatText("Scissor: %d %d %d %d", c.scissorRect.ulx, c.scissorRect.uly, c.scissorRect.lrx,
                       c.scissorRect.lry)},
        {0, formatText("Scissor Mode: %u", uint32_t(c.scissorMode))},
    };
}

// Prints the group's id and settings as plain numbers on one line. The id is in hexadecimal, so
// the special values matrixGroupTint tests for stand out as 0x00000000 and 0xFFFFFFFF.
std::string matrixGroupLine(const TransformGroup& g) {
    return formatText("0x%08X (POS %u ROT %u SCA %u SKEW %u PERSP %u VERT %u TC %u TILE %u LOOKAT %u ORDER %u ASPECT "
                      "%u EDIT %u)",
                      g.matrixId, g.position, g.rotation, g.scale, g.skew, g.perspective, g.vertex, g.texcoord, g.tile,
                      g.lookAt, g.order, g.aspect, g.editable);
}

// Gives one line per row at indent 1, so that the rows stand under a heading the caller adds at
// indent 0.
TextLines matrixLines(const hlslpp::float4x4& m) {
    TextLines lines;
    for (int row = 0; row < 4; row++) {
        lines.push_back({1, formatText("%f %f %f %f", m[row].x, m[row].y, m[row].z, m[row].w)});
    }
    return lines;
}

// Lists the corners of indexed triangles, three lines for each triangle. A vertex shared by
// several triangles appears once for each corner that uses it, with the same INDEX but a different
// running number.
TextLines vertexContentsLines(const DrawData& d, uint32_t faceIndicesStart, uint32_t triangleCount) {
    TextLines lines;
    for (uint32_t i = 0; i < triangleCount * 3; i++) {
        const uint32_t v = entry(d.faceIndices, size_t(faceIndicesStart) + i);
        // The lists hold a different number of values per vertex. Vertex 5 has its texture
        // coordinates from 10, its position from 15, and its colour and its transformed and screen
        // positions from 20. The index is widened before the multiplication so that it can't wrap
        // at 32 bits.
        const size_t v2 = size_t(v) * 2;
        const size_t v3 = size_t(v) * 3;
        const size_t v4 = size_t(v) * 4;
        // POS_SCR comes from screenPositions, the list callsAt reads for projections that use a
        // viewport, so these numbers explain why such a call was or wasn't picked.
        lines.push_back(
            {0,
             formatText("#%u: INDEX %u POS %0.2f %0.2f %0.2f TC %0.2f %0.2f NORM/COL %u %u %u %u VIEWPROJ %u WORLD %u "
                        "FOG %u LIGHT %u/%u LOOKAT %u POS_TF %0.2f %0.2f %0.2f %0.2f POS_SCR %0.2f %0.2f %0.4f",
                        i, v, entry(d.positions, v3), entry(d.positions, v3 + 1), entry(d.positions, v3 + 2),
                        entry(d.texcoords, v2), entry(d.texcoords, v2 + 1), uint32_t(entry(d.normColors, v4)),
                        uint32_t(entry(d.normColors, v4 + 1)), uint32_t(entry(d.normColors, v4 + 2)),
                        uint32_t(entry(d.normColors, v4 + 3)), uint32_t(entry(d.viewProjIndices, v)),
                        uint32_t(entry(d.worldIndices, v)), uint32_t(entry(d.fogIndices, v)),
                        uint32_t(entry(d.lightIndices, v)), uint32_t(entry(d.lightCounts, v)),
                        uint32_t(entry(d.lookAtIndices, v)), entry(d.transformedPositions, v4),
                        entry(d.transformedPositions, v4 + 1), entry(d.transformedPositions, v4 + 2),
                        entry(d.transformedPositions, v4 + 3), entry(d.screenPositions, v4),
                        entry(d.screenPositions, v4 + 1), entry(d.screenPositions, v4 + 2))});
    }
    return lines;
}

// The counterpart of vertexContentsLines for triangles without an index list: their vertices lie
// one after another from firstVertex.
TextLines triangleContentsLines(const DrawData& d, uint32_t firstVertex, uint32_t triangleCount) {
    TextLines lines;
    for (uint32_t i = 0; i < triangleCount * 3; i++) {
        // With firstVertex 6, line #4 shows vertex 10, whose position and colour start at 40 in
        // their lists and whose texture coordinates start at 20.
        const size_t v = size_t(firstVertex) + i;
        lines.push_back({0, formatText("#%u: POS %0.3f %0.3f %0.3f %0.3f TC %0.3f %0.3f COL %0.3f %0.3f %0.3f %0.3f", i,
                                       entry(d.triPosFloats, v * 4), entry(d.triPosFloats, v * 4 + 1),
                                       entry(d.triPosFloats, v * 4 + 2), entry(d.triPosFloats, v * 4 + 3),
                                       entry(d.triTcFloats, v * 2), entry(d.triTcFloats, v * 2 + 1),
                                       entry(d.triColorFloats, v * 4), entry(d.triColorFloats, v * 4 + 1),
                                       entry(d.triColorFloats, v * 4 + 2), entry(d.triColorFloats, v * 4 + 3))});
    }
    return lines;
}

// Lists a world transform's addresses, group and matrix, with the caller's word in which at the
// head of each label, so that several matrices of one call can be told apart.
TextLines worldMatrixLines(const DrawData& d, uint32_t transform, const char* which) {
    // All lists are checked here because the lines below index them directly. The order counts:
    // the group's index may be read only once transform is known to lie inside
    // worldTransformGroups. A failed check gives an empty list, so no half-filled section is
    // shown.
    if (transform >= d.worldTransforms.size() || transform >= d.worldTransformGroups.size() ||
        d.worldTransformGroups[transform] >= d.transformGroups.size() ||
        transform >= d.worldTransformSegmentedAddresses.size() ||
        transform >= d.worldTransformPhysicalAddresses.size()) {
        return {};
    }
    TextLines lines = {
        {0, formatText("%s matrix segmented address: 0x%08X", which, d.worldTransformSegmentedAddresses[transform])},
        {0, formatText("%s matrix physical address: 0x%08X", which, d.worldTransformPhysicalAddresses[transform])},
        {0, formatText("%s matrix group:", which)},
        {1, matrixGroupLine(d.transformGroups[d.worldTransformGroups[transform]])},
        {0, formatText("%s matrix:", which)},
    };
    for (TextLine& line : matrixLines(d.worldTransforms[transform])) {
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace Lantern
