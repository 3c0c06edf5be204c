/*
 * Runs the program on a test cartridge and judges it by console RAM read from its dumps and by
 * pixels captured from its window. SetUp prepares a folder and imports the cartridge; play starts
 * the game and creates the capture and dump reader before it calls the test's steps. In those
 * steps reach and settle refresh the shared ram until a condition holds, and the see calls compare
 * captured frames with what that ram says about texts, colours and places. So a wait has to
 * succeed before a text is looked for on the window. Waits are measured in ticks of the game's
 * frame clock, which FrameClock adds up across restarts and Pace uses to space out repeated key
 * presses.
 */
#include "game_window.hpp"

#include "../gpu/window_drawn.hpp"
#include "../rom_files.hpp"
#include "../test_rom.hpp"

#include <quarn/product.hpp>

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <velmor_test/test_font.hpp>
#include <velmor_test/waits.hpp>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <bit>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace quarn_test {
namespace {

// The game's screen as a dump shows it: the processes that run and the
// texts it prints.
uint64_t screen_of(uint8_t* rdram) {
    std::vector<uint8_t> seen;
    for (const match_test::Process& process : match_test::processes(rdram))
        for (int k = 0; k < 4; ++k)
            seen.push_back(static_cast<uint8_t>(process.entry >> 8 * k));
    for (const match_test::Text& text : match_test::texts(rdram)) {
        seen.insert(seen.end(), text.text.begin(), text.text.end());
        // The zero ends each text, so that "AB" then "C" gives other bytes than "A" then "BC".
        seen.push_back(0);
    }
    return velmor_test::digest(seen);
}

// Whether the game's last two polls of the switches found them all open
// (its histories hold the words inverted).
bool switches_open(uint8_t* rdram) {
    // Each word has to be 0xffffffff, whose complement is 0; a single cleared bit in either poll
    // makes the answer false.
    return ~match_test::word_at(rdram, main_segment::player_current) == 0 &&
           ~match_test::word_at(rdram, main_segment::player_previous) == 0;
}

} // namespace

uint64_t FrameClock::ran(uint8_t* rdram) {
    const uint32_t now = match_test::word_at(rdram, main_segment::frame_counter);
    // A clock lower than in the dump before has started again, so its whole value counts as new
    // ticks: readings of 100, 160 and 5 add 0, 60 and 5, which makes 65. The first dump adds
    // nothing, since there is no reading to measure from.
    if (last_)
        ran_ += now >= *last_ ? now - *last_ : now;
    last_ = now;
    return ran_;
}

bool Pace::due(std::vector<uint8_t>& ram) {
    // RAM shorter than 8 MiB is no full dump, as before the first wait of a test; nothing is due
    // then and the pace's clock does not start.
    if (ram.size() < 0x800000)
        return false;
    const uint64_t ran = clock_.ran(ram.data());
    const uint64_t screen = screen_of(ram.data());
    // The screen is followed on each full dump, before the early return below, so that the time it
    // has stood is right once the pace comes due. The first dump differs from the empty optional
    // and so starts the count.
    if (screen != screen_) {
        screen_ = screen;
        screen_since_ = ran;
    }
    if (ran < next_)
        return false;
    const bool stood = ran - screen_since_ >= ticks_;
    // With 60 ticks and the last time at 100, next_ is 160: it is due from 160 if the screen has
    // not changed since 100, and otherwise from 340, which is four times 60 after the last time.
    if (!first_plain_ && !stood && ran < next_ + 3 * ticks_)
        return false;
    first_plain_ = false;
    // Counted from this dump rather than from the old next_, so a late dump does not bring several
    // due times close together.
    next_ = ran + ticks_;
    return true;
}

