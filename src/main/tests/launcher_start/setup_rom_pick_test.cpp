// The setup's ROM step over the program's own ROM store: each file the
// store turns away shows on the rejection screen the verdict that the
// program's command line gives the same file, and from the fourth failure
// in a row the note names the right file, which the verdict does not
// already say.
#include "../gpu/program_run.hpp"
#include "../rom_files.hpp"
#include "../test_files.hpp"
#include "../test_rom.hpp"
#include "kit_fixture.hpp"

#include <quarn/firstrun_services.hpp>
#include <quarn/game_entry.hpp>

#include <dideve/config_path.hpp>
#include <dideve/game_registry.hpp>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using kit_test::screen_parts;
using kit_test::text_of;

const char* const right_file = "The right file is Ostrel Quarn 2000 for the N64, USA, version 1.1.";

// What `velmor --import-rom FILE` says of the file.
std::string command_line_verdict(const fs::path& folder, const fs::path& file) {
    // The program runs on the folder it is given, and the test passes one apart from the setup's
    // own, so that a command-line import can't leave anything in the store checked at the end.
    const quarn_test::Program program(VELMOR_TEST_PROGRAM, folder);
    const quarn_test::ProgramRun run = program.run({"--import-rom", file.string(), "--exit-after-import"}, {});
    const std::string lead = "--import-rom " + file.string() + ": ";
    const size_t at = run.terminal.find(lead);
    // Without the lead there is no verdict to cut out; the whole terminal output goes back
    // instead, so that the failed comparison shows what the program printed.
    if (at == std::string::npos)
        return "(no verdict) " + run.terminal;
    const size_t start = at + lead.size();
    // The verdict ends at its line's end. With no newline after it, find gives npos and the count
    // is huge, which substr cuts down to the rest of the text.
    return run.terminal.substr(start, run.terminal.find('\n', start) - start);
}

// The lines are joined with nothing between them, so a verdict split over several lines matches
// only if the pieces keep their own spaces.
std::string body() {
    std::string text;
    for (const dideveui::Element* line : screen_parts().body_lines)
        text += text_of(line);
    return text;
}

// The flow moves first and the frame follows, so that the frame draws the flow's new state.
void tick() {
    quarn::builder_update();
    kit_test::frame();
}

// The buttons are looked up at each press, since the screen changes between presses.
void press_first_button() {
    kit_test::click(screen_parts().actions.at(0));
    tick();
    tick();
}

class SetupRomPick : public kit_test::Kit {};

TEST_F(SetupRomPick, EveryRejectedFileShowsTheCommandLinesVerdictOnce) {
    quarn_test::TestFolder folder("setup-rom-pick");
    const fs::path app = folder.path() / "app";
    const fs::path picks = folder.path() / "picks";
    fs::create_directories(picks / "a folder.z64");
    dideve::register_config_path(app);
    dideve::register_game(quarn::supported_games().front());
    quarn::install_firstrun_services();

    std::vector<uint8_t> damaged_copy = quarn_test::make_test_rom();
    // XOR with a value other than zero always changes the byte, and the size stays the same.
    damaged_copy[damaged_copy.size() / 2] ^= 0x5A;
    quarn_test::write_bytes(picks / "other.z64", quarn_test::make_test_rom(0, "another"));
    quarn_test::write_bytes(picks / "damaged.z64", damaged_copy);
    quarn_test::write_bytes(picks / "notes.z64", std::vector<uint8_t>(40, 'n'));
    // Of two ROMs in a zip the larger is taken: here another game.
    std::vector<uint8_t> larger_other = quarn_test::make_test_rom(0, "another");
    larger_other.resize(larger_other.size() + 4096, 0);
    quarn_test::write_zip(picks / "two.zip", {{"a.z64", quarn_test::make_test_rom()}, {"b.z64", larger_other}});
    quarn_test::write_zip(picks / "no rom.zip", {{"readme.txt", {'h', 'i'}}});
    quarn_test::write_zip(picks / "whole.zip", {{"game.z64", quarn_test::make_test_rom()}});
    std::vector<uint8_t> cut = quarn_test::read_file_bytes(picks / "whole.zip");
    // A zip's directory stands at its end, so the first half has lost it.
    cut.resize(cut.size() / 2);
    quarn_test::write_bytes(picks / "cut.zip", cut);
    // Opening a pipe that has no writer blocks a plain read, so a store that simply opened this
    // file would hang.
    ASSERT_EQ(::mkfifo((picks / "pipe.z64").c_str(), 0600), 0);

    const std::vector<std::string> picked = {"other.z64",  "damaged.z64", "notes.z64",    "two.zip",
                                             "no rom.zip", "cut.zip",     "a folder.z64", "pipe.z64"};

    quarn::firstrun_start("test", -1);
    tick();
    ASSERT_EQ(text_of(screen_parts().title), "Where do you want to play?");
    press_first_button();
    ASSERT_EQ(text_of(screen_parts().title), "Load your Ostrel Quarn 2000 ROM");
    for (size_t i = 0; i < picked.size(); ++i) {
        SCOPED_TRACE(picked[i]);
        const fs::path file = picks / picked[i];
        const std::string verdict = command_line_verdict(folder.path() / "command-line", file);
        ::setenv("QUARN_TEST_PICK", file.c_str(), 1);
        // The first press is on the ROM step, the later ones on the rejection screen left by the
        // file before.
        press_first_button();
        EXPECT_EQ(text_of(screen_parts().title), "That ROM didn't work");
        EXPECT_EQ(body(), verdict);
        // With i from 0, "notes.z64" (i = 2) is the third failure and has an empty note; "two.zip"
        // (i = 3) is the fourth and the first to name the right file.
        EXPECT_EQ(text_of(screen_parts().note), i + 1 >= 4 ? right_file : "");
    }
    EXPECT_FALSE(fs::exists(app / "quarn2000.n64.us.1.1.z64")) << "nothing was stored";
    ::unsetenv("QUARN_TEST_PICK");
}

} // namespace
