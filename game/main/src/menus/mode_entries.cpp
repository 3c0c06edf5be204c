// The game mode menu's entry processes. While the cursor rests on its entry,
// a process previews the mode on a framed panel; once the entry is
// confirmed, it replaces the preview by the mode's submenu: the mode's name,
// a list of items with icons and a highlight, whose actions open an options
// strip, run a screen or start the mode's play. Backing out restarts a
// fresh preview. Entries 0 to 2 share one body; entry 3 has no submenu.
#include "menu_code.hpp"
#include "season_words.hpp"

#include <main_segment/tournament.hpp>
#include <main_segment/menu_names.hpp>

using namespace main_segment;

namespace {

// One row per game mode, so that entries 0 to 2 can share one body. Apart from the id, owner, tag
// and count, the fields are addresses in the game's memory and are read through word or
// read_float.
struct Entry {
    // The id under which leaving the submenu starts the next preview. Entry 3 has 0, as it does
    // not run mode_entry.
    uint32_t restart_id;
    // Given to the entry's texts by set_font; deleting by this owner removes them together.
    uint32_t owner;
    // Carried by the entry's panel, icons and highlight, which are deleted together by it.
    uint32_t tag;
    // Address of the word with the chosen item. It lives outside the frame and mode_entry does not
    // reset it on opening, so the submenu comes back on the item last chosen.
    uint32_t sub_selection;
    // Address of a list of text words that ends with a 0 word.
    uint32_t description;
    uint32_t description_record; // 0: the fixed place of entry 2
    // At most 6: the text and icon arrays in the frame have six slots each.
    uint32_t item_count;
    // Address of the item places, item_place_size bytes apart, each starting with x, y and z as
    // floats.
    uint32_t items;
    uint32_t item_names;
};

// The index is the game-mode number, which mode_preview compares with the game-mode word, so the
// order of the rows matters. Entry 3 has no items, and its zeros stand in fields that only the
// submenu reads.
constexpr Entry entries[4] = {
    {0x6703, 0x653, 0x5F23, 0x8028B99C, 0x8028BA08, 0x8028BA20, 5, exhibition_item_places, 0x8028B9F4},
    {0x6704, 0x654, 0x5F24, 0x8028B9A0, 0x8028BA8C, 0x8028BAA8, 6, tournament_item_places, 0x8028BA74},
    {0x6705, 0x655, 0x5F25, 0x8028B9A4, 0x8028BB14, 0, 6, season_item_places, 0x8028BAFC},
    {0, 0x656, 0x5F26, 0, 0x8028BB38, 0x8028BB50, 0, 0, 0},
};

// The four functions that open this frame each get a copy of their own, and the helpers below read
// whichever is open. frame_entry must therefore be written straight after open_frame, before
// entry() or anything built on it.
constexpr uint32_t frame_size = 0xA0;
constexpr uint32_t frame_player = 0x20;
constexpr uint32_t frame_entry = 0x24;
// Filled from mode_preview's result: a called function has its own frame, so the flag comes back
// in v0.
constexpr uint32_t frame_show = 0x28;
constexpr uint32_t frame_pressed = 0x2C;
constexpr uint32_t frame_direction = 0x30;
constexpr uint32_t frame_highlight = 0x34;
// Six words from 0x38 end at 0x50, where the icons begin, and those end at 0x68. A seventh item
// would overwrite the neighbouring slots.
constexpr uint32_t frame_texts = 0x38; // six text handles
constexpr uint32_t frame_icons = 0x50; // six sprites
// A loop counter while building; in the input loop also the flag for a move to sound and for a
// game in progress.
constexpr uint32_t frame_index = 0x68;
constexpr uint32_t frame_leave = 0x6C;
// 1 while an options panel is open, in which case the selected item acts without a press.
constexpr uint32_t frame_forced = 0x70;
// First the selected item's strip record; in the branch for a new tournament or season, 1 or 0 for
// going ahead or not.
constexpr uint32_t frame_strip = 0x74;
constexpr uint32_t frame_block = 0x78; // four argument words for a screen

constexpr uint32_t text_size = 10;
constexpr uint32_t description_font = 21;
constexpr uint32_t title_font = 23;
constexpr uint32_t title_colour = 0xFFFFFF00;
constexpr uint32_t item_colour = 0xFFA3A300;
constexpr uint32_t unavailable_colour = 0xFF666666;
constexpr uint32_t icon_image = 0xA0003B2;
constexpr uint32_t highlight_image = 0xA0003B3;
constexpr uint32_t unavailable_image = 0xA0003B4;
constexpr uint32_t panel_tiles = 0x441;
constexpr uint32_t panel_width = 240;
constexpr uint32_t panel_height = 130;
constexpr float panel_x = 384.0f;
constexpr float panel_y = 210.0f;
// One more than season_description_z, the same step that panel_z adds for the entries that have a
// record.
constexpr float season_panel_z = 81.0f;
constexpr int32_t season_description_x = 384;
constexpr float season_description_y = 250.0f;
constexpr float season_description_z = 80.0f;
constexpr uint32_t legend_number = 2;
// A strip opens this far to the right of its item's x.
constexpr float strip_offset = 90.0f;
// Separate from the entry's own owner, so leaving entry 2 takes one more delete call.
constexpr uint32_t season_line_owner = 0x700;

constexpr uint32_t direction_up = 1;
constexpr uint32_t direction_down = 2;
constexpr uint32_t direction_right = 8;
constexpr uint32_t press_confirm = 1;
constexpr uint32_t press_back = 2;
constexpr uint32_t move_cue = 17;
constexpr uint32_t move_pan = 128;
constexpr uint32_t move_control = 15;
constexpr uint32_t select_cue = 28;
constexpr uint32_t select_pan = 127;
constexpr uint32_t select_control = 10;
constexpr uint32_t cue_volume = 255;

constexpr uint32_t quit_question = 3;
constexpr float question_x = 384.0f;
constexpr float question_y = 192.0f;
constexpr float question_z = 5.0f;

// Entry 0's actions.
constexpr uint32_t entry0_strips[5] = {0, strip_records, 0, 0x8028BC30, 0x8028BC48};
// Entry 1's actions.
constexpr uint32_t entry1_strips[6] = {0, 0x8028BC60, strip_records, 0, 0x8028BC78, 0x8028BC90};
// Entry 2's actions.
constexpr uint32_t entry2_strips[6] = {0x8028BCA8, 0x8028BCC0, 0x8028BCD8, 0, 0x8028BCF0, 0x8028BD08};
constexpr uint32_t new_season_pause = 4;
// With this state entry 2 limits its items and greys their icons.
constexpr uint32_t no_season = 1;
// Entry 3's return to the menus.
constexpr uint32_t menus_music_cue = 10;
constexpr uint32_t menus_music_volume = 225;
constexpr uint32_t menus_music_pan = 127;
constexpr uint32_t menus_music_control = 0x8000;

uint32_t entry_number(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_entry); }
// The number is not checked against the table, so the frame must hold 0 to 3.
const Entry& entry(uint8_t* rdram, dideve_context* ctx) { return entries[entry_number(rdram, ctx)]; }
uint32_t player_of(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_player); }
uint32_t selection(uint8_t* rdram, dideve_context* ctx) { return word(rdram, entry(rdram, ctx).sub_selection); }
uint32_t item(uint8_t* rdram, dideve_context* ctx, uint32_t index) {
    return entry(rdram, ctx).items + item_place_size * index;
}
// Fields 0, 1 and 2 are x, y and z, 4 bytes apart.
float item_float(uint8_t* rdram, dideve_context* ctx, uint32_t index, uint32_t field) {
    return read_float(rdram, item(rdram, ctx, index) + 4 * field);
}
float anchor(uint8_t* rdram, uint32_t n) { return read_float(rdram, mode_text_anchor + 4 * n); }