std::pair<float, float> sprite_corner(uint8_t* rdram, uint32_t record) {
    namespace sprite = main_segment::sprite;
    const auto real = [rdram](uint32_t address) { return std::bit_cast<float>(match_test::word_at(rdram, address)); };
    const auto half = [rdram](uint32_t address) {
        // The signed cast keeps a negative anchor negative; read as unsigned, -8 would become
        // 65528 and throw the corner far off.
        return static_cast<float>(static_cast<int16_t>(match_test::half_at(rdram, address)));
    };
    const float left = real(record + sprite::x) - half(record + sprite::anchor_x) * real(record + sprite::scale_x);
    const float lifted = real(record + sprite::y) + half(record + sprite::anchor_y) * real(record + sprite::scale_y);
    return {left, (384.0f - lifted) * 2.0f / 3.0f};
}

OnScreen sprite_shown(uint8_t* rdram, uint32_t record) {
    const auto [left, top] = sprite_corner(rdram, record);
    // The casts cut towards zero, so 92.7 becomes 92 and -0.5 becomes 0; near_its_line allows for
    // this with its margin of two pixels.
    return {shown_word(match_test::word_at(rdram, record + main_segment::sprite::colour)), static_cast<int>(left),
            static_cast<int>(top)};
}

uint32_t line_sprite(uint8_t* rdram, uint32_t text) {
    namespace node = main_segment::sprite_node;
    // Follows the links in RAM until one is zero. The nodes only point to the sprite records, so
    // the record's address is read from each node first.
    for (uint32_t at = match_test::word_at(rdram, boot::foreground_list_2); at != 0;
         at = match_test::word_at(rdram, at + node::next)) {
        const uint32_t record = match_test::word_at(rdram, at + node::record);
        if (match_test::word_at(rdram, record + main_segment::sprite::data) == text)
            return record;
    }
    return 0;
}

std::optional<OnScreen> line_of(uint8_t* rdram, uint32_t text) {
    const uint32_t record = line_sprite(rdram, text);
    // Record 0 means no sprite and becomes an empty optional, so no colour or place is read from
    // address 0.
    return record != 0 ? std::optional(sprite_shown(rdram, record)) : std::nullopt;
}

FrameView::Corners near_its_line(const OnScreen& line) {
    const auto clamp = [](int value, uint32_t most) {
        // Clamped while still signed: a sprite partly off the left edge, at -5, gives 0 here,
        // where a cast first would wrap to a huge column. A line at left 1 gives columns 0 to 13.
        return static_cast<uint32_t>(std::clamp(value, 0, static_cast<int>(most)));
    };
    return {clamp(line.left - 2, FrameView::width), clamp(line.top - 2, FrameView::height),
            clamp(line.left + 12, FrameView::width), clamp(line.top + 12, FrameView::height)};
}

std::optional<match_test::Text> text_in(uint8_t* rdram, const std::string& text) {
    // The match is exact, trailing spaces included, and the first of several equal texts is taken.
    for (const match_test::Text& shown : match_test::texts(rdram))
        if (shown.text == text)
            return shown;
    return std::nullopt;
}

// The step must not be zero, or the loops would not advance. A picture partly outside the frame is
// judged by the part inside it.
bool shows_picture(const FrameView& f, const velmor_test::fixture::Canvas& picture, int left, int top,
                   Mirrored mirrored, uint32_t step) {
    int sampled = 0, matching = 0;
    for (uint32_t y = 0; y < picture.height(); y += step)
        for (uint32_t x = 0; x < picture.width(); x += step) {
            // A mirrored picture is read from its right edge: with a width of 160, screen column 0
            // takes texel 159.
            const uint32_t from = mirrored == Mirrored::yes ? picture.width() - 1 - x : x;
            const int column = left + static_cast<int>(x), row = top + static_cast<int>(y);
            // Texels of index 0 are left out of the count, so what shows in their place counts
            // neither for nor against the picture.
            if (picture.index(from, y) == 0 || column < 0 || row < 0 || column >= int(FrameView::width) ||
                row >= int(FrameView::height))
                continue;
            ++sampled;
            matching +=
                near(f.at(uint32_t(column), uint32_t(row)), shown(picture.colour(picture.index(from, y))), tolerance)
                    ? 1
                    : 0;
        }
    // Nine in ten must match, in whole numbers: of 50 samples 45 are enough and 44 are not. With
    // no sample at all the answer is false, so a picture wholly off the frame does not count as
    // shown.
    return sampled > 0 && matching * 10 >= sampled * 9;
}

