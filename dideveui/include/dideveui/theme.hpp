// The one process-wide set of design values every widget reads when it
// styles itself: 93 named colours, three corner radii, a border width and
// eight typography presets. Written once at start-up, before any screen is
// built; widgets copy values at the moment they call a setter.
#pragma once

#include <dideveui/ui_style.hpp>

#include <cstdint>

namespace dideveui::theme {

enum class color : uint32_t {
    Background1,
    Background2,
    Background3,
    BGOverlay,
    ModalOverlay,
    BGShadow,
    BGShadow2,
    Text,
    TextActive,
    TextDim,
    TextInactive,
    TextA5,
    TextA20,
    TextA30,
    TextA50,
    TextA80,
    Primary,
    PrimaryL,
    PrimaryD,
    PrimaryA5,
    PrimaryA20,
    PrimaryA30,
    PrimaryA50,
    PrimaryA80,
    Secondary,
    SecondaryL,
    SecondaryD,
    SecondaryA5,
    SecondaryA20,
    SecondaryA30,
    SecondaryA50,
    SecondaryA80,
    Warning,
    WarningL,
    WarningD,
    WarningA5,
    WarningA20,
    WarningA30,
    WarningA50,
    WarningA80,
    Danger,
    DangerL,
    DangerD,
    DangerA5,
    DangerA20,
    DangerA30,
    DangerA50,
    DangerA80,
    Success,
    SuccessL,
    SuccessD,
    SuccessA5,
    SuccessA20,
    SuccessA30,
    SuccessA50,
    SuccessA80,
    Border,
    BorderSoft,
    BorderHard,
    BorderSolid,
    Elevated,
    ElevatedSoft,
    ElevatedBorder,
    ElevatedBorderHard,
    Transparent,
    A,
    AL,
    AD,
    AA5,
    AA20,
    AA30,
    AA50,
    AA80,
    White,
    WhiteA5,
    WhiteA20,
    WhiteA30,
    WhiteA50,
    WhiteA80,
    BW05,
    BW10,
    BW25,
    BW50,
    BW75,
    BW90,
    Player1,
    Player2,
    Player3,
    Player4,
    Player5,
    Player6,
    Player7,
    Player8,
};

inline constexpr uint32_t color_count = 93;

enum class Typography : uint32_t {
    DisplayLarge,
    DisplayMedium,
    Title,
    TitleWide,
    Heading,
    Subheading,
    Caption,
    Body,
};

inline constexpr uint32_t typography_count = 8;

struct TypographyPreset {
    float font_size;
    float line_height;
    float letter_spacing;
    uint32_t font_weight;
    FontStyle font_style;
    // Null means the UI's primary font family.
    const char* font_family;
};

void set_theme_color(color id, const Color& value);
Color& get_theme_color(color id);
const char* get_theme_color_name(color id);

// The family is kept as given, so it must live for the rest of the program.
void set_typography_preset(Typography id, float size, float spacing_ratio, unsigned weight, FontStyle style,
                           const char* family);
TypographyPreset* get_typography_preset(Typography id);

namespace border {
extern float radius_sm;
extern float radius_md;
extern float radius_lg;
extern float width;
} // namespace border

void set_border_radius_sm(float radius);
void set_border_radius_md(float radius);
void set_border_radius_lg(float radius);
void set_border_width(float width);

} // namespace dideveui::theme