void set_display(uint8_t* rdram, dideve_context* ctx, uint32_t on) { call_with(rdram, ctx, func_802741B0, on); }
bool panel_open(uint8_t* rdram) { return word(rdram, panel_state) == 1; }
bool tournament_on(uint8_t* rdram) { return (word(rdram, tournament::state) & tournament::loaded) != 0; }

// Sets the font and the owner together for the texts made next. Printing without the owner would
// leave a text that the delete by owner on leaving does not find.
void set_font(uint8_t* rdram, dideve_context* ctx, uint32_t font) {
    call_with(rdram, ctx, func_802796A4, font);
    call_with(rdram, ctx, func_80279748, entry(rdram, ctx).owner);
}

// Only items 3 and 4 can be chosen while the tournament or the season is
// not under way.
bool items_limited(uint8_t* rdram, dideve_context* ctx) {
    // Entry 0 has no such state, so its items are all open.
    switch (entry_number(rdram, ctx)) {
    case 1:
        return !tournament_on(rdram);
    case 2:
        return word(rdram, season_state) == no_season;
    default:
        return false;
    }
}
bool available(uint8_t* rdram, dideve_context* ctx, uint32_t index) {
    // With no tournament loaded, entry 1 offers items 3 and 4, while 0, 1, 2 and 5 are greyed.
    return !items_limited(rdram, ctx) || index == 3 || index == 4;
}

// The description's line i, or 0 after the last.
uint32_t description_line(uint8_t* rdram, dideve_context* ctx, uint32_t line) {
    return word(rdram, entry(rdram, ctx).description + 4 * line);
}
void set_description_place(uint8_t* rdram, dideve_context* ctx, uint32_t line) {
    const uint32_t record = entry(rdram, ctx).description_record;
    const float offset = 20.0f * static_cast<float>(line);
    if (record == 0) {
        set_text_place(rdram, ctx, season_description_x, truncate_to_word(season_description_y - offset),
                       season_description_z);
        return;
    }
    set_text_place(rdram, ctx, truncate_to_word(read_float(rdram, record)),
                   truncate_to_word(read_float(rdram, record + 4) - offset), read_float(rdram, record + 8));
}
float panel_z(uint8_t* rdram, dideve_context* ctx) {
    // The panel is one step deeper than the description, which keeps the text in front of it: 81
    // against 80 for entry 2.
    const uint32_t record = entry(rdram, ctx).description_record;
    return record == 0 ? season_panel_z : read_float(rdram, record + 8) + 1.0f;
}
void set_entry_panel_arguments(uint8_t* rdram, dideve_context* ctx) {
    set_panel_arguments(rdram, ctx, panel_tiles, panel_width, panel_height, panel_x, panel_y, panel_z(rdram, ctx),
                        entry(rdram, ctx).tag);
}