std::vector<std::pair<uint32_t, uint32_t>> small_plates_shown(const FrameView& f) {
    // The plate's inside whole and its rim beside it on each side; the rim's
    // corners the video filter blends with what lies round the plate.
    const velmor_test::fixture::Canvas plate = velmor_test::fixture::menu_plate_picture();
    const uint32_t w = plate.width(), h = plate.height();
    const auto is = [&](uint32_t x, uint32_t y, uint32_t px, uint32_t py) {
        return near(f.at(x, y), shown(plate.colour(plate.index(px, py))), tolerance);
    };
    std::vector<std::pair<uint32_t, uint32_t>> found;
    // Adding the plate's size to the position, instead of taking it from the frame's, keeps the
    // unsigned bound from wrapping should a plate be larger than the frame.
    for (uint32_t top = 0; top + h <= FrameView::height; ++top)
        for (uint32_t left = 0; left + w <= FrameView::width; ++left) {
            // The middles of the four sides are tried first, since four samples rule out most
            // places before the costly look at the whole inside.
            bool whole = is(left, top + h / 2, 0, h / 2) && is(left + w - 1, top + h / 2, w - 1, h / 2) &&
                         is(left + w / 2, top, w / 2, 0) && is(left + w / 2, top + h - 1, w / 2, h - 1);
            // Runs from 1 to h - 2 and w - 2, which leaves out the rim, and stops at the first
            // texel that differs.
            for (uint32_t y = 1; y + 1 < h && whole; ++y)
                for (uint32_t x = 1; x + 1 < w && whole; ++x)
                    whole = is(left + x, top + y, x, y);
            if (whole)
                found.emplace_back(left, top);
        }
    return found;
}

void GameWindowTest::SetUp() {
    fs::remove_all(folder);
    fs::create_directories(folder);
    write_bytes(folder / "game.z64", make_test_rom());
    // A failed import ends SetUp here; the test's body is then skipped, while TearDown still runs
    // and keeps what it can.
    ASSERT_TRUE(
        program.run({"--import-rom", (folder / "game.z64").string(), "--exit-after-import"}, {}).exited_with(0));
    fs::create_directories(program.app_folder());
    std::ofstream(program.app_folder() / "general.json")
        << R"({"welcomed": true, "setup_season_asked": true, "setup_updates_asked": true, "hints": false})";
    std::ofstream(program.app_folder() / "graphics.json") << R"({"ar_option": "Original"})";
    // Creates the file empty before play hands its path to the program and ConsoleDumps is built
    // on it.
    std::ofstream(live) << "";
}

void GameWindowTest::TearDown() {
    if (!last.rgb.empty() && HasFailure()) {
        // Kept outside the test's folder, which is removed at the end of this method; the process
        // id keeps test processes running side by side from overwriting each other's files.
        const fs::path file =
            fs::temp_directory_path() / ("velmor-test-game-shown-" + std::to_string(::getpid()) + ".png");
        stbi_write_png(file.c_str(), int(last.width), int(last.height), 3, last.rgb.data(), int(last.width) * 3);
        std::printf("what the window last showed is in %s\n", file.c_str());
    }
    if (HasFailure()) {
        const fs::path said =
            fs::temp_directory_path() / ("velmor-test-game-said-" + std::to_string(::getpid()) + ".txt");
        std::error_code kept;
        // The error code form does not throw when there is no terminal.txt, as when the program
        // was never started, so the folder is still removed below.
        fs::copy_file(folder / "terminal.txt", said, fs::copy_options::overwrite_existing, kept);
        if (!kept)
            std::printf("what the program said is in %s\n", said.c_str());
    }
    fs::remove_all(folder);
}

