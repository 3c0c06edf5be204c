// The capture keys and buttons, and the capture event log's JSON Lines.
#include "../dev_tools.hpp"
#include "../test_files.hpp"

#include <quarn/capture.hpp>

#include <dideve/config_path.hpp>
#include <velmor_test/console_ram.hpp>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace fs = std::filesystem;
using quarn_test::neighbourhood;

namespace {

// The event starts zeroed, so a field that a test does not set holds 0. SDL gives a nonzero repeat
// to the key-downs that a held key goes on sending.
SDL_Event key_down(SDL_Scancode scancode, uint16_t mod = KMOD_NONE, uint8_t repeat = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = repeat;
    event.key.keysym.scancode = scancode;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event controller_button(uint8_t button) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERBUTTONDOWN;
    event.cbutton.button = button;
    event.cbutton.state = SDL_PRESSED;
    return event;
}

// Hands made-up events straight to handle_capture_event, with no SDL event queue or window in
// between, and judges it by the calls it makes on the recording neighbours.
class Capture : public testing::Test {
protected:
    void SetUp() override { neighbourhood().reset(); }

    // Returns just the calls this one event set off, since take() empties the record; a case that
    // expects no calls would otherwise see those of the case before it.
    std::vector<std::string> handle(const SDL_Event& event) {
        quarn::handle_capture_event(event, quarn_test::recording_neighbours(), monitor);
        return neighbourhood().take();
    }

