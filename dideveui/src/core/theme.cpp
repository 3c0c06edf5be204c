/*
 * Holds the look the UI draws with: a colour table, typography presets and border sizes, writable
 * at run time. Colours and presets are indexed by enum value, so the colour values, the colour
 * names and the enum have to keep one order. The colour and preset getters hand out live entries,
 * not copies, and a setter overwrites a single entry without recomputing related ones.
 */
#include <dideveui/theme.hpp>

#include <array>

namespace dideveui::theme {

namespace {

// Unpacks red, green, blue, alpha from the top byte down: 0x00000059 is black with alpha 0x59.
constexpr Color rgba(uint32_t value) {
    return {static_cast<uint8_t>(value >> 24), static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 8),
            static_cast<uint8_t>(value)};
}

// The five see-through members of a family: 5, 20, 30, 50 and 80 per cent.
constexpr uint8_t family_alphas[5] = {0x0D, 0x33, 0x4D, 0x80, 0xCC};

// Fills the table strictly by position through next, so adding or moving a value shifts each later
// colour. An insertion needs the same step in color_names and in the enum.
constexpr std::array<Color, color_count> default_colors() {
    std::array<Color, color_count> table{};
    uint32_t next = 0;
    auto put = [&](uint32_t value) { table[next++] = rgba(value); };
    // Takes a 24-bit colour without alpha: 0xF2F2F2 with 0x33 becomes 0xF2F2F233.
    auto alphas = [&](uint32_t rgb) {
        for (uint8_t alpha : family_alphas)
            put((rgb << 8) | alpha);
    };
    for (uint32_t value : {0x020712FFu, 0x070F22FFu, 0x121826FFu, 0xB6C2DD1Au, 0x020712E5u, 0x00000059u, 0x020712B8u,
                           0xF2F2F2FFu, 0xF5F5F5FFu, 0xCCCCCCFFu, 0xFFFFFF99u})
        put(value);
    alphas(0xF2F2F2);
    // Each family fills eight slots: base, L, D, then the five alphas. The families come in the
    // order Primary, Secondary, Warning, Danger, Success.
    for (auto [base, light, dark] :
         {std::array{0x1D5DE2FFu, 0xA7BFF1FFu, 0x002675FFu}, std::array{0xF79E08FFu, 0xFFD794FFu, 0xE08D00FFu},
          std::array{0xFFFE00FFu, 0xFFFE8FFFu, 0xC5A302FFu}, std::array{0xFF351FFFu, 0xFF958AFFu, 0xA31000FFu},
          std::array{0x28EE20FFu, 0x9BF797FFu, 0x129D0CFFu}}) {
        put(base);
        put(light);
        put(dark);
        // The shift drops the alpha byte, since alphas expects plain rgb: 0x1D5DE2FF becomes
        // 0x1D5DE2.
        alphas(base >> 8);
    }
    for (uint32_t value : {0xFFFFFF33u, 0xFFFFFF1Au, 0xFFFFFF4Du, 0xFFFFFF99u, 0xB6C2DD1Au, 0xB6C2DD0Du, 0xB6C2DDCCu,
                           0xB6C2DDFFu, 0x00000000u, 0x3333FFFFu, 0xB2B2FFFFu, 0x2020ACFFu})
        put(value);
    alphas(0x3333FF);
    put(0xFFFFFFFF);
    alphas(0xFFFFFF);
    for (uint32_t value : {0x0D0D0DFFu, 0x1A1A1AFFu, 0x404040FFu, 0x808080FFu, 0xBFBFBFFFu, 0xE5E5E5FFu, 0x00B9FDFFu,
                           0xFD4C00FFu, 0xFDC200FFu, 0x93FD00FFu, 0x00FDA4FFu, 0xFD00BDFFu, 0x8C4AFFFFu, 0xFFBA76FFu})
        put(value);
    return table;
}

std::array<Color, color_count> colors = default_colors();

// The colour parser lower-cases these names and accepts them as colour keywords, so renaming an
// entry also changes what documents can write.
constexpr const char* color_names[color_count] = {
    "Background1",
    "Background2",
    "Background3",
    "BGOverlay",
    "ModalOverlay",
    "BGShadow",
    "BGShadow2",
    "Text",
    "TextActive",
    "TextDim",
    "TextInactive",
    "TextA5",
    "TextA20",
    "TextA30",
    "TextA50",
    "TextA80",
    "Primary",
    "PrimaryL",
    "PrimaryD",
    "PrimaryA5",
    "PrimaryA20",
    "PrimaryA30",
    "PrimaryA50",
    "PrimaryA80",
    "Secondary",
    "SecondaryL",
    "SecondaryD",
    "SecondaryA5",
    "SecondaryA20",
    "SecondaryA30",
    "SecondaryA50",
    "SecondaryA80",
    "Warning",
    "WarningL",
    "WarningD",
    "WarningA5",
    "WarningA20",
    "WarningA30",
    "WarningA50",
    "WarningA80",
    "Danger",
    "DangerL",
    "DangerD",
    "DangerA5",
    "DangerA20",
    "DangerA30",
    "DangerA50",
    "DangerA80",
    "Success",
    "SuccessL",
    "SuccessD",
    "SuccessA5",
    "SuccessA20",
    "SuccessA30",
    "SuccessA50",
    "SuccessA80",
    "Border",
    "BorderSoft",
    "BorderHard",
    "BorderSolid",
    "Elevated",
    "ElevatedSoft",
    "ElevatedBorder",
    "ElevatedBorderHard",
    "Transparent",
    "A",
    "AL",
    "AD",
    "AA5",
    "AA20",
    "AA30",
    "AA50",
    "AA80",
    "White",
    "WhiteA5",
    "WhiteA20",
    "WhiteA30",
    "WhiteA50",
    "WhiteA80",
    "BW05",
    "BW10",
    "BW25",
    "BW50",
    "BW75",
    "BW90",
    "Player1",
    "Player2",
    "Player3",
    "Player4",
    "Player5",
    "Player6",
    "Player7",
    "Player8",
};

// Letter spacing is the size times 0.07 for the display sizes and titles,
// 0.11 for the wide title and headings, 0.14 for the small headings.
std::array<TypographyPreset, typography_count> presets = {{
    {68, 68, 68 * 0.07f, 700, FontStyle::Normal, nullptr},
    {52, 52, 52 * 0.07f, 700, FontStyle::Normal, nullptr},
    {36, 36, 36 * 0.07f, 700, FontStyle::Normal, nullptr},
    {36, 36, 36 * 0.11f, 700, FontStyle::Normal, nullptr},
    {28, 28, 28 * 0.11f, 700, FontStyle::Normal, nullptr},
    {20, 20, 20 * 0.14f, 700, FontStyle::Normal, nullptr},
    {18, 18, 18 * 0.14f, 400, FontStyle::Normal, nullptr},
    {20, 20, 0, 400, FontStyle::Normal, nullptr},
}};

} // namespace

