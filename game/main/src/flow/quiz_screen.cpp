// The post-match quiz screen: the question and its four answers under a
// five-second countdown, a cursor per answering port, and the result over
// each port's record card. Correct answers earn the port's signed-in player
// the question's points.
#include "match_end_words.hpp"
#include "screen_calls.hpp"

#include <main_segment/match_end_screens.hpp>
#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

#include <algorithm>

using namespace main_segment;
using namespace main_segment::quiz;

namespace {

// Process groups.
constexpr uint32_t countdown_group = 601;
// The record cards file starts the same routine, at 0x80250FD0, under this same number (its
// frame_process_id), so ending the group takes away the card frames whichever screen started them.
constexpr uint32_t card_group = 415;
constexpr uint32_t quiz_group = 3969;

// Owners: the objects' creating owners and the screen's deletion ids.
constexpr uint32_t backdrop_owner = 0x4E42;
// Images are made under this value, then have their tag replaced by screen_objects or
// result_objects. The card frames receive it too, as the fourth word of their argument block.
constexpr uint32_t quiz_owner = 0x4E36;
constexpr uint32_t screen_objects = 1;
// This equals frame_owner in the record cards file, the tag func_80250FD0 writes on a card frame.
// The deletion by this id at the end therefore takes the frames along with the result marks and
// bursts.
constexpr uint32_t result_objects = 3;
constexpr uint32_t question_text_owner = 1;
constexpr uint32_t countdown_text_owner = 80;

constexpr uint32_t backdrop_image = 0x0A0002CE;
constexpr uint32_t banner_image = 0x0A0000E1;
constexpr uint32_t panel_image = 0x0A000722;
constexpr uint32_t right_image = 0x0A000117;
constexpr uint32_t wrong_image = 0x0A000787;

constexpr uint32_t quiz_font = 4;
constexpr uint32_t centred = 4;
constexpr uint32_t points_alignment = 6;
constexpr float question_glyph_step = 0.1f;
constexpr uint32_t question_colour = 0xFF60E0FF;
constexpr uint32_t answer_colour = 0xFFC0FF30;
constexpr uint32_t flash_colour = 0xFFFF0000;
constexpr uint32_t points_colour = 0xFF00FF00;
constexpr uint32_t points_number_colour = 0xFFFFFFFF;
constexpr uint32_t plural_mark = 83;

constexpr uint32_t question_line_limit = 6;
constexpr int32_t question_width = 370;
// A floor for the widest answer, so very short answers still get a usable panel. At the floor the
// box is 80 + 137 = 217 and its left edge is 256 - 108.5 = 147.5.
constexpr int32_t narrowest_answers = 80;
constexpr int32_t panel_margin = 137;
// The box width that corresponds to a horizontal scale of 1. A box of 217 gives 217 / 427, about
// 0.51.
constexpr float panel_width = 427.0f;
constexpr float panel_scale_y = 1.2f;
constexpr float panel_y = 183.0f;
constexpr float panel_z = 499.0f;
constexpr float question_x = 74.0f;
constexpr float question_middle = 249.0f;
constexpr float question_z = 10.0f;
constexpr float answers_top = 171.0f;
constexpr float answer_rise = 4.0f;
constexpr float answer_indent = 121.0f;
constexpr float cursor_indent = 16.0f;
constexpr float answers_z = 299.0f;
constexpr float points_rise = 2.0f;
constexpr uint32_t answers = 4;

constexpr uint32_t countdown_delay = 15;
constexpr uint32_t countdown_count = 5;
constexpr uint32_t countdown_x = 256;
constexpr uint32_t countdown_y = 54;
constexpr uint16_t quiz_layout = 4;
// One port's finish buttons, in the lowest byte. The screen shifts them by eight bits per port, so
// port 1 has 0x7000 and port 3 has 0x70000000, and the ports' bytes cannot overlap.
constexpr uint32_t finish_buttons = 0x70;

constexpr uint32_t opening_cue = 148;
constexpr uint32_t opening_volume = 180;
constexpr uint32_t opening_priority = 2;
constexpr uint32_t right_cue = 156;
constexpr uint32_t wrong_cue = 161;
constexpr uint32_t result_priority = 10;
constexpr uint32_t closing_cue = 16;
constexpr uint32_t closing_priority = 0x8000;
constexpr uint32_t full_volume = 255;

constexpr uint32_t result_ticks = 228;
constexpr uint32_t flash_every = 3;
// At one change every three ticks the fortieth falls on tick 117, well inside result_ticks. The
// count is even, so a flash that runs its course leaves the answer in its ordinary colour.
constexpr uint32_t flash_changes = 40;
constexpr uint32_t earliest_finish = 60;

// The answer process.
constexpr float cursor_y = 174.0f;
constexpr float variant_cursor_y = 177.0f;
constexpr float cursor_z = 9.0f;
constexpr uint32_t up = 1;
constexpr uint32_t down = 2;
constexpr uint32_t move_cue = 19;
constexpr uint32_t lock_cue = 136;
constexpr uint32_t answer_volume = 225;
// Compared with a strict greater-than, so the first press that can lock an answer is the one read
// at tick 31.
constexpr uint32_t earliest_lock = 30;
constexpr uint32_t lock_blinks = 3;
constexpr uint32_t lock_blink_ticks = 2;

// The result mark.
constexpr float mark_drop = 64.0f;
constexpr float mark_z = 1.18f;
constexpr float burst_z = 1.15f;
constexpr float port_depth_step = 0.005f;
constexpr float mark_scale = 2.2f;
constexpr float mark_shrink = 0.1f;
constexpr float burst_rise = 2.0f;
constexpr float burst_scale_x = 2.4f;
constexpr float burst_scale_y = 4.2f;
// Nine frames of two ticks each make the burst last 18 ticks. The table of frame images needs at
// least this many words.
constexpr uint32_t burst_frame_count = 9;
constexpr uint32_t burst_frame_ticks = 2;
constexpr uint32_t mark_cue = 191;
constexpr uint32_t mark_volume = 180;
constexpr uint32_t mark_priority = 15;

// The delayed sound.
constexpr uint32_t sound_delay = 30;
constexpr uint32_t delayed_cue = 6;
constexpr uint32_t delayed_priority = 0xE28F;

// Frames: the outgoing stack words, then what each routine keeps across its
// calls.
constexpr uint32_t frame_size = 0x60;
// The offsets from here to frame_handles belong to the screen routine. The block below lays out
// the answer and result processes, which open frames of their own, so the same offset can carry
// two names. Offset 0x30, the port, means the same in all three.
constexpr uint32_t frame_lines = 0x20;
constexpr uint32_t frame_index = 0x24;
constexpr uint32_t frame_left = 0x28; // float
constexpr uint32_t frame_finish = 0x2C;
constexpr uint32_t frame_port = 0x30;
constexpr uint32_t frame_changes = 0x34;
// One text handle per answer, taking 0x38 to 0x47. A larger answer count would need a larger block
// here.
constexpr uint32_t frame_handles = 0x38; // four words

constexpr uint32_t frame_object = 0x20;
constexpr uint32_t frame_qualified = 0x24;
constexpr uint32_t frame_selection = 0x28;
constexpr uint32_t frame_ticks = 0x2C;
constexpr uint32_t frame_correct = 0x34;
constexpr uint32_t frame_shown = 0x38;
constexpr uint32_t frame_moved = 0x3C;
constexpr uint32_t frame_locked = 0x40;

bool variant(uint8_t* rdram) { return word(rdram, alt_layout_flag) != 0; }
// Each spacing table is a pair of floats, the ordinary layout first and the variant four bytes
// later.
float spacing(uint8_t* rdram, uint32_t table) { return read_float(rdram, table + (variant(rdram) ? 4 : 0)); }
uint32_t port_count(uint8_t* rdram) { return word(rdram, four_player_mode) != 0 ? 4 : 2; }
// The tables hold an x and y float pair per port, eight bytes each. The y of port 2 is at 8 * 2 +
// 4 = 20 bytes.
float position(uint8_t* rdram, uint32_t table, uint32_t port, uint32_t coordinate) {
    return read_float(rdram, table + 8 * port + 4 * coordinate);
}
uint32_t integer(float value) { return static_cast<uint32_t>(truncate_to_word(value)); }

// Characters the fonts cannot show become spaces; trailing spaces go.
void clean(uint8_t* rdram, uint32_t text) {
    // One past the last character that is not a space. For "AB" followed by two spaces it ends at
    // text + 2. A text of nothing but spaces leaves it at the start, so the text becomes empty.
    uint32_t end = text;
    for (uint32_t at_byte = text; byte(rdram, at_byte) != 0; ++at_byte) {
        const uint8_t character = byte(rdram, at_byte);
        // The byte is unsigned, so codes from 128 up fail the upper test and are replaced as well
        // as control codes and 123 to 127.
        if (character < 32 || character > 122)
            byte(rdram, at_byte) = ' ';
        // The byte is read again after the replacement, not taken from the saved character, so
        // unprintable characters at the end are trimmed just like real spaces.
        if (byte(rdram, at_byte) != ' ')
            end = at_byte + 1;
    }
    byte(rdram, end) = 0;
}

int32_t width_of(uint8_t* rdram, dideve_context* ctx, uint32_t text) {
    return as_signed(call_with(rdram, ctx, func_80279B28, text));
}

// The width the text would have if it ended at `end`.
int32_t width_up_to(uint8_t* rdram, dideve_context* ctx, uint32_t text, uint32_t end) {
    // The text is cut by writing a zero into it and is put back after measuring. Without the
    // restore, break_question would lose the byte its scan is standing on. When end is already the
    // terminator this changes nothing.
    const uint8_t kept = byte(rdram, end);
    byte(rdram, end) = 0;
    const int32_t width = width_of(rdram, ctx, text);
    byte(rdram, end) = kept;
    return width;
}

// Breaks the question at spaces into lines no wider than the limit, at most
// six (the last takes what is left); a word wider than a line stays whole.
// The line starts go to the line table; v: the lines.
uint32_t break_question(uint8_t* rdram, dideve_context* ctx) {
    // The count includes the line being filled, so an empty question still gives one line, an
    // empty one.
    uint32_t lines = 1;
    uint32_t line = question_buffer;
    word(rdram, question_lines) = line;
    uint32_t last_space = 0; // in the current line, 0 before its first
    for (uint32_t at_byte = line;; ++at_byte) {
        const uint8_t character = byte(rdram, at_byte);
        if (character != ' ' && character != 0)
            continue;
        // The words up to here do not fit: the line ends at the space before
        // the last of them.
        if (last_space != 0 && lines < question_line_limit && width_up_to(rdram, ctx, line, at_byte) > question_width) {
            // The space becomes the terminator of the finished line, so each entry in the line
            // table can be printed directly as a string of its own.
            byte(rdram, last_space) = 0;
            line = last_space + 1;
            word(rdram, question_lines + 4 * lines) = line;
            lines += 1;
            last_space = 0;
        }
        if (character == 0)
            return lines;
        // After a break this makes the space just reached the new line's first break candidate.
        // The word carried over is not measured alone, which is how an overlong word stays whole.
        last_space = at_byte;
    }
}

uint32_t answer(uint8_t* rdram, uint32_t index) { return word(rdram, answer_starts + 4 * index); }

void place_text(uint8_t* rdram, dideve_context* ctx, uint32_t x, uint32_t y, float z) {
    call_with(rdram, ctx, func_80279670, x, y, float_bits(z));
}

// The quiz font and alignment for the texts printed next, and their colour;
// a colour of 0 keeps the current one (the points line brings its colours
// in its arguments).
void text_style(uint8_t* rdram, dideve_context* ctx, uint32_t colour, uint32_t alignment) {
    call_with(rdram, ctx, func_802796A4, quiz_font);
    if (colour != 0)
        call_with(rdram, ctx, func_802796EC, colour);
    call_with(rdram, ctx, func_80279710, alignment);
}

// The step travels in floating-point register f12, so it is set by hand. Other floats here, such
// as the text depth, are passed as bits in integer arguments.
void glyph_step(uint8_t* rdram, dideve_context* ctx, float step) {
    ctx->f12.fl = step;
    func_80279730(rdram, ctx);
}

// An image made under `owner` (the caller then gives it its deletion id).
uint32_t give_objects(uint8_t* rdram, dideve_context* ctx, uint32_t id) {
    // The object address is taken from r2, where the image call left it, so this has to run
    // straight after that call. A result of 0 means there is no object: nothing is written and 0
    // is returned for the caller to test.
    const uint32_t object = low(ctx->r2);
    if (object != 0)
        word(rdram, object + sprite::tag) = id;
    return object;
}

// There is no test for a zero object here. Callers check the result of give_objects first.
void set_scale(uint8_t* rdram, uint32_t object, float x, float y) {
    write_float(rdram, object + sprite::scale_x, x);
    write_float(rdram, object + sprite::scale_y, y);
}

// play_select_active holds one bit per port that is still choosing or blinking. The screen and the
// answer processes both wait for it to reach zero.
bool answering(uint8_t* rdram) { return half(rdram, play_select_active) != 0; }

} // namespace

