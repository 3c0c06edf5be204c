// The season notices' and closing screens' data in a console with the
// front-end overlay loaded.
#pragma once

#include "main_console.hpp"

namespace season_test {

// Where the one text every notice line shows lies.
inline constexpr uint32_t notice_texts = 0x806EC000;

// One text for every title, line and page line, the formats, four
// backgrounds, and the fonts they print with coming back after every screen
// reset.
void plant_season_screen_data(main_test::MainConsole& console);
// The same in a freshly loaded overlay, with the product's season hooks
// reset.
void plant_season_screens(main_test::MainConsole& console);

} // namespace season_test
