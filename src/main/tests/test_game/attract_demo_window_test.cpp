// The attract loop's demonstration match in the real program's window, as
// someone who leaves the game alone after its start-up pages sees it: the
// computer plays both sides play after play, with nobody at the controls,
// until a play ends in a way that closes the demonstration once it has
// listened for a button its while; the attract loop then comes back to its
// title picture and brings the next one. How many plays fit in that while
// depends on how fast the machine draws, so the plays are counted across
// demonstrations, twenty of them. They are counted from console RAM (each
// one a snap that puts the ball in play and the end of that play), the
// picture is read from the window. The game's own clock says how long the
// loop may go without either a play over or its title: a play the game's
// rules left live with nobody to end it, its players walking about a ball,
// fails however the picture moves; and every wait goes on only while the
// players, the ball or the picture move, so a demonstration frozen at its
// line of scrimmage fails however fast the machine is. Vulkan's validation
// layer is on; none of its errors may show. The match's framed boxes (a
// play's result and the next down, the side without the ball) flash in a
// flat colour as they come up; a box that then stands unlit shows in the
// window in the panels' dark red within its light frame. No picture of the
// demonstration is the cartridge's one small plate.
#include "game_window.hpp"

#include "../match/console_view.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>

#include <gtest/gtest.h>

#include <velmor_test/test_pictures.hpp>

#include <algorithm>
#include <bit>
#include <cstdio>
#include <map>
#include <optional>
#include <string>

namespace {

using namespace quarn_test;
using match_test::runs;
using match_test::shows;
using match_test::signed_at;
using match_test::word_at;

constexpr const char* button_a = "space";

constexpr int32_t phase_live = 2;
constexpr int plays_counted = 20;
// The part of the picture a play must change, in pixels of the game's image:
// more than a few texels the video filter blends differently.
constexpr int changed_pixels = 64;
// The longest the loop may go, in the game's time, without a play coming
// to its end or the title coming back: a play set up, called, snapped and
// played out, or a demonstration's close, the title's pages and the next
// demonstration's kickoff, each take well under it.
constexpr uint64_t longest_wait = 30 * Pace::second;

int32_t phase(uint8_t* rdram) { return signed_at(rdram, main_segment::play_state); }

// Nobody plays the demonstration: no port takes part and the game stays in
// its attract phase.
bool nobody_plays(uint8_t* rdram) {
    return word_at(rdram, main_segment::human_slots) == 0 && signed_at(rdram, main_segment::game_phase) == 0;
}

bool demonstration_runs(uint8_t* rdram) { return runs(rdram, ovl_a::play_process_entry); }

bool title_shows(uint8_t* rdram) {
    return runs(rdram, main_segment::front_end_entry) && !demonstration_runs(rdram) &&
           match_test::image_in_use(rdram, "F00A4.WMS");
}

// The match's framed boxes: the sprites of the result boxes' class whose
// image the game composed of the panels' tiles, which no file names.
std::vector<uint32_t> framed_boxes(uint8_t* rdram) {
    namespace node = main_segment::sprite_node;
    constexpr uint32_t result_box_class = 0x800;
    std::vector<uint32_t> found;
    for (const uint32_t list : {boot::foreground_list_1, boot::foreground_list_2}) {
        int walked = 0;
        for (uint32_t at = word_at(rdram, list); at != 0 && walked < 2000;
             at = word_at(rdram, at + node::next), ++walked) {
            const uint32_t record = word_at(rdram, at + node::record);
            const uint32_t image = word_at(rdram, record + main_segment::sprite::image);
            if (word_at(rdram, record + main_segment::sprite::tag) == result_box_class && image != 0 &&
                match_test::byte_at(rdram, image + main_segment::image::name) == 0)
                found.push_back(record);
        }
    }
    return found;
}

// A box the sprite-flash process has lit: the flat-colour combine.
bool lit(uint8_t* rdram, uint32_t box) {
    return match_test::byte_at(rdram, box + main_segment::sprite::blend_byte) == 0x10 &&
           match_test::byte_at(rdram, box + main_segment::sprite::transparency_byte) == 1;
}

// Where a box stands in the frame's pixels.
struct Area {
    int left, top, width, height;
    bool holds(int x, int y) const { return x >= left && y >= top && x < left + width && y < top + height; }
};
Area area_of(uint8_t* rdram, uint32_t box) {
    const auto [left, top] = sprite_corner(rdram, box);
    return {static_cast<int>(left), static_cast<int>(top),
            static_cast<int16_t>(match_test::half_at(rdram, box + main_segment::sprite::image_width)),
            static_cast<int16_t>(match_test::half_at(rdram, box + main_segment::sprite::image_height))};
}

// Whether the frame shows the box as the panels' tiles make it where no
// other box may stand over it: most of its inside the interior's dark red
// (its texts stand on it), and its frame's colour at the middle of each
// edge.
bool shows_the_box(const FrameView& f, const Area& box, const std::vector<Area>& others) {
    const velmor_test::fixture::Canvas interior = velmor_test::fixture::panel_tile(0);
    const velmor_test::fixture::Canvas edge = velmor_test::fixture::panel_tile(1);
    const Rgb red = shown(interior.colour(1)), rim = shown(edge.colour(2));
    const auto open = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < int(FrameView::width) && y < int(FrameView::height) &&
               std::none_of(others.begin(), others.end(), [&](const Area& other) { return other.holds(x, y); });
    };
    int sampled = 0, reddish = 0;
    for (int y = box.top + 4; y < box.top + box.height - 4; y += 2)
        for (int x = box.left + 4; x < box.left + box.width - 5; x += 2)
            if (open(x, y)) {
                ++sampled;
                reddish += near(f.at(uint32_t(x), uint32_t(y)), red, tolerance) ? 1 : 0;
            }
    const int middle_x = box.left + box.width / 2, middle_y = box.top + box.height / 2;
    for (const auto& [x, y] : {std::pair{middle_x, box.top}, std::pair{middle_x, box.top + box.height - 1},
                               std::pair{box.left, middle_y}, std::pair{box.left + box.width - 2, middle_y}})
        if (open(x, y) && !near(f.at(uint32_t(x), uint32_t(y)), rim, tolerance))
            return false;
    return reddish * 2 >= sampled;
}

