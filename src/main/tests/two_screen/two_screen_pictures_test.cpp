// The second screen's panels as the program draws them, under the X server
// on the CPU Vulkan driver with two windows: the title page before the game
// starts, and the drive panel of a match made in console RAM for each place
// of the last-play clip, each compared region by region with a stored
// reference; then the touch ring and the receiver badges where they belong.
// VELMOR_WRITE_REFERENCE, when set, names a folder the pictures drawn are
// written to under their references' names. Runs once in a process of its
// own.
#include "presentation_fixture.hpp"

#include "play_log/play_state.hpp"

#include <quarn/dev_monitor.hpp>
#include <quarn/game_entry.hpp>
#include <quarn/product.hpp>
#include <quarn/settings_services.hpp>

#include <dideve/config_path.hpp>
#include <dideveui/program_config.hpp>
#include <dideveui/ui_state.hpp>
#include <divederirid/game_status.hpp>
#include <divederirid/renderer.hpp>
#include <lantern/frames/lantern_second_screen.hpp>
#include <ovl_a/match_hooks.hpp>
#include <presentation/ds_mode.hpp>
#include <presentation/ds_neighbours.hpp>
#include <presentation/ds_taps.hpp>
#include <ui/kit.hpp>
#include <ui/settings.hpp>
#include <ui/theme.hpp>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using lantern_test::CapturedWindow;
using velmor_test::WindowPixels;
using Color = WindowPixels::Color;
using play_log_test::Snap;

constexpr int window_w = 640;
constexpr int window_h = 480;
// The panel is 1080 units high: 4:9 of a unit a pixel here.
constexpr double pixels_per_unit = double(window_h) / 1080;

// What the test's neighbours answer in place of the running game's.
bool game_started = false;
int64_t frozen_now = 1'000'000;
bool hint_shown = false;
std::vector<uint8_t> logo_file;

// A 32 x 16 logo of 4-bit colours: a red field in a white rim, clear
// corners, drawn at 64 x 32.
std::vector<uint8_t> crafted_logo() {
    std::vector<uint8_t> file(32 + 32 * 16 / 2 + 32, 0);
    const uint32_t header[] = {0, 16, 32, 16, 64, 32};
    for (size_t i = 0; i < 6; ++i) {
        for (int b = 0; b < 4; ++b) {
            file[i * 4 + size_t(b)] = uint8_t(header[i] >> (24 - 8 * b));
        }
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool corner = (x < 2 || x > 29) && (y < 2 || y > 13);
            const bool rim = x < 3 || x > 28 || y < 3 || y > 12;
            const uint8_t index = corner ? 0 : rim ? 2 : 1;
            uint8_t& both = file[32 + size_t(y * 32 + x) / 2];
            both = x % 2 == 0 ? uint8_t(both | index << 4) : uint8_t(both | index);
        }
    }
    // The palette: clear, red, white.
    const size_t palette = 32 + 32 * 16 / 2;
    file[palette + 2] = 0xF8;
    file[palette + 3] = 0x01;
    file[palette + 4] = 0xFF;
    file[palette + 5] = 0xFF;
    return file;
}

// The validation layer reports on the program's own Vulkan instance in the
// output, which is held while the renderer runs and shown when anything
// failed.
class ProgramOutput {
public:
    ProgramOutput() {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }
    ~ProgramOutput() {
        const std::string text = testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
        EXPECT_EQ(text.find("Validation Error"), std::string::npos);
        if (testing::Test::HasFailure()) {
            std::fputs(text.c_str(), stdout);
        }
    }
    ProgramOutput(const ProgramOutput&) = delete;
    ProgramOutput& operator=(const ProgramOutput&) = delete;
};

// A part of the panel, in its units, compared on its own.
struct Region {
    const char* name;
    int top;
    int height;
};

const std::vector<Region> title_regions = {
    {"the lockup", 300, 200}, {"the title", 520, 220}, {"the ground", 760, 230}, {"the Settings button", 1000, 80}};
const std::vector<Region> drive_regions = {{"the header", 0, 160},
                                           {"the situation band", 160, 184},
                                           {"the field chart", 344, 96},
                                           {"the statistics and list", 440, 560},
                                           {"the footer", 1000, 80}};

// The picture is compared by the mean colour of its 8 x 8 blocks, so that
// a pixel of rounding at text edges does not count; a region may differ in
// one block and one in a hundred.
constexpr uint32_t block = 8;
constexpr int colour_tolerance = 16;

