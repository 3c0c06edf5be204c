// The record saving screen: every controller port may store its signed-in
// player's record in the game's save file on a Controller Pak. One process
// per port asks its player, mounts the pak (through the pak status dialog
// when it needs help) and writes the record, so up to four players answer
// at the same time; the screen waits until all four are done.
#include "screen_calls.hpp"

#include <main_segment/pak_flow_neighbours.hpp>
#include <main_segment/pak_screens.hpp>
#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t companion_size = 0x24;
constexpr uint32_t port_count = 4;

constexpr uint32_t title_owner = 0x7000;
constexpr uint32_t title_font = 23;
constexpr uint32_t shown_owner = 0x5F20;
constexpr uint32_t screen_sprite_owner = 0x6000;
// Adding the port number gives 0x500 to 0x503, so the four port processes are started with
// different values.
constexpr uint32_t process_group = 0x500;

constexpr uint32_t message_font = 4;
constexpr uint32_t text_size = 10;
constexpr uint32_t bright = 0xFFFFFF00;

constexpr uint32_t port_records = 2; // the record kind of the ports' players
constexpr uint32_t record_image = 0x0A000312;
constexpr uint32_t save_question = 2;
// Returned by func_8024A4B0 when it finds no index for the record. It has the same value as
// no_slot but is tested against a different frame word, so the two are not interchangeable in
// meaning.
constexpr uint32_t no_index = 0xFFFFFFFF;
constexpr uint32_t no_slot = 0xFFFFFFFF;
// Byte offset of a halfword inside the object that the panel call returns.
constexpr uint32_t layered = 0xBA;
constexpr uint16_t layer = 8;
constexpr uint32_t dialog_depth = 5;
constexpr uint32_t choosing_dialog_y = 192;
constexpr uint32_t saving_dialog_y = 232;
constexpr uint32_t record_slot_mode = 1;

// Picks two tables at once in set_line: the x position and the text owner. column lines are owned
// through port_name_owners, so set_clear_texts, which uses port_text_owners, does not address
// them.
enum class Place { column, text };

// A message of a few lines at y 240, 220, 200.
struct Message {
    // Guest addresses of the lines. Entries past count are zero, as in saved, so loops must stop
    // at count and not at the array's size.
    uint32_t lines[3];
    uint32_t count;
    Place place;
    float depth;
};

constexpr Message no_record{{0x802AC83C, 0x802AC850, 0x802AC860}, 3, Place::column, 9.0f};
constexpr Message will_save{{0x802AC7D0, 0x802AC7E4, 0x802AC7F8}, 3, Place::text, 5.0f};
constexpr Message saving{{0x802AC804, 0x802AC7E4, 0x802AC7F8}, 3, Place::text, 3.0f};
constexpr Message saved{{0x802AC818, 0x802AC828}, 2, Place::text, 3.0f};

// The screen's frame: the outgoing stack words and the loop's port.
constexpr uint32_t screen_frame_size = 0x28;
constexpr uint32_t screen_port = 0x20;

// A port process's frame: the outgoing stack words, its state and the
// record's copy.
constexpr uint32_t port_frame_size = 0x80;
// What a port process needs after a QUARN_CALL is kept in these frame words, not in C++ locals.
// The offsets start at 0x20 to stay above the outgoing stack words.
constexpr uint32_t frame_port = 0x20;
constexpr uint32_t frame_index = 0x24;
constexpr uint32_t frame_pak_port = 0x28;
constexpr uint32_t frame_slot = 0x2C;
constexpr uint32_t frame_dialog_y = 0x30;
constexpr uint32_t frame_mounted = 0x34;
constexpr uint32_t frame_line = 0x38;
constexpr uint32_t frame_result = 0x3C;
// The copy ends at 0x40 + 60 = 0x7C, just inside the 0x80 byte frame. A larger record needs a
// larger port_frame_size.
constexpr uint32_t frame_record = 0x40; // 60 bytes

uint32_t port(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_port); }
// The address is relative to r29, so it is valid only between open_frame and close_frame.
uint32_t record(dideve_context* ctx) { return low(ctx->r29) + frame_record; }
float port_single(uint8_t* rdram, uint32_t table, uint32_t p) { return read_float(rdram, table + 4 * p); }
uint32_t port_word(uint8_t* rdram, uint32_t table, uint32_t p) { return word(rdram, table + 4 * p); }
uint32_t column(uint8_t* rdram, dideve_context* ctx) {
    return static_cast<uint32_t>(truncate_to_word(port_single(rdram, port_column_x, port(rdram, ctx))));
}