void set_item_text_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t index) {
    // Entry 2 prints its items level with their places, the other entries 1 higher. The text's z
    // is one less than that of the icon at the same place.
    const float y_offset = entry_number(rdram, ctx) == 2 ? 0.0f : 1.0f;
    set_text_place(rdram, ctx, truncate_to_word(item_float(rdram, ctx, index, 0)),
                   truncate_to_word(item_float(rdram, ctx, index, 1) + y_offset),
                   item_float(rdram, ctx, index, 2) - 1.0f);
    set_arguments(ctx, caption_format, text_size, item_colour, word(rdram, entry(rdram, ctx).item_names + 4 * index));
}

void colour_items(uint8_t* rdram, dideve_context* ctx) {
    for (uint32_t i = 0; i < entry(rdram, ctx).item_count; ++i) {
        // The selected item is tested first, so it gets the title colour whether or not it is
        // available. In entry 1 with no tournament and item 3 selected, item 4 gets the item
        // colour and 0, 1, 2 and 5 the unavailable one.
        const uint32_t colour = i == selection(rdram, ctx) ? title_colour
                                : available(rdram, ctx, i) ? item_colour
                                                           : unavailable_colour;
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_texts + 4 * i), colour);
    }
}

void move_highlight(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = frame_word(rdram, ctx, frame_highlight);
    // A handle of 0 means there is no highlight sprite, and nothing may be written through it.
    if (record == 0)
        return;
    // Every item uses the same highlight image, so the sprite is moved by writing its record
    // instead of being remade. Its z stays as it was at creation.
    write_float(rdram, record + sprite::x, item_float(rdram, ctx, selection(rdram, ctx), 0));
    write_float(rdram, record + sprite::y, item_float(rdram, ctx, selection(rdram, ctx), 1));
}

void set_highlight_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t index = selection(rdram, ctx);
    set_sprite_arguments(rdram, ctx, highlight_image, item_float(rdram, ctx, index, 0),
                         item_float(rdram, ctx, index, 1), item_float(rdram, ctx, index, 2), entry(rdram, ctx).tag);
}

// A move of the sub-selection, wrapping round and skipping the items that
// cannot be chosen.
void move_selection(uint8_t* rdram, dideve_context* ctx, uint32_t direction) {
    const int32_t count = static_cast<int32_t>(entry(rdram, ctx).item_count);
    // Signed, so that up from item 0 gives -1 and wraps to the last item: 4 for entry 0, 5 for the
    // others. Down from the last item wraps to 0.
    int32_t value = as_signed(selection(rdram, ctx)) + (direction == direction_down ? 1 : -1);
    if (value >= count)
        value = 0;
    if (value < 0)
        value = count - 1;
    // With only items 3 and 4 open, down from 4 gives 5 and is sent to 3, and up from 3 gives 2
    // and is sent to 4, so the cursor goes back and forth between the two.
    if (items_limited(rdram, ctx)) {
        if (direction == direction_down && value >= 5)
            value = 3;
        if (direction == direction_up && value <= 2)
            value = 4;
    }
    word(rdram, entry(rdram, ctx).sub_selection) = static_cast<uint32_t>(value);
}

bool right_confirms(uint8_t* rdram, dideve_context* ctx) {
    // The items listed all open an options strip, so pressing right does not start a screen, a
    // match or the question about giving up a game.
    const uint32_t index = selection(rdram, ctx);
    switch (entry_number(rdram, ctx)) {
    case 0:
        return index == 1 || index == 3 || index == 4;
    case 1:
        return index == 1 || index == 2 || index == 4;
    default:
        return index != 3;
    }
}

bool process_exists(uint8_t* rdram, dideve_context* ctx, uint32_t id) {
    // The input loop polls this with strip_id to wait for what it has started, so a process to be
    // waited for has to be given that id.
    call_with(rdram, ctx, func_80274DD4, id, 0xFFFFFFFF);
    return low(ctx->r2) != 0;
}

// The options strip of the selected item, or 0 when the item does something
// else.
uint32_t item_strip(uint8_t* rdram, dideve_context* ctx) {
    // The index comes from game memory, so it is checked against the table's length; beyond it the
    // answer is 0, no strip.
    const uint32_t index = selection(rdram, ctx);
    switch (entry_number(rdram, ctx)) {
    case 0:
        return index < 5 ? entry0_strips[index] : 0;
    case 1:
        return index < 6 ? entry1_strips[index] : 0;
    default:
        // Once the week byte is nonzero, item 2 of the season opens the match options in place of
        // its strip from the table.
        if (index == 2 && byte(rdram, season_week) != 0)
            return match_options_strip;
        return index < 6 ? entry2_strips[index] : 0;
    }
}

void set_strip_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t index = selection(rdram, ctx);
    // The offset is added before truncation: an item at x 150.7 gives 240.7 and so 240. The cast
    // to unsigned keeps the bits of a negative place.
    const auto x = static_cast<uint32_t>(truncate_to_word(item_float(rdram, ctx, index, 0) + strip_offset));
    const auto y = static_cast<uint32_t>(truncate_to_word(item_float(rdram, ctx, index, 1)));
    set_process_arguments(rdram, ctx, mode_entries_strip_name, strip_id, strip_entry,
                          {frame_word(rdram, ctx, frame_strip), x, y, player_of(rdram, ctx)});
}

