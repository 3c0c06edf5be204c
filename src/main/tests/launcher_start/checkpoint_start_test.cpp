// The checkpoint as a player meets it in the program: a match checkpointed
// at a play top and the app closed without a decision; at the next start
// the program asks "Recover last game?" and Recover by keyboard keeps the
// checkpoint; in the next match the close request asks "Quit Quarn?" and
// Quit by controller keeps the checkpoint again.
#include "launcher_start_support.hpp"

#include <ui/checkpoint.hpp>

#include <dideveui/general_tab.hpp>
#include <dideveui/prompt_services.hpp>
#include <divederirid/game_status.hpp>
#include <main_segment/names.hpp>
#include <prompt_elements.hpp>
#include <sdl_fixture.hpp>
#include <velmor_test/console_ram.hpp>

#include <fstream>

namespace fs = std::filesystem;

namespace {

using dideveui_test::press_key;
using dideveui_test::ui_frame;
using launcher_start::subtree_text;

std::string prompt_title() {
    ui_frame();
    return dideveui::is_prompt_open() ? subtree_text(dideveui::prompt_parts().title->get_base()) : std::string();
}

std::string prompt_score() { return subtree_text(dideveui::prompt_parts().scoreline_box->get_base()); }

uint32_t kept_flag(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    return bytes.size() == 432 ? bytes[28] : 0xFF;
}

// A match of mode 1, SEA (team 5) 10 against DEN (team 9) 3 in the third
// quarter with 4:05 left, at a play's top.
void checkpoint_a_play(velmor_test::ConsoleView& ram) {
    ram.write_word(main_segment::game_phase, 2);
    ram.write_word(main_segment::game_mode, 1);
    ram.write_word(main_segment::team_id, 5);
    ram.write_word(main_segment::team_b, 9);
    ram.write_word(main_segment::situation::game_clock, 4u << 16 | 5u << 8);
    ram.write_word(main_segment::period_index, 2);
    ram.write_word(main_segment::period_points, 10);
    ram.write_word(main_segment::period_points + 28, 3);
    ram.write_string(main_segment::match_team_names, "SEA");
    ram.write_string(0x802E94BC, "DEN");
    quarn_checkpoint_save(ram.rdram());
}

TEST(CheckpointStart, RecoverAtStartAndKeepAtQuit) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-checkpoint-start-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    ::setenv("APP_FOLDER_PATH", folder.c_str(), 1);
    launcher_start::start_ui(folder);
    dideveui::config::get_general_config().update_option_value("experimental_resume", true);
    const fs::path file = folder / "checkpoint.bin";

    velmor_test::ConsoleRam ram;
    checkpoint_a_play(ram);
    ASSERT_EQ(kept_flag(file), 0u);

    // The next start: the prompt waits for the game to run.
    ui_frame();
    quarn::checkpoint_startup_prompt();
    EXPECT_EQ(prompt_title(), "");
    divederirid::set_game_status(divederirid::GameStatus::Running);
    quarn::checkpoint_startup_prompt();
    ASSERT_EQ(prompt_title(), "Recover last game?");
    // The score line shows the match's description in its parts.
    for (const char* part : {"SEA", "10 - 3", "DEN", "3rd quarter, 4:05 left"})
        EXPECT_NE(prompt_score().find(part), std::string::npos) << prompt_score();
    press_key(SDLK_RETURN);
    if (dideveui::is_prompt_open())
        press_key(SDLK_RETURN);
    EXPECT_FALSE(dideveui::is_prompt_open());
    EXPECT_EQ(kept_flag(file), 1u) << "Recover keeps it";
    quarn::checkpoint_startup_prompt();
    EXPECT_EQ(prompt_title(), "") << "asked once a run";

    // The same match again, and the close request while it is played.
    checkpoint_a_play(ram);
    ASSERT_EQ(kept_flag(file), 0u);
    dideveui::set_quit_prompt_override([] { return quarn::checkpoint_quit_prompt(); });
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    ui_frame();
    ASSERT_EQ(prompt_title(), "Quit Quarn?");
    input_test::VirtualPad pad;
    ui_frame();
    for (const bool down : {true, false}) {
        pad.set_button(SDL_CONTROLLER_BUTTON_A, down);
        ui_frame();
    }
    if (dideveui::is_prompt_open()) {
        for (const bool down : {true, false}) {
            pad.set_button(SDL_CONTROLLER_BUTTON_A, down);
            ui_frame();
        }
    }
    EXPECT_FALSE(dideveui::is_prompt_open());
    EXPECT_EQ(kept_flag(file), 1u) << "Quit keeps the checkpoint";

    dideveui::set_quit_prompt_override(nullptr);
    divederirid::set_game_status(divederirid::GameStatus::None);
    launcher_start::stop_ui();
    ::unsetenv("APP_FOLDER_PATH");
    fs::remove_all(folder);
}

} // namespace
