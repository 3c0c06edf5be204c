// Side selection: every port's icon starts in a centre column; each player
// pushes left or right into a free slot of a team (two a team) or back, and
// any player on a team confirms for everyone. Run before a match, and
// during one by the process that lets a player who is not in the game join.
#include "screen_calls.hpp"

#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Addresses of the label texts, indexed by slot: 0 and 1 belong to the left team, 2 and 3 to the
// right.
constexpr uint32_t slot_labels[4] = {0x802AC700, 0x802AC714, 0x802AC728, 0x802AC73C};
constexpr uint32_t hint_texts[2] = {0x802AC778, 0x802AC784};
// Offsets into the league block. The team byte of entry e sits at 492 + 5 * e, and the name of
// team t at 60 * t + 12.
constexpr uint32_t league_teams = 492;
constexpr uint32_t league_team_size = 60;
constexpr uint32_t league_team_name = 12;
constexpr uint32_t league_entry_size = 5;

// The panels, icons and pictures of this screen share this owner, so one removal call by owner
// clears them at the end. The texts have an owner of their own.
constexpr uint32_t sprite_owner = 0x5F69;
constexpr uint32_t text_owner_id = 0x693;
constexpr uint32_t port_process_group = 0x6000;
constexpr uint32_t backdrop_image = 0x0A0003B1;
constexpr uint32_t title_image = 0x0A0003B5;
constexpr uint32_t hint_images[2] = {0x0A000444, 0x0A000445};
constexpr uint32_t marker_image = 0x0A000115;
constexpr uint32_t chosen_marker_image = 0x0A000116;
constexpr float panel_z = 151.0f;
constexpr uint32_t match_running = 2;
constexpr uint32_t league_rules = 2;
// Sides are numbered 0 left, 1 centre, 2 right, so a push left is side - 1 and a push right side +
// 1.
constexpr uint32_t centre = 1;
// Marks an empty entry of the slot table. Player numbers are 0 to 3, so a search for a player
// cannot match an empty slot.
constexpr uint32_t free_slot = 0xFFFFFFFF;
// The result word is unsigned, so this is stored as 0xFFFFFFFF and compared through as_signed.
constexpr int32_t cancelled = -1;

// Raw buttons the port process compares for exact values.
constexpr uint32_t confirm_button = 0x8000;
constexpr uint32_t cancel_button = 0x4000;
constexpr uint32_t blink_button = 0x2000;
// Direction codes as func_8024D5E0 returns them; other values count as a change of direction but
// move nobody.
constexpr uint32_t left_code = 4;
constexpr uint32_t right_code = 8;

bool match_under_way(uint8_t* rdram) { return word(rdram, game_phase) == match_running; }
float column(uint8_t* rdram, uint32_t side) { return read_float(rdram, column_x + 4 * side); }
// Slots 0 and 2 at the first y, 1 and 3 at the second.
float slot_height(uint8_t* rdram, uint32_t slot) { return read_float(rdram, slot_y + 4 * (slot & 1)); }
// Gives 265, 205, 145 and 85 for players 0 to 3, so the icons never overlap in the centre column.
float centre_height(uint32_t player) { return static_cast<float>(265 - 60 * static_cast<int32_t>(player)); }
// Returns a reference into the game's memory, so an assignment to the result changes the side
// there. The process of a port passes its player number as the index.
uint32_t& side_of(uint8_t* rdram, uint32_t port) { return word(rdram, sides + 4 * port); }
// Holds the player number that took the slot, or free_slot. Bit n of slot_mask has to be set
// exactly when entry n is taken, so change the two together.
uint32_t& slot_port(uint8_t* rdram, uint32_t slot) { return word(rdram, slot_ports + 4 * slot); }

// The slot that holds the player, or 4.
uint32_t slot_holding(uint8_t* rdram, uint32_t player) {
    // The result 4 is no valid slot: test for it before using the result as an index or a shift.
    for (uint32_t slot = 0; slot < 4; ++slot)
        if (slot_port(rdram, slot) == player)
            return slot;
    return 4;
}

// A sprite or text that could not be made is held as 0; skipping it here spares the callers a test
// and keeps the writes off low addresses.
void move_to(uint8_t* rdram, uint32_t object, float x, float y) {
    if (object == 0)
        return;
    write_float(rdram, object + sprite::x, x);
    write_float(rdram, object + sprite::y, y);
}

