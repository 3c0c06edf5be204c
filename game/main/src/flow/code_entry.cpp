// Codes on the versus screen: each player cycles three icons through six
// pictures with three buttons and submits them with a direction; a matched
// code sets the player's bit in its flag word. When a human enters a code
// and the other team has no human, the computer may enter it too.
#include "screen_calls.hpp"

#include <main_segment/product_words.hpp>
#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// The table is an array of 28-byte records, seven words apiece, so record k starts at codes + 28 *
// k. Since valid indices run from 0 to 60, the value 61 itself serves as "no code" in the search
// and in the entry loop.
constexpr uint32_t code_count = 61;
constexpr uint32_t code_size = 28;
namespace code {
constexpr uint32_t value = 0x00;
constexpr uint32_t direction = 0x04;
constexpr uint32_t flags = 0x08;
// Holds the address of the word with the players' bits, not the bits themselves, so testing or
// setting a code takes two reads: this field first, then the word it points to. Bit p of that word
// belongs to player p.
constexpr uint32_t flag_word = 0x0C;
constexpr uint32_t category = 0x10;
constexpr uint32_t first_line = 0x14;
constexpr uint32_t second_line = 0x18;
} // namespace code
// Marks codes that func_8024AE60 switches off again. In a league game the computer does not copy
// them.
constexpr uint32_t flag_after_plays = 0x01;
constexpr uint32_t flag_both_teams = 0x08;
constexpr uint32_t flag_team_cancels = 0x10;
// A mask of three bits, 0x04, 0x08 and 0x10. The last two are the both-teams and team-cancels
// flags above, so a code whose effect depends on who else entered it is never taken over by the
// computer.
constexpr uint32_t flags_never_copied = 0x1C;
constexpr uint32_t flag_not_in_seasons = 0x40;
constexpr uint32_t category_never_copied = 4;

constexpr uint32_t box_image = 0x0A000733;
constexpr uint32_t code_owner = 0x4E3F;
constexpr uint32_t object_owner = 5000;
constexpr uint32_t sparkle_owner = 0x520A;
constexpr uint32_t code_group = 0xC00;
constexpr uint32_t season_type = 3;
constexpr uint32_t league_type = 2;
constexpr float icon_y = 35.0f;
constexpr uint32_t icon_flags = 8;
constexpr uint32_t object_flags = 0xBA;
constexpr uint32_t object_flag_byte = 0xC0;
constexpr uint32_t header_owner = 2;
constexpr uint32_t header_font = 4;
constexpr int32_t header_x = 0x100;
constexpr int32_t header_y = 0x78;
constexpr float header_scale = 2.0f;
constexpr uint32_t header_size = 6;
constexpr uint32_t header_colour = 0xFFFFFF00;
constexpr uint32_t name_mark_colour = 0xFF00FFFF;
constexpr float name_z = 70.0f;
constexpr float name_rise = 14.0f;
constexpr float entry_glyph_step = 0.01f;
constexpr uint32_t entry_ticks = 210;
// Replaces the extension word rather than adding to it, so several codes in a row still lengthen
// the entry by 60 ticks in total.
constexpr uint32_t accepted_extension = 60;
constexpr uint32_t first_ticks = 6;
constexpr uint32_t icon_values = 6;
constexpr float sparkle_scale = 2.5f;
constexpr uint32_t sparkle_frame_count = 10;
constexpr uint32_t sparkle_ticks = 3;
constexpr int32_t sparkle_y = 37;
constexpr int32_t sparkle_z[3] = {61, 60, 62};

// The sounds of a tick's events.
constexpr uint32_t event_pressed = 1;
// The event values are separate bits because one tick can bring several events from several
// players; they are gathered in one word and sounded after the player loop.
constexpr uint32_t event_accepted = 2;
constexpr uint32_t event_refused = 4;

uint32_t entry(uint32_t k) { return codes + code_size * k; }
uint32_t entry_word(uint8_t* rdram, uint32_t k, uint32_t field) { return word(rdram, entry(k) + field); }
uint32_t kind_of_game(uint8_t* rdram, dideve_context* ctx) { return call_with(rdram, ctx, func_8025A26C); }
bool four_ports(uint8_t* rdram) { return word(rdram, four_player_mode) != 0; }
// The x positions are rows of three floats, 12 bytes a player. The z positions below are a single
// row that the players share.
float slot_x_of(uint8_t* rdram, uint32_t player, uint32_t slot) {
    return read_float(rdram, slot_x + 12 * player + 4 * slot);
}
float slot_z_of(uint8_t* rdram, uint32_t slot) { return read_float(rdram, slot_z + 4 * slot); }

// The team bits of a player's side.
uint32_t team_bits(uint8_t* rdram, uint32_t player) {
    // Players 0 and 1 form one side, 2 and 3 the other. With four ports the masks are 3 and 12;
    // without them a side has a single bit, 1 or 2.
    if (player < 2)
        return four_ports(rdram) ? 3 : 1;
    return four_ports(rdram) ? 12 : 2;
}