void set_question_arguments(uint8_t* rdram, dideve_context* ctx) {
    // The first argument is an integer, so the MIPS convention passes the floats after it in
    // integer registers as raw bits, and the fifth argument, z, on the stack.
    set_arguments(ctx, quit_question, player_of(rdram, ctx), float_bits(question_x), float_bits(question_y));
    set_stack_arguments(rdram, ctx, {float_bits(question_z)});
}

} // namespace

// The preview of entry a0: its description on a framed panel until the
// cursor leaves the entry, which ends the process, or the entry is
// confirmed. v0 = 1 when the display is to be switched on with the
// submenu.
extern "C" void mode_preview(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(mode_preview, 0xC1000060) {
        {
            // a0 is read first and stored straight after the frame opens, because set_font already
            // looks up the entry's owner through the frame.
            const uint32_t number = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_entry) = number;
            frame_word(rdram, ctx, frame_show) = 0;
            set_font(rdram, ctx, description_font);
        }
        // Stops at the first 0 word; a list that starts with 0 prints nothing.
        for (frame_word(rdram, ctx, frame_index) = 0;
             description_line(rdram, ctx, frame_word(rdram, ctx, frame_index)) != 0;
             ++frame_word(rdram, ctx, frame_index)) {
            set_description_place(rdram, ctx, frame_word(rdram, ctx, frame_index));
            set_arguments(ctx, caption_format, text_size, title_colour,
                          description_line(rdram, ctx, frame_word(rdram, ctx, frame_index)));
            QUARN_CALL(description, func_8027A374);
        }
        if (entry_number(rdram, ctx) == 2)
            word(rdram, season_preview_word) = 1;
        set_entry_panel_arguments(rdram, ctx);
        QUARN_CALL(panel, func_80266560);
        // Entries 0 and 3 switch the display now; the others wait for the
        // submenu unless a strip's panel is still open.
        if (entry_number(rdram, ctx) == 3)
            set_display(rdram, ctx, 1);
        else if (entry_number(rdram, ctx) == 0)
            set_display(rdram, ctx, panel_open(rdram) ? 0 : 1);
        else if (panel_open(rdram))
            set_display(rdram, ctx, 0);
        else
            frame_word(rdram, ctx, frame_show) = 1;
        // Two ways out: the cursor has moved to another mode, or the game mode menu has set
        // submenu_open. Both are polled once a tick, and the clean-up that follows serves both.
        while (word(rdram, game_mode) == entry_number(rdram, ctx) && (word(rdram, submenu_open) & 1) == 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }
        // The panel's sprite carries the tag: deleting by tag takes it too.
        set_arguments(ctx, entry(rdram, ctx).tag, 0xFFFFFFFF);
        QUARN_CALL(clear_sprites, func_80278088);
        set_arguments(ctx, entry(rdram, ctx).owner, 0xFFFFFFFF);
        QUARN_CALL(clear_texts, func_8027A010);
        // With no submenu open the cursor has moved on and the process ends here. The return below
        // is thus reached only after a confirm, which is why mode_entry can go straight on to
        // build the submenu.
        if ((word(rdram, submenu_open) & 1) == 0) {
            QUARN_CALL(moved_away, func_80273D04);
        }
        // The flag is in this function's frame, so it is moved to v0 before the frame closes.
        set_result(ctx, frame_word(rdram, ctx, frame_show));
        close_frame(ctx, frame_size);
    }
}