void panel_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t flags, uint32_t width, uint32_t height, float x,
                     float y) {
    set_panel_arguments(rdram, ctx, flags, width, height, x, y, panel_z, sprite_owner);
}

// The print position goes in as whole numbers, cut towards zero, while the depth is passed as the
// bits of its float.
void place_text(uint8_t* rdram, dideve_context* ctx, float x, float y, float z) {
    call_with(rdram, ctx, func_80279670, static_cast<uint32_t>(truncate_to_word(x)),
              static_cast<uint32_t>(truncate_to_word(y)), float_bits(z));
}

// The name of a league team: the record index of the current game's left
// or right entry.
uint32_t league_team_name_of(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    // Two lookups in a row: the game's byte 2 (left) or 3 (right) names an entry, and the entry's
    // byte names a team. With entry 3 the team byte is at block + 507; if it holds 4, the name is
    // at block + 252.
    const uint32_t block = call_with(rdram, ctx, func_802608D0);
    const uint32_t game = call_with(rdram, ctx, func_80260944);
    const uint32_t entry = byte(rdram, game + 2 + side);
    const uint32_t team = byte(rdram, block + league_teams + league_entry_size * entry);
    return block + league_team_size * team + league_team_name;
}

bool both_teams_manned(uint8_t* rdram) {
    // Bits 0 and 1 are the left team, bits 2 and 3 the right. A mask of 0x5 passes, with one
    // player on each; 0x3 fails, with both on the left.
    const uint32_t mask = word(rdram, slot_mask);
    return (mask & 3) != 0 && (mask & 0xC) != 0;
}

// A confirmation: the slots become the ports taking part, each team's first
// human slot is marked, custom playbooks noted, and the player-to-port table
// is brought in line with the slots.
void take_slots(uint8_t* rdram) {
    const uint32_t mask = word(rdram, slot_mask);
    // The next run of the screen reads this word to decide which port processes are locked in
    // place.
    word(rdram, human_slots) = mask;
    word(rdram, menu_entry_word) = mask;
    for (uint32_t slot = 0; slot < 4; ++slot) {
        if ((mask >> slot & 1) == 0)
            continue;
        // A team that already has a marked slot keeps it. With no marks and a mask of 0xE, slot 1
        // sets 0x2, slot 2 sets 0x4, and slot 3 finds its team marked, which leaves 0x6.
        const uint32_t column_bits = slot < 2 ? 0x3 : 0xC;
        if ((word(rdram, select_ports) & column_bits) == 0)
            word(rdram, select_ports) |= 1u << slot;
        // The mask keeps the number within the four entries of the tables indexed below.
        const uint32_t port = slot_port(rdram, slot) & 3;
        if (byte(rdram, playbook_slots + playbook_size * port) != 0)
            word(rdram, slot_own_plays + 4 * slot) = 1;
        // Finds the other entry that holds this slot and swaps it with the port's own, so no slot
        // number is lost or doubled. From {0, 1, 2, 3}, slot 2 held by port 0 gives {2, 1, 0, 3}.
        // If the port already has the slot, no other entry matches and nothing changes.
        for (uint32_t entry = 0; entry < 4; ++entry) {
            if (word(rdram, boot::port_players + 4 * entry) != slot || entry == port)
                continue;
            // The other entry must take the port's old value first, because the next line
            // overwrites it.
            word(rdram, boot::port_players + 4 * entry) = word(rdram, boot::port_players + 4 * port);
            word(rdram, boot::port_players + 4 * port) = slot;
            break;
        }
    }
}

// Frame of the screen: the outgoing stack words, the saved ports, sides and
// slots, the saved slot mask and the loop's word.
constexpr uint32_t screen_frame_size = 0x70;
// Three arrays of four words lie back to back from 0x20 to 0x4F, and the 48-byte template copy
// relies on that layout.
constexpr uint32_t saved_ports = 0x20;
constexpr uint32_t saved_sides = 0x30;
constexpr uint32_t saved_slots = 0x40;
constexpr uint32_t saved_mask = 0x50;
constexpr uint32_t screen_index = 0x54;
// Holds the hint's text while the call that makes its picture replaces r2.
constexpr uint32_t screen_text = 0x58;

