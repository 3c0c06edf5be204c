// The start-up checks: a television standard the game knows and at least
// one controller. A failed check shows its message and the boot goes no
// further.
#include "flow_calls.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t warning_image = 0x0A0000A2;
constexpr uint32_t message_panel_flags = 0x481;
constexpr uint32_t message_panel_width = 0x1E0;
constexpr uint32_t television_panel_height = 0x78;
constexpr uint32_t controller_panel_height = 0x46;
// Written as a half word at offset 0xBA of the message panel once it is made.
constexpr uint16_t panel_render = 8;
constexpr uint32_t message_text_owner = 3;
constexpr uint32_t message_font = 6;
constexpr uint32_t message_x = 0x100;
constexpr uint32_t message_colour = 0xA;
// Passed as an unsigned word; read as signed it is -256.
constexpr uint32_t message_shade = 0xFFFFFF00; // -0x100
constexpr float message_depth = 10.0f;
constexpr float screen_centre_x = 256.0f;
constexpr float screen_centre_y = 192.0f;
constexpr float television_image_y = 170.0f;
constexpr float message_z = 12.0f;
constexpr uint32_t controller_present = 1;
constexpr uint32_t panel_render_half = 0xBA;

// Frame: the calls' stack words from sp+0x10, the message line at hand.
constexpr uint32_t message_frame_size = 0x28;
// The line index is in the frame because the print between two lines is a resumable call.
constexpr uint32_t message_line = 0x20;

// One printed line; a text of 0 ends the list, so there is no separate count to keep in step.
struct Line {
    uint32_t y;
    uint32_t text;
};
// The lines stand at 195, 165 and 135, 30 apart. Keep the closing pair of zeros when adding one.
constexpr Line television_lines[] = {
    {0xC3, television_line_1}, {0xA5, television_line_2}, {0x87, television_line_3}, {0, 0}};
constexpr Line controller_lines[] = {{0xB6, controller_line}, {0, 0}};

// Only the height differs between the two messages: 170 for the television one, the screen's
// centre at 192 for the other.
void image_arguments(uint8_t* rdram, dideve_context* ctx, float y) {
    set_sprite_arguments(rdram, ctx, warning_image, screen_centre_x, y, message_z, backdrop_owner);
}

void panel_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t height) {
    set_panel_arguments(rdram, ctx, message_panel_flags, message_panel_width, height, screen_centre_x, screen_centre_y,
                        message_z, backdrop_owner);
}

// Owner and font are set once, before the line loop; line_arguments sets only position and text.
void message_text(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, message_text_owner);
    func_80279748(rdram, ctx);
    set_arguments(ctx, message_font);
    func_802796A4(rdram, ctx);
}

// Places line n of the message and sets its print's arguments; false after
// the last line.
bool line_arguments(uint8_t* rdram, dideve_context* ctx, const Line* lines) {
    const Line& line = lines[frame_word(rdram, ctx, message_line)];
    // Stops before anything is placed, so the caller's loop ends without a print.
    if (line.text == 0)
        return false;
    // The position call takes its arguments in the same registers as the print, so the print's are
    // set after it.
    set_arguments(ctx, message_x, line.y, float_bits(message_depth));
    func_80279670(rdram, ctx);
    set_arguments(ctx, failure_line_format, message_colour, message_shade, line.text);
    return true;
}

bool controller_plugged(uint8_t* rdram, dideve_context* ctx) {
    // Looks at the lowest bit of each port's answer and stops at the first port that has it set.
    for (uint32_t port = 0; port < 4; ++port) {
        set_arguments(ctx, port);
        func_80000A40(rdram, ctx);
        if ((low(ctx->r2) & controller_present) != 0)
            return true;
    }
    return false;
}

} // namespace

// Returns only when the television type word is 1 or 2.
extern "C" void func_80249D20(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80249D20, 0x80249D20) {
        // Returns before the frame is opened, so there is nothing to close on this path.
        if (word(rdram, boot::tv_type) == 1 || word(rdram, boot::tv_type) == 2)
            return;
        open_frame(ctx, message_frame_size);
        QUARN_CALL(backdrop, func_80248FC0);
        image_arguments(rdram, ctx, television_image_y);
        QUARN_CALL(image, func_8027785C);
        panel_arguments(rdram, ctx, television_panel_height);
        QUARN_CALL(panel, func_80266560);
        // The panel is still in r2 from the call above; a result of 0 means there is none to write
        // to.
        if (low(ctx->r2) != 0)
            half(rdram, low(ctx->r2) + panel_render_half) = panel_render;
        message_text(rdram, ctx);
        // The loop's condition does the work: it places the line and sets the print's arguments.
        // Indices 0 to 2 print, and index 3 finds the text of 0 and ends the loop.
        for (frame_word(rdram, ctx, message_line) = 0; line_arguments(rdram, ctx, television_lines);
             frame_word(rdram, ctx, message_line) += 1) {
            QUARN_CALL(line, func_8027A374);
        }
        // Never left, so the frame stays open. Sleeping a tick each round lets other processes run
        // while the message stays up.
        for (;;) {
            set_arguments(ctx, 1);
            QUARN_CALL(forever, process_sleep);
        }
    }
}

// Returns only when a controller is present on some port.
extern "C" void func_80249ECC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80249ECC, 0x80249ECC) {
        // Looked at once, on entry: a controller plugged in while the message is up does not end
        // the loop below.
        if (controller_plugged(rdram, ctx))
            return;
        open_frame(ctx, message_frame_size);
        QUARN_CALL(backdrop, func_80248FC0);
        image_arguments(rdram, ctx, screen_centre_y);
        QUARN_CALL(image, func_8027785C);
        panel_arguments(rdram, ctx, controller_panel_height);
        QUARN_CALL(panel, func_80266560);
        if (low(ctx->r2) != 0)
            half(rdram, low(ctx->r2) + panel_render_half) = panel_render;
        message_text(rdram, ctx);
        // One line is printed at 182; index 1 is the end mark.
        for (frame_word(rdram, ctx, message_line) = 0; line_arguments(rdram, ctx, controller_lines);
             frame_word(rdram, ctx, message_line) += 1) {
            QUARN_CALL(line, func_8027A374);
        }
        for (;;) {
            set_arguments(ctx, 1);
            QUARN_CALL(forever, process_sleep);
        }
    }
}