// The common body of entries 0 to 2: a0 the argument words (word 0 the
// player), a1 the entry.
extern "C" void mode_entry(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(mode_entry, 0xC1000050) {
        {
            // The player is fetched through a0 before anything else is called, as later calls
            // reuse the argument registers.
            const uint32_t player = word(rdram, low(ctx->r4));
            const uint32_t number = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_player) = player;
            frame_word(rdram, ctx, frame_entry) = number;
            // No highlight exists yet, and move_highlight takes 0 to mean that.
            frame_word(rdram, ctx, frame_highlight) = 0;
            if (number == 1)
                quarn_tournament_menu(rdram);
            if (number == 0) {
                for (uint32_t i = 0; i < 4; ++i)
                    call_with(rdram, ctx, func_8024D48C, word(rdram, slot_play_stats + 4 * i));
            }
        }

        // The preview, which ends the process when the cursor moves on.
        set_arguments(ctx, entry_number(rdram, ctx));
        // Runs inside this same process and returns only when the entry has been confirmed.
        QUARN_CALL(preview, mode_preview);
        frame_word(rdram, ctx, frame_show) = low(ctx->r2);

        // The submenu.
        set_font(rdram, ctx, title_font);
        // The same x and y as the game mode menu's title, which is hidden while a submenu is open,
        // so the mode's name takes its place.
        set_text_place(rdram, ctx, truncate_to_word(anchor(rdram, 0)), truncate_to_word(anchor(rdram, 1) - 3.0f),
                       anchor(rdram, 2) - 1.0f);
        set_arguments(ctx, caption_format, text_size, title_colour,
                      word(rdram, mode_names + 4 * entry_number(rdram, ctx)));
        QUARN_CALL(title, func_8027A374);
        for (frame_word(rdram, ctx, frame_index) = 0;
             frame_word(rdram, ctx, frame_index) < entry(rdram, ctx).item_count;
             ++frame_word(rdram, ctx, frame_index)) {
            // Cleared first so that entry 2, which makes no icons in this loop, has 0 in each slot
            // and skips the image change below.
            frame_word(rdram, ctx, frame_icons + 4 * frame_word(rdram, ctx, frame_index)) = 0;
            if (entry_number(rdram, ctx) != 2) {
                {
                    const uint32_t index = frame_word(rdram, ctx, frame_index);
                    set_sprite_arguments(rdram, ctx, icon_image, item_float(rdram, ctx, index, 0),
                                         item_float(rdram, ctx, index, 1), item_float(rdram, ctx, index, 2),
                                         entry(rdram, ctx).tag);
                }
                QUARN_CALL(icon, func_8027785C);
                frame_word(rdram, ctx, frame_icons + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
            }
            set_item_text_arguments(rdram, ctx, frame_word(rdram, ctx, frame_index));
            QUARN_CALL(item_text, func_8027A374);
            frame_word(rdram, ctx, frame_texts + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
            if (!available(rdram, ctx, frame_word(rdram, ctx, frame_index))) {
                // available() only reads memory and calls nothing in between, so r2 still holds
                // the handle of the text just made.
                call_with(rdram, ctx, func_8027A808, low(ctx->r2), unavailable_colour);
                if (frame_word(rdram, ctx, frame_icons + 4 * frame_word(rdram, ctx, frame_index)) != 0) {
                    // The icon already exists, so only its image is changed, under the same tag.
                    set_arguments(ctx, frame_word(rdram, ctx, frame_icons + 4 * frame_word(rdram, ctx, frame_index)),
                                  unavailable_image, entry(rdram, ctx).tag);
                    QUARN_CALL(unavailable_icon, func_8024D6B0);
                }
            }
        }
        // This must come before the highlight is made: func_80259850 begins by deleting every
        // sprite with entry 2's tag, and the highlight carries that tag.
        if (entry_number(rdram, ctx) == 2) {
            QUARN_CALL(season_icons, func_80259850);
        }
        if (entry_number(rdram, ctx) == 1) {
            // The tournament's name, or a line saying there is none, goes 60 below the anchor in
            // the smaller-numbered font, with the colour telling the two apart.
            set_font(rdram, ctx, description_font);
            set_text_place(rdram, ctx, truncate_to_word(anchor(rdram, 0)), truncate_to_word(anchor(rdram, 1) - 60.0f),
                           anchor(rdram, 2) - 1.0f);
            if (tournament_on(rdram))
                set_arguments(ctx, caption_format, text_size, title_colour, tournament::record);
            else
                set_arguments(ctx, caption_format, text_size, item_colour, no_tournament_text);
            QUARN_CALL(tournament_name, func_8027A374);
            QUARN_CALL(open_matches, func_80260960);
        }
        // Done after the loop, so the selected item's colour replaces the one it was printed in,
        // the unavailable one included.
        call_with(rdram, ctx, func_8027A808, frame_word(rdram, ctx, frame_texts + 4 * selection(rdram, ctx)),
                  title_colour);
        set_highlight_arguments(rdram, ctx);
        QUARN_CALL(highlight, func_8027785C);
        frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
        if (entry_number(rdram, ctx) == 2) {
            QUARN_CALL(season_line, func_8025992C);
        }
        set_process_arguments(rdram, ctx, mode_legend_name, legend_id, legend_entry, {legend_number, 0, 0, 0});
        QUARN_CALL(legend, func_80274160);
        // Set by the preview when it left the display for the submenu to switch on, which happens
        // here, once the submenu's texts and sprites have been made.
        if (frame_word(rdram, ctx, frame_show) != 0)
            set_display(rdram, ctx, 1);
        call_with(rdram, ctx, func_80261CA0, 2);
        // Entry 0 skips the wipe while an options panel is still open.
        if (low(ctx->r2) != 0 && !(entry_number(rdram, ctx) == 0 && panel_open(rdram))) {
            QUARN_CALL(wipe_sprites, func_80261EBC);
            set_arguments(ctx, 0);
            QUARN_CALL(open_wipe, func_80261DD4);
        }

        // The input loop.
        frame_word(rdram, ctx, frame_direction) = 0;
        frame_word(rdram, ctx, frame_leave) = 0;
        while (frame_word(rdram, ctx, frame_leave) == 0) {
            {
                // Both input calls answer in r2, so the direction goes into a local before the
                // press is read. The local is good only up to the end of this block.
                call_with(rdram, ctx, func_8024D5E0, player_of(rdram, ctx));
                const uint32_t direction = low(ctx->r2);
                call_with(rdram, ctx, func_8024D548, player_of(rdram, ctx));
                frame_word(rdram, ctx, frame_pressed) = low(ctx->r2);
                frame_word(rdram, ctx, frame_index) = 0; // a move to sound
                // The stored direction starts at 0, so one already held when the submenu opens
                // counts as a change on the first pass. After that a held direction does nothing
                // more.
                if (direction != frame_word(rdram, ctx, frame_direction)) {
                    frame_word(rdram, ctx, frame_direction) = direction;
                    func_8025A454(rdram, ctx);
                    if (direction == direction_down || direction == direction_up) {
                        move_selection(rdram, ctx, direction);
                        frame_word(rdram, ctx, frame_index) = 1;
                    }
                    // Right takes the place of whatever was pressed in this pass, back included,
                    // and then goes the same way as a confirm.
                    if (direction == direction_right && right_confirms(rdram, ctx))
                        frame_word(rdram, ctx, frame_pressed) = press_confirm;
                    colour_items(rdram, ctx);
                    move_highlight(rdram, ctx);
                }
            }
            // The sound is left until the block has closed, because playing it is a QUARN_CALL and
            // the direction's local would not be kept across it.
            if (frame_word(rdram, ctx, frame_index) != 0) {
                set_cue_arguments(rdram, ctx, menu_bank_name, move_cue, cue_volume, move_pan, move_control);
                QUARN_CALL(move_cue, func_8027BF6C);
                if (!process_exists(rdram, ctx, legend_id)) {
                    set_process_arguments(rdram, ctx, mode_noop_name, legend_id, noop_entry, {1, 0, 0, 0});
                    QUARN_CALL(noop, func_802740D4);
                }
            }
            // An open panel, for instance one remembered from before another screen, reopens the
            // selected item's strip without a press, and so without cue or flash.
            frame_word(rdram, ctx, frame_forced) = panel_open(rdram) ? 1 : 0;
            // Back is ignored while a panel is open. The rest of the pass, with its sleep, still
            // runs before the loop ends.
            if (frame_word(rdram, ctx, frame_forced) == 0 && frame_word(rdram, ctx, frame_pressed) == press_back)
                frame_word(rdram, ctx, frame_leave) = 1;
            if (frame_word(rdram, ctx, frame_forced) != 0 || frame_word(rdram, ctx, frame_pressed) == press_confirm) {
                func_8025A454(rdram, ctx);
                if (frame_word(rdram, ctx, frame_forced) == 0) {
                    set_cue_arguments(rdram, ctx, menu_bank_name, select_cue, cue_volume, select_pan, select_control);
                    QUARN_CALL(select_cue, func_8027BF6C);
                    {
                        const uint32_t index = selection(rdram, ctx);
                        // The first two arguments are floats and go in f12 and f14; the third
                        // falls to the third integer register as raw bits, with 0 filling the two
                        // registers the floats stand for. The flash is 0.5 nearer than the item.
                        ctx->f12.fl = item_float(rdram, ctx, index, 0);
                        ctx->f14.fl = item_float(rdram, ctx, index, 1);
                        set_arguments(ctx, 0, 0, float_bits(item_float(rdram, ctx, index, 2) - 0.5f));
                    }
                    QUARN_CALL(flash, func_8025A2A8);
                }
                // The record is looked up once and kept in the frame, as hiding the matches comes
                // before the strip's arguments are set.
                frame_word(rdram, ctx, frame_strip) = item_strip(rdram, ctx);
                if (frame_word(rdram, ctx, frame_strip) != 0) {
                    if (entry_number(rdram, ctx) == 1) {
                        // Entry 1 takes its matches off the screen while the strip is open and
                        // puts them back once the strip's process is gone.
                        QUARN_CALL(hide_matches, func_80260F40);
                    }
                    set_strip_arguments(rdram, ctx);
                    QUARN_CALL(strip, func_802740D4);
                    // The submenu reads no input while the strip's process exists, so the two do
                    // not both act on one press.
                    while (process_exists(rdram, ctx, strip_id)) {
                        set_arguments(ctx, 1);
                        QUARN_CALL(strip_wait, process_sleep);
                    }
                    if (entry_number(rdram, ctx) == 1) {
                        QUARN_CALL(show_matches, func_80260960);
                    }
                    // Only this item of entry 2 has its submenu redrawn after the strip. Redrawing
                    // the icons deletes the highlight as well, so it is made again and its new
                    // handle stored; without that move_highlight would write into a deleted
                    // sprite.
                    if (entry_number(rdram, ctx) == 2 && selection(rdram, ctx) == 4) {
                        QUARN_CALL(redraw_icons, func_80259850);
                        set_highlight_arguments(rdram, ctx);
                        QUARN_CALL(redraw_highlight, func_8027785C);
                        frame_word(rdram, ctx, frame_highlight) = low(ctx->r2);
                        for (frame_word(rdram, ctx, frame_index) = 0;
                             frame_word(rdram, ctx, frame_index) < entry(rdram, ctx).item_count;
                             ++frame_word(rdram, ctx, frame_index)) {
                            set_arguments(
                                ctx, frame_word(rdram, ctx, frame_texts + 4 * frame_word(rdram, ctx, frame_index)));
                            QUARN_CALL(delete_item_text, func_80279EB0);
                            // Set again before each print, so that the new text has the title font
                            // and the entry's owner.
                            set_font(rdram, ctx, title_font);
                            set_item_text_arguments(rdram, ctx, frame_word(rdram, ctx, frame_index));
                            QUARN_CALL(reprint_item_text, func_8027A374);
                            frame_word(rdram, ctx, frame_texts + 4 * frame_word(rdram, ctx, frame_index)) =
                                low(ctx->r2);
                        }
                        // The reprinted texts all start in the plain item colour; this puts back
                        // the selected and unavailable ones.
                        colour_items(rdram, ctx);
                    }
                } else if (entry_number(rdram, ctx) == 0 && selection(rdram, ctx) == 0) {
                    // The screen takes the address of four argument words, so they are laid out in
                    // this frame, with the player in word 1.
                    frame_word(rdram, ctx, frame_block) = 0;
                    frame_word(rdram, ctx, frame_block + 4) = player_of(rdram, ctx);
                    frame_word(rdram, ctx, frame_block + 8) = 0;
                    frame_word(rdram, ctx, frame_block + 12) = 0;
                    set_arguments(ctx, low(ctx->r29) + frame_block);
                    QUARN_CALL(front_end_screen, ovl_b_func_802F5580);
                } else if (entry_number(rdram, ctx) == 0 && selection(rdram, ctx) == 2) {
                    // Started under strip_id so that the same existence check serves for the wait.
                    set_process_arguments(rdram, ctx, starter_name, strip_id, starter_entry,
                                          {player_of(rdram, ctx), 0, 0, 0});
                    QUARN_CALL(starter, func_802740D4);
                    while (process_exists(rdram, ctx, strip_id)) {
                        set_arguments(ctx, 1);
                        QUARN_CALL(starter_wait, process_sleep);
                    }
                } else if (entry_number(rdram, ctx) == 1 && selection(rdram, ctx) == 0) {
                    // Three steps, each depending on the one before: the check must answer
                    // nonzero, then the choice of a match must, and only then does the match run.
                    call_with(rdram, ctx, func_8026120C, 1);
                    if (low(ctx->r2) != 0) {
                        set_arguments(ctx, player_of(rdram, ctx));
                        QUARN_CALL(choose_match, func_80260F6C);
                        if (low(ctx->r2) != 0) {
                            set_arguments(ctx, player_of(rdram, ctx));
                            QUARN_CALL(next_match, func_80261558);
                        }
                    }
                } else if (selection(rdram, ctx) == 3) {
                    // A new tournament or season: one in progress is given
                    // up only after a yes.
                    frame_word(rdram, ctx, frame_strip) = 1;
                    {
                        // Only entries 1 and 2 come this far with item 3, as entry 0's item 3 has
                        // a strip and was dealt with above. The answer goes to the frame because
                        // the question is a QUARN_CALL. With nothing in progress no question is
                        // asked and the flag above stays 1.
                        const bool in_progress = entry_number(rdram, ctx) == 1
                                                     ? tournament_on(rdram)
                                                     : word(rdram, season_state) == season::in_progress;
                        frame_word(rdram, ctx, frame_index) = in_progress ? 1 : 0;
                    }
                    if (frame_word(rdram, ctx, frame_index) != 0) {
                        if (entry_number(rdram, ctx) == 1) {
                            QUARN_CALL(hide_for_question, func_80260F40);
                        }
                        set_question_arguments(rdram, ctx);
                        QUARN_CALL(question, func_80264A20);
                        // From here frame_strip is the player's answer: 0 keeps the game in
                        // progress, and both start branches below are passed over.
                        frame_word(rdram, ctx, frame_strip) = low(ctx->r2) != 0 ? 1 : 0;
                        // A no brings the matches back. After a yes they stay hidden, as the
                        // tournament screens follow.
                        if (frame_word(rdram, ctx, frame_strip) == 0 && entry_number(rdram, ctx) == 1) {
                            QUARN_CALL(show_after_question, func_80260960);
                        }
                    }
                    if (frame_word(rdram, ctx, frame_strip) != 0 && entry_number(rdram, ctx) == 1) {
                        set_display(rdram, ctx, 0);
                        // The process started next begins at overlay_region, so the overlay has to
                        // be loaded there first. The display is off during the load.
                        QUARN_CALL(tournament_screens, load_overlay_c);
                        set_process_arguments(rdram, ctx, tournament_overlay_name, strip_id, overlay_region,
                                              {player_of(rdram, ctx), 0, 0, 0});
                        QUARN_CALL(tournament_entry, func_802740D4);
                        while (process_exists(rdram, ctx, strip_id)) {
                            set_arguments(ctx, 1);
                            QUARN_CALL(tournament_wait, process_sleep);
                        }
                    }
                    if (frame_word(rdram, ctx, frame_strip) != 0 && entry_number(rdram, ctx) == 2) {
                        // The short sleep comes before the display goes off.
                        set_arguments(ctx, new_season_pause);
                        QUARN_CALL(new_season_pause, process_sleep);
                        set_display(rdram, ctx, 0);
                        set_process_arguments(rdram, ctx, new_season_name, strip_id, new_season_entry,
                                              {player_of(rdram, ctx), 0, 0, 0});
                        // Unlike the tournament's process this one is not waited for here: the
                        // selection goes back to item 0 and the input loop carries on.
                        QUARN_CALL(new_season, func_802740D4);
                        word(rdram, entry(rdram, ctx).sub_selection) = 0;
                    }
                }
            }
            // One pass a tick; the sleep is what lets the other processes run.
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
        }

        // Leaving: a fresh preview of the mode under the cursor.
        set_display(rdram, ctx, 0);
        if (entry_number(rdram, ctx) == 1) {
            QUARN_CALL(remove_matches, func_80260F40);
        }
        if (entry_number(rdram, ctx) == 2)
            word(rdram, season_preview_word) = 0;
        // This releases the game mode menu, which waits on the flag. It has to come before the
        // fresh preview starts, as a preview that found the flag set would take it for a confirm
        // and open the submenu again.
        call_with(rdram, ctx, func_8025A188, 0);
        // The id comes from this entry's row, but the entry point follows the game-mode word.
        set_process_arguments(rdram, ctx, mode_entry_name, entry(rdram, ctx).restart_id,
                              word(rdram, mode_processes + 4 * word(rdram, game_mode)),
                              {player_of(rdram, ctx), 0, 0, 0});
        QUARN_CALL(fresh_preview, func_802740D4);
        set_arguments(ctx, entry(rdram, ctx).tag, 0xFFFFFFFF);
        QUARN_CALL(clear_sprites, func_80278088);
        set_arguments(ctx, entry(rdram, ctx).owner, 0xFFFFFFFF);
        QUARN_CALL(clear_texts, func_8027A010);
        if (entry_number(rdram, ctx) == 2) {
            // The season line's texts have their own owner, so the delete just made does not reach
            // them.
            set_arguments(ctx, season_line_owner, 0xFFFFFFFF);
            QUARN_CALL(clear_season_line, func_8027A010);
        }
        QUARN_CALL(end, func_80273D04);
        close_frame(ctx, frame_size);
    }
}

// a0 is passed on as it came, since mode_entry reads the player through it; only the entry number
// in a1 is added. The next two functions do the same for entries 1 and 2.
extern "C" void func_802574C8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802574C8, 0x802574C8) {
        ctx->r5 = 0;
        QUARN_CALL(entry, mode_entry);
    }
}