// The special flag words after `player` entered code k.
void apply_specials(uint8_t* rdram, uint32_t player, uint32_t k) {
    // This compares addresses, not contents: the field tells which word the code drives. The
    // combined code sets both words for the whole side. Either single code clears the player's own
    // bit in the other word, so of the two the later entry wins. Player 1 entering the lead code
    // clears bit 1, value 2, of second_request_slots.
    const uint32_t flag_word = entry_word(rdram, k, code::flag_word);
    if (flag_word == both_special) {
        word(rdram, lead_request_slots) |= team_bits(rdram, player);
        word(rdram, second_request_slots) |= team_bits(rdram, player);
    } else if (flag_word == lead_request_slots) {
        word(rdram, second_request_slots) &= ~(1u << player);
    } else if (flag_word == second_request_slots) {
        word(rdram, lead_request_slots) &= ~(1u << player);
    }
}

// A sprite of the codes: a0 image, x, y, z, made under the codes' owner and
// given the object owner id.
void code_sprite_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, float x, float y, float z) {
    // The floats travel as raw bit patterns in integer argument registers, so they must go through
    // float_bits; a plain conversion to an integer would change the value that is received.
    set_arguments(ctx, image, float_bits(x), float_bits(y), float_bits(z));
    set_stack_arguments(rdram, ctx, {code_owner, object_owner, 0});
}

void sparkle_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t player, uint32_t slot) {
    // The process takes whole words as arguments, so x is moved 2 to the left and cut to an
    // integer here, and func_8024B0E8 turns it back into a float. A slot at 100.5 arrives as 98.
    set_process_arguments(rdram, ctx, sparkle_name, code_group, 0x8024B0E8,
                          {static_cast<uint32_t>(truncate_to_word(slot_x_of(rdram, player, slot) - 2.0f)),
                           static_cast<uint32_t>(sparkle_y), static_cast<uint32_t>(sparkle_z[slot]), 0});
}

// Places and sets up the print of one of a code's name lines for a player:
// the first 14 above the player's text point, the second on it.
void name_line_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t player, uint32_t line, bool first) {
    // The number player + 5 is the same one that goes to func_8027A010 before a new name is shown,
    // so the two must stay in step. The last step leaves the print's arguments in place:
    // func_8027A374 has to be the caller's next call.
    call_with(rdram, ctx, func_80279748, player + 5);
    const float y = read_float(rdram, code_entry_text_y + 4 * player) - (first ? name_rise : 0.0f);
    call_with(rdram, ctx, func_80279670, word(rdram, code_entry_text_x + 4 * player),
              static_cast<uint32_t>(truncate_to_word(y)), float_bits(name_z));
    set_arguments(ctx, coloured_text_format, word(rdram, name_colours + 4 * player), name_mark_colour, line);
}

void mark_name_line(uint8_t* rdram, dideve_context* ctx, uint32_t handle) {
    // The lookup may give 0 for a handle, and the test keeps the flag half from being written at
    // address 0xBA. The value written is the one the icon sprites get.
    const uint32_t object = call_with(rdram, ctx, func_8027A960, handle);
    if (object != 0)
        half(rdram, object + object_flags) = icon_flags;
}

void set_glyph_step(uint8_t* rdram, dideve_context* ctx, float step) {
    // The step is a float argument and goes in f12, the first float argument register of the MIPS
    // calling convention. The entry sets 0.01 before its loop and puts 0 back at the end.
    ctx->f12.fl = step;
    func_80279730(rdram, ctx);
}

// Frame of the code entry: the outgoing stack words, the loop's words and,
// per player, the box, three icon sprites and three icon values.
constexpr uint32_t entry_frame_size = 0xC0;
// Values needed after a QUARN_CALL live in this frame and are read again from it; C++ locals are
// kept in blocks that close before the next such call. New loop state should follow the same rule.
constexpr uint32_t frame_previous = 0x20;
constexpr uint32_t frame_countdown = 0x24;
constexpr uint32_t frame_extension = 0x28;
constexpr uint32_t frame_events = 0x2C;
constexpr uint32_t frame_player = 0x30;
constexpr uint32_t frame_slot = 0x34;
constexpr uint32_t frame_code_index = 0x38;
// Buttons and directions that went down in this tick, for the four ports together.
constexpr uint32_t frame_new = 0x3C;
constexpr uint32_t frame_code = 0x40;
// The current player's new buttons combined with the new direction. It only has to be nonzero or
// zero: nonzero means the icons need drawing again.
constexpr uint32_t frame_pressed = 0x44;
// Player p's block starts at 0x48 + 28 * p, with the box at 0, the icons at 4 to 12 and the values
// at 16 to 24. Player 2's middle value is at 0x48 + 56 + 20 = 0x94. Four blocks end at 0xB8,
// inside the 0xC0 frame.
constexpr uint32_t frame_players = 0x48; // 28 bytes a player
constexpr uint32_t player_size = 28;
constexpr uint32_t player_box = 0;
constexpr uint32_t player_icons = 4;
constexpr uint32_t player_values = 16;

