// The game's 2-D art in the tall view: the game draws it for its own 4:3
// screen, 512 x 384 units, which is only part of the taller picture, so each
// sprite is scaled down and moved to the top or the bottom part for the
// length of its draw, by rules per kind of sprite, and put back exactly as
// the game left it afterwards.
#include "tall_settings.hpp"
#include "tall_state.hpp"

#include <presentation/ds_mode.hpp>
#include <presentation/ds_taps.hpp>

#include <divederirid/context.hpp>
#include <lantern/frames/lantern_second_screen.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace {

using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;
using namespace quarn::tall;

constexpr float screen_height = 384;
constexpr float centre_x = 256;
constexpr float centre_y = 192;

// Byte offsets in console memory: node_ ones count from the sprite's node, object_ ones from the
// object that node points at, and image_name from the object's image.
constexpr uint32_t node_object = 0x08;
constexpr uint32_t node_group = 0x14;
constexpr uint32_t object_image = 0x0C;
constexpr uint32_t object_x = 0x24;
constexpr uint32_t object_y = 0x28;
constexpr uint32_t object_scale_x = 0x54;
constexpr uint32_t object_scale_y = 0x58;
constexpr uint32_t object_anchor_x = 0xA8;
constexpr uint32_t object_anchor_y = 0xAA;
constexpr uint32_t image_name = 14;
// Bounds the read when no zero byte ends the name.
constexpr std::size_t longest_name = 32;

constexpr std::size_t most_cards = 16;
constexpr std::size_t most_logged = 512;
constexpr int meter_log_every = 120;
constexpr int door_frames = 3;

// Holds data of three lifetimes. The saved words live from one sprite's begin to its end; the
// directions last for the frame that draws them; the frame_ fields are gathered during a frame and
// turned into the call_ fields when the next one begins.
struct Sprites {
    uint32_t saved_obj = 0;
    std::array<uint32_t, 4> saved{}; // x, y, x scale, y scale as the game set them
    bool directions_up = false;
    float directions_x = 0, directions_half = 0, directions_y = 0, directions_range = 0;
    std::array<float, most_cards> frame_ys{};
    std::size_t frame_count = 0;
    float frame_anchor = 0;
    bool call_up = false;
    float call_y = 0, call_shift = 0, call_range = 70;
    std::set<uint32_t> seen;
    int meters = 0;
};

Sprites& sprites() {
    static Sprites s;
    return s;
}

// One mask tests two things: the address lies in the 8 MB from console_base, and its low two bits
// are zero. 0x807FFFFC passes; 0x80800000 and 0x80000002 do not.
bool console_word(uint32_t address) { return (address & 0xFF800003u) == dideve::memory::console_base; }

std::string name_of(uint8_t* rdram, uint32_t image) {
    std::string name;
    if (image == 0)
        return name;
    for (uint32_t i = 0; i < longest_name; ++i) {
        const uint32_t at = image + image_name + i;
        // Checked for each byte, so a name that runs up to the end of console memory is cut there,
        // and a bad image address gives an empty name.
        if ((at & 0xFF800000u) != dideve::memory::console_base)
            break;
        const uint8_t ch = byte(rdram, at);
        if (ch == 0)
            break;
        name += static_cast<char>(ch);
    }
    return name;
}

// Only the name is folded to upper case, so the prefix has to be given in capitals.
bool starts(std::string_view name, std::string_view prefix) {
    if (name.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(name[i])) != prefix[i])
            return false;
    }
    return true;
}

bool any_of_groups(uint32_t group, std::initializer_list<uint32_t> groups) {
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

} // namespace

namespace quarn::tall {

// The play-call stack the last frame drew steers this frame's cards.
void sprites_frame_begin() {
    // The stack is the highest recorded card and those within 110 units below it. With heights
    // 300, 250 and 120 and an anchor of 20, the 120 is left out: call_y is 275, call_shift 83, and
    // call_range the largest of 65, 70 and 40, which is 70.
    Sprites& sp = sprites();
    sp.call_up = false;
    if (sp.frame_count > 0) {
        const auto recorded = std::span(sp.frame_ys.data(), sp.frame_count);
        const float top = *std::max_element(recorded.begin(), recorded.end());
        float bottom = top;
        for (const float y : recorded) {
            if (y >= top - 110)
                bottom = std::min(bottom, y);
        }
        sp.call_up = top > centre_y;
        sp.call_y = (top + bottom) / 2;
        sp.call_shift = sp.call_y - centre_y;
        sp.call_range = std::max({(top - bottom) / 2 + 40, 70.0f, 2 * sp.frame_anchor});
    }
    // Emptied after use so that this frame's draws record afresh; a frame that records no card
    // leaves call_up false in the next.
    sp.frame_count = 0;
    sp.frame_anchor = 0;
    sp.directions_up = false;
}

// How much a sprite shrinks: to the tall picture's 1/k, and over two
// screens no more than its part of the picture holds, narrowed by the width
// of the window that shows that part (the lower one for a down sprite).
float two_screen_scale(bool down) {
    // With k at 2 and a split of 0.6, a down sprite gets min(0.4, 0.5) = 0.4 and any other
    // min(0.6, 0.5) = 0.5, before the width share is applied.
    const float in = 1.0f / settings().k.load();
    if (!quarn_ds_active())
        return in;
    const float split = quarn_ds_split;
    const bool second_on_top = quarn_ds_second_on_top != 0;
    const bool on_first = down ? second_on_top : !second_on_top;
    return std::min(down ? 1 - split : split, in) * quarn_ds_width_share(on_first ? 1 : 0);
}

} // namespace quarn::tall