extern "C" void func_80257EB0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80257EB0, 0x80257EB0) {
        ctx->r5 = 1;
        QUARN_CALL(entry, mode_entry);
    }
}

extern "C" void func_80258B1C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80258B1C, 0x80258B1C) {
        ctx->r5 = 2;
        QUARN_CALL(entry, mode_entry);
    }
}

// Entry 2's item icons: greyed while no season can be played on.
extern "C" void func_80259850(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80259850, 0x80259850) {
        open_frame(ctx, frame_size);
        // Called with no arguments and with a frame of its own, so the entry number is written
        // here for the helpers to find.
        frame_word(rdram, ctx, frame_entry) = 2;
        // This takes every sprite with entry 2's tag, not just the icons, so a caller that has a
        // highlight must make it again.
        set_arguments(ctx, entry(rdram, ctx).tag, 0xFFFFFFFF);
        QUARN_CALL(clear, func_80278088);
        for (frame_word(rdram, ctx, frame_index) = 0;
             frame_word(rdram, ctx, frame_index) < entry(rdram, ctx).item_count;
             ++frame_word(rdram, ctx, frame_index)) {
            {
                const uint32_t index = frame_word(rdram, ctx, frame_index);
                // The same rule as available() gives for entry 2: with no season, items 3 and 4
                // keep the normal icon and 0, 1, 2 and 5 get the grey one.
                const bool grey = word(rdram, season_state) == no_season && index != 3 && index != 4;
                set_sprite_arguments(rdram, ctx, grey ? unavailable_image : icon_image,
                                     item_float(rdram, ctx, index, 0), item_float(rdram, ctx, index, 1),
                                     item_float(rdram, ctx, index, 2), entry(rdram, ctx).tag);
            }
            QUARN_CALL(icon, func_8027785C);
        }
        close_frame(ctx, frame_size);
    }
}