// Frame of the port process: its arguments, the two sprites, the name
// text, the previous direction and buttons, the side_selection_result seen at the tick's
// start, and the name read from the player's record.
constexpr uint32_t port_frame_size = 0x90;
constexpr uint32_t port_player = 0x20;
constexpr uint32_t port_owner = 0x24;
constexpr uint32_t port_locked = 0x28;
constexpr uint32_t port_marker = 0x2C;
constexpr uint32_t port_icon = 0x30;
constexpr uint32_t port_name = 0x34;
constexpr uint32_t port_direction = 0x38;
constexpr uint32_t port_buttons = 0x3C;
// Non-zero when the result was already set before the tick's sleep; the loop then ends after
// handling that tick's input.
constexpr uint32_t port_ending = 0x40;
// What the tick decided: 0 nothing, 1 a direction change without a move, 3 cancel, 4 blink, 5
// confirm.
constexpr uint32_t port_acted = 0x44;
// Number of the sound to play for a push, 0 for none.
constexpr uint32_t port_cue = 0x48;
// Ends at 0x88, inside the frame of 0x90 bytes; a longer record needs a larger frame.
constexpr uint32_t port_record = 0x4C; // 60 bytes

// Frame of the joining process.
constexpr uint32_t join_frame_size = 0x20;
constexpr uint32_t join_colour = 0x10;

// Where the player's icon belongs: its side's column, its slot's height on
// a team, its own height in the centre.
float home_x(uint8_t* rdram, uint32_t player) { return column(rdram, side_of(rdram, player)); }
// A player marked as on a team but found in no slot falls back to its centre height. Player 2 is
// at 145 in the centre and at the second slot height when it holds slot 3.
float home_y(uint8_t* rdram, uint32_t player) {
    const uint32_t slot = slot_holding(rdram, player);
    return side_of(rdram, player) == centre || slot == 4 ? centre_height(player) : slot_height(rdram, slot);
}

// Reads the sides and slots afresh, so call it after move_side has changed them. The marker and
// the icon go to the same point, and the name to a y smaller by 20.
void place_icons(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = frame_word(rdram, ctx, port_player);
    for (uint32_t offset : {port_marker, port_icon})
        move_to(rdram, frame_word(rdram, ctx, offset), home_x(rdram, player), home_y(rdram, player));
    // The name is kept as the value the print call returned, which func_8027A960 turns into the
    // object to move. Without a name the object is 0, and move_to ignores it.
    const uint32_t name = frame_word(rdram, ctx, port_name) == 0
                              ? 0
                              : call_with(rdram, ctx, func_8027A960, frame_word(rdram, ctx, port_name));
    move_to(rdram, name, home_x(rdram, player), home_y(rdram, player) - 20.0f);
}

// The side a push asks for, taken when the column has room: v0 whether the
// side changed.
bool move_side(uint8_t* rdram, uint32_t player, uint32_t wanted) {
    // Callers ask only for a neighbouring side, so a team is always entered from the centre. The
    // slot search below depends on this: it does not release a slot the player might already hold.
    const uint32_t side = side_of(rdram, player);
    // A push outwards from an outer column arrives here with the side unchanged and counts as no
    // move.
    if (wanted == side)
        return false;
    // The centre has no limit on players, so going back always succeeds. The table entry and the
    // mask bit are released together.
    if (wanted == centre) {
        const uint32_t slot = slot_holding(rdram, player);
        if (slot != 4) {
            slot_port(rdram, slot) = free_slot;
            word(rdram, slot_mask) &= ~(1u << slot);
        }
        side_of(rdram, player) = centre;
        return true;
    }
    // The lower free slot of the team wins. If player 0 holds slot 2 and player 3 pushes right,
    // player 3 gets slot 3 and the mask gains 0x8.
    const uint32_t first = wanted == 0 ? 0 : 2;
    for (uint32_t slot = first; slot < first + 2; ++slot) {
        if (slot_port(rdram, slot) != free_slot)
            continue;
        slot_port(rdram, slot) = player;
        word(rdram, slot_mask) |= 1u << slot;
        side_of(rdram, player) = wanted;
        return true;
    }
    // Both slots of the team are taken: nothing has been written and the player stays in the
    // centre.
    return false;
}

} // namespace

