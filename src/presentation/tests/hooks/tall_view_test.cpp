// The tall view in a single tall window (QUARN_TALL): when the picture is
// tall, the game's field of view, far plane and camera for moments of a
// match, the settings, the hinge's rows, and the game's 2-D sprites moved
// for their draw and put back byte for byte.
#include "game_fakes.hpp"
#include "sprite_ram.hpp"
#include "tall_settings.hpp"
#include "tall_state.hpp"

#include <quarn/content_services.hpp>

#include <boot/names.hpp>
#include <divederirid/context.hpp>
#include <main_segment/flow_names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>
#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <unistd.h>

extern "C" {
void quarn_tall_frame_begin(uint8_t* rdram);
void quarn_tall_camera(uint8_t* rdram, uint32_t camera);
int32_t quarn_tall_far(int32_t far);
uint32_t quarn_tall_fov(uint32_t fov_bits);
void quarn_tall_sprite_begin(uint8_t* rdram, uint32_t node);
void quarn_tall_sprite_end(uint8_t* rdram);
}

namespace {

using presentation_test::full_width_sprites;
using presentation_test::play_select_up;

// The development switch is read once, at the view's first question.
const bool tall_window = ::setenv("QUARN_TALL", "", 1) == 0;

constexpr uint32_t camera = dideve::memory::console_base + 0x340000;
using main_segment::play_state;
using main_segment::player_record_size;
using main_segment::player_records;
constexpr float pi = std::numbers::pi_v<float>;

float degrees_of(float radians) { return radians * 180 / pi; }
float radians_of(float degrees) { return degrees * pi / 180; }

struct Vec {
    float x, y, z;
};

// A match: the fourteen records in place, side 0 on offense lined up along
// x with its line (players 0-2) at x 40 and its passer behind at x 30, so
// downfield is +x.
struct TallRam : velmor_test::ConsoleRam {
    TallRam() {
        write_word(boot::camera_function, main_segment::match_clip);
        for (uint32_t k = 0; k < 14; ++k) {
            const uint32_t record = player_records + player_record_size * k;
            write_word(record + 0xB14, k);
            write_word(record + 0xB20, 0xFFFFFFFF);
            put(record, {k < 3    ? 40.0f
                         : k == 3 ? 30.0f
                                  : 50.0f + static_cast<float>(k),
                         0, 10.0f * static_cast<float>(k)});
        }
        for (uint32_t port = 0; port < 4; ++port)
            write_word(boot::port_players + 4 * port, 0xFFFFFFFF);
        write_word(main_segment::offense_team, 0);
        put(camera, {0, 100, -200});
        put(camera + 12, {0, 0, 0});
    }
    void put(uint32_t at, Vec v) {
        write_word(at, std::bit_cast<uint32_t>(v.x));
        write_word(at + 4, std::bit_cast<uint32_t>(v.y));
        write_word(at + 8, std::bit_cast<uint32_t>(v.z));
    }
    Vec get(uint32_t at) const {
        return {std::bit_cast<float>(read_word(at)), std::bit_cast<float>(read_word(at + 4)),
                std::bit_cast<float>(read_word(at + 8))};
    }

    struct Frame {
        float fov;
        int32_t far;
        Vec eye;
        Vec at;
    };
    // One game frame as the frame builder and camera loader run it.
    Frame frame(float fov = 40, int32_t far = 3000) {
        put(camera, {0, 100, -200});
        put(camera + 12, {0, 0, 0});
        quarn_tall_frame_begin(rdram());
        quarn_tall_camera(rdram(), camera);
        const int32_t tall_far = quarn_tall_far(far);
        const float tall_fov = std::bit_cast<float>(quarn_tall_fov(std::bit_cast<uint32_t>(fov)));
        return {tall_fov, tall_far, get(camera), get(camera + 12)};
    }
};

void expect_near(Vec a, Vec b) {
    EXPECT_NEAR(a.x, b.x, 1e-2);
    EXPECT_NEAR(a.y, b.y, 1e-2);
    EXPECT_NEAR(a.z, b.z, 1e-2);
}

class TallView : public testing::Test {
protected:
    TallView() {
        EXPECT_TRUE(tall_window);
        for (const auto& [name, value] : std::initializer_list<std::pair<const char*, float>>{{"k", 2},
                                                                                              {"back", 0},
                                                                                              {"look", 0},
                                                                                              {"raise", 0},
                                                                                              {"auto", 1},
                                                                                              {"near", 165},
                                                                                              {"wide", 320},
                                                                                              {"wide_out", 0},
                                                                                              {"score", 0},
                                                                                              {"far", 6000}})
            quarn::tall::set_named(name, value);
        play_select_up = false;
        full_width_sprites = false;
        // Frames between plays fade out any follow an earlier test began.
        ram.write_word(play_state, 0);
        for (int i = 0; i < 300; ++i)
            ram.frame();
    }
    // Off the match the picture is flat again for the tests that follow.
    ~TallView() override {
        ram.write_word(boot::camera_function, 0);
        ram.frame();
    }

