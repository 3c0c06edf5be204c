// The launcher as a keyboard user meets it: the row focused when the UI
// starts takes the first key, and after the settings close exactly one
// row shows the focus, the one that opened them, which Accept then takes;
// once keys take over from the mouse no row looks hovered beside it.
#include "launcher_start_fixture.hpp"

#include <dideveui/config_modal.hpp>
#include <dideveui/ui_state.hpp>

#include <SDL.h>

#include <vector>

namespace {

using dideveui_test::press_key;
using dideveui_test::ui_frame;
using launcher_start::LauncherStart;

// The rows that show the focused look: the look follows the focus, so at
// most one row has it.
std::vector<size_t> rows_looking_focused(const std::vector<dideveui::GameOption*>& options) {
    std::vector<size_t> looking;
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i]->is_style_enabled("focus")) {
            looking.push_back(i);
        }
    }
    return looking;
}

TEST_F(LauncherStart, TheFirstKeyMovesTheFocusAndAfterTheSettingsOneRowLooksFocused) {
    // The window learns where the pointer rests before anyone touches it:
    // that is no use of the mouse.
    SDL_Event pointer{};
    pointer.type = SDL_MOUSEMOTION;
    pointer.motion.x = 480;
    pointer.motion.y = 300;
    SDL_PushEvent(&pointer);
    ui_frame();
    // Finish Setup, Load ROM, Change ROM (hidden without a ROM), Add-Ons,
    // Settings and Exit; setup is unfinished, so its row has the focus.
    const std::vector<dideveui::GameOption*>& options = rows()->get_options();
    ASSERT_EQ(options.size(), 6u);
    EXPECT_EQ(focused_row(), options[0]->get_base()) << "the first row is focused from the first frame";
    EXPECT_EQ(rows_looking_focused(options), std::vector<size_t>{0});

    press_key(SDLK_DOWN);
    EXPECT_EQ(focused_row(), options[1]->get_base()) << "the first key moves the focus";
    press_key(SDLK_DOWN);
    ASSERT_EQ(focused_row(), options[3]->get_base()) << "past the hidden Change ROM row";
    press_key(SDLK_RETURN);
    ASSERT_TRUE(dideveui::is_context_shown(dideveui::config::get_config_context_id())) << "Accept opens the settings";
    EXPECT_TRUE(rows_looking_focused(options).empty()) << "the hidden launcher keeps no focused look";

    press_key(SDLK_ESCAPE);
    ASSERT_FALSE(dideveui::is_context_shown(dideveui::config::get_config_context_id())) << "Escape closes them";
    ui_frame();
    ASSERT_TRUE(dideveui::is_context_shown(dideveui::get_launcher_context_id()));
    const std::vector<size_t> looking = rows_looking_focused(options);
    ASSERT_EQ(looking.size(), 1u) << "exactly one row looks focused";
    EXPECT_EQ(focused_row(), options[looking[0]]->get_base()) << "and it is the focused one";

    // The focus comes back to the Add-Ons row that opened them, not to the
    // unfinished setup's row at the top, and Return opens them again.
    EXPECT_EQ(looking[0], 3u);
    press_key(SDLK_RETURN);
    EXPECT_TRUE(dideveui::is_context_shown(dideveui::config::get_config_context_id()));
    press_key(SDLK_ESCAPE);
    ui_frame();

    // The pointer moved far and on to the Settings row is the mouse's use:
    // that row looks hovered. A key takes over, and no row looks hovered
    // beside the one the keys focus, nor when the pointer stirs a little
    // (as it does when a file chooser over the window closes).
    const auto rows_looking_hovered = [&] {
        std::vector<size_t> looking;
        for (size_t i = 0; i < options.size(); ++i) {
            if (options[i]->is_style_enabled("hover"))
                looking.push_back(i);
        }
        return looking;
    };
    // The menu is moved by a transform, which its rows' boxes leave out: the
    // point is found across the row's line, where the row is hit.
    const doc::Rect line = options[4]->get_base()->absolute_border_box();
    const float y = line.y + line.height / 2;
    float x = 0;
    while (x < float(main_context().dimensions().x) &&
           !options[4]->get_base()->is_ancestor_of(main_context().element_at_point({x, y})))
        x += 8;
    const auto move_to = [](float to_x, float to_y) {
        SDL_Event moved{};
        moved.type = SDL_MOUSEMOTION;
        moved.motion.x = int32_t(to_x);
        moved.motion.y = int32_t(to_y);
        SDL_PushEvent(&moved);
        ui_frame();
    };
    move_to(0, 0);
    move_to(x + 40, y);
    EXPECT_EQ(rows_looking_hovered(), std::vector<size_t>{4});
    press_key(SDLK_DOWN);
    EXPECT_TRUE(rows_looking_hovered().empty()) << "the keys took over";
    ASSERT_EQ(rows_looking_focused(options).size(), 1u);
    move_to(x + 50, y);
    EXPECT_TRUE(rows_looking_hovered().empty()) << "a stir is no use of the mouse";
    EXPECT_EQ(rows_looking_focused(options).size(), 1u);
}

} // namespace
