// The program's start as a new user meets it: the renderer starts the UI,
// the first frame shows the launcher, keys and a game controller move
// through its rows to the game start, which without a stored ROM asks for
// one, mods dropped on the window are installed, and a close request during
// play asks before it quits.
#include "launcher_start_fixture.hpp"

#include <dideve/mods/mod_runtime.hpp>
#include <dideveui/config_modal.hpp>
#include <dideveui/file.hpp>

#include <dideveinput/players.hpp>
#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_button.hpp>
#include <divederirid/exit_flag.hpp>
#include <divederirid/game_status.hpp>
#include <prompt_elements.hpp>
#include <velmor_test/zip_writer.hpp>

#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

using dideveui_test::press_key;
using dideveui_test::ui_frame;
using launcher_start::click_at;
using launcher_start::click_on;
using launcher_start::LauncherStart;
using launcher_start::StdoutFile;
using launcher_start::subtree_text;
using launcher_start::ui_frames_until;

// One drop of files on the window, as SDL reports it.
void drop(const std::vector<fs::path>& paths) {
    SDL_Event event{};
    event.type = SDL_DROPBEGIN;
    SDL_PushEvent(&event);
    for (const fs::path& path : paths) {
        event.type = SDL_DROPFILE;
        event.drop.file = SDL_strdup(path.c_str());
        SDL_PushEvent(&event);
    }
    event.type = SDL_DROPCOMPLETE;
    event.drop.file = nullptr;
    SDL_PushEvent(&event);
    ui_frame();
}

// The element under `element` that reads exactly `text`, or null.
const doc::Element* reading(const doc::Element* element, const std::string& text) {
    for (const auto& child : element->children()) {
        if (child->is_text_node())
            continue;
        if (subtree_text(child.get()) == text)
            return child.get();
        if (const doc::Element* found = reading(child.get(), text))
            return found;
    }
    return nullptr;
}