int differing_blocks(const WindowPixels& shown, const uint8_t* reference, const Region& region, int* blocks) {
    const uint32_t top = uint32_t(region.top * pixels_per_unit);
    const uint32_t bottom = std::min(uint32_t((region.top + region.height) * pixels_per_unit), shown.height);
    int off = 0;
    *blocks = 0;
    for (uint32_t by = top / block * block; by + block <= bottom; by += block) {
        for (uint32_t bx = 0; bx + block <= shown.width; bx += block) {
            int sum_shown[3] = {};
            int sum_reference[3] = {};
            for (uint32_t y = by; y < by + block; y++) {
                for (uint32_t x = bx; x < bx + block; x++) {
                    const size_t i = (size_t(y) * shown.width + x) * 3;
                    for (int c = 0; c < 3; c++) {
                        sum_shown[c] += shown.rgb[i + size_t(c)];
                        sum_reference[c] += reference[i + size_t(c)];
                    }
                }
            }
            ++*blocks;
            for (int c = 0; c < 3; c++) {
                if (std::abs(sum_shown[c] - sum_reference[c]) > colour_tolerance * int(block * block)) {
                    off++;
                    break;
                }
            }
        }
    }
    return off;
}

bool region_like(const WindowPixels& shown, const uint8_t* reference, const Region& region) {
    int blocks = 0;
    const int off = differing_blocks(shown, reference, region, &blocks);
    return off <= 1 + blocks / 100;
}

struct Reference {
    int width = 0;
    int height = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> rgb{nullptr, stbi_image_free};
};

Reference load_reference(const std::string& name) {
    Reference reference;
    int channels = 0;
    const std::string file = std::string(TWO_SCREEN_REFERENCES) + "/" + name;
    reference.rgb.reset(stbi_load(file.c_str(), &reference.width, &reference.height, &channels, 3));
    return reference;
}

bool near(Color shown, Color want, int step) {
    return std::abs(shown.r - want.r) <= step && std::abs(shown.g - want.g) <= step &&
           std::abs(shown.b - want.b) <= step;
}

class TwoScreenPictures : public testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("velmor-two-screen-pictures-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        ::setenv("APP_FOLDER_PATH", folder_.c_str(), 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        dideveui::programconfig::set_program_name(quarn::program_name);
        dideve::register_config_path(folder_);
        quarn::init_config();
        // The faces the program registers at its start.
        dideveui::register_primary_font("InterVariable.ttf", "Inter Variable");
        dideveui::register_extra_font(quarn::display_font_file, quarn::display_font);
        main_.open("Velmor panels", window_w, window_h);
        second_.open("Velmor panels second", window_w, window_h);
    }

    void TearDown() override {
        divederirid::set_game_status(divederirid::GameStatus::None);
        second_.close();
        main_.close();
        SDL_Quit();
        ::unsetenv("APP_FOLDER_PATH");
        fs::remove_all(folder_);
    }

    // One UI tick and frames for the second screen, until `shows` holds.
    template <typename Shows>
    WindowPixels tick_until(Shows shows) {
        return second_.pixelsWhen([&](const WindowPixels& pixels) {
            quarn::ds_update(main_.window);
            context_->update_screen();
            context_->send_dummy_workload(0x100000);
            return pixels.width == uint32_t(window_w) && shows(pixels);
        });
    }

    // The picture once it matches the reference region by region, or the
    // last one when it never does; written out when asked or when it fails.
    void expect_like_reference(const std::string& name, const std::vector<Region>& regions) {
        const Reference reference = load_reference(name);
        const bool usable = reference.rgb != nullptr && reference.width == window_w && reference.height == window_h;
        int unchanged = 0;
        WindowPixels last;
        const WindowPixels shown = tick_until([&](const WindowPixels& pixels) {
            if (!usable) {
                // Without a reference: the picture once it has settled.
                unchanged = pixels.rgb == last.rgb ? unchanged + 1 : 0;
                last = pixels;
                return unchanged >= 150;
            }
            return std::all_of(regions.begin(), regions.end(),
                               [&](const Region& region) { return region_like(pixels, reference.rgb.get(), region); });
        });
        const auto write = [&](const fs::path& file) {
            stbi_write_png(file.c_str(), int(shown.width), int(shown.height), 3, shown.rgb.data(),
                           int(shown.width) * 3);
        };
        if (const char* out = std::getenv("VELMOR_WRITE_REFERENCE")) {
            write(fs::path(out) / name);
        }
        ASSERT_TRUE(usable) << "no reference picture " << name;
        for (const Region& region : regions) {
            int blocks = 0;
            const int off = differing_blocks(shown, reference.rgb.get(), region, &blocks);
            EXPECT_LE(off, 1 + blocks / 100)
                << name << ": " << region.name << " differs in " << off << " of " << blocks << " blocks";
        }
        if (testing::Test::HasFailure()) {
            const fs::path drawn = fs::temp_directory_path() / ("drawn_" + name);
            write(drawn);
            ADD_FAILURE() << "the picture as drawn is in " << drawn;
        }
    }

    // The game's play-end hook on the state of a play, as the match calls it.
    void play(const Snap& snap) {
        play_log_test::plant(ram_, snap);
        quarn_play_ended(ram_.rdram());
    }

    // A clip placement: the layout setting decides the clip's side, and the
    // clip shows once the renderer has taken the restart a change asks for
    // and holds a frame of it.
    void place_clip(int screen_mode, bool clip) {
        quarn_ds_screen_mode = screen_mode;
        quarn::ds_update(main_.window);
        second_.pixelsWhen([&](const WindowPixels&) {
            context_->send_dummy_workload(0x100000);
            return quarn_ds_clip_restart.load() == 0;
        });
        quarn_ds_clip_frames = clip ? 1 : 0;
    }

    fs::path folder_;
    CapturedWindow main_;
    CapturedWindow second_;
    velmor_test::ConsoleRam ram_;
    std::unique_ptr<divederirid::renderer::RendererContext> context_;
};

