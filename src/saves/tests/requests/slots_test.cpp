// Slots and marks: stepping through the slots with their labels, mark names
// and statuses, the memory mark of the settings hold, and the Auto slot when
// the app goes to the background mid-game.
#include "engine_fixture.hpp"

#include <saves/background.hpp>
#include <saves/slots.hpp>
#include <saves/state_file.hpp>

#include <SDL.h>

#include <chrono>
#include <ctime>
#include <fstream>

namespace saves_test {
namespace {

namespace fs = std::filesystem;
using dideve::memory::word;
using namespace quarn::savestate;

// These tests call the slot, mark and background entry points directly, then read what they leave
// behind: current_slot, the request word, the status log and captured stderr. Asking for a mark
// just writes a request; a later tick() takes it, and the status log may report the result later
// still, so some checks wait for the text. The background tests put game_phase into emulated
// memory and run a tick before telling the app it has left the screen. They then count ticks until
// the hold.
class Slots : public EngineTest {};

TEST_F(Slots, StepsGoRoundAndNameTheSlotWithItsTime) {
    quarn_savestate_slot_step(255);
    // 255 lands on the Auto slot, and a step of 1 from there wraps to slot 1, not to 5 or 0.
    EXPECT_EQ(current_slot, 4);
    EXPECT_EQ(status_log().last(), "Auto slot (empty)");
    quarn_savestate_slot_step(1);
    EXPECT_EQ(status_log().last(), "Save slot 1 (empty)");

    fs::create_directories(states());
    // Hours 15 and 0 cover both halves of the 12-hour clock: 15 becomes 3 PM, and midnight becomes
    // 12 AM, not 0 AM. Minute 7 checks the leading zero.
    for (const auto& [hour, text] :
         {std::pair{15, "Save slot 2 (saved Mar 5, 3:07 PM)"}, std::pair{0, "Save slot 2 (saved Mar 5, 12:07 AM)"}}) {
        // Writing sets the file's time to the present, so this has to come before
        // last_write_time().
        std::ofstream(states() / "slot2.state") << "state";
        std::tm local{};
        local.tm_year = 2026 - 1900;
        // Months count from 0 here, so 2 is March.
        local.tm_mon = 2;
        local.tm_mday = 5;
        local.tm_hour = hour;
        local.tm_min = 7;
        // A negative value lets mktime() work out whether summer time applies, so the hour reads
        // back the same in the local zone.
        local.tm_isdst = -1;
        const auto written = std::chrono::system_clock::from_time_t(std::mktime(&local));
        fs::last_write_time(states() / "slot2.state", std::chrono::file_clock::from_sys(written));
        // Both rounds start from slot 1, so the step reaches slot 2 each time.
        current_slot = 1;
        quarn_savestate_slot_step(1);
        EXPECT_EQ(status_log().last(), text);
    }
}

TEST_F(Slots, NamesOfSlotsAndMarks) {
    const int32_t mark = quarn::mark_slot("slot_names");
    EXPECT_EQ(quarn::mark_slot("slot_names"), mark) << "a mark keeps its number";
    // Starting at 100 keeps mark numbers clear of slots 0 to 4, since both go through slot_name()
    // and the request word.
    EXPECT_GE(mark, 100);
    EXPECT_EQ(quarn::slot_name(0), "Slot 0");
    EXPECT_EQ(quarn::slot_name(3), "Slot 3");
    EXPECT_EQ(quarn::slot_name(4), "Auto slot");
    EXPECT_EQ(quarn::slot_name(mark), "Mark slot_names");
    EXPECT_EQ(quarn::slot_name(mark + 1000), "Mark ?");
}

TEST_F(Slots, MarkRequestsCleanTheirNames) {
    struct Case {
        const char* name;
        const char* clean;
    };
    // Characters that don't fit become underscores, one for one, and the 48-character name is cut
    // to its first 40.
    const Case cases[] = {
        {"my mark!", "my_mark_"},
        {"0123456789012345678901234567890123456789-and-ten", "0123456789012345678901234567890123456789"},
        {"hold", "hold"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        quarn_savestate_mark(2, c.name);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("[savestate] mark load: ") + c.clean + "\n");
        // No tick runs between the cases, so each new request replaces the one before, and the
        // status stays 0.
        EXPECT_EQ(request, request_word(quarn::mark_slot(c.clean), kind_load));
        EXPECT_EQ(quarn_savestate_mark_status(c.clean), 0);
    }
    // The last case left its request behind; without this the check for 0 below would fail.
    request = 0;
    quarn_savestate_mark(1, nullptr);
    quarn_savestate_mark(1, "");
    EXPECT_EQ(request, 0u);
    EXPECT_EQ(quarn_savestate_mark_status(nullptr), -1);
    EXPECT_EQ(quarn_savestate_mark_status("never_asked_for"), 0);
}

TEST_F(Slots, ACancelledMarkTakesItsRequestBack) {
    // With a process still running the tick leaves the request pending, which gives the cancel
    // something to take back.
    keep_a_process_running();
    quarn_savestate_mark(1, "slots_cancel");
    tick();
    testing::internal::CaptureStderr();
    quarn_savestate_mark_cancel("slots_cancel");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[savestate] mark slots_cancel: cancelled\n");
    EXPECT_EQ(request, 0u);
    EXPECT_EQ(quarn_savestate_mark_status("slots_cancel"), -1);

    // Once the tick has taken the request there is nothing to cancel.
    park_the_process();
    quarn_savestate_mark(1, "slots_cancel");
    tick();
    testing::internal::CaptureStderr();
    quarn_savestate_mark_cancel("slots_cancel");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(quarn_savestate_mark_status("slots_cancel"), 1);
    EXPECT_TRUE(status_log().wait_for("Mark slots_cancel: state saved"));
}

TEST_F(Slots, TheSettingsMarkStaysInMemory) {
    {
        // The block ends the lock before tick() runs. The one planted snapshot is there to show
        // later whether the load emptied the ring.
        std::lock_guard lock(resumable::threads_mutex());
        redo_play().redo_ring.emplace_back();
    }
    word(rdram(), marker) = 1;
    quarn_savestate_mark(1, "settings");
    tick();
    EXPECT_EQ(quarn_savestate_mark_status("settings"), 1);
    // Memory has to differ from what was saved, or reading 1 after the load would prove nothing.
    word(rdram(), marker) = 2;
    quarn_savestate_mark(2, "settings");
    tick();
    EXPECT_EQ(word(rdram(), marker), 1u);
    EXPECT_EQ(quarn_savestate_mark_status("settings"), 2);
    EXPECT_FALSE(fs::exists(states())) << "no file";
    EXPECT_EQ(warm_from_ms, 0u) << "no warm-up";
    EXPECT_TRUE(status_log().texts().empty());
    std::lock_guard lock(resumable::threads_mutex());
    EXPECT_EQ(redo_play().redo_ring.size(), 1u) << "Redo Play keeps its snapshots";
}

// The list is static because the ds_press callback captures nothing. It therefore outlives each
// test, and SetUp() must empty it.
std::vector<std::pair<uint16_t, int>>& presses() {
    static std::vector<std::pair<uint16_t, int>> pressed;
    return pressed;
}

class Background : public EngineTest {
public:
    void SetUp() override {
        EngineTest::SetUp();
        presses().clear();
        services_.ds_press = [](uint16_t buttons, int reads) { presses().push_back({buttons, reads}); };
        install_services();
    }
};

TEST_F(Background, InTheMenusTheGameHolds) {
    // Phase 1 stands for the menus here: the hold comes at once, with no save first. Phase 2 in
    // the next test is mid-game.
    word(rdram(), game_phase) = 1;
    tick();
    testing::internal::CaptureStderr();
    quarn_app_background();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[background] in the menus: the game holds\n");
    EXPECT_TRUE(quarn::background_hold);
    EXPECT_TRUE(quarn_app_in_background());
    quarn_app_foreground();
    EXPECT_FALSE(quarn::background_hold);
    EXPECT_FALSE(quarn_app_in_background());
}

TEST_F(Background, MidGameTheGameIsPausedSavedToTheAutoSlotAndHeld) {
    struct Case {
        const char* what;
        bool play_select;
        bool pause_menu;
        // The ticks expected before hold_after_save turns true: 45 when the game has yet to be
        // paused or is at the play select, 1 when the pause menu is already up.
        int passes_to_save;
    };
    const Case cases[] = {
        {"during a play", false, false, 45},
        {"at the play select", true, false, 45},
        {"with the pause menu up", false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clearing the files and the log keeps an earlier case's "state saved" from satisfying
        // this one's wait.
        fs::remove_all(states());
        status_log().clear();
        presses().clear();
        // Two lambdas have different types; the plus turns each into a plain function pointer so
        // that the conditional has one type.
        services_.play_select_on_screen = c.play_select ? +[] { return true; } : +[] { return false; };
        services_.replay_pause_menu = c.pause_menu ? +[] { return true; } : +[] { return false; };
        install_services();
        word(rdram(), game_phase) = 2;
        tick();
        quarn_app_background();
        EXPECT_EQ(presses().size(), c.play_select || c.pause_menu ? 0u : 1u) << "START pressed to pause";
        if (!presses().empty()) {
            EXPECT_EQ(presses()[0], (std::pair<uint16_t, int>{0x1000, 6}));
        }
        int passes = 0;
        // The limit of 100 ends the loop if the save is never reached, and the count check then
        // fails.
        while (!hold_after_save && passes < 100) {
            tick();
            ++passes;
        }
        EXPECT_EQ(passes, c.passes_to_save);
        EXPECT_TRUE(status_log().wait_for("Auto slot: state saved"));
        EXPECT_FALSE(quarn::background_hold) << "held only once the save is done";
        // The hold is set by the tick after the finished save, not by the save itself.
        tick();
        EXPECT_TRUE(quarn::background_hold);
        quarn_app_foreground();
        EXPECT_FALSE(quarn::background_hold);
        EXPECT_EQ(pause_then_save, 0);
    }
}

TEST_F(Background, TheEventWatchFollowsTheApp) {
    word(rdram(), game_phase) = 1;
    tick();
    // The watch is called directly with a made-up event, so no SDL event queue is involved.
    SDL_Event event{};
    event.type = SDL_APP_WILLENTERBACKGROUND;
    auto_save_watch(nullptr, &event);
    EXPECT_TRUE(quarn_app_in_background());
    event.type = SDL_APP_DIDENTERFOREGROUND;
    auto_save_watch(nullptr, &event);
    EXPECT_FALSE(quarn_app_in_background());
}

} // namespace
} // namespace saves_test