// Builds the screen, starts a process per answering port, waits until all have locked, shows the
// result and clears up. Whatever has to outlast a QUARN_CALL is kept in a frame word; plain locals
// sit in inner blocks that close before the next such call. New code has to keep to that.
extern "C" void func_80253228(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80253228, 0x80253228) {
        open_frame(ctx, frame_size);
        call_with(rdram, ctx, func_802741B0, 0);
        set_arguments(ctx, 4);
        QUARN_CALL(settle, process_sleep);
        QUARN_CALL(reset, func_80248F58);
        set_sprite_arguments(rdram, ctx, backdrop_image, 0.0f, 384.0f, 500.0f, backdrop_owner);
        QUARN_CALL(backdrop, func_8027785C);
        give_objects(rdram, ctx, screen_objects);
        set_sprite_arguments(rdram, ctx, banner_image, 256.0f, 359.0f, 499.0f, quiz_owner);
        QUARN_CALL(banner, func_8027785C);
        give_objects(rdram, ctx, screen_objects);

        // Cleaning comes before any measuring or breaking, since replaced characters become spaces
        // where a line can break, and trimming changes the widths.
        clean(rdram, question_buffer);
        for (uint32_t i = 0; i < answers; ++i)
            clean(rdram, answer(rdram, i));

        call_with(rdram, ctx, func_80279748, question_text_owner);
        glyph_step(rdram, ctx, question_glyph_step);
        text_style(rdram, ctx, question_colour, centred);
        frame_word(rdram, ctx, frame_lines) = break_question(rdram, ctx);
        for (frame_word(rdram, ctx, frame_index) = 0;
             frame_word(rdram, ctx, frame_index) < frame_word(rdram, ctx, frame_lines);
             frame_word(rdram, ctx, frame_index) += 1) {
            {
                const float s = spacing(rdram, question_spacing);
                const float lines = static_cast<float>(frame_word(rdram, ctx, frame_lines));
                const float i = static_cast<float>(frame_word(rdram, ctx, frame_index));
                // The lines are centred on question_middle and y falls as the line number rises.
                // With three lines and spacing s they land at 249 + s, 249 and 249 - s, while a
                // single line lands at 249.
                place_text(rdram, ctx, integer(question_x),
                           integer(question_middle + s * (lines - 1.0f) / 2.0f - s * i), question_z);
                set_arguments(ctx, line_format, word(rdram, question_lines + 4 * frame_word(rdram, ctx, frame_index)));
            }
            QUARN_CALL(question_line, func_8027A374);
        }

        text_style(rdram, ctx, answer_colour, centred);
        {
            int32_t widest = narrowest_answers;
            for (uint32_t i = 0; i < answers; ++i)
                widest = std::max(widest, width_of(rdram, ctx, answer(rdram, i)));
            // For a widest answer of 200 the box is 337 and the left edge 87.5. Answer texts then
            // start at 208 and cursors at 103, the fractions being dropped.
            const int32_t box = widest + panel_margin;
            const float left = 256.0f - static_cast<float>(box) / 2.0f;
            frame_word(rdram, ctx, frame_left) = float_bits(left);
            // The index word is free between the two loops, so it carries the box width across the
            // image call for the scale below.
            frame_word(rdram, ctx, frame_index) = static_cast<uint32_t>(box);
            set_sprite_arguments(rdram, ctx, panel_image, left, panel_y, panel_z, quiz_owner);
        }
        QUARN_CALL(panel, func_8027785C);
        // give_objects leaves r2 alone, so the object can be read from it again here. If no image
        // was made the scale is skipped.
        if (give_objects(rdram, ctx, screen_objects) != 0)
            set_scale(rdram, low(ctx->r2),
                      static_cast<float>(as_signed(frame_word(rdram, ctx, frame_index))) / panel_width, panel_scale_y);
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < answers;
             frame_word(rdram, ctx, frame_index) += 1) {
            {
                const float left = bits_float(frame_word(rdram, ctx, frame_left));
                const float i = static_cast<float>(frame_word(rdram, ctx, frame_index));
                place_text(rdram, ctx, integer(left + answer_indent),
                           integer(answers_top - spacing(rdram, answer_spacing) * i + answer_rise), answers_z);
                set_arguments(ctx, line_format, answer(rdram, frame_word(rdram, ctx, frame_index)));
            }
            QUARN_CALL(answer_line, func_8027A374);
            // The handle of each printed answer is kept so that the correct one can be recoloured
            // during the result.
            frame_word(rdram, ctx, frame_handles + 4 * frame_word(rdram, ctx, frame_index)) = low(ctx->r2);
        }

        glyph_step(rdram, ctx, 0.0f);
        // The points line appears under the same mask that decides who is paid, so with no
        // qualifying port no points are promised. It sits where a fifth answer would go, two units
        // higher.
        if (word(rdram, full_game_ports) != 0) {
            text_style(rdram, ctx, 0, points_alignment);
            place_text(rdram, ctx, 256, integer(answers_top - 4.0f * spacing(rdram, answer_spacing) + points_rise),
                       answers_z);
            {
                const uint32_t points = word(rdram, question_points);
                set_arguments(ctx, points_format, points_colour, points_number_colour, points);
                // The mark is passed for two points or more, and 0 for one. The comparison is
                // signed, so a negative count would get no mark either.
                set_stack_arguments(rdram, ctx, {as_signed(points) >= 2 ? plural_mark : 0});
            }
            QUARN_CALL(points_line, func_8027A374);
        }

        half(rdram, select_kind) = quiz_layout;
        set_process_arguments(rdram, ctx, countdown_name, countdown_group, 0x8024F21C,
                              {countdown_delay, countdown_count, countdown_x, countdown_y});
        QUARN_CALL(countdown, func_802740D4);

        frame_word(rdram, ctx, frame_finish) = 0;
        for (frame_word(rdram, ctx, frame_port) = 0; frame_word(rdram, ctx, frame_port) < port_count(rdram);
             frame_word(rdram, ctx, frame_port) += 1) {
            if ((word(rdram, answering_ports) >> frame_word(rdram, ctx, frame_port) & 1) == 0)
                continue;
            // Adding works as an OR here because each port is visited once and has its own byte.
            // For ports 0 and 2 the mask becomes 0x00700070. Ports that do not answer leave their
            // byte zero and so cannot close the result.
            frame_word(rdram, ctx, frame_finish) += finish_buttons << (8 * frame_word(rdram, ctx, frame_port));
            {
                const uint32_t port = frame_word(rdram, ctx, frame_port);
                set_process_arguments(rdram, ctx, card_name, card_group, 0x80250FD0,
                                      {port, integer(position(rdram, card_positions, port, 0)),
                                       integer(position(rdram, card_positions, port, 1)), quiz_owner});
            }
            QUARN_CALL(card, func_802740D4);
            {
                const uint32_t port = frame_word(rdram, ctx, frame_port);
                const float cursor_x = bits_float(frame_word(rdram, ctx, frame_left)) + cursor_indent;
                // The second word is the masked bit itself, not 0 or 1: port 2 passes 4 when it
                // qualifies. The receiver tests it against zero.
                set_process_arguments(rdram, ctx, answer_name, quiz_group, 0x80253B48,
                                      {port, word(rdram, full_game_ports) & (1u << port), integer(cursor_x), 0});
            }
            QUARN_CALL(answer_process, func_802740D4);
            if ((word(rdram, full_game_ports) >> frame_word(rdram, ctx, frame_port) & 1) != 0) {
                {
                    const uint32_t port = frame_word(rdram, ctx, frame_port);
                    set_arguments(ctx, port, float_bits(position(rdram, label_positions, port, 0)),
                                  float_bits(position(rdram, label_positions, port, 1)),
                                  word(rdram, slot_status + 4 * port));
                    set_stack_arguments(rdram, ctx, {1});
                }
                QUARN_CALL(name_label, func_8024D880);
            }
        }

        set_cue_arguments(rdram, ctx, effects_bank, opening_cue, opening_volume, centre_pan, opening_priority);
        QUARN_CALL(opening_cue, func_8027BF6C);
        set_process_arguments(rdram, ctx, sound_name, quiz_group, 0x802531EC, {0, 0, 0, 0});
        QUARN_CALL(delayed_sound, func_802740D4);
        call_with(rdram, ctx, func_802741B0, 1);
        // These are cleared before the first wait below. Clearing them later could wipe out the
        // bits of processes that have already reported in.
        half(rdram, play_select_done) = 0;
        half(rdram, play_select_active) = 0;
        word(rdram, correct_ports) = 0;

        // The answer processes mark themselves on their first tick.
        do {
            // The sleep comes before the test because play_select_active is still zero at this
            // point. Testing first would end the wait before any answer process had run.
            set_arguments(ctx, 1);
            QUARN_CALL(answers_wait, process_sleep);
        } while (answering(rdram));

        // The countdown is ended explicitly because the ports may all lock before it runs out. Its
        // texts have their own owner and need their own deletion.
        set_arguments(ctx, countdown_group, 0xFFFFFFFF);
        QUARN_CALL(countdown_end, func_80275058);
        set_arguments(ctx, countdown_text_owner, 0xFFFFFFFF);
        QUARN_CALL(countdown_texts, func_8027A010);
        // correct_ports is complete by now: an answer process clears its active bit and records a
        // correct answer with no sleep in between. One correct port is enough for the right cue.
        set_cue_arguments(rdram, ctx, effects_bank, word(rdram, correct_ports) != 0 ? right_cue : wrong_cue,
                          full_volume, centre_pan, result_priority);
        QUARN_CALL(result_cue, func_8027BF6C);

        frame_word(rdram, ctx, frame_changes) = 0;
        for (frame_word(rdram, ctx, frame_index) = 0; frame_word(rdram, ctx, frame_index) < result_ticks;
             frame_word(rdram, ctx, frame_index) += 1) {
            // Changes fall on ticks 0, 3, 6 and so on. Even changes set the flash colour and odd
            // ones bring the answer colour back.
            if (frame_word(rdram, ctx, frame_index) % flash_every == 0 &&
                frame_word(rdram, ctx, frame_changes) < flash_changes) {
                // The mask keeps the index within the four saved handles whatever value the word
                // holds.
                const uint32_t handle = frame_word(rdram, ctx, frame_handles + 4 * (word(rdram, correct_answer) & 3));
                call_with(rdram, ctx, func_8027A808, handle,
                          frame_word(rdram, ctx, frame_changes) % 2 == 0 ? flash_colour : answer_colour);
                frame_word(rdram, ctx, frame_changes) += 1;
            }
            // Buttons are not even read before tick 60, so presses left over from answering do not
            // skip the result. Without a press the loop ends after 228 ticks.
            if (frame_word(rdram, ctx, frame_index) >= earliest_finish &&
                (call_with(rdram, ctx, func_80276F08) & frame_word(rdram, ctx, frame_finish)) != 0)
                break;
            set_arguments(ctx, 1);
            QUARN_CALL(result_tick, process_sleep);
        }

        // The fade and closing cue belong to the case where no port qualifies. Otherwise the
        // screen is taken down without them.
        if (word(rdram, full_game_ports) == 0) {
            QUARN_CALL(fade_out, func_80261CB4);
            set_cue_arguments(rdram, ctx, second_bank, closing_cue, full_volume, centre_pan, closing_priority);
            QUARN_CALL(closing_cue, func_8027BF6C);
        }
        call_with(rdram, ctx, func_802741B0, 0);
        // Processes are ended before images are deleted. A result process keeps the address of its
        // sprite and writes scales into it on each tick, so it must not outlive that sprite. The
        // quiz group covers the answer, result mark and delayed sound processes.
        set_arguments(ctx, card_group, 0xFFFFFFFF);
        QUARN_CALL(cards_end, func_80275058);
        set_arguments(ctx, quiz_group, 0xFFFFFFFF);
        QUARN_CALL(quiz_end, func_80275058);
        set_arguments(ctx, screen_objects, 0xFFFFFFFF);
        QUARN_CALL(screen_objects_gone, func_80278088);
        set_arguments(ctx, result_objects, 0xFFFFFFFF);
        QUARN_CALL(result_objects_gone, func_80278088);
        set_arguments(ctx, 0, 0);
        QUARN_CALL(texts_gone, func_8027A010);
        close_frame(ctx, frame_size);
    }
}

