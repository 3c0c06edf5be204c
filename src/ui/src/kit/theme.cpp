/*
 * Loads the product's colours, corner radii, border width and type presets into the toolkit's
 * theme. apply_ui_theme() walks constant tables: plain colours go in by id, and each family is
 * spread over eight consecutive ids. Both the families and the type presets lean on the numeric
 * order of the toolkit's enums, so a reordering there would send values to the wrong slots without
 * an error.
 */
#include <ui/theme.hpp>

#include <dideveui/theme.hpp>

#include <cstdint>

namespace quarn {
namespace {

using dideveui::theme::color;

struct ThemeColor {
    color id;
    uint32_t rgb;
    uint8_t alpha;
};

dideveui::Color from_rgb(uint32_t rgb, uint8_t alpha) {
    // Each cast keeps the low eight bits of the shifted value: 0xB3101E gives 179, 16, 30.
    return {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), alpha};
}

constexpr ThemeColor plain_colors[] = {
    {color::Background1, 0x020712, 255}, {color::Background2, 0x070F22, 255},  {color::Background3, 0x0D1A3A, 255},
    {color::BGOverlay, 0x020712, 170},   {color::ModalOverlay, 0x020712, 214}, {color::BGShadow2, 0x020712, 200},
    {color::Text, 0xF2F2F2, 255},        {color::TextDim, 0xB8C4DA, 255},      {color::Border, 0x8FEFF5, 178},
    {color::BorderSoft, 0x8FEFF5, 61},   {color::Elevated, 0x06122C, 246},     {color::ElevatedSoft, 0x0D1A3A, 140},
};

// Each family is its base, light and dark colour, then the base colour at
// five alphas, in the toolkit's order.
struct Family {
    color base;
    uint32_t rgb;
    uint32_t light;
    uint32_t dark;
};

constexpr Family families[] = {
    {color::Primary, 0xB3101E, 0xE23440, 0x6E0812}, {color::Secondary, 0xF6D400, 0xFFE14A, 0xC8A000},
    {color::Warning, 0xF6D400, 0xFFE14A, 0xC8A000}, {color::Danger, 0xFF6A3D, 0xFFA082, 0xA3280A},
    {color::Success, 0x45E04A, 0x9BF797, 0x129D0C},
};

// About 5, 20, 30, 50 and 80 percent of 255, from faint to strong.
constexpr uint8_t family_alphas[] = {13, 51, 77, 128, 204};

void set(color id, uint32_t rgb, uint8_t alpha) { dideveui::theme::set_theme_color(id, from_rgb(rgb, alpha)); }

// Steps through the enum by number. From a family's base, 1 is light, 2 is dark and 3 to 7 are the
// alphas, so Primary + 4 is 0xB3101E at alpha 51.
color after(color id, uint32_t steps) { return static_cast<color>(static_cast<uint32_t>(id) + steps); }

struct Preset {
    float size;
    float spacing;
    unsigned weight;
    bool display;
};

// The row's index is the Typography value it sets, so rows can't be moved freely, and the loop's
// count of 8 has to match. Rows marked display get the display font in italics; the others pass no
// font.
constexpr Preset presets[] = {
    {84, 0.02f, 800, true}, {60, 0.02f, 800, true}, {45, 0.03f, 800, true},  {51, 0.03f, 800, true},
    {36, 0.04f, 700, true}, {30, 0.1f, 700, false}, {27, 0.12f, 700, false}, {30, 0.0f, 500, false},
};

} // namespace

void apply_ui_theme() {
    for (const ThemeColor& entry : plain_colors)
        set(entry.id, entry.rgb, entry.alpha);
    for (const Family& family : families) {
        set(family.base, family.rgb, 255);
        set(after(family.base, 1), family.light, 255);
        set(after(family.base, 2), family.dark, 255);
        for (uint32_t i = 0; i < 5; i++)
            set(after(family.base, 3 + i), family.rgb, family_alphas[i]);
    }
    dideveui::theme::set_border_radius_sm(4.5f);
    dideveui::theme::set_border_radius_md(6);
    dideveui::theme::set_border_radius_lg(9);
    dideveui::theme::set_border_width(3);
    for (uint32_t i = 0; i < 8; i++) {
        const Preset& preset = presets[i];
        dideveui::theme::set_typography_preset(
            static_cast<dideveui::theme::Typography>(i), preset.size, preset.spacing, preset.weight,
            preset.display ? dideveui::FontStyle::Italic : dideveui::FontStyle::Normal,
            preset.display ? display_font : nullptr);
    }
}

} // namespace quarn