int pixels_apart(const FrameView& a, const FrameView& b) {
    int apart = 0;
    for (uint32_t y = 0; y < FrameView::height; ++y)
        for (uint32_t x = 0; x < FrameView::width; ++x)
            apart += near(a.at(x, y), b.at(x, y), tolerance) ? 0 : 1;
    return apart;
}

class AttractDemoWindow : public GameWindowTest {
protected:
    // The test reads the game's own image, which any window size shows
    // whole: a small window is the least the CPU driver has to draw, and
    // the plays go by twice as fast on a slow machine.
    AttractDemoWindow() : GameWindowTest(640, 480) {}

    // What moves while the computer plays: the fourteen players' and the
    // ball's places in console RAM, and the window's picture.
    uint64_t places() {
        if (ram.size() < 0x800000)
            return 0;
        std::vector<uint8_t> kept;
        for (uint32_t index = 0; index < 2 * ovl_a::players_per_team; ++index)
            for (uint32_t field : {ovl_a::player::pos_x, ovl_a::player::pos_z})
                for (int k = 0; k < 4; ++k)
                    kept.push_back(static_cast<uint8_t>(word_at(ram.data(), ovl_a::player_at(index) + field) >> 8 * k));
        for (uint32_t field : {ovl_a::ball_field::pos_x, ovl_a::ball_field::pos_y, ovl_a::ball_field::pos_z})
            for (int k = 0; k < 4; ++k)
                kept.push_back(static_cast<uint8_t>(word_at(ram.data(), main_segment::ball + field) >> 8 * k));
        return velmor_test::digest(kept);
    }