namespace border {
float radius_sm = 8;
float radius_md = 12;
float radius_lg = 16;
float width = 1.1f;
} // namespace border

// Members of a family are independent entries: a new Primary leaves PrimaryA20 as it was.
void set_theme_color(color id, const Color& value) { colors[static_cast<uint32_t>(id)] = value; }

// The id indexes the table directly, so it must be below color_count. Writing through the
// reference changes the theme.
Color& get_theme_color(color id) { return colors[static_cast<uint32_t>(id)]; }

const char* get_theme_color_name(color id) { return color_names[static_cast<uint32_t>(id)]; }

// The spacing is given relative to the size: 20 with a ratio of 0.14 stores 2.8. The family
// pointer is kept, not the text, so the string must outlive the preset.
void set_typography_preset(Typography id, float size, float spacing_ratio, unsigned weight, FontStyle style,
                           const char* family) {
    presets[static_cast<uint32_t>(id)] = {size, size, size * spacing_ratio, weight, style, family};
}

TypographyPreset* get_typography_preset(Typography id) { return &presets[static_cast<uint32_t>(id)]; }

void set_border_radius_sm(float radius) { border::radius_sm = radius; }
void set_border_radius_md(float radius) { border::radius_md = radius; }
void set_border_radius_lg(float radius) { border::radius_lg = radius; }
void set_border_width(float value) { border::width = value; }

} // namespace dideveui::theme