// The side-selection screen; v0 1 when confirmed, -1 when cancelled.
extern "C" void func_80265150(uint8_t* rdram, dideve_context* ctx) {
    // The port processes started here handle the input and report through side_selection_result;
    // this function draws the screen, waits for that word and applies or undoes the choice. Loop
    // counters and values needed after a QUARN_CALL are kept in the frame, not in C++ locals.
    QUARN_RESUMABLE(func_80265150, 0x80265150) {
        open_frame(ctx, screen_frame_size);
        copy_bytes(rdram, low(ctx->r29) + saved_ports, templates, 48);
        // Taken before the mask can be reset below; a cancel during a match puts it back.
        frame_word(rdram, ctx, saved_mask) = word(rdram, slot_mask);
        call_with(rdram, ctx, func_80249840, 0);
        // Before a match everyone starts in the centre with the slots empty. During one the
        // present sides and slots stay, so those already playing appear on their teams.
        if (!match_under_way(rdram)) {
            for (uint32_t i = 0; i < 4; ++i) {
                side_of(rdram, i) = centre;
                slot_port(rdram, i) = free_slot;
            }
            word(rdram, slot_mask) = 0;
            set_sprite_arguments(rdram, ctx, backdrop_image, 0.04f, 384.0f, 500.0f, sprite_owner);
            QUARN_CALL(backdrop, func_8027B528);
        }
        panel_arguments(rdram, ctx, match_under_way(rdram) ? 0x180 : 0x181, 100, 170, 256.0f, 207.0f);
        QUARN_CALL(centre_panel, func_80266560);
        for (frame_word(rdram, ctx, screen_index) = 0; frame_word(rdram, ctx, screen_index) < 4;
             frame_word(rdram, ctx, screen_index) += 1) {
            {
                const uint32_t slot = frame_word(rdram, ctx, screen_index);
                panel_arguments(rdram, ctx, match_under_way(rdram) ? 0x480 : 0x481, 130, 70,
                                column(rdram, slot < 2 ? 0 : 2), slot_height(rdram, slot));
            }
            QUARN_CALL(slot_panel, func_80266560);
            // r2 still holds the panel just made, so this must come before another call. Only the
            // right team's panels get the flag value, and a panel of 0 is left alone.
            if (frame_word(rdram, ctx, screen_index) >= 2 && low(ctx->r2) != 0)
                word(rdram, low(ctx->r2) + sprite::flags) = 8;
        }
        call_with(rdram, ctx, func_802796A4, label_font);
        call_with(rdram, ctx, func_80279748, text_owner_id);
        for (frame_word(rdram, ctx, screen_index) = 0; frame_word(rdram, ctx, screen_index) < 4;
             frame_word(rdram, ctx, screen_index) += 1) {
            {
                const uint32_t slot = frame_word(rdram, ctx, screen_index);
                // The label goes on the outer side of its panel: 74 less than the slot's height
                // for slots 0 and 2, 46 more for slots 1 and 3.
                const float y = (slot & 1) == 0 ? slot_height(rdram, slot) - 74.0f : slot_height(rdram, slot) + 46.0f;
                place_text(rdram, ctx, column(rdram, slot < 2 ? 0 : 2), y, 1.0f);
                // Set after place_text, which makes a call with arguments of its own and would
                // overwrite these.
                set_arguments(ctx, slot_labels[slot]);
            }
            QUARN_CALL(slot_label, func_8027A374);
        }
        call_with(rdram, ctx, func_802796A4, 6);
        place_text(rdram, ctx, 256.0f, 350.0f, 60.0f);
        set_arguments(ctx, side_selection_title_format);
        QUARN_CALL(title, func_8027A374);
        set_sprite_arguments(rdram, ctx, title_image, 256.0f, 352.0f, 61.0f, sprite_owner);
        QUARN_CALL(title_image, func_8027785C);
        // Team names are shown only under league rules. Index 0 and 1 become columns 0 and 2,
        // which skips the centre.
        if (call_with(rdram, ctx, func_8025A26C) == league_rules) {
            for (frame_word(rdram, ctx, screen_index) = 0; frame_word(rdram, ctx, screen_index) < 2;
                 frame_word(rdram, ctx, screen_index) += 1) {
                place_text(rdram, ctx, column(rdram, 2 * frame_word(rdram, ctx, screen_index)), 313.0f, 60.0f);
                set_arguments(ctx, side_text_format, 10, 0xFFFFFFFF,
                              league_team_name_of(rdram, ctx, frame_word(rdram, ctx, screen_index)));
                QUARN_CALL(team_name, func_8027A374);
            }
        }
        call_with(rdram, ctx, func_802796A4, label_font);
        for (frame_word(rdram, ctx, screen_index) = 0; frame_word(rdram, ctx, screen_index) < 2;
             frame_word(rdram, ctx, screen_index) += 1) {
            place_text(rdram, ctx, frame_word(rdram, ctx, screen_index) == 0 ? 122.0f : 384.0f, 30.0f, 99.0f);
            set_arguments(ctx, side_text_format, 10, 0xFFFFFFFF, hint_texts[frame_word(rdram, ctx, screen_index)]);
            QUARN_CALL(hint, func_8027A374);
            // Saved at once, because the picture's call returns its own result in r2 and both are
            // needed to line them up.
            frame_word(rdram, ctx, screen_text) = low(ctx->r2);
            set_sprite_arguments(rdram, ctx, hint_images[frame_word(rdram, ctx, screen_index)], 0.0f, 30.0f, 99.0f,
                                 sprite_owner);
            QUARN_CALL(hint_image, func_8027785C);
            // The button picture 5 beside its hint's text: after the first,
            // before the second.
            place_beside_text(rdram, ctx, low(ctx->r2), frame_word(rdram, ctx, screen_text),
                              frame_word(rdram, ctx, screen_index) == 0, 5.0f);
        }
        // Saves the state for a cancel and starts one process for each port table entry. The words
        // in the list are the ones func_80265BBC reads as player, owner and locked; the last is 0.
        for (frame_word(rdram, ctx, screen_index) = 0; frame_word(rdram, ctx, screen_index) < 4;
             frame_word(rdram, ctx, screen_index) += 1) {
            {
                const uint32_t i = frame_word(rdram, ctx, screen_index);
                frame_word(rdram, ctx, saved_ports + 4 * i) = word(rdram, boot::port_players + 4 * i);
                frame_word(rdram, ctx, saved_sides + 4 * i) = side_of(rdram, i);
                frame_word(rdram, ctx, saved_slots + 4 * i) = slot_port(rdram, i);
                set_process_arguments(
                    rdram, ctx, process_name, port_process_group, 0x80265BBC,
                    {word(rdram, boot::port_players + 4 * i), sprite_owner, (word(rdram, human_slots) >> i & 1), 0});
            }
            QUARN_CALL(port_process, func_80274118);
        }
        func_80000CDC(rdram, ctx);
        // Zero means undecided. A value left from an earlier run would end the wait below at once.
        word(rdram, side_selection_result) = 0;
        call_with(rdram, ctx, func_802741B0, 1);
        set_arguments(ctx, 0);
        QUARN_CALL(fade_in, func_80261DD4);
        // Sleeping a tick at a time gives the port processes their turns; one of them ends the
        // wait by storing 1 or -1.
        while (word(rdram, side_selection_result) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(choosing, process_sleep);
        }
        // A port process samples the result before its own sleep and then still runs the rest of
        // its tick, so this tick passes before the sprites and texts are removed.
        set_arguments(ctx, 1);
        QUARN_CALL(last_tick, process_sleep);
        for (uint32_t i = 0; i < 4; ++i)
            word(rdram, boot::port_players + 4 * i) = frame_word(rdram, ctx, saved_ports + 4 * i);
        {
            // A confirmation counts only if somebody is on a team when it is applied; with all
            // four in the centre it is handled as a cancel.
            bool confirmed = word(rdram, side_selection_result) == 1;
            if (confirmed) {
                bool all_centre = true;
                for (uint32_t i = 0; i < 4; ++i)
                    all_centre = all_centre && side_of(rdram, i) == centre;
                confirmed = !all_centre;
            }
            if (confirmed) {
                // Must follow the restoring of the port table above, since it rearranges that
                // table.
                take_slots(rdram);
            } else {
                // Also replaces a 1 that was refused for want of players, so the caller receives
                // -1.
                word(rdram, side_selection_result) = static_cast<uint32_t>(cancelled);
                // Mask, sides and slots go back together, so they agree with each other and the
                // running match keeps its players as they were.
                if (match_under_way(rdram)) {
                    word(rdram, slot_mask) = frame_word(rdram, ctx, saved_mask);
                    for (uint32_t i = 0; i < 4; ++i) {
                        side_of(rdram, i) = frame_word(rdram, ctx, saved_sides + 4 * i);
                        slot_port(rdram, i) = frame_word(rdram, ctx, saved_slots + 4 * i);
                    }
                }
            }
        }
        call_with(rdram, ctx, func_802741B0, 0);
        // Only a cancel before a match fades out; a confirmed choice and a running match go on
        // without it.
        if (as_signed(word(rdram, side_selection_result)) == cancelled && !match_under_way(rdram)) {
            call_with(rdram, ctx, func_802741B0, 1);
            QUARN_CALL(fade_out, func_80261CB4);
            call_with(rdram, ctx, func_802741B0, 0);
        }
        set_arguments(ctx, text_owner_id, 0xFFFFFFFF);
        QUARN_CALL(remove_texts, func_8027A010);
        set_arguments(ctx, sprite_owner, 0xFFFFFFFF);
        QUARN_CALL(remove_sprites, func_80278088);
        // The backdrop was made only outside a match, so it is removed under the same condition.
        if (!match_under_way(rdram)) {
            set_arguments(ctx, sprite_owner, 0xFFFFFFFF);
            QUARN_CALL(remove_backdrop, func_8027B820);
        }
        // Runs after a cancel too. The port table, perhaps just rearranged by take_slots, tells
        // where each player's data goes: with {2, 1, 0, 3}, player 0 fills entry 2. The record is
        // cleared first, so a player in the centre leaves it zero instead of keeping old data.
        for (uint32_t player = 0; player < 4; ++player) {
            const uint32_t port = word(rdram, boot::port_players + 4 * player) & 3;
            word(rdram, match_record_ports + 4 * port) = word(rdram, port_selections + 4 * player);
            const uint32_t buffer = word(rdram, slot_status + 4 * port);
            clear_bytes(rdram, buffer, player_record::size);
            if (side_of(rdram, player) != centre)
                call_with(rdram, ctx, func_8024A210, 2, player, buffer);
        }
        set_result(ctx, word(rdram, side_selection_result));
        close_frame(ctx, screen_frame_size);
    }
}

