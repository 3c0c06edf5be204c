// The window shows what the game draws. The real program, started as the
// README says with the picture test's cartridge and a code mod that keeps
// the display on and calls the cartridge's picture list in every frame's
// scene, builds and submits a frame each logic frame through the game's
// own task path; the renderer draws it and the video interface's pass shows
// it. A screenshot of the window is compared with what the console's rules
// make of the picture: the 512 x 256 colour image fitted at the video
// mode's aspect and centred, the fill colour exact, the shaded triangle's
// colours interpolated between its corners and the textured triangle's
// texels where its texture coordinates put them. With the aspect ratio
// expanded to the window the picture is rendered as wide as the window:
// the game's drawing keeps its console aspect in the middle and only what
// spans the whole picture (the clear) widens to the window's edges.
#include "game_placement.hpp"
#include "picture_program.hpp"

#include <quarn/product.hpp>

#include <velmor_test/window_capture.hpp>

#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
namespace picture = quarn_test::picture;
using quarn_test::Placement;
using quarn_test::Shown;
using quarn_test::shown_image;
using velmor_test::WindowPixels;

namespace {

constexpr uint32_t window_width = 1024;
constexpr uint32_t window_height = 600;

// The player's choice of aspect ratio.
enum class Aspect { original, expand };

const char* name_of(Aspect aspect) { return aspect == Aspect::original ? "Original" : "Expand"; }

void PrintTo(Aspect aspect, std::ostream* out) { *out << name_of(aspect); }

// The fit into this test's window.
Placement fitted(double sx, double sy, double squeeze) {
    return quarn_test::fitted(window_width, window_height, sx, sy, squeeze);
}

// "Expand" with the resolution set to follow the window: the image's own
// aspect (its width over its height) is widened by the window's aspect
// over the aspect the video interface shows the image at; the vertical
// scale is the smallest whole multiple of the image's height that fills
// the window's height, the horizontal one that times the widening, with
// the target's width rounded to an even number of pixels. The drawing of
// a picture at the image's own aspect is squeezed back about the image's
// centre by the target's own scales, the vertical over the horizontal (the
// widening as the rounded width makes it, so that the drawing's pixels are
// as wide as they are high); both the fill and the triangles' orthographic
// projection are so squeezed (the projection spans the whole picture, so
// its camera is narrowed instead).
Placement placement(Aspect aspect) {
    if (aspect == Aspect::original) {
        return fitted(1, 1, 1);
    }
    const Shown image = shown_image();
    const double source = image.width / image.height;
    const double scale_factor = source / image.aspect;
    const double target = std::max(source, double(window_width) / window_height * scale_factor);
    const double widening = target / source;
    const double sy = std::max(1.0, std::ceil(window_height / image.height));
    double target_width = std::round(sy * widening * image.width);
    target_width += std::fmod(target_width, 2.0);
    const double sx = target_width / image.width;
    return fitted(sx, sy, sy / sx);
}

// Five bits of a colour widen to eight by repeating their top bits.
picture::Rgb widened(uint32_t r5, uint32_t g5, uint32_t b5) {
    const auto widen = [](uint32_t c) { return uint8_t(c << 3 | c >> 2); };
    return {widen(r5), widen(g5), widen(b5)};
}

picture::Rgb fill_colour() { return widened(picture::fill_r5, picture::fill_g5, picture::fill_b5); }

// The game's options turn the colour clear on: every frame starts from the
// game's clear colour, the pixel 0x0005 (blue 2 of 31).
picture::Rgb clear_colour() { return widened(0, 0, 2); }

// The shade at a point of the shaded triangle: its corners' colours by the
// point's barycentric weights.
picture::Rgb shade_at(double x, double y) {
    const auto& [a, b, c] = picture::shaded;
    const double area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    const double wa = ((b.x - x) * (c.y - y) - (c.x - x) * (b.y - y)) / area;
    const double wb = ((c.x - x) * (a.y - y) - (a.x - x) * (c.y - y)) / area;
    const double wc = 1.0 - wa - wb;
    const auto mix = [&](uint8_t pa, uint8_t pb, uint8_t pc) {
        return uint8_t(std::lround(wa * pa + wb * pb + wc * pc));
    };
    return {mix(a.colour.r, b.colour.r, c.colour.r), mix(a.colour.g, b.colour.g, c.colour.g),
            mix(a.colour.b, b.colour.b, c.colour.b)};
}

// The texel at texture coordinate (s, t) of the textured triangle, and the
// colour-image pixel where the triangle shows it: one texel every ten
// pixels from the corner of coordinate (0, 0) at (320, 64).
struct TexelSample {
    double s, t;
    double x() const { return 320 + 10 * s; }
    double y() const { return 64 + 10 * t; }
    picture::Rgb colour() const { return picture::quadrant_colour(s >= 8, t >= 8); }
};

struct Sample {
    std::string what;
    double x, y;
    picture::Rgb expected;
    int tolerance;
};

std::vector<Sample> samples() {
    std::vector<Sample> table = {
        {"fill, centre", 128, 128, fill_colour(), 1},
        {"fill, top left", 34, 34, fill_colour(), 1},
        {"fill, bottom right", 221, 221, fill_colour(), 1},
        {"background left of the fill", 16, 128, clear_colour(), 2},
        {"background below the fill", 128, 240, clear_colour(), 2},
        {"background between the triangles", 400, 130, clear_colour(), 2},
        {"background right of the triangles", 500, 128, clear_colour(), 2},
    };
    for (const auto& [x, y] : {std::pair{352.0, 96.0}, {300.0, 40.0}, {440.0, 40.0}, {296.0, 190.0}}) {
        table.push_back({"shaded triangle at (" + std::to_string(int(x)) + ", " + std::to_string(int(y)) + ")", x, y,
                         shade_at(x + 0.5, y + 0.5), 10});
    }
    for (const TexelSample& texel : {TexelSample{14, 5}, {5, 14}, {12, 12}, {15, 10}}) {
        table.push_back({"texel (" + std::to_string(int(texel.s)) + ", " + std::to_string(int(texel.t)) + ")",
                         texel.x(), texel.y(), texel.colour(), 2});
    }
    return table;
}

bool near(const WindowPixels::Color& shown, const picture::Rgb& expected, int tolerance) {
    return std::abs(shown.r - expected.r) <= tolerance && std::abs(shown.g - expected.g) <= tolerance &&
           std::abs(shown.b - expected.b) <= tolerance;
}

std::string text(const WindowPixels::Color& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

std::string text(const picture::Rgb& c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// The first and last pixel of the fill colour along a window row or column.
struct Extent {
    int first = -1, last = -1;
};

Extent fill_extent(const WindowPixels& shown, bool along_row, uint32_t at) {
    Extent extent;
    const uint32_t length = along_row ? shown.width : shown.height;
    for (uint32_t i = 0; i < length; i++) {
        const WindowPixels::Color c = along_row ? shown.at(i, at) : shown.at(at, i);
        if (near(c, fill_colour(), 1)) {
            if (extent.first < 0) {
                extent.first = int(i);
            }
            extent.last = int(i);
        }
    }
    return extent;
}

// Where the window differs from the picture as the rules place it; empty
// when it shows it.
std::vector<std::string> differences(const WindowPixels& shown, Aspect aspect) {
    if (shown.width != window_width || shown.height != window_height) {
        return {"the window is " + std::to_string(shown.width) + " x " + std::to_string(shown.height)};
    }
    std::vector<std::string> found;
    const Placement place = placement(aspect);
    for (const Sample& sample : samples()) {
        const auto [x, y] = place.at(sample.x, sample.y);
        if (!near(shown.at(x, y), sample.expected, sample.tolerance)) {
            found.push_back(sample.what + ": window (" + std::to_string(x) + ", " + std::to_string(y) + ") shows " +
                            text(shown.at(x, y)) + ", expected " + text(sample.expected));
        }
    }
    // Left and right of the console's picture the window is black, or the
    // widened picture's clear colour.
    const picture::Rgb beside = aspect == Aspect::original ? picture::Rgb{0, 0, 0} : clear_colour();
    for (const uint32_t x : {20u, window_width - 20}) {
        if (!near(shown.at(x, window_height / 2), beside, 2)) {
            found.push_back("beside the picture at x " + std::to_string(x) + ": " +
                            text(shown.at(x, window_height / 2)));
        }
    }
    // The fill's edges lie where the placement puts the colour image's
    // columns 32 and 224 and its rows 32 and 224.
    const auto [column, row] = place.at(128, 128);
    const Extent across = fill_extent(shown, true, row);
    const Extent down = fill_extent(shown, false, column);
    const std::pair<double, double> edges[] = {
        {across.first, place.column(picture::fill_left)},
        {across.last + 1, place.column(picture::fill_right + 1)},
        {down.first, place.row(picture::fill_top)},
        {down.last + 1, place.row(picture::fill_bottom + 1)},
    };
    for (const auto& [seen, expected] : edges) {
        if (std::abs(seen - expected) > 1.0) {
            found.push_back("a fill edge at " + std::to_string(seen) + ", expected " + std::to_string(expected));
        }
    }
    return found;
}

class GamePicture : public ::testing::TestWithParam<Aspect> {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
        quarn_test::prepare_picture_program(program, folder);
        if (HasFatalFailure()) {
            return;
        }
        // The player's choice of the game's own aspect ratio, or of the
        // window's with the resolution following the window.
        std::ofstream(program.app_folder() / "graphics.json", std::ios::binary)
            << (GetParam() == Aspect::original ? R"({"ar_option": "Original"})"
                                               : R"({"ar_option": "Expand", "res_option": "Auto"})");
    }

    void TearDown() override { fs::remove_all(folder); }

    // Starts the game and captures the window until it shows the picture;
    // the last capture is kept. Until the window shows, the wait lasts while
    // the program writes; from then on, while the picture changes: the game
    // goes on through its attract loop behind a picture that stays the same
    // once drawn, so a wrong one would otherwise be waited on for good.
    quarn_test::ProgramRun run_and_capture(WindowPixels& last) const {
        return program.run(
            {"--game", "quarn2026"},
            {{"QUARN_WINDOW_SIZE", std::to_string(window_width) + "x" + std::to_string(window_height)}},
            [&](pid_t child) {
                velmor_test::Watchdog watchdog(program.progress());
                std::optional<velmor_test::Watchdog> picture_watch;
                std::unique_ptr<velmor_test::WindowCapture> capture;
                while (picture_watch ? picture_watch->moving() : watchdog.moving()) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    if (!capture || !capture->found()) {
                        capture = std::make_unique<velmor_test::WindowCapture>(quarn::program_name, child);
                        continue;
                    }
                    last = capture->pixels();
                    if (differences(last, GetParam()).empty()) {
                        break;
                    }
                    if (!picture_watch) {
                        picture_watch.emplace(std::vector<velmor_test::Progress>{
                            {"the window's picture", [&last] { return velmor_test::digest(last.rgb); }}});
                    }
                }
                ::kill(child, SIGTERM);
            });
    }

    const fs::path folder = fs::temp_directory_path() / ("velmor-game-picture-" + std::to_string(::getpid()));
    const quarn_test::Program program{VELMOR_PICTURE_PROGRAM, folder};
};

TEST_P(GamePicture, TheWindowShowsTheFramesTheGameSubmitsAtTheConsolesAspect) {
    WindowPixels shown;
    const quarn_test::ProgramRun run = run_and_capture(shown);
    EXPECT_TRUE(run.exited_with(0)) << run.terminal;
    // The picture itself shows the mod's code ran; its load line was once
    // missing from the captured output of a sanitizer run that showed it.
    EXPECT_NE(run.terminal.find("Opening mod game_picture\n"), std::string::npos) << run.terminal;
    EXPECT_EQ(run.terminal.find("Unable to find a matching GBI"), std::string::npos) << run.terminal;
    EXPECT_EQ(run.terminal.find("Validation Error"), std::string::npos) << run.terminal;
    ASSERT_NE(shown.width, 0u) << "the program's window never showed";
    const Placement place = placement(GetParam());
    if (GetParam() == Aspect::original) {
        EXPECT_NEAR(place.left, 112.0, 0.5) << "a 4:3 picture 600 pixels high in a 1024-pixel window";
    } else {
        EXPECT_NEAR(place.left, 0.0, 0.5) << "the widened picture fills the window";
        EXPECT_NEAR(place.column(picture::fill_left), placement(Aspect::original).column(picture::fill_left), 1.0)
            << "the game's drawing keeps its place at the console's aspect";
    }
    for (const std::string& difference : differences(shown, GetParam())) {
        ADD_FAILURE() << difference;
    }

    if (HasFailure() && shown.width != 0) {
        const fs::path file =
            folder.parent_path() / ("velmor-game-picture-shown-" + std::to_string(::getpid()) + ".png");
        stbi_write_png(file.c_str(), int(shown.width), int(shown.height), 3, shown.rgb.data(), int(shown.width) * 3);
        ADD_FAILURE() << "what the window showed is in " << file;
    }
}

INSTANTIATE_TEST_SUITE_P(AspectRatio, GamePicture, ::testing::Values(Aspect::original, Aspect::expand),
                         [](const ::testing::TestParamInfo<Aspect>& info) { return name_of(info.param); });

} // namespace