bool player_active(uint8_t* rdram, dideve_context* ctx) {
    // The player comes from the frame word, so this is only meaningful inside a loop that has set
    // frame_player. The shift binds tighter than the mask, which leaves that player's bit.
    return (word(rdram, human_slots) >> frame_word(rdram, ctx, frame_player) & 1) != 0;
}

// The highest entry with this code and direction, or code_count; a code
// refused in seasons counts as none there.
uint32_t find_code(uint8_t* rdram, dideve_context* ctx, uint32_t value, uint32_t direction) {
    // The test reads k and then lowers it, so the body sees 60 down to 0 and the unsigned counter
    // ends the loop without an index below zero.
    for (uint32_t k = code_count; k-- > 0;) {
        if (entry_word(rdram, k, code::value) != value || entry_word(rdram, k, code::direction) != direction)
            continue;
        // A season refusal ends the search at once instead of moving on, so a lower entry with the
        // same icons and direction is not tried. The kind of game is asked for only when the flag
        // makes it matter.
        if ((entry_word(rdram, k, code::flags) & flag_not_in_seasons) != 0 && kind_of_game(rdram, ctx) == season_type)
            return code_count;
        return k;
    }
    return code_count;
}

// Codes that need both teams, or that a whole team cancels, once the entry
// is over.
void settle_codes(uint8_t* rdram) {
    for (uint32_t k = 0; k < code_count; ++k) {
        const uint32_t address = entry_word(rdram, k, code::flag_word);
        const uint32_t flags = entry_word(rdram, k, code::flags);
        uint32_t value = word(rdram, address);
        if (value == 0)
            continue;
        if ((flags & flag_both_teams) != 0) {
            // With four ports one bit from each side is enough: 5 is kept, 3 is one side alone and
            // becomes 0. Otherwise both low bits are required, so 3 is kept and 1 is dropped.
            const bool kept = four_ports(rdram) ? (value & 3) != 0 && (value & 0xC) != 0 : (value & 3) == 3;
            if (!kept)
                value = 0;
        }
        if ((flags & flag_team_cancels) != 0 && four_ports(rdram)) {
            // When both partners of a side entered the code, that side loses it and the other side
            // is judged separately. A value of 7 becomes 4: bits 0 and 1 go, while player 2's
            // single bit stays.
            if ((value & 3) == 3)
                value &= ~3u;
            if ((value & 0xC) == 0xC)
                value &= ~0xCu;
        }
        word(rdram, address) = value;
    }
}

// Frame of the computer's code: its player, the code, and the loop word.
constexpr uint32_t copy_frame_size = 0x30;
// This is the computer's player number, already turned from the human's, and not the argument that
// came in.
constexpr uint32_t copy_player = 0x20;
constexpr uint32_t copy_code = 0x24;
constexpr uint32_t copy_slot = 0x28;

// Frame of the sparkle: its sprite and the frames shown.
constexpr uint32_t sparkle_frame_size = 0x28;
constexpr uint32_t sparkle_sprite = 0x20;
constexpr uint32_t sparkle_shown = 0x24;

} // namespace