// Entry 3: a preview; confirming runs the front end's screen and restarts
// the game mode menu.
extern "C" void func_80259A90(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80259A90, 0x80259A90) {
        {
            const uint32_t arguments = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_player) = word(rdram, arguments);
            // The player is stored twice: once for the restart at the end, and once as word 0 of
            // the block whose address the front end's screen receives.
            frame_word(rdram, ctx, frame_block) = word(rdram, arguments);
            frame_word(rdram, ctx, frame_entry) = 3;
        }
        set_arguments(ctx, 3);
        // Returns only on a confirm. Its result is not used, because for entry 3 the preview has
        // already switched the display on.
        QUARN_CALL(preview, mode_preview);
        QUARN_CALL(cover, func_80261CB4);
        // The screen called next is in this overlay, so the load must come first.
        QUARN_CALL(front_end, load_overlay_b);
        set_arguments(ctx, low(ctx->r29) + frame_block);
        QUARN_CALL(front_end_screen, ovl_b_func_8030223C);
        QUARN_CALL(scene_reset, func_80248F58);
        set_display(rdram, ctx, 0);
        // Clears the flag that the confirm set, so the menu started below does not find a submenu
        // marked open and build itself hidden.
        call_with(rdram, ctx, func_8025A188, 0);
        set_arguments(ctx, voice_bank, menus_music_cue, menus_music_volume, menus_music_pan);
        set_stack_arguments(rdram, ctx, {menus_music_control});
        QUARN_CALL(music, func_8027BF6C);
        set_arguments(ctx, entry(rdram, ctx).tag, 0xFFFFFFFF);
        QUARN_CALL(clear_sprites, func_80278088);
        set_arguments(ctx, entry(rdram, ctx).owner, 0xFFFFFFFF);
        QUARN_CALL(clear_texts, func_8027A010);
        // The restart runs as a process of its own, since this one ends right after starting it.
        set_process_arguments(rdram, ctx, menus_restart_name, restart_id, mode_menu_restart_entry,
                              {frame_word(rdram, ctx, frame_player), 0, 0, 0});
        QUARN_CALL(restart, func_802740D4);
        QUARN_CALL(end, func_80273D04);
        close_frame(ctx, frame_size);
    }
}
