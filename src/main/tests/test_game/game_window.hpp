// The test cartridge's program run in a window of the test's display: its
// app folder with the cartridge imported and the first-run setup done, the
// program started as a person starts it, keys sent to its window as X
// events, console RAM read through the program's own dumps and the
// window's pixels read back as the game's colour image. The steps a test
// takes wait on the game (its RAM) and on the window, never on the clock.
#pragma once

#include "console_dumps.hpp"
#include "frame_view.hpp"

#include "../gpu/program_run.hpp"
#include "../gpu/x_keys.hpp"
#include "../match/console_view.hpp"

#include <velmor_test/test_pictures.hpp>
#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quarn_test {

// Texels a sprite draws 1:1 land on their colour-image pixels; bilinear
// filtering of the video output and 16-bit colour leave a little.
inline constexpr int tolerance = 24;

// A sprite as the drawer shows it: its colour, and where it puts its
// image's top left corner on the colour image (the sprite's place less its
// anchor, counted down from the top of the screen's 384 units of height, of
// which the image has 256 lines).
struct OnScreen {
    Rgb ink;
    int left, top;
};
OnScreen sprite_shown(uint8_t* rdram, uint32_t record);
// The same corner to the fraction of a pixel.
std::pair<float, float> sprite_corner(uint8_t* rdram, uint32_t record);

// The sprite record of a printed text's line: the first of the depth list
// whose data word is the text; 0 when there is none.
uint32_t line_sprite(uint8_t* rdram, uint32_t text);
// A printed text as its line's sprite shows it.
std::optional<OnScreen> line_of(uint8_t* rdram, uint32_t text);

// Where a text's first glyph may have its corner when its line's sprite
// shows it: a few pixels into the line's image.
FrameView::Corners near_its_line(const OnScreen& line);

// The text the game prints with exactly these characters.
std::optional<match_test::Text> text_in(uint8_t* rdram, const std::string& text);

// Whether most of a picture's texels (one in `step` each way; those under
// the screen's texts and sprites are the rest) show where the picture lies,
// its top left corner at (left, top), mirrored when it is the right half of
// a backdrop.
enum class Mirrored { no, yes };
bool shows_picture(const FrameView& f, const velmor_test::fixture::Canvas& picture, int left, int top,
                   Mirrored mirrored, uint32_t step = 7);

// The places where the frame shows the cartridge's one small plate whole
// (menu_plate_picture), the picture of a sprite whose role has none of its
// own yet: the top left corners of its copies.
std::vector<std::pair<uint32_t, uint32_t>> small_plates_shown(const FrameView& f);

// The game's frame clock as the dumps of a wait see it: the boot and some
// screens start it again from zero, and the count carries on across that.
class FrameClock {
public:
    // The ticks the clock ran from the first dump to this one.
    uint64_t ran(uint8_t* rdram);

private:
    std::optional<uint32_t> last_;
    uint64_t ran_ = 0;
};

// What a wait does again while the game has not come where it leads (a
// press made again, a key held), once every so many ticks of the game's
// clock: as often in game time on a slow machine as on a fast one, however
// many dumps a tick takes. After the first time it is due only once the
// game has also stood on one screen (the same processes running, the same
// texts shown) for as long, or after four times as long whatever it shows:
// a press the game took changes its screen before the step's own sign can
// show in a dump, and made again then it would act on the next screen.
class Pace {
public:
    // About a second of the game's time.
    static constexpr uint64_t second = 60;

    // Due first after `first` ticks, then every `ticks` as above.
    explicit Pace(uint64_t ticks, uint64_t first) : ticks_(ticks), next_(first), first_plain_(true) {}
    // Due every `ticks` as above: something was done before the wait.
    explicit Pace(uint64_t ticks) : ticks_(ticks), next_(ticks), first_plain_(false) {}

    bool due(std::vector<uint8_t>& ram);

private:
    FrameClock clock_;
    uint64_t ticks_;
    uint64_t next_;
    bool first_plain_;
    std::optional<uint64_t> screen_;
    uint64_t screen_since_ = 0;
};