    // Members are built in this order: folder reads test_folder, and the monitor needs both the
    // clock and the thread starter.
    quarn_test::TestFolder test_folder{"capture"};
    const fs::path folder = test_folder.path();
    quarn_test::ManualClock clock;
    quarn_test::ToolThreads threads{clock};
    quarn::Monitor monitor{{}, clock, threads.starter(), stderr};
};

TEST_F(Capture, KeysAndTheShareButton) {
    const std::string screenshot = "capture_screenshot";
    const std::string clip = "capture_clip_toggle";
    struct Case {
        const char* name;
        SDL_Event event;
        std::vector<std::string> calls;
    };
    // Modifiers are given now from the left and now from the right side of the keyboard, as either
    // must count. Ctrl alone leaves F12 a plain screenshot, and only Ctrl with Shift makes the bug
    // report. The slot step of 255 is what -1 becomes in an unsigned byte.
    const Case cases[] = {
        {"F5", key_down(SDL_SCANCODE_F5), {"savestate_request 1"}},
        {"F5 held", key_down(SDL_SCANCODE_F5, KMOD_NONE, 1), {}},
        {"F7", key_down(SDL_SCANCODE_F7), {"savestate_request 2"}},
        {"F8", key_down(SDL_SCANCODE_F8), {"redo_request"}},
        {"F6", key_down(SDL_SCANCODE_F6), {"savestate_slot_step 1"}},
        {"Shift+F6", key_down(SDL_SCANCODE_F6, KMOD_RSHIFT), {"savestate_slot_step 255"}},
        {"F12", key_down(SDL_SCANCODE_F12), {screenshot}},
        {"Ctrl+F12", key_down(SDL_SCANCODE_F12, KMOD_LCTRL), {screenshot}},
        {"Shift+F12", key_down(SDL_SCANCODE_F12, KMOD_LSHIFT), {clip}},
        {"Ctrl+Shift+F12",
         key_down(SDL_SCANCODE_F12, KMOD_RCTRL | KMOD_LSHIFT),
         {"capture_report_pictures", "status Bug report: saved to the dumps folder"}},
        {"F9", key_down(SDL_SCANCODE_F9), {}},
        {"share button", controller_button(SDL_CONTROLLER_BUTTON_MISC1), {screenshot}},
        {"A button", controller_button(SDL_CONTROLLER_BUTTON_A), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(handle(c.event), c.calls);
    }
    // Only the type changes here; the key's state field still says pressed, so the handler has to
    // go by the event's type.
    SDL_Event release = key_down(SDL_SCANCODE_F5);
    release.type = SDL_KEYUP;
    EXPECT_EQ(handle(release), std::vector<std::string>{});

    // An event the replay screen takes sets off none of the keys.
    neighbourhood().replay_takes_events = true;
    EXPECT_EQ(handle(key_down(SDL_SCANCODE_F5)), std::vector<std::string>{});
    EXPECT_EQ(handle(controller_button(SDL_CONTROLLER_BUTTON_MISC1)), std::vector<std::string>{});
}

TEST_F(Capture, BugReportDumpsConsoleRamOnceTheGameHasIt) {
    // The config path is global to the process, so it is put back at the end. The checks in
    // between are EXPECTs, which let the test run on to that line after a failure.
    const fs::path saved = dideve::get_config_path();
    dideve::register_config_path(folder);
    testing::internal::CaptureStderr();
    handle(key_down(SDL_SCANCODE_F12, KMOD_CTRL | KMOD_SHIFT));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[report] Ctrl+Shift+F12: capturing for a bug report\n");
    EXPECT_FALSE(fs::exists(folder / "dumps")) << "no console RAM before the game starts";

    velmor_test::ConsoleRam ram;
    monitor.set_rdram(ram.rdram());
    testing::internal::CaptureStderr();
    handle(key_down(SDL_SCANCODE_F12, KMOD_CTRL | KMOD_SHIFT));
    testing::internal::GetCapturedStderr();
    // The clock has not moved, so the file's number, which counts tenths of a second, is 0.
    EXPECT_TRUE(fs::exists(folder / "dumps" / "rdram_0.bin"));
    dideve::register_config_path(saved);
}

TEST_F(Capture, EventLogIsJsonLines) {
    const fs::path path = folder / "events.jsonl";
    quarn::CaptureEventLog log(path.string());
    std::vector<std::thread> writers;
    // Four threads append 25 records each to one log. Two records mixed on one line would fail to
    // parse below, and a lost one would spoil the count.
    for (int writer = 0; writer < 4; writer++) {
        writers.emplace_back([&log, writer] {
            for (int play = 0; play < 25; play++) {
                log.append("\"kind\": \"pass\", \"result\": \"complete\", \"gain\": " + std::to_string(play) +
                               ", \"quarter\": " + std::to_string(writer + 1) + ", \"clock\": \"12:34\"",
                           1700000000000 + play);
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    testing::internal::CaptureStderr();
    // The first call is valid and leaves a record with its time alone. The other three are
    // refused: a raw line break inside a string, a member without a value, and text that would
    // close the object and open a second one on the same line.
    log.append("", 5);
    log.append("\"note\": \"two\nlines\"", 6);
    log.append("\"broken\": ", 7);
    log.append("\"a\": 1}, {\"b\": 2", 8);
    const std::string refused = testing::internal::GetCapturedStderr();
    EXPECT_NE(refused.find("[capture] event record dropped: '\"broken\": ' are not JSON members\n"), std::string::npos)
        << refused;

    // The log is still open here, so an append must have reached the file by the time it returns.
    std::istringstream lines(quarn_test::read_text(path));
    int records = 0;
    for (std::string line; std::getline(lines, line);) {
        SCOPED_TRACE(line);
        const nlohmann::json record = nlohmann::json::parse(line);
        // An ASSERT, because looking up a name in JSON that is not an object throws.
        ASSERT_TRUE(record.is_object());
        ASSERT_TRUE(record["t"].is_number_integer());
        records++;
    }
    EXPECT_EQ(records, 101) << "100 plays and one record without members";

    quarn::CaptureEventLog off("");
    off.append("\"kind\": \"run\"", 1);
    // The parent folder does not exist. The append must come back without an exception and must
    // not create the folder.
    quarn::CaptureEventLog unwritable((folder / "missing" / "events.jsonl").string());
    unwritable.append("\"kind\": \"run\"", 1);
    EXPECT_FALSE(fs::exists(folder / "missing"));
}

} // namespace