// One port's answer. Argument words: port, the port's bit of the qualified
// port mask, the cursor's x.
extern "C" void func_80253B48(uint8_t* rdram, dideve_context* ctx) {
    // Runs one port's cursor until it locks, scores the choice, waits for the other ports and
    // hands over to the result mark. The argument words are copied into the frame at the start, so
    // nothing after the first call depends on the argument block.
    QUARN_RESUMABLE(func_80253B48, 0x80253B48) {
        {
            const uint32_t arguments = low(ctx->r4);
            const uint32_t port = word(rdram, arguments);
            const uint32_t qualified = word(rdram, arguments + 4);
            const float x = static_cast<float>(as_signed(word(rdram, arguments + 8)));
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_qualified) = qualified;
            set_sprite_arguments(rdram, ctx, word(rdram, cursor_images + 4 * port), x,
                                 variant(rdram) ? variant_cursor_y : cursor_y, cursor_z - static_cast<float>(port),
                                 quiz_owner);
        }
        QUARN_CALL(cursor, func_8027785C);
        frame_word(rdram, ctx, frame_object) = give_objects(rdram, ctx, screen_objects);
        // From here the screen waits for this port. The bit stays up through the lock blink as
        // well, so the result cannot start while a cursor is still blinking.
        half(rdram, play_select_active) |= static_cast<uint16_t>(1u << frame_word(rdram, ctx, frame_port));
        frame_word(rdram, ctx, frame_selection) = 0;
        frame_word(rdram, ctx, frame_ticks) = 0;
        for (;;) {
            {
                const uint32_t port = frame_word(rdram, ctx, frame_port);
                const uint32_t direction = call_with(rdram, ctx, func_8024D5B0, port);
                const int32_t selection = as_signed(frame_word(rdram, ctx, frame_selection));
                const uint32_t object = frame_word(rdram, ctx, frame_object);
                float move = 0.0f;
                // The selection stops at both ends instead of wrapping. The lower bound is
                // compared as signed, so with no answers found the limit is -1 and the cursor
                // cannot move down.
                if (direction == up && selection > 0) {
                    frame_word(rdram, ctx, frame_selection) -= 1;
                    move = spacing(rdram, answer_spacing);
                } else if (direction == down && selection < as_signed(word(rdram, answers_found)) - 1) {
                    frame_word(rdram, ctx, frame_selection) += 1;
                    move = -spacing(rdram, answer_spacing);
                }
                frame_word(rdram, ctx, frame_moved) = move != 0.0f ? 1 : 0;
                // A missing sprite stops the drawing but not the choice: the selection above has
                // already changed. A move up adds to y.
                if (move != 0.0f && object != 0)
                    write_float(rdram, object + sprite::y, read_float(rdram, object + sprite::y) + move);
                const bool pressed = call_with(rdram, ctx, func_8024D548, port) != 0;
                // A press counts after the opening ticks, while play_select_done locks the port at
                // once, whatever the tick. The outcome is kept in the frame because the move cue
                // may be played before it is tested.
                frame_word(rdram, ctx, frame_locked) =
                    (frame_word(rdram, ctx, frame_ticks) > earliest_lock && pressed) ||
                            half(rdram, play_select_done) != 0
                        ? 1
                        : 0;
            }
            if (frame_word(rdram, ctx, frame_moved) != 0) {
                set_cue_arguments(rdram, ctx, menu_bank_name, move_cue, answer_volume, centre_pan, 0);
                QUARN_CALL(move_cue, func_8027BF6C);
            }
            if (frame_word(rdram, ctx, frame_locked) != 0)
                break;
            set_arguments(ctx, 1);
            QUARN_CALL(tick, process_sleep);
            frame_word(rdram, ctx, frame_ticks) += 1;
        }

        set_cue_arguments(rdram, ctx, effects_bank, lock_cue, answer_volume, centre_pan, 0);
        QUARN_CALL(lock_cue, func_8027BF6C);
        set_arguments(ctx, frame_word(rdram, ctx, frame_object), lock_blinks, lock_blink_ticks);
        QUARN_CALL(blink, func_8024D7A0);
        half(rdram, play_select_active) &= static_cast<uint16_t>(~(1u << frame_word(rdram, ctx, frame_port)));
        // A port locked by play_select_done is judged on wherever its cursor stands. One that
        // never moved has selection 0 and is right if that is the correct answer.
        frame_word(rdram, ctx, frame_correct) =
            frame_word(rdram, ctx, frame_selection) == word(rdram, correct_answer) ? 1 : 0;
        if (frame_word(rdram, ctx, frame_correct) != 0) {
            const uint32_t port = frame_word(rdram, ctx, frame_port);
            // An unqualified port earns no points but is still recorded in correct_ports, so it
            // counts for the result cue and gets its own mark. The points go into a 16-bit field,
            // so the sum wraps at 65536.
            if (frame_word(rdram, ctx, frame_qualified) != 0) {
                const uint32_t record = word(rdram, slot_status + 4 * port);
                half(rdram, record + player_record::label_count) += static_cast<uint16_t>(word(rdram, question_points));
            }
            word(rdram, correct_ports) |= 1u << port;
        }
        // Waiting for the remaining ports makes the marks appear together and keeps an early
        // player from showing whether a choice was right.
        while (answering(rdram)) {
            set_arguments(ctx, 1);
            QUARN_CALL(others_wait, process_sleep);
        }
        set_process_arguments(rdram, ctx, answer_name, quiz_group, 0x8025453C,
                              {frame_word(rdram, ctx, frame_port), frame_word(rdram, ctx, frame_correct), 0, 0});
        QUARN_CALL(result_mark, func_802740D4);
        QUARN_CALL(end, func_80273D04);
    }
}