void GameWindowTest::play(const std::function<void()>& steps, std::vector<std::pair<std::string, std::string>> env) {
    ASSERT_TRUE(keys.connected());
    env.emplace_back("QUARN_WINDOW_SIZE", std::to_string(window_width) + "x" + std::to_string(window_height));
    env.emplace_back("QUARN_INPUT_LIVE", live.string());
    // This runs while the program does. A fatal assertion inside the steps returns from the steps
    // alone, so the signal that ends the child is still sent.
    const ProgramRun run = program.run({"--game", quarn::mod_game_id}, env, [&](pid_t child) {
        capture = drawn_window(quarn::program_name, child, program.progress());
        dumps = std::make_unique<ConsoleDumps>(live, folder / "terminal.txt");
        if (capture->found())
            steps();
        else
            ADD_FAILURE() << "the program's window never showed";
        ::kill(child, SIGTERM);
    });
    // Checked once the program has ended, over all it wrote in the run.
    EXPECT_EQ(run.terminal.find("Validation Error"), std::string::npos) << run.terminal;
    EXPECT_EQ(run.terminal.find("Unable to find a matching GBI"), std::string::npos);
}

FrameView GameWindowTest::frame() {
    // Stored in the member so that TearDown can save the newest capture of a failed test.
    last = capture->pixels();
    return FrameView(last, fitted(window_width, window_height, 1, 1, 1));
}

bool GameWindowTest::reach(const std::string& step, const std::function<bool(uint8_t*)>& reached,
                           const std::function<void()>& meanwhile, uint64_t within_ticks) {
    // Cleared by each wait, so that standing_still() holds only straight after a settle that
    // succeeded.
    standing_still_ = false;
    // The game moves on while its frame clock does; its RAM alone may
    // change with a frame that never ends (the sound's buffers).
    velmor_test::Watchdog watchdog(
        {{"the game's frame clock", [&] {
              return ram.size() < 0x800000 ? 0 : uint64_t{match_test::word_at(ram.data(), main_segment::frame_counter)};
          }}});
    FrameClock clock;
    while (watchdog.moving()) {
        // Done before the dump is taken, so the first time it works from the RAM that an earlier
        // wait left.
        if (meanwhile)
            meanwhile();
        std::optional<std::vector<uint8_t>> dumped = dumps->take();
        if (!dumped) {
            ADD_FAILURE() << step << ": the program wrote no dump of its RAM";
            return false;
        }
        ram = std::move(*dumped);
        if (ram.size() < 0x800000)
            continue;
        // On success ram keeps the very dump that met the condition, and the see calls that follow
        // read their texts from it. It is tested before the tick limit, so a dump that arrives
        // late but shows the step still passes.
        if (reached(ram.data())) {
            said_step(step);
            return true;
        }
        if (clock.ran(ram.data()) > within_ticks) {
            ADD_FAILURE() << step << ": the game ran " << within_ticks
                          << " ticks of its frame clock and never came there";
            return false;
        }
    }
    ADD_FAILURE() << step << ": the game never came there, " << watchdog.report();
    return false;
}

// Only the window is looked at again; ram stays as the last wait left it.
bool GameWindowTest::see(const std::string& what, const std::function<bool(const FrameView&)>& shows) {
    const bool seen = velmor_test::wait_until([&] { return shows(frame()); });
    if (!seen)
        ADD_FAILURE() << "the window never showed " << what;
    return seen;
}

