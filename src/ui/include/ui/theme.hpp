// The product's look over the UI toolkit's theme: colours, corner radii,
// border width and the eight typography presets.
#pragma once

namespace quarn {

// The condensed italic face of headings, by the family the UI's styles and
// markup name.
inline constexpr const char* display_font = "Barlow Condensed";
// The file of that face in the assets folder: a condensed bold italic
// registered under that family.
inline constexpr const char* display_font_file = "RobotoCondensed-BoldItalic.ttf";

// Once at start-up, before any UI element exists.
void apply_ui_theme();

} // namespace quarn