    TallRam ram;
};

TEST_F(TallView, FieldOfViewFarPlaneAndCameraForMomentsOfAMatch) {
    const float tall_fov = 2 * degrees_of(std::atan(2 * std::tan(radians_of(20))));
    ASSERT_NEAR(tall_fov, 72.1f, 0.05f);
    quarn::tall::set_named("back", 10);
    quarn::tall::set_named("look", 5);
    quarn::tall::set_named("raise", 3);
    struct Moment {
        const char* name;
        uint32_t screen;
        bool play_select;
        int32_t phase;
        bool tall;
    };
    // The game looks along +z from (0, 100, -200): back moves its eye 10
    // further along -z, look its look-at 5 along +z.
    const Moment moments[] = {
        {"before the snap", main_segment::match_clip, false, 1, true},
        {"during the play", main_segment::match_clip, false, 2, true},
        {"play select", main_segment::match_clip, true, 1, false},
        {"a menu", dideve::memory::console_base + 0x200000, false, 0, false},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.name);
        ram.write_word(boot::camera_function, m.screen);
        play_select_up = m.play_select;
        ram.write_word(play_state, static_cast<uint32_t>(m.phase));
        ram.frame();
        const TallRam::Frame f = ram.frame(40, 3000);
        EXPECT_EQ(quarn_tall_2d(), m.tall ? 1 : 0);
        if (m.tall) {
            EXPECT_NEAR(f.fov, tall_fov, 1e-3);
            EXPECT_EQ(f.far, 6000);
            expect_near(f.eye, {0, 103, -210});
            expect_near(f.at, {0, 0, 5});
            EXPECT_EQ(ram.frame(40, 8000).far, 8000) << "a farther plane of the game's stays";
        } else {
            EXPECT_EQ(f.fov, 40.0f);
            EXPECT_EQ(f.far, 3000);
            expect_near(f.eye, {0, 100, -200});
            expect_near(f.at, {0, 0, 0});
        }
    }
}

// During the pass read the follow camera frames the passer's receivers: with
// the distance fixed at its widest, it looks at the middle of the box around
// players 3-6 from 320 away, pitched 45 degrees down along the field. The
// line is taken before the snap; a frame between plays lets the follow
// start afresh from its goal, and it shows fully from the frame after it
// first framed wide.
TEST_F(TallView, ThePassReadIsFramedFromBehindTheLine) {
    quarn::tall::set_named("near", 400);
    quarn::tall::set_named("wide_out", 1);
    ram.write_word(play_state, 1);
    ram.frame();
    ram.write_word(play_state, 0);
    ram.frame();
    ram.write_word(play_state, 2);
    ram.write_word(main_segment::ball_carrier, 3);
    ram.write_word(ovl_a::ball_target, 3);
    ram.frame();
    const TallRam::Frame f = ram.frame();
    // Players 3-6: x 30, 54, 55, 56 and z 30 to 60.
    const Vec centre{43, 0, 45};
    const float c = std::cos(radians_of(45));
    const float s = std::sin(radians_of(45));
    expect_near(f.at, centre);
    expect_near(f.eye, {centre.x - 320 * c, 320 * s, centre.z});
}

TEST_F(TallView, FullScreenArtAndDoorsKeepThePictureFlat) {
    ram.write_word(play_state, 1);
    ram.frame();
    ASSERT_EQ(quarn_tall_2d(), 1);
    full_width_sprites = true;
    const uint32_t node = dideve::memory::console_base + 0x300000;
    ram.write_word(node + 0x08, node + 0x100);
    ram.write_word(node + 0x14, 0x1234);
    int flat_from = -1;
    for (int i = 0; i < 6; ++i) {
        ram.frame();
        quarn_tall_sprite_begin(ram.rdram(), node);
        quarn_tall_sprite_end(ram.rdram());
        if (flat_from < 0 && quarn_tall_2d() == 0)
            flat_from = i;
    }
    EXPECT_EQ(flat_from, 4) << "four frames in a row of full-screen art";
    full_width_sprites = false;
    const int frames_after[] = {0, 0, 1};
    for (const int tall : frames_after) {
        ram.frame();
        EXPECT_EQ(quarn_tall_2d(), tall);
    }
}