// One port's process on the side-selection screen. Argument words: the
// player, the sprites' owner, whether the player is locked where it is.
extern "C" void func_80265BBC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80265BBC, 0x80265BBC) {
        {
            // The player number is cut to 0 to 3 because it indexes four-entry tables such as the
            // sides and the port icons.
            const uint32_t arguments = low(ctx->r4);
            const uint32_t player = word(rdram, arguments) & 3;
            const uint32_t owner = word(rdram, arguments + 4);
            const uint32_t locked = word(rdram, arguments + 8);
            open_frame(ctx, port_frame_size);
            frame_word(rdram, ctx, port_player) = player;
            frame_word(rdram, ctx, port_owner) = owner;
            frame_word(rdram, ctx, port_locked) = locked;
            // place_icons reads this word before any name has been printed, so it must start as 0.
            frame_word(rdram, ctx, port_name) = 0;
            set_sprite_arguments(rdram, ctx, marker_image, 256.0f, centre_height(player), 98.0f, owner);
        }
        QUARN_CALL(marker, func_8027785C);
        frame_word(rdram, ctx, port_marker) = low(ctx->r2);
        set_sprite_arguments(rdram, ctx, word(rdram, side_port_icons + 4 * frame_word(rdram, ctx, port_player)), 256.0f,
                             centre_height(frame_word(rdram, ctx, port_player)), 97.9f,
                             frame_word(rdram, ctx, port_owner));
        QUARN_CALL(icon, func_8027785C);
        frame_word(rdram, ctx, port_icon) = low(ctx->r2);
        // With no controller on the port the process ends here, and its marker and icon stay in
        // the centre column without a name.
        if (call_with(rdram, ctx, func_80000A40, frame_word(rdram, ctx, port_player)) == 0) {
            close_frame(ctx, port_frame_size);
            return;
        }
        if (frame_word(rdram, ctx, port_locked) != 0)
            place_icons(rdram, ctx);
        // The marker may be 0 if it could not be made; its image is changed only when it exists.
        if (frame_word(rdram, ctx, port_marker) != 0) {
            set_arguments(ctx, frame_word(rdram, ctx, port_marker), chosen_marker_image,
                          frame_word(rdram, ctx, port_owner));
            QUARN_CALL(chosen_marker, func_8024D6B0);
        }
        place_icons(rdram, ctx);
        call_with(rdram, ctx, func_8024A210, 2, frame_word(rdram, ctx, port_player), low(ctx->r29) + port_record);
        // A record whose first byte is 0 has no name, so no text is made and port_name stays 0.
        if (byte(rdram, low(ctx->r29) + port_record) != 0) {
            {
                // The name's six characters without the spaces after it.
                const uint32_t name = low(ctx->r29) + port_record;
                byte(rdram, name + 6) = 0;
                // Walks back from the sixth character and stops at the first that is not a space:
                // AB and four spaces lose bytes 5 to 2 and become AB. A name of six spaces ends up
                // empty.
                for (uint32_t i = 6; i-- > 0 && byte(rdram, name + i) == ' ';)
                    byte(rdram, name + i) = 0;
                const uint32_t player = frame_word(rdram, ctx, port_player);
                call_with(rdram, ctx, func_802796A4, label_font);
                call_with(rdram, ctx, func_80279748, text_owner_id);
                call_with(rdram, ctx, func_80279710, 2);
                place_text(rdram, ctx, home_x(rdram, player), home_y(rdram, player) - 20.0f, 1.0f);
                set_arguments(ctx, side_text_format, 10, 0xFFFFFFFF, name);
            }
            QUARN_CALL(name, func_8027A374);
            frame_word(rdram, ctx, port_name) = low(ctx->r2);
            // Puts back the setting changed to 2 for this one print.
            call_with(rdram, ctx, func_80279710, 0);
        }
        // A locked player is shown in place with marker and name but gets no input loop, so it can
        // neither move nor confirm nor cancel.
        if (frame_word(rdram, ctx, port_locked) != 0) {
            close_frame(ctx, port_frame_size);
            return;
        }
        // The first readings are taken before the loop, so a direction or button already held when
        // the screen opens does not count as a new push.
        frame_word(rdram, ctx, port_direction) =
            call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, port_player));
        frame_word(rdram, ctx, port_buttons) =
            call_with(rdram, ctx, func_80000A50, frame_word(rdram, ctx, port_player));
        for (;;) {
            // Sampled before the sleep and tested at the end of the loop, so the process runs one
            // full tick after it first sees a result.
            frame_word(rdram, ctx, port_ending) = word(rdram, side_selection_result) != 0 ? 1 : 0;
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            // port_acted: 1 when the direction changed but the side did not,
            // which skips the buttons this tick.
            frame_word(rdram, ctx, port_acted) = 0;
            frame_word(rdram, ctx, port_cue) = 0;
            {
                const uint32_t direction = call_with(rdram, ctx, func_8024D5E0, frame_word(rdram, ctx, port_player));
                // Only a change acts: holding a direction moves one column, and the stick must
                // change before the next push. Letting go is also a change and skips the buttons
                // for that tick.
                if (direction != frame_word(rdram, ctx, port_direction)) {
                    frame_word(rdram, ctx, port_direction) = direction;
                    frame_word(rdram, ctx, port_acted) = 1;
                    if (direction == left_code || direction == right_code) {
                        const uint32_t player = frame_word(rdram, ctx, port_player);
                        const uint32_t side = side_of(rdram, player);
                        uint32_t wanted = side;
                        // From the right, two pushes left lead through 1 to 0; a third leaves
                        // wanted at 0, and move_side refuses it.
                        if (direction == left_code && side != 0)
                            wanted = side - 1;
                        if (direction == right_code && side != 2)
                            wanted = side + 1;
                        // Chosen before the move is tried, so the sound also plays when the column
                        // is full or there is none further out.
                        frame_word(rdram, ctx, port_cue) = direction == left_code ? 63 : 64;
                        if (move_side(rdram, player, wanted)) {
                            // After a successful move the buttons are read in the same tick.
                            frame_word(rdram, ctx, port_acted) = 0;
                            place_icons(rdram, ctx);
                        }
                    }
                }
            }
            if (frame_word(rdram, ctx, port_cue) != 0) {
                set_cue_arguments(rdram, ctx, menu_bank_name, frame_word(rdram, ctx, port_cue), 255, centre_pan, 10);
                QUARN_CALL(move_cue, func_8027BF6C);
            }
            // A skipped tick leaves port_buttons as it was, so a button pressed during it and
            // still held is noticed on the next one.
            if (frame_word(rdram, ctx, port_acted) == 0) {
                const uint32_t buttons = call_with(rdram, ctx, func_80000A50, frame_word(rdram, ctx, port_player));
                const bool changed = buttons != frame_word(rdram, ctx, port_buttons);
                frame_word(rdram, ctx, port_buttons) = buttons;
                frame_word(rdram, ctx, port_acted) = 0;
                if (changed && buttons == cancel_button)
                    frame_word(rdram, ctx, port_acted) = 3;
                if (changed && buttons == blink_button)
                    frame_word(rdram, ctx, port_acted) = 4;
                // Under league rules a confirmation needs a player on both teams; otherwise the
                // press is dropped without a sound.
                if (changed && buttons == confirm_button &&
                    (call_with(rdram, ctx, func_8025A26C) != league_rules || both_teams_manned(rdram)))
                    frame_word(rdram, ctx, port_acted) = 5;
            }
            if (frame_word(rdram, ctx, port_acted) == 3 || frame_word(rdram, ctx, port_acted) == 5) {
                set_cue_arguments(rdram, ctx, menu_bank_name, 27, 255, centre_pan, 15);
                QUARN_CALL(button_cue, func_8027BF6C);
                // Waits until the buttons change before the result is written, so the screen does
                // not close on this press while it is still held.
                while (call_with(rdram, ctx, func_80000A50, frame_word(rdram, ctx, port_player)) ==
                       frame_word(rdram, ctx, port_buttons)) {
                    set_arguments(ctx, 1);
                    QUARN_CALL(release, process_sleep);
                }
                // A cancel counts from any column and ends this process at once.
                if (frame_word(rdram, ctx, port_acted) == 3) {
                    word(rdram, side_selection_result) = static_cast<uint32_t>(cancelled);
                    break;
                }
                // A confirmation from the centre plays its sound but decides nothing, and the loop
                // goes on. From a team it sets the result, which this process then sees at the top
                // of its next round.
                if (side_of(rdram, frame_word(rdram, ctx, port_player)) != centre)
                    word(rdram, side_selection_result) = 1;
            } else if (frame_word(rdram, ctx, port_acted) == 4) {
                set_arguments(ctx, frame_word(rdram, ctx, port_marker), 10, 3);
                QUARN_CALL(blink, func_8024D7A0);
            }
            if (frame_word(rdram, ctx, port_ending) != 0)
                break;
        }
        close_frame(ctx, port_frame_size);
    }
}