// Needs a full dump in ram from an earlier wait, since the first look reads it before any new one
// is taken.
bool GameWindowTest::see_text(const std::string& text) {
    // The text's colour is read again with each look, from a fresh dump:
    // a line may change its colour (the scoreboard's as the ball changes
    // sides) between the dump that found it and the frame that shows it.
    std::string missing;
    const bool seen = velmor_test::wait_until([&] {
        const std::optional<match_test::Text> printed = text_in(ram.data(), text);
        const std::optional<OnScreen> line = printed ? line_of(ram.data(), printed->record) : std::nullopt;
        missing = !printed ? "the game prints no text"
                  : !line  ? "the text has no sprite"
                           : "colour " + text_of(line->ink);
        if (line && frame().find_text(text, line->ink, tolerance).has_value())
            return true;
        // A failed or short dump leaves the old ram in place, and the next look tries again with
        // it.
        if (std::optional<std::vector<uint8_t>> dumped = dumps->take(); dumped && dumped->size() >= 0x800000)
            ram = std::move(*dumped);
        return false;
    });
    if (!seen)
        ADD_FAILURE() << "the window never showed '" << text << "' in its font and colour (" << missing
                      << " at the last look)";
    return seen;
}

// Places and colours are read once, from the ram at hand, and hold for all looks, unlike in
// see_text. So it suits a screen that stands still, best after settle.
bool GameWindowTest::see_at_their_places(const std::vector<match_test::Text>& texts) {
    struct Placed {
        std::string text;
        Rgb ink;
        FrameView::Corners near_its_place;
    };
    std::vector<Placed> placed;
    std::string what;
    for (const match_test::Text& text : texts) {
        const std::optional<OnScreen> line = line_of(ram.data(), text.record);
        if (!line) {
            ADD_FAILURE() << "the text '" << text.text << "' has no sprite";
            return false;
        }
        placed.push_back({text.text, line->ink, near_its_line(*line)});
        what += (what.empty() ? "'" : ", '") + text.text + "' at " + std::to_string(line->left) + ", " +
                std::to_string(line->top) + " in colour " + text_of(line->ink);
    }
    return see(what, [&](const FrameView& f) {
        return std::all_of(placed.begin(), placed.end(), [&](const Placed& p) {
            return f.find_text(p.text, p.ink, tolerance, p.near_its_place).has_value();
        });
    });
}

// The strip's options side by side, each whole at its line's place and
// a space's width clear of the next.
bool GameWindowTest::see_the_strip_apart(const std::string& where) {
    // Goes through the four handle words in turn, so the options come in the handles' order and
    // not in that of the texts. One without a sprite is left out, which is why line_of can be
    // dereferenced below.
    const auto options = [](uint8_t* r) {
        std::vector<match_test::Text> found;
        for (uint32_t k = 0; k < 4; ++k)
            for (const match_test::Text& text : match_test::texts(r))
                if (text.record == match_test::word_at(r, main_segment::strip_handles + 4 * k) &&
                    line_sprite(r, text.record))
                    found.push_back(text);
        return found;
    };
    if (!reach(where + ": its options are printed", [&](uint8_t* r) { return options(r).size() >= 2; }))
        return false;
    std::vector<std::pair<std::string, OnScreen>> lines;
    // Trailing spaces are cut, since they would widen the name's extent and make neighbours seem
    // to touch; a text of spaces alone becomes empty.
    for (const match_test::Text& text : options(ram.data()))
        lines.emplace_back(text.text.substr(0, text.text.find_last_not_of(' ') + 1), *line_of(ram.data(), text.record));
    return see(where + ": its options apart and whole", [&](const FrameView& f) {
        std::optional<uint32_t> end;
        for (const auto& [name, line] : lines) {
            const auto corner = f.find_text(name, line.ink, tolerance, near_its_line(line));
            // The first option has no end before it to keep clear of. If one ends at column 140
            // and glyphs are 8 wide, the next must start at 147 or later; one pixel is allowed
            // for.
            if (!corner || (end && corner->first < *end + velmor_test::fixture::TestFont::glyph_width - 1))
                return false;
            end = corner->first + FrameView::text_extent(name);
        }
        return true;
    });
}

// Passes at the first capture without a plate, so the screen in question should already be up when
// this is called.
bool GameWindowTest::see_no_small_plate(const std::string& where) {
    return see(where + " with no small plate", [](const FrameView& f) { return small_plates_shown(f).empty(); });
}

