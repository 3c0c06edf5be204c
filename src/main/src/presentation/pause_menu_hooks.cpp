// The game's pause menu gets a Replay line as its third; the game's own
// third line moves to the fourth place.
#include <presentation/replay.hpp>

#include <quarn/content_services.hpp>

#include <main_segment/flow_names.hpp>
#include <main_segment/flow_screens.hpp>
#include <main_segment/functions.hpp>

#include <game_code.hpp>

#include <array>
#include <cstring>

namespace {

// The last entries of the menu's layout floats, which a four-line menu
// reads: the fourth item's x, y and z.
constexpr uint32_t fourth_line_layout = main_segment::pause_menu_item_positions + 3 * 12;
using main_segment::pause_menu_options_label;
using main_segment::pause_menu_quit_label;
using main_segment::pause_menu_resume_label;
constexpr size_t label_bytes = 10;
constexpr uint32_t fourth_handle = 0x2C;
constexpr uint32_t unchosen_colour = 0xFFA3A300;

std::array<uint8_t, label_bytes> saved_label{};
bool swapped = false;

} // namespace

extern "C" {
void quarn_replay_pause_setup(uint8_t* rdram, dideve_context*) {
    dideve::memory::single(rdram, fourth_line_layout) = 115.0f;
    dideve::memory::single(rdram, fourth_line_layout + 4) = 79.0f;
    dideve::memory::single(rdram, fourth_line_layout + 8) = 80.0f;
}

// s6 holds the line (1-4), a3 its label.
void quarn_replay_pause_label(uint8_t* rdram, dideve_context* ctx) {
    const auto line = static_cast<uint32_t>(ctx->r22);
    ctx->r7 = dideve::sign_extend(line == 1   ? pause_menu_resume_label
                                  : line == 2 ? pause_menu_options_label
                                              : pause_menu_quit_label);
    if (line != 3)
        return;
    static constexpr char replay_label[label_bytes] = "REPLAY";
    for (uint32_t i = 0; i < label_bytes; ++i) {
        saved_label[i] = dideve::memory::byte(rdram, pause_menu_quit_label + i);
        dideve::memory::byte(rdram, pause_menu_quit_label + i) = static_cast<uint8_t>(replay_label[i]);
    }
    swapped = true;
}

void quarn_replay_pause_label_done(uint8_t* rdram, dideve_context*) {
    if (!swapped)
        return;
    for (uint32_t i = 0; i < label_bytes; ++i)
        dideve::memory::byte(rdram, pause_menu_quit_label + i) = saved_label[i];
    swapped = false;
}

// The menu greys its three label records when the cursor moves; the fourth
// is greyed here. The caller's arguments stay as they were.
void quarn_replay_pause_grey(uint8_t* rdram, dideve_context* ctx) {
    const uint64_t a0 = ctx->r4;
    const uint64_t a1 = ctx->r5;
    game_code::set_arguments(ctx, game_code::frame_word(rdram, ctx, fourth_handle), unchosen_colour);
    func_8027A808(rdram, ctx);
    ctx->r4 = a0;
    ctx->r5 = a1;
}

void quarn_replay_pause_item(uint8_t*, dideve_context*) { quarn::replay_open(); }
}