// The code-entry process of the versus screen.
extern "C" void func_8024B784(uint8_t* rdram, dideve_context* ctx) {
    // The process builds the screen, runs one loop pass per tick until the time is up, and then
    // settles the codes. Its flag words are live during the loop, but codes that depend on both
    // teams or both partners have their final value only after settle_codes.
    QUARN_RESUMABLE(func_8024B784, 0x8024B784) {
        open_frame(ctx, entry_frame_size);
        if (kind_of_game(rdram, ctx) == season_type) {
            call_with(rdram, ctx, func_80279748, header_owner);
            call_with(rdram, ctx, func_802796A4, header_font);
            call_with(rdram, ctx, func_80279670, header_x, header_y, float_bits(header_scale));
            {
                const uint32_t week = byte(rdram, season_week);
                const bool advanced = quarn_adv != 0;
                // The week counts from 0 and is printed plus one, so these limits are exclusive.
                // Normally weeks 0 to 16 print as 1 to 17, weeks 17 to 19 take the first text and
                // later ones the second. With quarn_adv set, both limits move up by one.
                const uint32_t last_numbered = advanced ? 18 : 17;
                const uint32_t last_named = advanced ? 21 : 20;
                // Past the numbered weeks the header prints a text; the last
                // weeks' lies where the ROM keeps its teams' call lengths.
                if (week < last_numbered)
                    set_arguments(ctx, code_entry_week_format, header_size, header_colour, week + 1);
                else
                    set_arguments(ctx, week < last_named ? rom_team_call_lengths : after_weeks_text, header_size,
                                  header_colour);
            }
            QUARN_CALL(week, func_8027A374);
        }
        // Bits left from an earlier entry would make a code look already entered and be refused,
        // so the words are emptied before anyone can press. The clearing stands before
        // quarn_house_rules because afterwards it would wipe any flag word set there.
        for (uint32_t k = 0; k < code_count; ++k)
            word(rdram, entry_word(rdram, k, code::flag_word)) = 0;
        quarn_house_rules(rdram);

        // Boxes and icons are made for the four players whether or not they take part; the sprites
        // of those without a human are then handed to func_802787A8.
        for (frame_word(rdram, ctx, frame_player) = 0; frame_word(rdram, ctx, frame_player) < 4;
             frame_word(rdram, ctx, frame_player) += 1) {
            code_sprite_arguments(rdram, ctx, box_image, slot_x_of(rdram, frame_word(rdram, ctx, frame_player), 0),
                                  icon_y, read_float(rdram, code_entry_box_z));
            QUARN_CALL(box, func_8024D610);
            frame_word(rdram, ctx, frame_players + player_size * frame_word(rdram, ctx, frame_player) + player_box) =
                low(ctx->r2);
            // The creation result can be 0. It is stored either way, but the sprite's own fields
            // are touched only when there is a sprite.
            if (low(ctx->r2) != 0)
                byte(rdram, low(ctx->r2) + object_flag_byte) = 0;
            for (frame_word(rdram, ctx, frame_slot) = 0; frame_word(rdram, ctx, frame_slot) < 3;
                 frame_word(rdram, ctx, frame_slot) += 1) {
                code_sprite_arguments(
                    rdram, ctx, word(rdram, icon_images),
                    slot_x_of(rdram, frame_word(rdram, ctx, frame_player), frame_word(rdram, ctx, frame_slot)), icon_y,
                    slot_z_of(rdram, frame_word(rdram, ctx, frame_slot)));
                QUARN_CALL(icon, func_8024D610);
                frame_word(rdram, ctx,
                           frame_players + player_size * frame_word(rdram, ctx, frame_player) +
                               (player_icons + 4 * frame_word(rdram, ctx, frame_slot))) = low(ctx->r2);
                if (low(ctx->r2) != 0)
                    half(rdram, low(ctx->r2) + object_flags) = icon_flags;
                // The icon was made with picture 0, so its value must start at 0 as well;
                // otherwise the first press would appear to skip pictures.
                frame_word(rdram, ctx,
                           frame_players + player_size * frame_word(rdram, ctx, frame_player) +
                               (player_values + 4 * frame_word(rdram, ctx, frame_slot))) = 0;
            }
            if (!player_active(rdram, ctx)) {
                call_with(rdram, ctx, func_802787A8,
                          frame_word(rdram, ctx,
                                     frame_players + player_size * frame_word(rdram, ctx, frame_player) + player_box));
                for (uint32_t slot = 0; slot < 3; ++slot)
                    call_with(rdram, ctx, func_802787A8,
                              frame_word(rdram, ctx,
                                         frame_players + player_size * frame_word(rdram, ctx, frame_player) +
                                             (player_icons + 4 * slot)));
            }
        }
        call_with(rdram, ctx, func_802796A4, header_font);
        set_glyph_step(rdram, ctx, entry_glyph_step);
        frame_word(rdram, ctx, frame_countdown) = entry_ticks;
        frame_word(rdram, ctx, frame_extension) = 0;
        // With nothing recorded as held, a button already down when the loop starts counts as a
        // new press in the first tick.
        frame_word(rdram, ctx, frame_previous) = 0;
        set_arguments(ctx, first_ticks);
        QUARN_CALL(first_ticks, process_sleep);

        for (;;) {
            frame_word(rdram, ctx, frame_events) = 0;
            {
                const uint32_t held = call_with(rdram, ctx, func_80276ED8);
                // Only bits that were up in the last tick survive, so holding a button advances an
                // icon once. Held 0x30 after 0x10 gives 0x20. The old word must be used here
                // before the next line replaces it.
                frame_word(rdram, ctx, frame_new) = held & ~frame_word(rdram, ctx, frame_previous);
                frame_word(rdram, ctx, frame_previous) = held;
            }
            for (frame_word(rdram, ctx, frame_player) = 0; frame_word(rdram, ctx, frame_player) < 4;
                 frame_word(rdram, ctx, frame_player) += 1) {
                if (!player_active(rdram, ctx))
                    continue;
                {
                    const uint32_t shift = 8 * frame_word(rdram, ctx, frame_player);
                    // A port owns eight bits: the direction in the low four and the three icon
                    // buttons in the next three. For player 1 the shift is 8, so a new word of
                    // 0x2000 gives buttons 2, which is the middle icon.
                    const uint32_t buttons = (frame_word(rdram, ctx, frame_new) >> (shift + 4)) & 7;
                    frame_word(rdram, ctx, frame_pressed) = buttons;
                    if (buttons != 0) {
                        frame_word(rdram, ctx, frame_events) |= event_pressed;
                        // Several buttons in one tick advance several icons. The value wraps from
                        // 5 to 0, which keeps it a valid picture index and lets it fit in four
                        // bits. This runs before the direction is looked at, so a button pressed
                        // together with a direction counts in the submitted code.
                        for (uint32_t slot = 0; slot < 3; ++slot)
                            if ((buttons >> slot & 1) != 0)
                                frame_word(rdram, ctx,
                                           frame_players + player_size * frame_word(rdram, ctx, frame_player) +
                                               (player_values + 4 * slot)) =
                                    (frame_word(rdram, ctx,
                                                frame_players + player_size * frame_word(rdram, ctx, frame_player) +
                                                    (player_values + 4 * slot)) +
                                     1) %
                                    icon_values;
                    }
                    // Reset for each active player, so that a code found for the previous player
                    // is not credited to this one.
                    frame_word(rdram, ctx, frame_code_index) = code_count;
                    const uint32_t direction = (frame_word(rdram, ctx, frame_new) >> shift) & 0xF;
                    frame_word(rdram, ctx, frame_pressed) |= direction;
                    if (direction != 0) {
                        // The order of the digits is not the order on screen: the third icon goes
                        // in bits 8 to 11, the first in bits 4 to 7 and the second in bits 0 to 3.
                        // Icons showing 1, 2, 3 from left to right give 0x312, the form the
                        // table's value field is compared with.
                        frame_word(rdram, ctx, frame_code) =
                            frame_word(rdram, ctx,
                                       frame_players + player_size * frame_word(rdram, ctx, frame_player) +
                                           (player_values + 4 * 2))
                                << 8 |
                            frame_word(rdram, ctx,
                                       frame_players + player_size * frame_word(rdram, ctx, frame_player) +
                                           (player_values + 4 * 0))
                                << 4 |
                            frame_word(rdram, ctx,
                                       frame_players + player_size * frame_word(rdram, ctx, frame_player) +
                                           (player_values + 4 * 1));
                        // Any direction uses up the icons, matched or not, so the next code starts
                        // from picture 0. The values have to be packed before this.
                        for (uint32_t slot = 0; slot < 3; ++slot)
                            frame_word(rdram, ctx,
                                       frame_players + player_size * frame_word(rdram, ctx, frame_player) +
                                           (player_values + 4 * slot)) = 0;
                        frame_word(rdram, ctx, frame_code_index) =
                            find_code(rdram, ctx, frame_word(rdram, ctx, frame_code), direction);
                        // Three untouched icons pack to 0, and a direction pressed on them is
                        // passed over silently when no code matches, instead of sounding as a
                        // refusal.
                        if (frame_word(rdram, ctx, frame_code_index) == code_count &&
                            frame_word(rdram, ctx, frame_code) != 0)
                            frame_word(rdram, ctx, frame_events) |= event_refused;
                    }
                }
                // The direction is worked out again from the frame because the earlier local is
                // gone. Testing it first also guards frame_code, which is written only when a
                // direction was pressed and otherwise holds an older value. Old names are cleared
                // for a wrong code too.
                if ((frame_word(rdram, ctx, frame_new) >> (8 * frame_word(rdram, ctx, frame_player)) & 0xF) != 0 &&
                    frame_word(rdram, ctx, frame_code) != 0) {
                    set_arguments(ctx, frame_word(rdram, ctx, frame_player) + 5, 0xFFFFFFFF);
                    QUARN_CALL(clear_names, func_8027A010);
                }
                if (frame_word(rdram, ctx, frame_code_index) != code_count) {
                    // The extra time is granted for any code found in the table, even one the
                    // player turns out to have already.
                    frame_word(rdram, ctx, frame_extension) = accepted_extension;
                    {
                        const uint32_t flag_word =
                            entry_word(rdram, frame_word(rdram, ctx, frame_code_index), code::flag_word);
                        const uint32_t bit = 1u << frame_word(rdram, ctx, frame_player);
                        // A second entry of the same code does not switch it off. It is refused,
                        // and setting the index to code_count makes the accepting part below skip
                        // it.
                        if ((word(rdram, flag_word) & bit) != 0) {
                            frame_word(rdram, ctx, frame_events) |= event_refused;
                            frame_word(rdram, ctx, frame_code_index) = code_count;
                        } else {
                            word(rdram, flag_word) |= bit;
                        }
                    }
                }
                if (frame_word(rdram, ctx, frame_code_index) != code_count) {
                    // The computer's decision runs as a separate process, func_8024B65C, which
                    // receives the player and the code as its first two argument words. The
                    // player's own bit is set before it starts.
                    set_process_arguments(
                        rdram, ctx, copy_chance_name, code_group, 0x8024B65C,
                        {frame_word(rdram, ctx, frame_player), frame_word(rdram, ctx, frame_code_index), 0, 0});
                    QUARN_CALL(copy_chance, func_802740D4);
                    for (frame_word(rdram, ctx, frame_slot) = 0; frame_word(rdram, ctx, frame_slot) < 3;
                         frame_word(rdram, ctx, frame_slot) += 1) {
                        sparkle_arguments(rdram, ctx, frame_word(rdram, ctx, frame_player),
                                          frame_word(rdram, ctx, frame_slot));
                        QUARN_CALL(sparkle, func_802740D4);
                    }
                    name_line_arguments(rdram, ctx, frame_word(rdram, ctx, frame_player),
                                        entry_word(rdram, frame_word(rdram, ctx, frame_code_index), code::first_line),
                                        true);
                    QUARN_CALL(first_line, func_8027A374);
                    // The print's handle is still in r2 here, so no other call may come between
                    // the print and this line.
                    mark_name_line(rdram, ctx, low(ctx->r2));
                    // A zero second line means the name has just one line; the first line keeps
                    // its raised position in that case.
                    if (entry_word(rdram, frame_word(rdram, ctx, frame_code_index), code::second_line) != 0) {
                        name_line_arguments(
                            rdram, ctx, frame_word(rdram, ctx, frame_player),
                            entry_word(rdram, frame_word(rdram, ctx, frame_code_index), code::second_line), false);
                        QUARN_CALL(second_line, func_8027A374);
                        mark_name_line(rdram, ctx, low(ctx->r2));
                    }
                    frame_word(rdram, ctx, frame_events) |= event_accepted;
                    // This may change words belonging to other codes, so it comes after the
                    // player's bit has been set and applies only to an accepted entry.
                    apply_specials(rdram, frame_word(rdram, ctx, frame_player),
                                   frame_word(rdram, ctx, frame_code_index));
                }
                if (frame_word(rdram, ctx, frame_pressed) != 0) {
                    // The three icons are refreshed from the stored values, not just the one that
                    // changed, because a direction resets them together. After a submission they
                    // therefore show picture 0 again.
                    for (frame_word(rdram, ctx, frame_slot) = 0; frame_word(rdram, ctx, frame_slot) < 3;
                         frame_word(rdram, ctx, frame_slot) += 1) {
                        set_arguments(
                            ctx,
                            frame_word(rdram, ctx,
                                       frame_players + player_size * frame_word(rdram, ctx, frame_player) +
                                           (player_icons + 4 * frame_word(rdram, ctx, frame_slot))),
                            word(rdram,
                                 icon_images +
                                     4 * frame_word(rdram, ctx,
                                                    frame_players + player_size * frame_word(rdram, ctx, frame_player) +
                                                        (player_values + 4 * frame_word(rdram, ctx, frame_slot)))),
                            code_owner);
                        QUARN_CALL(show_icon, func_8024D6B0);
                    }
                }
            }
            // Standing outside the player loop, each cue starts at most once a tick however many
            // players caused it, but the three kinds can sound in the same tick.
            if ((frame_word(rdram, ctx, frame_events) & event_refused) != 0) {
                set_cue_arguments(rdram, ctx, effects_bank, 0x86, 0xE1, centre_pan, 6);
                QUARN_CALL(refused_cue, func_8027BF6C);
            }
            if ((frame_word(rdram, ctx, frame_events) & event_accepted) != 0) {
                set_cue_arguments(rdram, ctx, menu_bank_name, 0x3C, 0xE1, centre_pan, 4);
                QUARN_CALL(accepted_cue, func_8027BF6C);
            }
            if ((frame_word(rdram, ctx, frame_events) & event_pressed) != 0) {
                set_cue_arguments(rdram, ctx, menu_bank_name, 0x13, 0xE1, centre_pan, 0xA);
                QUARN_CALL(pressed_cue, func_8027BF6C);
            }
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            {
                // The sum is tested before the countdown drops, so without a code the loop makes
                // 211 passes, with sums from 210 down to 0. With the extension it makes 271: the
                // countdown goes on below zero as a wrapped unsigned word, and adding 60 wraps it
                // back until the sum is 0.
                const uint32_t left = frame_word(rdram, ctx, frame_countdown) + frame_word(rdram, ctx, frame_extension);
                frame_word(rdram, ctx, frame_countdown) -= 1;
                if (left == 0)
                    break;
            }
        }
        // Judging only now lets the players enter a shared code in any order and at any time
        // during the entry.
        settle_codes(rdram);
        set_glyph_step(rdram, ctx, 0.0f);
        close_frame(ctx, entry_frame_size);
    }
}