TEST_F(LauncherStart, KeysAndAControllerReachTheGameStartAndACloseDuringPlayAsksFirst) {
    ui_frame();
    dideveui::ContextId launcher = dideveui::get_launcher_context_id();
    ASSERT_TRUE(dideveui::is_context_shown(launcher)) << "the first frame shows the launcher";
    const std::string text = subtree_text(launcher.get_document());
    for (const char* row : {"FINISH SETUP", "LOAD ROM", "ADD-ONS", "SETTINGS", "EXIT", "DIDEVEILED FOR LINUX",
                            "Load your Ostrel Quarn 2000 ROM"}) {
        EXPECT_NE(text.find(row), std::string::npos) << row;
    }
    // Finish Setup, Load ROM, Change ROM (hidden without a ROM), Add-Ons,
    // Settings and Exit.
    const std::vector<dideveui::GameOption*>& options = rows()->get_options();
    ASSERT_EQ(options.size(), 6u);
    EXPECT_EQ(focused_row(), options[0]->get_base()) << "the unfinished setup's row has the focus";

    // The footer's accept glyph is the device's the player used last:
    // Return's at the keyboard, the controller's A once a pad was used.
    const std::string return_glyph =
        dideveinput::InputField{uint32_t(dideveinput::InputType::KeyboardKey), SDL_SCANCODE_RETURN}.to_string();
    const std::string pad_glyph =
        dideveinput::InputField{uint32_t(dideveinput::InputType::ControllerButton), SDL_CONTROLLER_BUTTON_A}
            .to_string();
    StdoutFile out(folder_ / "stdout.txt");
    press_key(SDLK_DOWN);
    ui_frame();
    EXPECT_NE(subtree_text(launcher.get_document()).find(return_glyph), std::string::npos) << "the keyboard's glyph";
    EXPECT_EQ(subtree_text(launcher.get_document()).find(pad_glyph), std::string::npos);
    EXPECT_EQ(focused_row(), options[1]->get_base());
    press_key(SDLK_UP);
    EXPECT_EQ(focused_row(), options[0]->get_base());
    // Without a display no file chooser opens: the launcher's own prompt
    // says so, names the command line, and Return answers it.
    const std::string no_chooser = "No file chooser could open on this desktop";
    press_key(SDLK_DOWN);
    press_key(SDLK_RETURN);
    const dideveui::PromptParts message = dideveui::prompt_parts();
    ASSERT_TRUE(ui_frames_until([&] {
        return dideveui::is_prompt_open() &&
               subtree_text(message.text->get_base()).find(no_chooser) != std::string::npos;
    })) << out.text();
    const std::string said = subtree_text(message.text->get_base());
    EXPECT_NE(said.find("velmor --import-rom FILE"), std::string::npos) << said;
    EXPECT_EQ(subtree_text(message.title->get_base()), quarn::program_name);
    // The footer's players and its hint step aside for the prompt's hints.
    const doc::Element* footer_hint = reading(launcher.get_document(), "SELECT");
    ASSERT_NE(footer_hint, nullptr);
    ui_frame();
    EXPECT_FALSE(footer_hint->is_visible()) << "the launcher's footer under the prompt";
    press_key(SDLK_RETURN);
    EXPECT_FALSE(dideveui::is_prompt_open());
    ui_frame();
    EXPECT_TRUE(footer_hint->is_visible()) << "the footer back with the launcher's keys";
    EXPECT_EQ(focused_row(), options[1]->get_base()) << "the launcher has its keys back";
    EXPECT_EQ(options[1]->get_title(), "Load ROM") << "nothing was chosen";

    input_test::VirtualPad pad;
    ui_frame();
    for (auto [button, row] : {std::pair{SDL_CONTROLLER_BUTTON_DPAD_DOWN, 3},
                               {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 4},
                               {SDL_CONTROLLER_BUTTON_DPAD_UP, 3},
                               {SDL_CONTROLLER_BUTTON_DPAD_UP, 1}}) {
        pad.set_button(button, true);
        ui_frame();
        pad.set_button(button, false);
        ui_frame();
        EXPECT_EQ(focused_row(), options[size_t(row)]->get_base()) << "row " << row;
    }
    EXPECT_TRUE(dideveui::get_cont_active());
    ui_frame();
    EXPECT_NE(subtree_text(launcher.get_document()).find(pad_glyph), std::string::npos) << "the controller's glyph";
    // A controller's Accept asks again, and its Back answers the message.
    for (auto button : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B}) {
        ASSERT_TRUE(ui_frames_until([] { return !dideveui::file::is_file_dialog_open(); }));
        pad.set_button(button, true);
        ui_frame();
        pad.set_button(button, false);
        ui_frame();
        if (button == SDL_CONTROLLER_BUTTON_A) {
            ASSERT_TRUE(ui_frames_until([] { return dideveui::is_prompt_open(); })) << out.text();
        }
    }
    EXPECT_FALSE(dideveui::is_prompt_open()) << "Back answered the message";
    EXPECT_FALSE(divederirid::is_game_started());

    // A mod dropped on the window goes to the mods folder; dropped again,
    // it replaces the installed file once the user agrees.
    const fs::path mod = folder_ / "dropped.dvm";
    const std::string manifest = R"({"game_id": ")" + std::string(quarn::mod_game_id) +
                                 R"(", "id": "dropped", "display_name": "Dropped", "version": "1.0.0",)"
                                 R"( "authors": ["Tester"], "minimum_dideve_version": "0.0.0"})";
    velmor_test::write_zip_file(mod, {{"mod.json", velmor_test::text_bytes(manifest)}});
    fs::create_directories(dideve::mods::get_mods_directory());
    drop({mod});
    EXPECT_FALSE(dideveui::is_prompt_open());
    EXPECT_TRUE(fs::exists(dideve::mods::get_mods_directory() / "dropped.dvm"));
    fs::remove(dideve::mods::get_mods_directory() / "dropped.dvm");
    std::ofstream(dideve::mods::get_mods_directory() / "dropped.dvm") << "older file";
    drop({mod});
    ASSERT_TRUE(dideveui::is_prompt_open()) << "a dropped file that replaces another asks first";
    const dideveui::PromptParts overwrite = dideveui::prompt_parts();
    EXPECT_EQ(subtree_text(overwrite.title->get_base()), "Overwrite Mods?");
    EXPECT_EQ(subtree_text(overwrite.text->get_base()), "? (0.0.0) -> Dropped (1.0.0)");
    ui_frame();
    const doc::Rect agree = overwrite.confirm_button->get_base()->absolute_border_box();
    click_at(agree.x + agree.width / 2, agree.y + agree.height / 2);
    EXPECT_FALSE(dideveui::is_prompt_open());
    std::ifstream installed(dideve::mods::get_mods_directory() / "dropped.dvm", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(installed), {}).substr(0, 2), "PK") << "the zip replaced it";
    dideveui::config::close();

    divederirid::set_game_status(divederirid::GameStatus::Running);
    SDL_Event close{};
    close.type = SDL_QUIT;
    SDL_PushEvent(&close);
    ui_frame();
    ASSERT_TRUE(dideveui::is_prompt_open()) << "a close request during play asks first";
    const dideveui::PromptParts parts = dideveui::prompt_parts();
    EXPECT_EQ(subtree_text(parts.title->get_base()), "Quit Quarn?");
    EXPECT_FALSE(divederirid::exited());
    ui_frame();
    click_on(parts.confirm_button->get_base());
    EXPECT_TRUE(divederirid::exited()) << "Quit ends the program";
}

} // namespace