void set_line(uint8_t* rdram, dideve_context* ctx, const Message& message) {
    const uint32_t p = port(rdram, ctx);
    const uint32_t line = frame_word(rdram, ctx, frame_line);
    const float x = port_single(rdram, message.place == Place::column ? port_column_x : port_text_x, p);
    call_with(rdram, ctx, func_802796A4, message_font);
    call_with(rdram, ctx, func_80279748,
              port_word(rdram, message.place == Place::column ? port_name_owners : port_text_owners, p));
    call_with(rdram, ctx, func_80279670, static_cast<uint32_t>(truncate_to_word(x)), 240 - 20 * line,
              float_bits(message.depth));
    set_arguments(ctx, message.lines[line], text_size, bright);
}

// Only loads the arguments; the caller follows with func_8027A010.
void set_clear_texts(uint8_t* rdram, dideve_context* ctx) {
    set_arguments(ctx, port_word(rdram, port_text_owners, port(rdram, ctx)), 0xFFFFFFFF);
}

// Loads the arguments for func_80268F38. kind is the nonzero result of the mount or write that
// failed. frame_dialog_y must be set by then, which both branches of the slot test do.
void set_dialog(uint8_t* rdram, dideve_context* ctx, uint32_t kind) {
    set_arguments(ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_pak_port), kind, column(rdram, ctx));
    set_stack_arguments(rdram, ctx, {frame_word(rdram, ctx, frame_dialog_y), dialog_depth});
}

// Each way out of the port process has to pass through here, because the screen keeps waiting
// while the port's bit is set. Port 2 clears bit 4, turning 0b1111 into 0b1011. The bit goes
// first: the port number is read from the frame that close_frame gives up.
void finish_port(uint8_t* rdram, dideve_context* ctx) {
    word(rdram, running_ports) &= ~(1u << port(rdram, ctx));
    close_frame(ctx, port_frame_size);
}

} // namespace

// The screen: no arguments; returns when every port's process has ended.
extern "C" void func_80266B80(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80266B80, 0x80266B80) {
        open_frame(ctx, screen_frame_size);
        call_with(rdram, ctx, func_80278924, shown_owner, 0xFFFFFFFF);
        call_with(rdram, ctx, func_802796A4, title_font);
        call_with(rdram, ctx, func_80279748, title_owner);
        call_with(rdram, ctx, func_80279670, 256, 363, float_bits(2.0f));
        set_arguments(ctx, record_saving_title_format, text_size, bright);
        QUARN_CALL(title, func_8027A374);
        QUARN_CALL(reprobe, func_802649D4);
        // The counter lives in the frame because the loop body contains a QUARN_CALL.
        for (frame_word(rdram, ctx, screen_port) = 0; frame_word(rdram, ctx, screen_port) < port_count;
             frame_word(rdram, ctx, screen_port) += 1) {
            // The names are 8 bytes apart. Of the four argument words, the port process reads the
            // first as its port number.
            set_process_arguments(rdram, ctx, process_names + 8 * frame_word(rdram, ctx, screen_port),
                                  process_group + frame_word(rdram, ctx, screen_port), port_entry,
                                  {frame_word(rdram, ctx, screen_port), 0, 0, 0});
            QUARN_CALL(port_process, func_802740D4);
        }
        // The port processes set their own bits in running_ports once they run. Without this sleep
        // the mask could still be zero at the loop below, and the screen would clear itself at
        // once.
        set_arguments(ctx, 1);
        QUARN_CALL(first_tick, process_sleep);
        call_with(rdram, ctx, func_802741B0, 1);
        while (word(rdram, running_ports) != 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(wait, process_sleep);
        }

        // Clearing waits until the mask is zero, since the port processes draw under these same
        // owners and leave their panels, names and sprites for the screen to remove.
        set_arguments(ctx, screen_sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(clear_sprites, func_80278088);
        set_arguments(ctx, title_owner, 0xFFFFFFFF);
        QUARN_CALL(clear_title, func_8027A010);
        for (frame_word(rdram, ctx, screen_port) = 0; frame_word(rdram, ctx, screen_port) < port_count;
             frame_word(rdram, ctx, screen_port) += 1) {
            set_arguments(ctx, port_word(rdram, port_name_owners, frame_word(rdram, ctx, screen_port)), 0xFFFFFFFF);
            QUARN_CALL(clear_port_names, func_8027A010);
            set_arguments(ctx, port_word(rdram, panel_owners, frame_word(rdram, ctx, screen_port)), 0xFFFFFFFF);
            QUARN_CALL(clear_panels, func_80278088);
            set_arguments(ctx, port_word(rdram, port_text_owners, frame_word(rdram, ctx, screen_port)), 0xFFFFFFFF);
            QUARN_CALL(clear_texts, func_8027A010);
        }
        close_frame(ctx, screen_frame_size);
    }
}