// a0 the human player whose code is copied, a1 the code: the computer of
// the other team enters the same code, unless the code is one it never
// enters or it has it already.
extern "C" void func_8024B1C4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024B1C4, 0x8024B1C4) {
        {
            // Flipping bit 1 goes to the same place on the other side: 0 and 2 change places, as
            // do 1 and 3.
            const uint32_t player = low(ctx->r4) ^ 2;
            const uint32_t k = low(ctx->r5);
            const uint32_t flags = entry_word(rdram, k, code::flags);
            const uint32_t flag_word = entry_word(rdram, k, code::flag_word);
            const uint32_t type = kind_of_game(rdram, ctx);
            // These refusals come before the frame is opened, which is why they can return without
            // closing it.
            if (((flags & flag_after_plays) != 0 && type == league_type) ||
                ((flags & flag_not_in_seasons) != 0 && type == season_type) || (flags & flags_never_copied) != 0 ||
                (word(rdram, flag_word) >> player & 1) != 0)
                return;
            // The bit is set before the first QUARN_CALL, so another copy process running during
            // the drawing finds the code taken and returns.
            word(rdram, flag_word) |= 1u << player;
            open_frame(ctx, copy_frame_size);
            frame_word(rdram, ctx, copy_player) = player;
            frame_word(rdram, ctx, copy_code) = k;
            set_arguments(ctx, player + 5, 0xFFFFFFFF);
        }
        QUARN_CALL(clear_names, func_8027A010);
        // The box is made once and its address kept, so later copies reuse it. A failed creation
        // stores 0, and the next copy tries again.
        if (word(rdram, code_sprite_slots) == 0) {
            code_sprite_arguments(rdram, ctx, box_image, slot_x_of(rdram, frame_word(rdram, ctx, copy_player), 0),
                                  icon_y, read_float(rdram, code_entry_box_z));
            QUARN_CALL(box, func_8024D610);
            if (low(ctx->r2) != 0)
                byte(rdram, low(ctx->r2) + object_flag_byte) = 0;
            word(rdram, code_sprite_slots) = low(ctx->r2);
        }
        // Icons from an earlier copy are given up before the new ones are made, when the three
        // words are filled; the loop below then overwrites those words.
        if (word(rdram, computer_icons) != 0 && word(rdram, computer_icons + 4) != 0 &&
            word(rdram, computer_icons + 8) != 0) {
            for (frame_word(rdram, ctx, copy_slot) = 0; frame_word(rdram, ctx, copy_slot) < 3;
                 frame_word(rdram, ctx, copy_slot) += 1) {
                set_arguments(ctx, word(rdram, computer_icons + 4 * frame_word(rdram, ctx, copy_slot)));
                QUARN_CALL(old_icon, func_80277DE0);
            }
        }
        for (frame_word(rdram, ctx, copy_slot) = 0; frame_word(rdram, ctx, copy_slot) < 3;
             frame_word(rdram, ctx, copy_slot) += 1) {
            {
                const uint32_t nibble = frame_word(rdram, ctx, copy_slot);
                // The digits are not in screen order, so a table turns the digit's number into its
                // slot for the position. For code 0x312, digit 1 is 0x312 >> 4 & 0xF = 1, which
                // selects picture 1. The sprite is remembered under the digit's number, not the
                // slot's.
                const uint32_t slot = word(rdram, nibble_slots + 4 * nibble);
                const uint32_t value =
                    entry_word(rdram, frame_word(rdram, ctx, copy_code), code::value) >> (4 * nibble) & 0xF;
                code_sprite_arguments(rdram, ctx, word(rdram, icon_images + 4 * value),
                                      slot_x_of(rdram, frame_word(rdram, ctx, copy_player), slot), icon_y,
                                      slot_z_of(rdram, slot));
            }
            QUARN_CALL(icon, func_8024D610);
            if (low(ctx->r2) != 0)
                half(rdram, low(ctx->r2) + object_flags) = icon_flags;
            word(rdram, computer_icons + 4 * frame_word(rdram, ctx, copy_slot)) = low(ctx->r2);
        }
        for (frame_word(rdram, ctx, copy_slot) = 0; frame_word(rdram, ctx, copy_slot) < 3;
             frame_word(rdram, ctx, copy_slot) += 1) {
            sparkle_arguments(rdram, ctx, frame_word(rdram, ctx, copy_player), frame_word(rdram, ctx, copy_slot));
            QUARN_CALL(sparkle, func_802740D4);
        }
        name_line_arguments(rdram, ctx, frame_word(rdram, ctx, copy_player),
                            entry_word(rdram, frame_word(rdram, ctx, copy_code), code::first_line), true);
        QUARN_CALL(first_line, func_8027A374);
        mark_name_line(rdram, ctx, low(ctx->r2));
        if (entry_word(rdram, frame_word(rdram, ctx, copy_code), code::second_line) != 0) {
            name_line_arguments(rdram, ctx, frame_word(rdram, ctx, copy_player),
                                entry_word(rdram, frame_word(rdram, ctx, copy_code), code::second_line), false);
            QUARN_CALL(second_line, func_8027A374);
            mark_name_line(rdram, ctx, low(ctx->r2));
        }
        close_frame(ctx, copy_frame_size);
    }
}