std::function<void()> GameWindowTest::now_and_then(std::vector<const char*> keys_in_turn, uint64_t ticks) {
    // The pace lives in the closure and goes on with each call, so a function made for one wait
    // should not be reused for another. The key names are kept as pointers and must outlive it, as
    // string literals do.
    return [this, keys_in_turn, pace = Pace(ticks, 0)]() mutable {
        if (!pace.due(ram))
            return;
        for (const char* key : keys_in_turn)
            hold(key, std::chrono::milliseconds(600));
    };
}

// The time is real time and not the game's, and the caller is blocked for all of it.
void GameWindowTest::hold(const char* key, std::chrono::milliseconds time) {
    said_key(key, "held");
    keys.hold_in(capture->window(), key, true);
    std::this_thread::sleep_for(time);
    keys.hold_in(capture->window(), key, false);
}

// A key pressed again before the game saw it come up reaches the game as
// one long press: the program holds a press shorter than a frame for two of
// the game's frames, and the game takes a switch as pressed only after two
// polls found it open. So a press waits for the game's polls to find every
// switch open, as a player's key is up between two presses, or for half a
// second of the game's time whatever they find.
void GameWindowTest::await_switches_open() {
    velmor_test::Watchdog watchdog({{"the game's frame clock", [&] { return uint64_t{last_frame_clock()}; }}});
    FrameClock clock;
    // The size is tested first, since the switches can be read from a full dump only. Half a
    // second is 30 ticks; after that, or when the clock stalls, the press is made all the same.
    while (ram.size() >= 0x800000 && !switches_open(ram.data()) && clock.ran(ram.data()) < Pace::second / 2 &&
           watchdog.moving()) {
        // No failure is reported here: the press still goes out, and a later wait reports a
        // missing dump.
        std::optional<std::vector<uint8_t>> dumped = dumps->take();
        if (!dumped)
            return;
        if (dumped->size() >= 0x800000)
            ram = std::move(*dumped);
    }
}

bool GameWindowTest::settle(const std::string& step, const std::function<bool(uint8_t*)>& also) {
    std::optional<uint64_t> screen;
    uint64_t since = 0;
    FrameClock clock;
    // The count starts with this call's first dump, however long the screen stood before. A change
    // at tick 5 means it passes at 13 at the earliest. The extra condition is asked only once the
    // screen has stood, and its failing does not start the count again.
    standing_still_ = reach(step + ": the screen stands still", [&](uint8_t* r) {
        const uint64_t ran = clock.ran(r);
        const uint64_t now = screen_of(r);
        if (now != screen) {
            screen = now;
            since = ran;
        }
        return ran - since >= settle_ticks && (!also || also(r));
    });
    return standing_still_;
}

void GameWindowTest::press(const char* key) {
    await_switches_open();
    // Logged after the wait, so that the clock printed is that of the last dump before the key is
    // sent.
    said_key(key, "pressed");
    keys.press_in(capture->window(), key);
}

void GameWindowTest::press_for(const char* key, std::chrono::milliseconds time) {
    await_switches_open();
    hold(key, time);
}

// Without a full dump it gives 0, which the watchdog takes as a clock that does not move.
uint32_t GameWindowTest::last_frame_clock() {
    return ram.size() < 0x800000 ? 0 : match_test::word_at(ram.data(), main_segment::frame_counter);
}

// Each key the test sends and each step the game came to, with the game's
// frame clock in the last dump, so that a failed step shows what reached
// the game when, and what the test saw of it.
void GameWindowTest::said_key(const char* key, const char* how) {
    std::printf("[keys] '%s' %s at frame clock %u\n", key, how, last_frame_clock());
    // Flushed at once, so that the lines are out even if the test is killed in a later wait.
    std::fflush(stdout);
}

void GameWindowTest::said_step(const std::string& step) {
    std::printf("[steps] %s: seen at frame clock %u\n", step.c_str(), last_frame_clock());
    std::fflush(stdout);
}

} // namespace quarn_test