// A port's process: a0 points at its argument words, the first the port.
extern "C" void func_80266D78(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80266D78, 0x80266D78) {
        {
            // The port is read through a0 before any other call, as later calls load r4 with their
            // own arguments. The local p ends with this block; after the first QUARN_CALL the port
            // comes from the frame.
            const uint32_t p = word(rdram, low(ctx->r4));
            open_frame(ctx, port_frame_size);
            frame_word(rdram, ctx, frame_port) = p;
            // Set before the first QUARN_CALL, so the screen counts this port from the moment it
            // has started. The OR keeps the other ports' bits.
            word(rdram, running_ports) |= 1u << p;
            call_with(rdram, ctx, func_8024A210, port_records, p, record(ctx));
            set_panel_arguments(rdram, ctx, 0x441, 110, 160, port_single(rdram, port_column_x, p), 242.0f, 50.0f,
                                port_word(rdram, panel_owners, p));
        }
        QUARN_CALL(panel, func_80266560);
        // The panel call can return zero; writing then would hit address 0xBA instead of a panel.
        if (low(ctx->r2) != 0)
            half(rdram, low(ctx->r2) + layered) = layer;

        frame_word(rdram, ctx, frame_index) = call_with(rdram, ctx, func_8024A4B0, record(ctx));
        // A first byte of zero or a missing index both mean there is nothing to save. The message
        // stays for 120 ticks and the port ends without touching a pak.
        if (byte(rdram, record(ctx)) == 0 || frame_word(rdram, ctx, frame_index) == no_index) {
            for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < no_record.count;
                 frame_word(rdram, ctx, frame_line) += 1) {
                set_line(rdram, ctx, no_record);
                QUARN_CALL(no_record_line, func_8027A374);
            }
            set_arguments(ctx, 120);
            QUARN_CALL(no_record_wait, process_sleep);
            finish_port(rdram, ctx);
            return;
        }

        set_sprite_arguments(rdram, ctx, record_image, port_single(rdram, port_text_x, port(rdram, ctx)), 192.0f, 1.3f,
                             port_word(rdram, panel_owners, port(rdram, ctx)));
        QUARN_CALL(record_sprite, func_8027785C);
        set_arguments(ctx, port(rdram, ctx), float_bits(port_single(rdram, port_column_x, port(rdram, ctx))),
                      float_bits(45.0f), record(ctx));
        set_stack_arguments(rdram, ctx, {0});
        QUARN_CALL(name, func_8024D880);
        set_arguments(ctx, save_question, port(rdram, ctx),
                      float_bits(port_single(rdram, port_column_x, port(rdram, ctx))), float_bits(200.0f));
        set_stack_arguments(rdram, ctx, {float_bits(5.0f)});
        QUARN_CALL(question, func_80264A20);
        // Zero is the answer that declines saving.
        if (low(ctx->r2) == 0) {
            finish_port(rdram, ctx);
            return;
        }

        // Fills two frame words through their addresses: the pak's port and the slot. The slot
        // then decides both the branch below and the way the record is saved after mounting.
        call_with(rdram, ctx, func_8024A2FC, frame_word(rdram, ctx, frame_index), low(ctx->r29) + frame_pak_port,
                  low(ctx->r29) + frame_slot);
        if (frame_word(rdram, ctx, frame_slot) == no_slot) {
            // The record has no slot yet: the player picks the pak.
            set_arguments(ctx, port(rdram, ctx), float_bits(port_single(rdram, port_text_x, port(rdram, ctx))),
                          float_bits(242.0f), float_bits(15.0f));
            QUARN_CALL(choose_pak, ovl_b_func_802F7E70);
            // Replaces the pak port from the lookup. frame_slot keeps no_slot, which later leads
            // to the slot screen.
            frame_word(rdram, ctx, frame_pak_port) = low(ctx->r2);
            frame_word(rdram, ctx, frame_dialog_y) = choosing_dialog_y;
        } else {
            for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < will_save.count;
                 frame_word(rdram, ctx, frame_line) += 1) {
                set_line(rdram, ctx, will_save);
                QUARN_CALL(will_save_line, func_8027A374);
            }
            set_arguments(ctx, 2);
            QUARN_CALL(will_save_wait, process_sleep);
            frame_word(rdram, ctx, frame_dialog_y) = saving_dialog_y;
        }

        // The pak is mounted, or initialised until it is, or the player gives
        // up in the dialog.
        frame_word(rdram, ctx, frame_mounted) =
            call_with(rdram, ctx, func_80003224, frame_word(rdram, ctx, frame_pak_port)) != 0 ? 1 : 0;
        // Skipped when func_80003224 already reported nonzero. Otherwise a mount result of 0 ends
        // the loop, and any other result becomes the dialog's kind; a nonzero dialog answer tries
        // the mount again.
        while (frame_word(rdram, ctx, frame_mounted) == 0) {
            set_arguments(ctx, frame_word(rdram, ctx, frame_pak_port));
            QUARN_CALL(mount, func_80003394);
            if (low(ctx->r2) == 0) {
                frame_word(rdram, ctx, frame_mounted) = 1;
                continue;
            }
            // Saved before the clearing call, which may replace r2.
            frame_word(rdram, ctx, frame_result) = low(ctx->r2);
            set_clear_texts(rdram, ctx);
            QUARN_CALL(clear_for_mount, func_8027A010);
            set_dialog(rdram, ctx, frame_word(rdram, ctx, frame_result));
            QUARN_CALL(mount_dialog, func_80268F38);
            if (low(ctx->r2) == 0) {
                finish_port(rdram, ctx);
                return;
            }
        }

        // With no slot to write to, the slot screen takes over and the write loop below is not
        // entered.
        if (frame_word(rdram, ctx, frame_slot) == no_slot) {
            set_arguments(ctx, port(rdram, ctx), frame_word(rdram, ctx, frame_pak_port), record_slot_mode);
            QUARN_CALL(slot_screen, ovl_b_func_802F6840);
            finish_port(rdram, ctx);
            return;
        }

        // One pass is one write attempt. The loop ends on success or when the dialog returns zero;
        // any other answer redraws the message and writes again to the same pak and slot, without
        // mounting again.
        for (;;) {
            set_clear_texts(rdram, ctx);
            QUARN_CALL(clear_for_saving, func_8027A010);
            for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < saving.count;
                 frame_word(rdram, ctx, frame_line) += 1) {
                set_line(rdram, ctx, saving);
                QUARN_CALL(saving_line, func_8027A374);
            }
            set_arguments(ctx, 2);
            QUARN_CALL(saving_wait, process_sleep);
            // Writes the copy taken when the process started, together with the port's 0x24 byte
            // block of custom_mappings: port 3 uses the one at offset 0x6C.
            set_arguments(ctx, record(ctx), boot::custom_mappings + companion_size * port(rdram, ctx),
                          frame_word(rdram, ctx, frame_pak_port), frame_word(rdram, ctx, frame_slot));
            QUARN_CALL(write, func_80264340);
            frame_word(rdram, ctx, frame_result) = low(ctx->r2);
            set_clear_texts(rdram, ctx);
            QUARN_CALL(clear_after_write, func_8027A010);
            if (frame_word(rdram, ctx, frame_result) == 0) {
                for (frame_word(rdram, ctx, frame_line) = 0; frame_word(rdram, ctx, frame_line) < saved.count;
                     frame_word(rdram, ctx, frame_line) += 1) {
                    set_line(rdram, ctx, saved);
                    QUARN_CALL(saved_line, func_8027A374);
                }
                // The port's bit stays set during this wait, so the screen cannot clear the
                // message before the 120 ticks are over.
                set_arguments(ctx, 120);
                QUARN_CALL(saved_wait, process_sleep);
                finish_port(rdram, ctx);
                return;
            }
            set_dialog(rdram, ctx, frame_word(rdram, ctx, frame_result));
            QUARN_CALL(write_dialog, func_80268F38);
            if (low(ctx->r2) == 0) {
                finish_port(rdram, ctx);
                return;
            }
        }
    }
}