TEST_F(TwoScreenPictures, TheTitleAndDrivePanelsShowAsTheReferences) {
    ASSERT_FALSE(HasFatalFailure());
    std::optional<ProgramOutput> output(std::in_place);
    context_ = quarn::create_render_context(ram_.rdram(), {main_.window}, false);
    ASSERT_TRUE(context_->valid());
    quarn::ui::load();
    quarn::monitor_set_rdram(ram_.rdram());
    // A 320 x 240 picture of black, 1 MB into console RAM.
    const uint32_t video[14] = {0x311E, 0x100000 + 640, 320,        0x20D,      0,          0x03E52239, 0x20D,
                                0xC15,  0x0C150C15,     0x006C02EC, 0x002501FF, 0x000E0204, 0x200,      0x400};
    std::memcpy(divederirid::renderer::get_vi_regs(), video, sizeof(video));
    context_->update_screen();

    // The mode as the program wires it, with the game (today's teams), its
    // moment, the logo's file, the hint card and the clock answered by the
    // test.
    quarn::ds_window_created(main_.window);
    quarn::ds::Neighbours wired = quarn::ds::neighbours();
    wired.original_game = [] { return false; };
    wired.game_started = [] { return game_started; };
    wired.play_select_on_screen = [] { return game_started; };
    wired.now_ms = [] { return frozen_now; };
    wired.rom_file = [](int index) { return index == 0x122 ? std::optional(logo_file) : std::nullopt; };
    wired.upper_hint = [](std::string& title, std::string& body) {
        if (hint_shown) {
            title = "Hurry-up offense";
            body = "Tap <b>Replay</b> to see the last play again.";
        }
        return hint_shown;
    };
    quarn::ds::set_neighbours(wired);
    logo_file = crafted_logo();
    ASSERT_TRUE(quarn::ds_second_screen(second_.window, nullptr, window_w, window_h));
    quarn::ds_update(main_.window);
    ASSERT_TRUE(quarn_ds_active());
    quarn_ds_mode = 2;

    expect_like_reference("ds_title_reference.png", title_regions);

    // A match: NE, whose logo word names file 0x123, leads MIA 14 to 10 in
    // the second quarter; NE's drive from its 20 runs eight plays.
    ram_.write_word(0x802E9464, 0x0A000123);
    Snap snap;
    snap.period = 1;
    snap.minutes = 9;
    snap.seconds = 0;
    snap.scores[0] = 14;
    snap.scores[1] = 10;
    play(snap);
    const struct {
        int line, down, first_down;
        uint32_t flags;
        int end;
    } drive[] = {{27, 2, 30, 0, 0},    {31, 1, 41, 0, 0}, {29, 2, 41, 0, 0},    {41, 1, 51, 0x40, 0},
                 {41, 2, 51, 0x40, 5}, {50, 3, 51, 0, 0}, {53, 1, 63, 0x40, 0}, {59, 2, 63, 0, 0}};
    for (const auto& step : drive) {
        snap.previous = snap.line;
        snap.line = step.line;
        snap.down = step.down;
        snap.first_down = step.first_down;
        snap.flags = step.flags;
        snap.end = step.end;
        snap.seconds = snap.seconds >= 20 ? snap.seconds - 20 : 40 + snap.seconds;
        snap.minutes = snap.seconds == 40 ? snap.minutes - 1 : snap.minutes;
        play(snap);
    }
    // The match runs from here on, for the runtime too: before the game
    // starts the screen's updates stop once its first black frames show.
    game_started = true;
    divederirid::set_game_status(divederirid::GameStatus::Running);

    // The clip in the top-right corner (the layout is not "Both Screens"):
    // the play list pages its eight plays.
    place_clip(1, true);
    expect_like_reference("ds_drive_clip_right_reference.png", drive_regions);
    EXPECT_EQ(quarn_ds_clip_show.load(), 1);
    // The clip in the left column, with a hint over the list.
    hint_shown = true;
    place_clip(0, true);
    expect_like_reference("ds_drive_clip_left_reference.png", drive_regions);
    hint_shown = false;

    // NE scores; after the try and the kickoff MIA has run one play, and
    // the last drive shows beside the buttons.
    snap.previous = snap.line;
    snap.line = 100;
    snap.scores[0] = 20;
    snap.kind = 4;
    snap.end = 9;
    play(snap);
    snap.scores[0] = 21;
    snap.kind = 1;
    play(snap);
    snap.offense = 1;
    snap.kind = 0;
    snap.end = 4;
    snap.previous = snap.line = 25;
    snap.down = 1;
    snap.first_down = 35;
    play(snap);
    snap.end = 0;
    snap.line = 31;
    snap.down = 2;
    snap.seconds = 0;
    snap.minutes = 6;
    play(snap);
    place_clip(1, false);
    expect_like_reference("ds_drive_no_clip_reference.png", drive_regions);

    // A tap on the second screen rings where it touched, 120 units across
    // with an 8-unit rim, until 350 ms have passed.
    quarn::ds_tap(1, 0.5f, 0.75f);
    const uint32_t ring_x = window_w / 2;
    const uint32_t ring_y = uint32_t(0.75 * window_h);
    const uint32_t ring_top = ring_y - uint32_t(56 * pixels_per_unit);
    const WindowPixels ringed = tick_until([&](const WindowPixels& pixels) {
        return near(pixels.at(ring_x, ring_top), {255, 255, 255}, 40);
    });
    EXPECT_TRUE(near(ringed.at(ring_x, ring_top), {255, 255, 255}, 40)) << "the ring's top";
    EXPECT_TRUE(near(ringed.at(ring_x - uint32_t(56 * pixels_per_unit), ring_y), {255, 255, 255}, 40))
        << "the ring's left";
    EXPECT_FALSE(near(ringed.at(ring_x, ring_y - uint32_t(80 * pixels_per_unit)), {255, 255, 255}, 40))
        << "outside the ring";
    frozen_now += 350;
    const WindowPixels gone = tick_until([&](const WindowPixels& pixels) {
        return !near(pixels.at(ring_x, ring_top), {255, 255, 255}, 40);
    });
    EXPECT_FALSE(near(gone.at(ring_x, ring_top), {255, 255, 255}, 40)) << "the ring at its time limit";

    // With the game's picture on the second screen ("Game + Companion") the
    // receiver badges lie over it: circles 94 units across, centred over
    // their points and resting on them, on the screen they belong to.
    quarn_ds_mode = 3;
    quarn_ds_badge(0, 1, 1, "A", 0.25f, 0.5f);
    quarn_ds_badge(1, 1, 0, "B", 0.5f, 0.5f);  // on the first window
    quarn_ds_badge(2, 0, 1, "C", 0.75f, 0.5f); // hidden
    const uint32_t badge_x = window_w / 4;
    const uint32_t badge_y = window_h / 2;
    const uint32_t badge_middle = badge_y - uint32_t(47 * pixels_per_unit);
    const auto dark_badge = [](Color c) { return c.b >= 12 && c.r < 60 && c.g < 60; };
    const auto black = [](Color c) { return c.r < 4 && c.g < 4 && c.b < 4; };
    const WindowPixels badges = tick_until([&](const WindowPixels& pixels) {
        // The game's picture, black here, fills the screen around them.
        return black(pixels.at(window_w - 20, window_h - 20)) && dark_badge(pixels.at(badge_x + 14, badge_middle + 8));
    });
    // The badge's ground beside its glyph, its light rim at the top, and
    // nothing below its point or past its edge.
    EXPECT_TRUE(dark_badge(badges.at(badge_x + 14, badge_middle + 8)));
    EXPECT_TRUE(dark_badge(badges.at(badge_x - 14, badge_middle - 8)));
    EXPECT_TRUE(near(badges.at(badge_x, badge_y - uint32_t(93 * pixels_per_unit)), {255, 255, 255}, 60)) << "the rim";
    EXPECT_TRUE(black(badges.at(badge_x, badge_y + 4)));
    EXPECT_TRUE(black(badges.at(badge_x + uint32_t(60 * pixels_per_unit), badge_middle)));
    EXPECT_TRUE(black(badges.at(window_w / 2, badge_middle))) << "a badge of the first window";
    EXPECT_TRUE(black(badges.at(3 * window_w / 4, badge_middle))) << "a hidden badge";
    quarn_ds_mode = 2;

    second_.pixelsWhen([&](const WindowPixels&) {
        context_->send_dummy_workload(0x100000);
        return quarn::ds_second_screen(nullptr, nullptr, 0, 0);
    });
    quarn::monitor_set_rdram(nullptr);
    context_->shutdown();
    context_.reset();
    output.reset();
}

} // namespace
