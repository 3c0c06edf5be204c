// The builder's end for a real N64 or an emulator: the Export screen opened
// for the setup, the wait while the export runs and the result's screen.
#include "flow_fixture.hpp"

#include "firstrun_flow.hpp"

namespace flow_test {
namespace {

using Strings = std::vector<std::string>;
namespace fr = quarn::firstrun;

constexpr const char* expansion_note =
    "Full needs an Expansion Pak (a flash cart can't add memory). Lite fits a plain N64.";

// Places the flow at the export step by writing its state, then plays the Export screen and the
// ROM writer through the recorded callbacks and firstrun_export_finished.
class ExportSteps : public Flow {
protected:
    // A builder run for the N64 whose setup step was answered.
    void reach_export() {
        recorded().rom_valid = true;
        set_general_flag("welcomed", true);
        set_general_flag("setup_season_asked", true);
        set_general_flag("setup_updates_asked", true);
        quarn::firstrun_start("test", fr::cartridge);
        // Start picks its own step, so history and step are overwritten before the tick that shows
        // them. The single history entry makes setup the step that Back returns to.
        fr::state().history = {fr::setup};
        fr::state().step = fr::export_rom;
        tick();
    }

    // Export pressed on the screen, then the writer's end.
    void export_ends(bool ok, const std::string& path, const std::string& detail) {
        // The press and its tick bring the flow to export_wait, where the writer's result is
        // taken; the last tick shows the result's screen.
        recorded().export_pressed();
        tick();
        EXPECT_TRUE(quarn::firstrun_export_finished(ok, path, detail));
        tick();
    }
};

TEST_F(ExportSteps, TheExportScreenOpensWithTheNoteThatFitsTheTeams) {
    struct Case {
        bool season;
        int game;
        const char* note;
    };
    // The note needs both the season's content and game 0. Game 1 is what choosing the 1999 game
    // records, so content alone gives an empty note.
    const Case cases[] = {{true, 0, expansion_note}, {true, 1, ""}, {false, 0, ""}};
    for (const Case& c : cases) {
        // Notes pile up across openings, so they are cleared for each case; the comparison then
        // also proves that the screen opened exactly once.
        recorded().export_notes.clear();
        recorded().season_content = c.season;
        recorded().season_game = c.game;
        reach_export();
        EXPECT_EQ(recorded().export_notes, Strings{c.note}) << c.season << c.game;
        EXPECT_FALSE(quarn::firstrun_ui::shown()) << "the Export screen stands in for a setup screen";
        // Drops the history and step of this case before the next one starts the flow again.
        fr::reset_state();
    }
}

TEST_F(ExportSteps, LeavingTheExportScreenGoesBackToTheStepBefore) {
    reach_export();
    recorded().export_back();
    tick();
    EXPECT_EQ(step(), fr::setup);
    EXPECT_TRUE(quarn::firstrun_ui::shown());
}

TEST_F(ExportSteps, TheWaitHasNoBackAndItsBackLeavesTheSetup) {
    reach_export();
    recorded().export_pressed();
    tick();
    EXPECT_EQ(step(), fr::export_wait);
    EXPECT_EQ(title(), "Making your ROM…");
    EXPECT_EQ(body(), "The game starts for a moment to build it.");
    EXPECT_EQ(kit_test::screen_parts().back, nullptr);
    EXPECT_TRUE(buttons().empty());
    // The back input still works without a Back button: back_step falls back to the exit handler,
    // so the flow goes idle and not back to the Export screen.
    back();
    EXPECT_EQ(step(), fr::idle);
}

TEST_F(ExportSteps, ASavedRomNamesItsFolderAndFile) {
    reach_export();
    export_ends(true, "/home/user/Downloads/Velmor Full (Tessaly export 2026-03-07 18.05.42).z64", "Saved");
    EXPECT_EQ(title(), "Your ROM is saved");
    // The bars separate body lines, so the double bar is the empty line after the path. The path
    // keeps only its last folder: /home/user/Downloads/ and the file name read as Downloads/ and
    // the file name.
    EXPECT_EQ(body(), "Downloads/Velmor Full (Tessaly export 2026-03-07 18.05.42).z64||N64 with a flash cart: copy it "
                      "to the card and load it.|Emulator: open it like any game. RetroArch and other mupen64plus "
                      "emulators freeze at team select with Choose CPU Opponent: use the Lite.");
    EXPECT_EQ(buttons(), (Strings{"DONE", "OPEN FOLDER"}));
}

TEST_F(ExportSteps, AFailedExportCanBeTriedAgainAndLeftForTheStepBefore) {
    reach_export();
    export_ends(false, "", "The ROM wasn't saved: the teams aren't loaded.");
    EXPECT_EQ(title(), "Couldn't export");
    EXPECT_EQ(body(), "The ROM wasn't saved: the teams aren't loaded.");
    EXPECT_EQ(buttons(), Strings{"TRY AGAIN"});
    // Pressed by the label as written, while buttons() lists it in capitals.
    press("Try Again");
    EXPECT_EQ(step(), fr::export_rom);
    // One note comes from reach_export and the second from Try Again.
    EXPECT_EQ(recorded().export_notes.size(), 2u) << "the Export screen opens again";
    recorded().export_back();
    tick();
    EXPECT_EQ(step(), fr::setup) << "Back passes over the export's own steps";
}

} // namespace
} // namespace flow_test