    // Dumps console RAM and captures the window until twenty plays have
    // come to their end: each play's picture must change once it has lasted
    // long enough for a frame of it to be shown however slowly the machine
    // draws, and the loop may not go longer than the longest wait of the
    // game's time without a play over or the title. False (and said) on a
    // fault, or when neither the players and the ball nor the picture moved
    // for the stall limit.
    bool count_plays() {
        velmor_test::Watchdog watchdog({{"the players' and the ball's places", [this] { return places(); }},
                                        {"the window's picture", [this] { return velmor_test::digest(last.rgb); }}});
        FrameClock clock;
        uint64_t last_event = 0;
        uint64_t snapped_at = 0;
        uint64_t longest = 0;
        bool live = false;
        bool title = false;
        int demonstrations = 0;
        FrameView at_the_snap = frame();
        int most_apart = 0;
        while (watchdog.moving()) {
            const FrameView shown = frame();
            std::optional<std::vector<uint8_t>> dumped = dumps->take();
            if (!dumped) {
                ADD_FAILURE() << "the program wrote no dump of its RAM";
                return false;
            }
            ram = std::move(*dumped);
            if (ram.size() < 0x800000)
                continue;
            const uint64_t now = clock.ran(ram.data());
            if (!boxes_shown(shown, now))
                return false;
            if (const auto plates = small_plates_shown(shown); !plates.empty()) {
                ADD_FAILURE() << "the demonstration shows the cartridge's one small plate at " << plates.front().first
                              << ", " << plates.front().second;
                return false;
            }
            if (!nobody_plays(ram.data())) {
                ADD_FAILURE() << "someone took part in the demonstration";
                return false;
            }
            const std::string which = "play " + std::to_string(counted + 1);
            const bool live_now = demonstration_runs(ram.data()) && phase(ram.data()) == phase_live;
            if (live_now && !live) {
                snapped_at = now;
                at_the_snap = shown;
                most_apart = 0;
            }
            if (live_now)
                most_apart = std::max(most_apart, pixels_apart(at_the_snap, shown));
            if (live && !live_now) {
                // A short play (a throw the moment the passer is back) may
                // end near where it began: the picture has to change on
                // the way.
                const uint64_t lasted = now - snapped_at;
                if (lasted >= Pace::second) {
                    EXPECT_GE(most_apart, changed_pixels)
                        << which << ": the picture stayed the one at its snap for " << lasted << " ticks";
                }
                longest = std::max(longest, lasted);
                last_event = now;
                if (++counted == plays_counted)
                    break;
            }
            live = live_now;
            const bool title_now = title_shows(ram.data());
            if (title_now && !title) {
                last_event = now;
                demonstrations += counted > 0 ? 1 : 0;
            }
            title = title_now;
            if (now - last_event > longest_wait) {
                ADD_FAILURE() << which << ": " << now - last_event
                              << " ticks of the game's time without a play over or the title, "
                              << (live_now ? "the ball live" : "the ball dead") << " in "
                              << (demonstration_runs(ram.data()) ? "a demonstration" : "the front end");
                return false;
            }
        }
        if (counted < plays_counted) {
            ADD_FAILURE() << "play " << counted + 1 << ": the demonstration never came to its end, "
                          << watchdog.report();
            return false;
        }
        std::printf("[steps] %d plays, the longest %llu ticks, the title back after %d demonstrations, %d framed "
                    "boxes standing unlit\n",
                    counted, static_cast<unsigned long long>(longest), demonstrations, boxes_seen);
        EXPECT_GT(boxes_seen, 0) << "no framed box of the demonstration stood unlit a second";
        EXPECT_GE(longest, Pace::second) << "no play lasted a second of the game's time";
        return true;
    }

    // Each box that stands unlit, the screen wipe open, for a second of the
    // game's time shows in the panels' tiles in a frame of that while: the
    // frames lag the dumps by the frames queued for the window, far less
    // than a second of the game's time however slow the machine.
    struct Unlit {
        uint64_t since;
        bool shown;
    };
    bool boxes_shown(const FrameView& shown, uint64_t now) {
        bool wiped = word_at(ram.data(), main_segment::wipe_state_copy) != 0;
        for (uint32_t k = 0; k < 4; ++k)
            wiped = wiped || word_at(ram.data(), main_segment::wipe_sprites + 4 * k) != 0;
        const std::vector<uint32_t> boxes = wiped ? std::vector<uint32_t>{} : framed_boxes(ram.data());
        std::map<uint32_t, Unlit> standing;
        for (const uint32_t box : boxes) {
            if (lit(ram.data(), box))
                continue;
            std::vector<Area> others;
            for (const uint32_t other : boxes)
                if (other != box)
                    others.push_back(area_of(ram.data(), other));
            const auto before = unlit.find(box);
            Unlit now_unlit = before != unlit.end() ? before->second : Unlit{now, false};
            now_unlit.shown = now_unlit.shown || shows_the_box(shown, area_of(ram.data(), box), others);
            standing[box] = now_unlit;
        }
        for (const auto& [box, was] : unlit)
            if (!standing.contains(box) && !ended_well(box, was, now))
                return false;
        unlit = std::move(standing);
        return true;
    }
    bool ended_well(uint32_t box, const Unlit& was, uint64_t now) {
        if (now - was.since < Pace::second)
            return true;
        ++boxes_seen;
        if (!was.shown)
            ADD_FAILURE() << "a framed box (sprite " << box << ") stood unlit for " << now - was.since
                          << " ticks of the game's clock and the window never showed it in the panels' red within "
                             "their frame";
        return was.shown;
    }

    int counted = 0;
    int boxes_seen = 0;
    std::map<uint32_t, Unlit> unlit;
};

TEST_F(AttractDemoWindow, TheComputerPlaysTwentyPlaysAndThePictureChangesInEach) {
    play([&] {
        // A button ends the start-up pages; then nobody touches the
        // controls, and the attract loop's title gives way to its
        // demonstration match.
        if (!reach("the start-up pages", [](uint8_t* r) { return shows(r, "PRESS A BUTTON"); }))
            return;
        press(button_a);
        if (!reach(
                "the attract loop's title picture",
                [](uint8_t* r) {
                    return runs(r, main_segment::front_end_entry) && !shows(r, "PRESS A BUTTON") &&
                           match_test::image_in_use(r, "F00A4.WMS");
                },
                now_and_then({button_a})))
            return;
        // A play over when the count begins is not counted: the next snap
        // starts the first.
        count_plays();
    });
}

} // namespace
