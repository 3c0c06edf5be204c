// The product's colours, shapes and type replace the toolkit's defaults,
// and the entries the product leaves alone keep them.
#include <ui/theme.hpp>

#include <dideveui/theme.hpp>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using dideveui::theme::color;

// Compares all four channels, alpha included: Primary and PrimaryA50 below share their red, green
// and blue and differ in nothing else.
bool same(const dideveui::Color& a, const dideveui::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(ProductTheme, ColoursShapesAndType) {
    // Read before the theme is applied, since afterwards there is no default left to compare the
    // untouched entry with.
    const dideveui::Color text_active = dideveui::theme::get_theme_color(color::TextActive);
    quarn::apply_ui_theme();
    // The tinted entries carry their percentage as a rounded share of 255: 50% is 127.5 and
    // becomes 128, 5% is 12.75 and becomes 13, 80% is 204.
    const std::vector<std::pair<color, dideveui::Color>> expected{
        {color::Primary, {0xB3, 0x10, 0x1E, 255}},    {color::PrimaryA50, {0xB3, 0x10, 0x1E, 128}},
        {color::SecondaryL, {0xFF, 0xE1, 0x4A, 255}}, {color::DangerA5, {0xFF, 0x6A, 0x3D, 13}},
        {color::SuccessA80, {0x45, 0xE0, 0x4A, 204}}, {color::ModalOverlay, {0x02, 0x07, 0x12, 214}},
        {color::BorderSoft, {0x8F, 0xEF, 0xF5, 61}},
    };
    for (const auto& [id, value] : expected)
        EXPECT_TRUE(same(dideveui::theme::get_theme_color(id), value)) << dideveui::theme::get_theme_color_name(id);
    EXPECT_TRUE(same(dideveui::theme::get_theme_color(color::TextActive), text_active));
    EXPECT_EQ(dideveui::theme::border::radius_sm, 4.5f);
    EXPECT_EQ(dideveui::theme::border::width, 3.0f);

    const dideveui::theme::TypographyPreset* display =
        dideveui::theme::get_typography_preset(dideveui::theme::Typography::DisplayLarge);
    EXPECT_EQ(display->font_size, 84.0f);
    // The spacing is 2% of the 84 size; the comparison allows for float rounding in that product.
    EXPECT_FLOAT_EQ(display->letter_spacing, 1.68f);
    EXPECT_EQ(display->font_weight, 800u);
    EXPECT_EQ(display->font_style, dideveui::FontStyle::Italic);
    EXPECT_STREQ(display->font_family, quarn::display_font);
    const dideveui::theme::TypographyPreset* body =
        dideveui::theme::get_typography_preset(dideveui::theme::Typography::Body);
    EXPECT_EQ(body->font_size, 30.0f);
    EXPECT_EQ(body->letter_spacing, 0.0f);
    EXPECT_EQ(body->font_weight, 500u);
    // A null family means the preset names no font of its own, unlike the display preset above.
    EXPECT_EQ(body->font_family, nullptr);
}

} // namespace