class GameWindowTest : public testing::Test {
protected:
    GameWindowTest(uint32_t width, uint32_t height) : window_width(width), window_height(height) {}

    // The cartridge imported into a fresh app folder marked as set up, with
    // the game's 4:3 picture.
    void SetUp() override;
    // What the window last showed and what the program said, kept when the
    // test failed.
    void TearDown() override;

    // Starts the program into the game at the window's size, runs the
    // steps and ends it; the run's terminal may show no validation error.
    void play(const std::function<void()>& steps, std::vector<std::pair<std::string, std::string>> env = {});

    FrameView frame();

    // Dumps console RAM until it shows the step; false when it did not
    // before the game stood still (its frame clock the same in every dump)
    // for the stall limit, or ran on without coming there for
    // `within_ticks` of its own frame clock (so that a slow machine only
    // takes longer). Every step of the cartridge's screens comes within a
    // thousand ticks (two a frame); one that has not in thirty times that
    // is one the game does not come to, and fails in minutes.
    static constexpr uint64_t step_clock_ticks = 30000;
    bool reach(const std::string& step, const std::function<bool(uint8_t*)>& reached,
               const std::function<void()>& meanwhile = {}, uint64_t within_ticks = step_clock_ticks);
    // Captures the window until `shows` holds for what it shows, within the
    // patient bound.
    bool see(const std::string& what, const std::function<bool(const FrameView&)>& shows);
    // A text the game prints, in the test font's glyphs and its line's
    // colour, anywhere in the picture.
    bool see_text(const std::string& text);
    // Texts at their lines' places, in their colours, all in one frame:
    // each first glyph's corner a few pixels into its line's image.
    bool see_at_their_places(const std::vector<match_test::Text>& texts);
    bool see_at_its_place(const match_test::Text& text) { return see_at_their_places({text}); }
    // The open options strip's options side by side, each whole at its
    // line's place and a space's width clear of the next.
    bool see_the_strip_apart(const std::string& where);
    // Every sprite of the screen in a picture of its own role: none shows
    // the cartridge's one small plate.
    bool see_no_small_plate(const std::string& where);

    // Dumps console RAM until the game's screen (the processes that run,
    // the texts it prints) has stood the same for `settle_ticks` of its
    // frame clock, and `also` holds: long enough for a press the game took
    // twice to have gone on past the screen it led to.
    bool settle(const std::string& step, const std::function<bool(uint8_t*)>& also = {});
    static constexpr uint64_t settle_ticks = 8;
    // Whether the last wait was a settle that found the screen standing.
    bool standing_still() const { return standing_still_; }

    // Presses of the keys, one after the other, at the start of a wait and
    // about every second of the game's time after (or every `ticks`, for a
    // screen slower to answer, where a press made again would act twice).
    std::function<void()> now_and_then(std::vector<const char*> keys_in_turn, uint64_t ticks = Pace::second);
    void hold(const char* key, std::chrono::milliseconds time = std::chrono::milliseconds(300));
    // One press, sent as the key's press and release together once the
    // game has seen the keys before it up.
    void press(const char* key);
    // One press held for `time`, made once the game has seen the keys
    // before it up.
    void press_for(const char* key, std::chrono::milliseconds time);

    const uint32_t window_width, window_height;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmor-test-game-" + std::to_string(::getpid()));
    const std::filesystem::path live = folder / "live.txt";
    const Program program{VELMOR_TEST_GAME_PROGRAM, folder};
    XKeys keys;
    std::unique_ptr<velmor_test::WindowCapture> capture;
    std::unique_ptr<ConsoleDumps> dumps;
    std::vector<uint8_t> ram;
    velmor_test::WindowPixels last;

private:
    bool standing_still_ = false;

    uint32_t last_frame_clock();
    void await_switches_open();
    void said_key(const char* key, const char* how);
    void said_step(const std::string& step);
};

} // namespace quarn_test