extern "C" void quarn_tall_sprite_begin(uint8_t* rdram, uint32_t node) {
    // Has to be paired with quarn_tall_sprite_end before the next sprite begins, as there is room
    // for one saved object. Clearing saved_obj first means that an early return here leaves the
    // end call nothing to put back.
    Sprites& sp = sprites();
    State& s = state();
    const Settings& set = settings();
    sp.saved_obj = 0;
    if (!console_word(node) || !console_word(node + node_group))
        return;
    const uint32_t obj = word(rdram, node + node_object);
    if (!console_word(obj) || !console_word(obj + object_anchor_x))
        return;
    const uint32_t group = word(rdram, node + node_group);
    const uint32_t image = word(rdram, obj + object_image);
    const std::string name = name_of(rdram, image);
    const bool possible = view_possible();
    // This flag and the door count below are set before the tall_aspect test, so they are kept up
    // while the picture is not tall too.
    if (possible && quarn_sprite_full_width(rdram, node) != 0)
        s.full_art_seen = true;
    if (possible && starts(name, "DOOR"))
        s.full_art_frames = door_frames;
    // Taps on a play tile walk the game's cursor, found where its bracket is
    // drawn.
    if (quarn_ds_active() && starts(name, "BRCKTTOP") && quarn_play_select_on_screen())
        quarn_ds_bracket(single(rdram, obj + object_x), single(rdram, obj + object_y));
    if (!possible || !tall_aspect())
        return;

    const float x = single(rdram, obj + object_x);
    const float y = single(rdram, obj + object_y);
    const float scale_x = single(rdram, obj + object_scale_x);
    const float scale_y = single(rdram, obj + object_scale_y);
    const auto anchor_x = static_cast<int16_t>(half(rdram, obj + object_anchor_x));
    const auto anchor_y = static_cast<int16_t>(half(rdram, obj + object_anchor_y));

    const bool score_group = any_of_groups(group, {0x702, 4, 5, 6});
    const bool score_plates =
        group == 0x701 && (starts(name, "SP_LOGO") || starts(name, "SP_QTR") || starts(name, "SP_CLOCK"));
    const bool meter = group == 0x32B || starts(name, "K_METER") || starts(name, "K_BALL") || starts(name, "METER");
    const bool message = starts(name, "MSG_") || starts(name, "SPARK");
    // A sprite of these groups counts as the directions panel by its size: an anchor at least 60
    // high and at most 129 wide.
    const bool directions = (group == 0x800 || group == 0x810) && anchor_y >= 60 && anchor_x <= 129;
    const bool play_cards = any_of_groups(group, {0x800, 0x802, 0x810, 52});

    bool panel = false;
    bool words = false;
    if (score_plates)
        s.score_plates_this_frame = true;
    // Last frame's flag is asked because this frame's plates may be drawn after this sprite.
    if (group == 0x701)
        panel = image == 0 ? !s.score_plates_last_frame : starts(name, "SP_ALL") && !s.score_plates_last_frame;
    if (group == 0x5F07)
        s.paused_this_frame = true;
    if (group == 9) {
        words = true;
        // A leading 0x1B byte is skipped, so "10J" is found with or without it.
        const std::string_view text = !name.empty() && name[0] == 0x1B ? std::string_view(name).substr(1) : name;
        panel = image == 0 ? !s.score_plates_last_frame : starts(text, "10J");
    }
    const bool bottom =
        group == 0x708 || (set.score_bottom.load() != 0 && score_group) || (set.panel_low.load() != 0 && panel);

    if (directions) {
        sp.directions_x = x;
        sp.directions_half = static_cast<float>(anchor_x) + 20;
        sp.directions_y = y;
        sp.directions_range = 2.0f * static_cast<float>(anchor_y);
        sp.directions_up = true;
    }
    // The directions have to be drawn earlier in the same frame for this to hold. With an anchor
    // of 100 by 70 the reach is 120 sideways and 140 up or down, and group 52 gets 60 more
    // sideways. The directions sprite is inside itself, at distance zero.
    const bool inside = sp.directions_up && any_of_groups(group, {52, 0x800, 0x810}) &&
                        std::fabs(y - sp.directions_y) <= sp.directions_range &&
                        std::fabs(x - sp.directions_x) <= sp.directions_half + (group == 52 ? 60.0f : 0.0f);
    if ((play_cards || group == 0x802) && !message && !inside) {
        // Cards past the sixteenth lose their height but still count towards the largest anchor.
        if (sp.frame_count < most_cards)
            sp.frame_ys[sp.frame_count++] = y;
        sp.frame_anchor = std::max(sp.frame_anchor, static_cast<float>(anchor_y));
    }
    // Copied as raw words, not floats, so the same bits go back.
    sp.saved = {word(rdram, obj + object_x), word(rdram, obj + object_y), word(rdram, obj + object_scale_x),
                word(rdram, obj + object_scale_y)};

    // One line for each new key of group and image; once 512 are known the size test stops both
    // logging and inserting.
    if ((set.log_sprites.load() != 0 || log_on()) && sp.seen.size() < most_logged &&
        sp.seen.insert(group ^ (image << 8)).second)
        std::fprintf(stderr, "[tall2d] group %X %s x %.1f y %.1f sx %.2f sy %.2f anchor %d %d\n", group,
                     name.substr(0, 16).c_str(), static_cast<double>(x), static_cast<double>(y),
                     static_cast<double>(scale_x), static_cast<double>(scale_y), anchor_x, anchor_y);

    const bool down = (meter && set.meter_mode.load() == 2) || inside || bottom;
    const float in = two_screen_scale(down);
    // Heights count from the bottom. At a scale of 0.5, x 100 becomes 256 - 78 = 178; y 100
    // becomes 50 for a down sprite and 50 + 192 = 242 for the rest, so the two kinds fill the
    // lower and the upper half.
    float out_x = centre_x + (x - centre_x) * in;
    float out_y = down ? y * in : y * in + (1 - in) * screen_height;
    if (down && panel)
        out_y += set.panel_low_y.load();
    const bool held = sp.call_up && std::fabs(y - sp.call_y) <= sp.call_range;
    // The first rule that fits wins, so the order matters. Directions sprites are moved until the
    // panel's centre is in the middle of the lower part: at 0.5 a panel at 250 goes from 125 to
    // 96. The empty branch after it keeps the plain placement for meters, bottom sprites and score
    // groups.
    if (inside) {
        out_y -= in * (sp.directions_y - centre_y);
    } else if ((meter && set.meter_mode.load() != 1) || bottom || score_group) {
    } else if (message && !held) {
        out_y = out_y - 70 * in + set.msg_up.load();
    } else if (play_cards) {
        // A stack at or above result_line moves sideways only. A lower one is brought to the
        // middle of its part: at 0.5 a stack centred on 275 goes from 329.5 to 288, halfway
        // between 192 and 384, plus the card setting.
        if (held && sp.call_y >= set.result_line.load())
            out_x += set.result_dx.load();
        else if (held)
            out_y += set.card.load() - sp.call_shift * in;
    } else if (starts(name, "MSG_")) {
        out_y = out_y - 70 * in + set.msg_up.load();
    } else if (group != 0x701 && group != 9) {
        // The pause flag is last frame's, since group 0x5F07 may come late in the draw order. With
        // the default banner_drop and a scale of 0.5 the unpaused shift is -0.5 * 0.12 * 384,
        // about -23.
        out_y += s.paused_last_frame ? set.pause_up.load() : -in * set.banner_drop.load() * screen_height;
    } else if (!panel) {
        out_y += set.score_lift.load() * in;
    } else {
        out_y += (set.panel_lift.load() + (group == 9 && words ? set.panel_words.load() : 0.0f)) * in;
    }
    if (meter && sp.meters++ % meter_log_every == 0)
        std::fprintf(stderr, "[tall] meter group %X at %.0f,%.0f -> %.0f,%.0f scale %.2f (mode %.0f, bottom %d)\n",
                     group, static_cast<double>(x), static_cast<double>(y), static_cast<double>(out_x),
                     static_cast<double>(out_y), static_cast<double>(in), static_cast<double>(set.meter_mode.load()),
                     bottom ? 1 : 0);
    // An arrow marks a spot in the scene, so a successful carry replaces the position worked out
    // above; otherwise that one stands. Positions go in as offsets from the centre, x 384 being
    // 0.5, and the height that comes back is not shrunk by the scale.
    if (starts(name, "ARROW_")) {
        float u = 0;
        float v = 0;
        if (quarn_tall_carry(&u, &v, (x - centre_x) / centre_x, (y - centre_y) / centre_y, set.mark_height.load(), 0)) {
            out_x = centre_x + u * centre_x * in;
            out_y = centre_y + v * centre_y;
        }
    }
    single(rdram, obj + object_x) = out_x;
    single(rdram, obj + object_y) = out_y;
    single(rdram, obj + object_scale_x) = scale_x * in;
    single(rdram, obj + object_scale_y) = scale_y * in;
    // Set last, once the object really has been changed; this is what makes the end call restore
    // it.
    sp.saved_obj = obj;
}

extern "C" void quarn_tall_sprite_end(uint8_t* rdram) {
    Sprites& sp = sprites();
    // Zero means begin left the sprite as it was, and the saved words may belong to an earlier
    // one.
    if (sp.saved_obj == 0)
        return;
    word(rdram, sp.saved_obj + object_x) = sp.saved[0];
    word(rdram, sp.saved_obj + object_y) = sp.saved[1];
    word(rdram, sp.saved_obj + object_scale_x) = sp.saved[2];
    word(rdram, sp.saved_obj + object_scale_y) = sp.saved[3];
    sp.saved_obj = 0;
}