// The copy chance, a process. Argument words: the human player, the code.
// The better the player's record (teams beaten) and the code's category,
// the likelier the computer enters the code too; never when the other team
// has a human.
extern "C" void func_8024B65C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024B65C, 0x8024B65C) {
        {
            const uint32_t arguments = low(ctx->r4);
            const uint32_t player = word(rdram, arguments);
            const uint32_t k = word(rdram, arguments + 4);
            // The mask picks the opposite side's two bits, and a single human there ends the
            // process before anything is drawn by lot.
            const uint32_t other_team = player < 2 ? 0xC : 0x3;
            if ((word(rdram, human_slots) & other_team) != 0)
                return;
            const uint32_t record = word(rdram, slot_status + 4 * player);
            // The result is divided by 6 as whole numbers, so 17 counts as 2 and anything from 0
            // to 5 adds nothing.
            const int32_t beaten =
                as_signed(call_with(rdram, ctx, func_8024A884, word(rdram, record + player_record::beaten_teams))) / 6;
            const int32_t category = as_signed(entry_word(rdram, k, code::category));
            if (category == as_signed(category_never_copied))
                return;
            const int32_t r = as_signed(call_with(rdram, ctx, rand_mod, 100));
            const int32_t s = category + beaten;
            constexpr int32_t thresholds[8] = {0, 10, 50, 75, 90, 95, 100, 100};
            // The entry for s is the chance in percent. Category 1 with 17 beaten gives s = 3 and
            // a threshold of 75, so a draw of 74 copies the code and 75 does not. The limits on s
            // are tested first and keep the index inside the eight entries.
            if (s <= 0 || s >= 8 || r >= thresholds[s])
                return;
            // The human's number is passed on unchanged, since func_8024B1C4 itself changes it to
            // the computer's.
            set_arguments(ctx, player, k);
        }
        QUARN_CALL(copy, func_8024B1C4);
    }
}