// The result over a port's record card. Argument words: port, 1 when the
// answer was correct.
extern "C" void func_8025453C(uint8_t* rdram, dideve_context* ctx) {
    // Shows the mark shrinking into place, sounds its cue and, for a correct answer, plays the
    // burst at the port's label position. The mark stays until the screen deletes result_objects;
    // the burst removes itself.
    QUARN_RESUMABLE(func_8025453C, 0x8025453C) {
        {
            const uint32_t arguments = low(ctx->r4);
            const uint32_t port = word(rdram, arguments);
            const uint32_t correct = word(rdram, arguments + 4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_port) = port;
            frame_word(rdram, ctx, frame_correct) = correct;
            set_sprite_arguments(rdram, ctx, correct != 0 ? right_image : wrong_image,
                                 position(rdram, card_positions, port, 0),
                                 position(rdram, card_positions, port, 1) - mark_drop,
                                 mark_z - port_depth_step * static_cast<float>(port), quiz_owner);
        }
        QUARN_CALL(mark, func_8027785C);
        frame_word(rdram, ctx, frame_object) = give_objects(rdram, ctx, result_objects);
        if (frame_word(rdram, ctx, frame_object) != 0) {
            set_scale(rdram, frame_word(rdram, ctx, frame_object), mark_scale, mark_scale);
            // Testing x alone is enough, since x and y start at 2.2 and lose 0.1 together. That is
            // about a dozen ticks. If no sprite was made the whole animation is skipped and the
            // cue follows at once.
            while (read_float(rdram, frame_word(rdram, ctx, frame_object) + sprite::scale_x) > 1.0f) {
                {
                    const uint32_t object = frame_word(rdram, ctx, frame_object);
                    set_scale(rdram, object, read_float(rdram, object + sprite::scale_x) - mark_shrink,
                              read_float(rdram, object + sprite::scale_y) - mark_shrink);
                }
                set_arguments(ctx, 1);
                QUARN_CALL(shrink, process_sleep);
            }
        }
        set_cue_arguments(rdram, ctx, effects_bank, mark_cue, mark_volume, centre_pan, mark_priority);
        QUARN_CALL(mark_cue, func_8027BF6C);
        if (frame_word(rdram, ctx, frame_correct) != 0) {
            {
                const uint32_t port = frame_word(rdram, ctx, frame_port);
                set_sprite_arguments(rdram, ctx, word(rdram, quiz_burst_frames),
                                     position(rdram, label_positions, port, 0),
                                     position(rdram, label_positions, port, 1) + burst_rise,
                                     burst_z - port_depth_step * static_cast<float>(port), quiz_owner);
            }
            QUARN_CALL(burst, func_8027785C);
            frame_word(rdram, ctx, frame_object) = give_objects(rdram, ctx, result_objects);
            if (frame_word(rdram, ctx, frame_object) != 0) {
                set_scale(rdram, frame_word(rdram, ctx, frame_object), burst_scale_x, burst_scale_y);
                for (frame_word(rdram, ctx, frame_shown) = 0; frame_word(rdram, ctx, frame_shown) < burst_frame_count;
                     frame_word(rdram, ctx, frame_shown) += 1) {
                    // The sprite was created with frame 0, so swapping starts with frame 1. Frame
                    // 0 still gets its two ticks from the sleep below.
                    if (frame_word(rdram, ctx, frame_shown) != 0) {
                        set_arguments(ctx, frame_word(rdram, ctx, frame_object),
                                      word(rdram, quiz_burst_frames + 4 * frame_word(rdram, ctx, frame_shown)),
                                      quiz_owner);
                        QUARN_CALL(swap, func_8024D6B0);
                    }
                    set_arguments(ctx, burst_frame_ticks);
                    QUARN_CALL(burst_frame, process_sleep);
                }
                set_arguments(ctx, frame_word(rdram, ctx, frame_object));
                QUARN_CALL(burst_gone, func_80277DE0);
            }
        }
        QUARN_CALL(end, func_80273D04);
    }
}

// A cue half a minute of ticks into the quiz.
extern "C" void func_802531EC(uint8_t* rdram, dideve_context* ctx) {
    // Nothing has to be kept across the calls, so the frame is just the outgoing argument area. If
    // the quiz closes before the delay is over, ending quiz_group stops the cue.
    QUARN_RESUMABLE(func_802531EC, 0x802531EC) {
        open_frame(ctx, outgoing_area);
        set_arguments(ctx, sound_delay);
        QUARN_CALL(delay, process_sleep);
        set_cue_arguments(rdram, ctx, third_bank, delayed_cue, full_volume, centre_pan, delayed_priority);
        QUARN_CALL(cue, func_8027BF6C);
        QUARN_CALL(end, func_80273D04);
    }
}