// A player who is not in the game joins it: the match freezes under the
// side selection and goes on afterwards.
extern "C" void func_8026646C(uint8_t* rdram, dideve_context* ctx) {
    // Saves and switches off what the match uses, runs the side selection, and switches it on
    // again in the order the last calls show. The early return comes before any of these changes.
    QUARN_RESUMABLE(func_8026646C, 0x8026646C) {
        open_frame(ctx, join_frame_size);
        set_arguments(ctx, 2);
        QUARN_CALL(settle, process_sleep);
        // Tested after the two ticks of sleep, so it is the state at that moment that decides
        // whether the join goes ahead.
        if (word(rdram, pause_enabled) == 0) {
            close_frame(ctx, join_frame_size);
            return;
        }
        call_with(rdram, ctx, func_80249840, 0);
        call_with(rdram, ctx, func_80000B38, 0);
        QUARN_CALL(rumble_off, func_80002FA8);
        // The clear colour is kept in the frame, set to 1 for two ticks and then put back.
        frame_word(rdram, ctx, join_colour) = call_with(rdram, ctx, gfx_get_color_clear);
        call_with(rdram, ctx, gfx_set_color_clear, 1);
        set_arguments(ctx, 2);
        QUARN_CALL(clear_frames, process_sleep);
        call_with(rdram, ctx, gfx_set_color_clear, frame_word(rdram, ctx, join_colour));
        call_with(rdram, ctx, func_802741B0, 0);
        func_802787C8(rdram, ctx);
        func_80274D24(rdram, ctx);
        call_with(rdram, ctx, func_80275418, pause_group, 0xFFFFFFFF);
        QUARN_CALL(match_clean_up, ovl_a_func_8030B5D8);
        QUARN_CALL(match_clean_up_2, ovl_a_func_80332B4C);
        QUARN_CALL(silence, func_80005990);
        // The result is not read: a confirmation has already updated the slots and a cancel has
        // restored them, so the match goes on the same way after both.
        QUARN_CALL(sides, func_80265150);
        // Undoes the call with 0 made before the selection. The calls with 1 to func_802741B0 and
        // func_80249840 below do the same for theirs.
        call_with(rdram, ctx, func_80000B38, 1);
        func_80274DA4(rdram, ctx);
        set_arguments(ctx, 1);
        QUARN_CALL(score_display, ovl_a_func_8030AD64);
        call_with(rdram, ctx, func_802741B0, 1);
        set_arguments(ctx, 2);
        QUARN_CALL(before_handlers, process_sleep);
        // Comes last, after two more ticks, so that what was switched off at the start returns
        // only once the match is running again.
        call_with(rdram, ctx, func_80249840, 1);
        close_frame(ctx, join_frame_size);
    }
}