// A sparkle, a process. Argument words: x, y, z.
extern "C" void func_8024B0E8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024B0E8, 0x8024B0E8) {
        {
            // The argument block is read in full before the first QUARN_CALL, and its integers
            // become floats again for the sprite.
            const uint32_t arguments = low(ctx->r4);
            const float x = static_cast<float>(as_signed(word(rdram, arguments)));
            const float y = static_cast<float>(as_signed(word(rdram, arguments + 4)));
            const float z = static_cast<float>(as_signed(word(rdram, arguments + 8)));
            open_frame(ctx, sparkle_frame_size);
            set_sprite_arguments(rdram, ctx, word(rdram, flash_frames), x, y, z, sparkle_owner);
        }
        QUARN_CALL(create, func_8027785C);
        frame_word(rdram, ctx, sparkle_sprite) = low(ctx->r2);
        // Without a sprite there is nothing to animate or remove, so the process goes straight to
        // closing its frame.
        if (frame_word(rdram, ctx, sparkle_sprite) != 0) {
            word(rdram, frame_word(rdram, ctx, sparkle_sprite) + sprite::tag) = object_owner;
            write_float(rdram, frame_word(rdram, ctx, sparkle_sprite) + sprite::scale_x, sparkle_scale);
            write_float(rdram, frame_word(rdram, ctx, sparkle_sprite) + sprite::scale_y, sparkle_scale);
            // Picture 0 is already up from the creation, so counting starts at 1 and the wait
            // comes before the swap. Nine waits here and one after the loop give the ten pictures
            // 3 ticks apiece, 30 ticks before the sprite goes.
            for (frame_word(rdram, ctx, sparkle_shown) = 1; frame_word(rdram, ctx, sparkle_shown) < sparkle_frame_count;
                 frame_word(rdram, ctx, sparkle_shown) += 1) {
                set_arguments(ctx, sparkle_ticks);
                QUARN_CALL(frame, process_sleep);
                set_arguments(ctx, frame_word(rdram, ctx, sparkle_sprite),
                              word(rdram, flash_frames + 4 * frame_word(rdram, ctx, sparkle_shown)), sparkle_owner);
                QUARN_CALL(swap, func_8024D6B0);
            }
            set_arguments(ctx, sparkle_ticks);
            QUARN_CALL(last_frame, process_sleep);
            set_arguments(ctx, frame_word(rdram, ctx, sparkle_sprite));
            QUARN_CALL(remove, func_80277DE0);
            set_arguments(ctx, sparkle_ticks);
            QUARN_CALL(after, process_sleep);
        }
        close_frame(ctx, sparkle_frame_size);
    }
}

// The codes that only last until the next play.
extern "C" void func_8024AE60(uint8_t* rdram, dideve_context*) {
    // The whole flag word is cleared, so the code ends for the four players at once, whether a
    // human or the computer entered it.
    for (uint32_t k = 0; k < code_count; ++k)
        if ((entry_word(rdram, k, code::flags) & flag_after_plays) != 0)
            word(rdram, entry_word(rdram, k, code::flag_word)) = 0;
}

// Every code, and every word the flag words lie among.
extern "C" void func_8024AEA4(uint8_t* rdram, dideve_context*) {
    // The flag words are reached through the table, wherever their addresses point. The block and
    // the last word are then cleared as well, which also covers words there that no table entry
    // names.
    for (uint32_t k = 0; k < code_count; ++k)
        word(rdram, entry_word(rdram, k, code::flag_word)) = 0;
    clear_bytes(rdram, flag_words, flag_words_size);
    word(rdram, last_flag_word) = 0;
}
