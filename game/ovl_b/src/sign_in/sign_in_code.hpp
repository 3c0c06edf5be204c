// What the player sign-in and the player record operations share: the
// panels' places and owners, the three message lines an operation shows
// under its panel, the Controller Pak error screen's place, the test of a
// player record's name and PIN, and how a signed-in record enters the main
// segment's record tables.
#pragma once

#include "../selection/selection_code.hpp"

#include <ovl_b/sign_in_names.hpp>

#include <boot/console_libraries.hpp>
#include <main_segment/mode_neighbours.hpp>
#include <main_segment/season_functions.hpp>

namespace ovl_b::sign_in {

// The screen's own sprites: its backdrop and the plates of closed panels.
inline constexpr uint32_t screen_owner = 0x1500;

// A port's panel: its x (a float) and its owners.
inline float panel_x(uint8_t* rdram, uint32_t port) { return read_float(rdram, port_text_x + 4 * port); }
inline int32_t panel_column(uint8_t* rdram, uint32_t port) { return truncate_to_word(panel_x(rdram, port)); }
inline uint32_t panel_owner(uint8_t* rdram, uint32_t port) { return word(rdram, panel_owners + 4 * port); }
inline uint32_t panel_texts(uint8_t* rdram, uint32_t port) { return word(rdram, panel_text_owners + 4 * port); }
inline uint32_t entry_buffer(uint8_t* rdram, uint32_t port) { return word(rdram, slot_status + 4 * port); }

// The texts of the screens: a layout code and a colour word go before the
// values of every format.
inline constexpr uint32_t text_layout = 10;
inline constexpr uint32_t bright = 0xFFFFFF00;
inline constexpr uint32_t dim = 0xFFA3A300;
inline constexpr uint32_t screen_font = 4;

// An operation's messages: up to three lines under the port's panel, in the
// port's message owner.
inline constexpr int32_t first_message_y = 240;
inline constexpr int32_t message_spacing = 15;
inline constexpr float message_z = 5.0f;
inline constexpr uint32_t message_lines = 3;
struct Message {
    uint32_t lines[message_lines];
};
inline constexpr Message working{{0x80338D18, 0x80338D2C, 0x80338D40}};
inline constexpr Message refused{{0x80338D4C, 0x80338D5C, 0x80338D6C}};
inline constexpr Message saving{{0x80338D7C, 0x80338D2C, 0x80338D40}};
inline constexpr Message saved{{0x80338D90, 0x80338DA0, 0}};
inline constexpr Message signed_in{{0x80338DB4, 0x80338DA0, 0}};
inline constexpr Message unknown_user{{0x80338DC4, 0x80338DD8, 0x80338DE4}};
inline constexpr uint32_t message_ticks = 120;
inline constexpr uint32_t before_access_ticks = 2;

inline uint32_t message_owner(uint8_t* rdram, uint32_t port) { return word(rdram, port_text_owners + 4 * port); }

// Line `line` of a message (a recorded print follows); false when the
// message has no such line.
inline bool set_message_line(uint8_t* rdram, dideve_context* ctx, uint32_t port, const Message& message,
                             uint32_t line) {
    if (line >= message_lines || message.lines[line] == 0)
        return false;
    set_text(rdram, ctx, screen_font, message_owner(rdram, port), panel_column(rdram, port),
             first_message_y - message_spacing * static_cast<int32_t>(line), message_z);
    set_arguments(ctx, message.lines[line], text_layout, bright);
    return true;
}
inline void set_clear_messages(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    set_arguments(ctx, message_owner(rdram, port), every_bit);
}

// The Controller Pak error screen (func_80268F38) under the port's panel:
// v0 = 0 gives up.
inline constexpr uint32_t error_kind = 5;
inline void set_error_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t port, uint32_t pak, uint32_t error,
                                uint32_t error_y) {
    set_arguments(ctx, port, pak, error, static_cast<uint32_t>(panel_column(rdram, port)));
    set_stack_arguments(rdram, ctx, {error_y, error_kind});
}

// The cue of a port that has a loaded record's index.
inline void set_record_cue(uint8_t* rdram, dideve_context* ctx) {
    set_cue_arguments(rdram, ctx, third_bank, 231, 0xFF, centre_pan, 0xE286);
}

// Whether two player records have one name and PIN, compared as one string
// of at most ten characters (a zero ends it).
inline bool same_key(uint8_t* rdram, dideve_context* ctx, uint32_t a, uint32_t b) {
    return call_with(rdram, ctx, func_800270F0, a, b, entry::key_size) == 0;
}

inline constexpr uint32_t no_record = 0xFFFFFFFF;

// The main segment's record tables (func_8024A320): the loaded records, a
// record a port and the directory entry of the record file last read.
inline constexpr uint32_t loaded_records = 0;
inline constexpr uint32_t port_records = 2;
inline constexpr uint32_t directory_entry = 3;
inline constexpr uint32_t on_no_pak = 0xFFFFFFFF;

// The loaded-record entry a signed-in record goes into: the one that holds
// it already, so that a record is never loaded twice, else a free one; -1
// when every entry is in use.
inline uint32_t loaded_entry_for(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    const uint32_t held = call_with(rdram, ctx, func_8024A4B0, record);
    return held != no_record ? held : call_with(rdram, ctx, func_8024A588);
}

// A signed-in record into the tables: the loaded entry (when there is one)
// and the port's record; the entry is marked with the pak and slot it came
// from.
inline void enter_record(uint8_t* rdram, dideve_context* ctx, uint32_t entry, uint32_t port, uint32_t record,
                         uint32_t pak, uint32_t slot) {
    if (entry != no_record) {
        call_with(rdram, ctx, func_8024A320, loaded_records, entry, record);
        call_with(rdram, ctx, func_8024A2E0, entry, pak, slot);
    }
    call_with(rdram, ctx, func_8024A320, port_records, port, record);
}

// The port's record index, looked up among the loaded records by name and
// PIN (-1 none); whether it has one.
inline bool note_record_index(uint8_t* rdram, dideve_context* ctx, uint32_t port, uint32_t record) {
    const uint32_t index = call_with(rdram, ctx, func_8024A8B0, record);
    call_with(rdram, ctx, func_8024FF7C, port, index);
    return index != no_record;
}

} // namespace ovl_b::sign_in