TEST(TallSettings, NamesOfTheTableOnly) {
    struct Case {
        const char* name;
        const char* logged;
    };
    const Case cases[] = {{"k", "[tall] k = 2.500\n"}, {"board", ""}, {"slant", "[tall] no setting slant\n"}};
    for (const Case& c : cases) {
        testing::internal::CaptureStderr();
        quarn::tall_set(c.name, 2.5f);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.logged);
    }
    EXPECT_EQ(quarn::tall::settings().k.load(), 2.5f);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmor-tall-" + std::to_string(::getpid()) + ".txt");
    quarn::tall::set_named("raise", 0);
    std::ofstream(file) << "k 3\nfar 9000\nshift oops\nraise 7\n";
    quarn::tall::read_settings_file(file.string());
    std::filesystem::remove(file);
    EXPECT_EQ(quarn::tall::settings().k.load(), 3.0f);
    EXPECT_EQ(quarn::tall::settings().far_plane.load(), 9000.0f);
    EXPECT_EQ(quarn::tall::settings().eye_lift.load(), 0.0f) << "reading stops at the line that does not read";
    quarn::tall::set_named("k", 2);
    quarn::tall::set_named("far", 6000);
}

TEST(TallSettings, TheHingeSitsAcrossThePicturesMiddle) {
    EXPECT_FLOAT_EQ(quarn_tall_window_y(1000, 1600, 0.25f), 375);
    EXPECT_FLOAT_EQ(quarn_tall_window_y(1000, 1600, 0.5f), 850) << "below the 100-row gap";
    EXPECT_FLOAT_EQ(quarn_tall_window_y(1000, 1600, 0.75f), 1225);
    EXPECT_FLOAT_EQ(quarn_tall_window_y(1000, 1400, 0.0f), -50) << "a shorter window centres the picture";
    EXPECT_FLOAT_EQ(quarn_tall_window_y(1000, 1500, 1.0f), 1500);

    // The bar covers rows 750 to 850, in UI units of 1080 to the height.
    const auto bar = quarn::tall::hinge_bar(1000, 1600);
    ASSERT_TRUE(bar);
    EXPECT_FLOAT_EQ(bar->top, 750.0f * 1080 / 1600);
    EXPECT_FLOAT_EQ(bar->height, 100.0f * 1080 / 1600);
    EXPECT_FALSE(quarn::tall::hinge_bar(1000, 1500)) << "no spare height";
    EXPECT_FALSE(quarn::tall::hinge_bar(1000, 1501)) << "one row is too thin for a bar";
}

using presentation_test::Sprite;

float object_float(const velmor_test::ConsoleRam& ram, uint32_t offset) {
    return std::bit_cast<float>(ram.read_word(Sprite::object + offset));
}

TEST_F(TallView, SpritesMoveForTheirDrawAndAreRestoredByteForByte) {
    ram.write_word(play_state, 1);
    ram.frame();
    struct Case {
        const char* name;
        uint32_t group;
        const char* image;
        float x, y;
        bool score_bottom;
        float drawn_x, drawn_y;
    };
    // k 2: x -> 256 + (x - 256) / 2, y -> y / 2 + 192 for the top part.
    const Case cases[] = {
        {"score group", 4, "SCORE", 512, 384, false, 384, 384},
        {"score group at the bottom", 4, "SCORE", 512, 384, true, 384, 192},
        {"a message", 0x100, "MSG_TOUCHDOWN", 256, 192, false, 256, 288 - 35 + 10},
        {"a banner", 0x100, "BANNER", 256, 300, false, 256, 342 - 0.5f * 0.12f * 384},
        {"a score plate", 0x701, "SP_QTR1", 100, 350, false, 178, 367 + 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quarn::tall::set_named("score", c.score_bottom ? 1.0f : 0.0f);
        const Sprite sprite(ram, c.group, c.image, c.x, c.y);
        const std::vector<uint8_t> before = ram.read_bytes(Sprite::object, 0xB0);
        quarn_tall_sprite_begin(ram.rdram(), Sprite::node);
        EXPECT_NEAR(object_float(ram, 0x24), c.drawn_x, 1e-3);
        EXPECT_NEAR(object_float(ram, 0x28), c.drawn_y, 1e-3);
        EXPECT_EQ(object_float(ram, 0x54), 0.5f);
        EXPECT_EQ(object_float(ram, 0x58), 0.5f);
        quarn_tall_sprite_end(ram.rdram());
        EXPECT_EQ(ram.read_bytes(Sprite::object, 0xB0), before);
    }

    // Off the match the view is flat: nothing moves, and the end hook
    // leaves the game's object alone.
    ram.write_word(boot::camera_function, 0);
    ram.frame();
    const Sprite sprite(ram, 4, "SCORE", 512, 384);
    const std::vector<uint8_t> before = ram.read_bytes(Sprite::object, 0xB0);
    quarn_tall_sprite_begin(ram.rdram(), Sprite::node);
    ram.write_word(Sprite::object + 0x24, std::bit_cast<uint32_t>(7.0f));
    quarn_tall_sprite_end(ram.rdram());
    EXPECT_EQ(object_float(ram, 0x24), 7.0f) << "the game's own change stands";
    ram.write_bytes(Sprite::object, before);
}

} // namespace
