// The versus screen between team selection and the match: the scene of the
// match drawn at random (and chosen by held buttons), the two teams' logos
// and emblems, the announcer calling both teams and, while it is up, the
// code entry; the codes then settle the scene words that the match reads.
#include "screen_calls.hpp"

#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Scene words and the code flag words that settle them.

struct Rule {
    // Address of a word in console memory; a nonzero word there makes the rule apply.
    uint32_t flag_word;
    int32_t value;
};
// Order is priority, because settle_scene walks the table to its end and a later match overwrites
// an earlier one. With the flags at 0x80282F6C and 0x80282F60 both set, a becomes 5 first and ends
// as 0.
constexpr Rule a_rules[] = {{0x80282F6C, 5}, {0x80282F5C, 4}, {0x80282F64, 1}, {0x80282F68, 3}, {0x80282F60, 0}};
// Same priority by position. The last entry, value 3, beats the others although its address is the
// lowest, so sorting the table by address would change the outcome.
constexpr Rule b_rules[] = {{0x80282F38, 0}, {0x80282F3C, 1}, {0x80282F44, 4}, {0x80282F48, 5}, {0x80282F40, 2},
                            {0x80282F4C, 6}, {0x80282F50, 7}, {0x80282F54, 8}, {0x80282F58, 9}, {0x80282F08, 3}};

// Teams, their banks and pictures.
constexpr uint32_t team_emblems = 0x50; // the address of two image ids
// Length of the right_logo_teams table and also the answer of right_logo_row for a team that has
// no row.
constexpr uint32_t right_logo_rows = 32;

constexpr uint32_t versus_layout = 2;
constexpr uint32_t screen_group = 0xC01;
constexpr uint32_t sprite_owner = 0x4E3F;
constexpr uint32_t object_owner = 5000;
constexpr uint32_t backdrop_image = 0x0A00073B;
constexpr uint32_t middle_image = 0x0A00073A;
constexpr uint32_t mirrored = 8;
constexpr float logo_shift_x = -15.0f;
constexpr float logo_shift_y = 11.0f;
constexpr uint32_t scene_owner = 0x59;
constexpr uint32_t scene_font = 4;
constexpr float scene_scale = 1.5f;
constexpr uint32_t scene_colour = 0xFFFFFF00;
constexpr uint32_t music = 0x8000;
constexpr uint32_t settle_ticks = 35;

// Side 0 reads team_id, and a side other than 0 reads team_b. The result indexes the tables of
// logos, call lengths and records.
uint32_t team(uint8_t* rdram, uint32_t side) { return word(rdram, side == 0 ? team_id : team_b); }
uint32_t team_record(uint8_t* rdram, uint32_t side) { return team_names + team_record_size * team(rdram, side); }
bool set(uint8_t* rdram, uint32_t flag_word) { return word(rdram, flag_word) != 0; }
// Callers count on a result from 0 to n - 1, as they use it for table indexes and percentages.
int32_t draw(uint8_t* rdram, dideve_context* ctx, uint32_t n) { return as_signed(call_with(rdram, ctx, rand_mod, n)); }

// The scene drawn at random; every draw advances the generator, even those
// whose value is replaced.
void draw_scene(uint8_t* rdram, dideve_context* ctx) {
    // This a never reaches the stored scene, since it is assigned again further down whatever c
    // is. It only decides whether the draw for b takes place.
    int32_t a = draw(rdram, ctx, 5);
    if (draw(rdram, ctx, 2) != 0)
        a = 2;
    // With a == 4 no draw is made, so the generator ends up one step behind the other path. The
    // value of b itself is replaced below in both branches.
    int32_t b = a == 4 ? 2 : draw(rdram, ctx, 2);
    int32_t c = as_signed(word(rdram, weather_kind));
    // With even draws, 195 of 200 give c = 0. Of the remaining 5, 5 in 100 give c = 2, about
    // 0.125% overall. Otherwise c keeps the weather_kind left from before and c_one_flag is set,
    // which settle_scene later turns into c = 1.
    if (draw(rdram, ctx, 200) >= 5)
        c = 0;
    else if (draw(rdram, ctx, 100) < 5)
        c = 2;
    else
        word(rdram, c_one_flag) = 1;
    // c fixes a for the values 1 and 2. The value 1 can only be one that weather_kind already
    // held, because no branch above assigns it.
    if (c == 1)
        a = 2;
    else if (c == 2)
        a = 3;
    else
        a = draw(rdram, ctx, 100) < 60 ? 0 : 1;
    if (c == 2 || a == 3) {
        b = 2;
    } else {
        // The first 14 candidates are favoured: each has about 90/14 + 10/20, or 6.9%, while the
        // entries 14 to 19 are reached only through the draw of 20 and have 0.5% each.
        const uint32_t n = draw(rdram, ctx, 100) < 90 ? 14 : 20;
        // The candidates are signed bytes, so the cast keeps a value such as 0xFF as -1 instead of
        // 255.
        b = static_cast<int8_t>(byte(rdram, scene_b_candidates + static_cast<uint32_t>(draw(rdram, ctx, n))));
    }
    // These words are provisional: func_8024CCC8 may replace the first two, and settle_scene
    // rewrites all three when the screen ends.
    word(rdram, sky_set) = static_cast<uint32_t>(a);
    word(rdram, stadium_id) = static_cast<uint32_t>(b);
    word(rdram, weather_kind) = static_cast<uint32_t>(c);
}

// The scene the codes ask for, later rules winning.
void settle_scene(uint8_t* rdram, dideve_context* ctx) {
    int32_t a = as_signed(word(rdram, sky_set));
    int32_t b = as_signed(word(rdram, stadium_id));
    // c starts from 0 and not from weather_kind. A drawn 2 still comes through, because draw_scene
    // stores a = 3 along with it and a == 3 forces c back to 2 below, unless held buttons or a
    // rule changed a. A drawn 1 comes through c_one_flag.
    int32_t c = 0;
    int32_t d = as_signed(word(rdram, fog_option));
    if (set(rdram, c_two_flag))
        c = 2;
    if (set(rdram, c_one_flag))
        c = 1;
    // Tested last of the three, so it wins over the other two flags. It also clears d, but the two
    // tests that follow can raise d again.
    if (set(rdram, c_zero_flag)) {
        c = 0;
        d = 0;
    }
    // Reduces d to 0 or 1: a fog_option of 5 becomes 1. Only d_two_flag, tested afterwards, can
    // give 2.
    d = d != 0 || set(rdram, fog_black_code) ? 1 : 0;
    if (set(rdram, d_two_flag))
        d = 2;
    for (const Rule& rule : a_rules)
        if (set(rdram, rule.flag_word))
            a = rule.value;
    for (const Rule& rule : b_rules)
        if (set(rdram, rule.flag_word))
            b = rule.value;
    // One of these four conditions is enough to force both a = 3 and c = 2, even against
    // c_zero_flag or an a rule. b is left alone: b = 6 with a = 0 and c = 0 ends as a = 3, b = 6,
    // c = 2.
    if (b == 2 || b == 6 || a == 3 || c == 2) {
        a = 3;
        c = 2;
    } else {
        // For b values 9 and 7 a is drawn anew, so what the a rules chose is lost. Other values of
        // b make no draw and leave the generator where it is.
        if (b == 9)
            a = draw(rdram, ctx, 100) < 70 ? 4 : 0;
        if (b == 7) {
            const int32_t r = draw(rdram, ctx, 100);
            // Shares out of 100: 0 to 29 gives 0, 30 to 59 gives 1, 60 to 84 gives 5 and 85 to 99
            // gives 4, that is 30, 30, 25 and 15.
            a = r < 30 ? 0 : r < 60 ? 1 : r < 85 ? 5 : 4;
        }
    }
    word(rdram, sky_set) = static_cast<uint32_t>(a);
    word(rdram, stadium_id) = static_cast<uint32_t>(b);
    word(rdram, weather_kind) = static_cast<uint32_t>(c);
    word(rdram, fog_option) = static_cast<uint32_t>(d);
}

// The sprites, made under the screen's owner and given the object owner.
void sprite_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t image, float x, float y, float z) {
    // The floats travel as raw bit patterns in the integer argument registers and the other three
    // arguments go on the stack. Call this directly before the sprite call, as another call in
    // between would set the same registers.
    set_arguments(ctx, image, float_bits(x), float_bits(y), float_bits(z));
    set_stack_arguments(rdram, ctx, {sprite_owner, object_owner, 0});
}

// Takes the result of a sprite call as it is: 0 means that no sprite was made and nothing is
// written. The flag is added with OR so that the sprite's other flags stay.
void set_mirrored(uint8_t* rdram, uint32_t object) {
    if (object != 0)
        word(rdram, object + sprite::flags) |= mirrored;
}

// Moves a sprite relative to where it was made, so it must run once per logo. The left logo goes
// from (129, 190) to (114, 201) and the right one from (383, 190) to (368, 201). An object of 0 is
// ignored.
void shift_logo(uint8_t* rdram, uint32_t object) {
    if (object == 0)
        return;
    write_float(rdram, object + sprite::x, read_float(rdram, object + sprite::x) + logo_shift_x);
    write_float(rdram, object + sprite::y, read_float(rdram, object + sprite::y) + logo_shift_y);
}

// The row of team 1 among the teams with their own right-side logo, or the
// row count.
uint32_t right_logo_row(uint8_t* rdram) {
    // The entries are signed 16-bit team numbers, two bytes apart; the first match wins.
    for (uint32_t row = 0; row < right_logo_rows; ++row)
        if (signed_half(rdram, right_logo_teams + 2 * row) == as_signed(team(rdram, 1)))
            return row;
    return right_logo_rows;
}

// Makes one call itself and only then loads the arguments for the text call that the caller must
// make next; in the other order the first call would overwrite them. The table holds one word per
// value, so value 3 reads the word at texts + 12.
void scene_line_arguments(uint8_t* rdram, dideve_context* ctx, int32_t y, uint32_t texts, uint32_t value) {
    call_with(rdram, ctx, func_80279670, 0x100, static_cast<uint32_t>(y), float_bits(scene_scale));
    set_arguments(ctx, coloured_text_format, 0xA, scene_colour, word(rdram, texts + 4 * value));
}

// Frame of the screen: the outgoing stack words, then the side and the
// sprite at hand.
constexpr uint32_t frame_size = 0x30;
// The loop counter lives in the frame because it has to outlast the sprite calls made inside the
// loop.
constexpr uint32_t frame_side = 0x20;
constexpr uint32_t frame_object = 0x24;

} // namespace

// The scene chosen by held buttons: each taking part port holding buttons
// puts a choice in a list, and one of them, drawn at random, wins.
extern "C" void func_8024CCC8(uint8_t* rdram, dideve_context* ctx) {
    // Pairs of a value for sky_set and one for stadium_id, where -1 means no wish. The list is
    // filled from the front without gaps, so an index below count hits a filled pair.
    int32_t choices[4][2] = {};
    uint32_t count = 0;
    for (uint32_t port = 0; port < 4; ++port) {
        const uint32_t held = call_with(rdram, ctx, func_80276ED8);
        if ((word(rdram, human_slots) >> port & 1) == 0)
            continue;
        // One byte of buttons per port: port 2 is in bits 16 to 23.
        const uint32_t b = held >> (8 * port) & 0xFF;
        int32_t a = -1;
        // Needs bit 0x40 together with one of the four low bits. If several low bits are held the
        // lowest wins: 0x46 has the bits 2 and 4 and gives a = 0.
        if ((b & 0x40) != 0 && (b & 0xF) != 0)
            a = (b & 1) != 0 ? 4 : (b & 2) != 0 ? 0 : (b & 4) != 0 ? 1 : 5;
        // Independent of bit 0x40. Both bits together are tested first, as either single test
        // would also match them: 0x30 gives 4, 0x10 gives 0 and 0x20 gives 1.
        const int32_t c = (b & 0x30) == 0x30 ? 4 : (b & 0x10) != 0 ? 0 : (b & 0x20) != 0 ? 1 : -1;
        if (a != -1 || c != -1) {
            choices[count][0] = a;
            choices[count][1] = c;
            count += 1;
        }
    }
    // Leaves before the draw, so rand_mod is not asked for a number out of 0 and the generator
    // does not advance when nobody chose.
    if (count == 0)
        return;
    const uint32_t k = call_with(rdram, ctx, rand_mod, count);
    // The halves apply separately. If the winning port held only 0x10, stadium_id becomes 0 and
    // sky_set keeps what draw_scene put there.
    if (choices[k][0] != -1)
        word(rdram, sky_set) = static_cast<uint32_t>(choices[k][0]);
    if (choices[k][1] != -1)
        word(rdram, stadium_id) = static_cast<uint32_t>(choices[k][1]);
}

// The announcer, a process: the versus call and both teams' names.
extern "C" void func_8024C174(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024C174, 0x8024C174) {
        open_frame(ctx, frame_size);
        set_cue_arguments(rdram, ctx, third_bank, 0xA, 0xE1, centre_pan, 0xE28F);
        QUARN_CALL(opening, func_8027BF6C);
        set_arguments(ctx, 64);
        QUARN_CALL(after_opening, process_sleep);
        set_cue_arguments(rdram, ctx, word(rdram, call_bank_a), 2, 0xE1, centre_pan, 0xE28A);
        QUARN_CALL(first_team, func_8027BF6C);
        // The pause after the first team's name depends on the team: its float from
        // team_call_lengths is cut to a whole number, so 52.9 would sleep for 52.
        set_arguments(
            ctx, static_cast<uint32_t>(truncate_to_word(read_float(rdram, team_call_lengths + 4 * team(rdram, 0)))));
        QUARN_CALL(after_first_team, process_sleep);
        // An even draw picks one of two cues for the call between the names.
        set_cue_arguments(rdram, ctx, third_bank, draw(rdram, ctx, 2) == 0 ? 0xC : 0xB, 0xE1, centre_pan, 0xE286);
        QUARN_CALL(versus, func_8027BF6C);
        set_arguments(ctx, 41);
        QUARN_CALL(after_versus, process_sleep);
        // The second name uses another cue number than the first, 3 instead of 2, in that side's
        // own bank. No sleep follows, as nothing more is to be called.
        set_cue_arguments(rdram, ctx, word(rdram, call_bank_b), 3, 0xE1, centre_pan, 0xE284);
        QUARN_CALL(second_team, func_8027BF6C);
        close_frame(ctx, frame_size);
    }
}

// The versus screen; returns when it is over, with the scene words set.
extern "C" void func_8024C264(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024C264, 0x8024C264) {
        open_frame(ctx, frame_size);
        // The random scene must come first: held buttons then replace only the parts that were
        // chosen.
        draw_scene(rdram, ctx);
        func_8024CCC8(rdram, ctx);
        half(rdram, select_kind) = versus_layout;
        QUARN_CALL(reset, func_80248F58);
        set_arguments(ctx, settle_ticks);
        QUARN_CALL(settle, process_sleep);
        call_with(rdram, ctx, func_8027C4AC, settle_ticks);

        set_cue_arguments(rdram, ctx, second_bank, 0x10, 0xFF, centre_pan, music);
        QUARN_CALL(music, func_8027BF6C);
        set_arguments(ctx, voice_bank);
        QUARN_CALL(unload_voice, func_8027BCF4);
        // The old name in menu_bank_name has to be used for this call before versus_bank is copied
        // over it; afterwards it is gone.
        set_arguments(ctx, menu_bank_name);
        QUARN_CALL(unload_menu, func_8027BCF4);
        copy_bytes(rdram, menu_bank_name, versus_bank, bank_name_size);
        set_arguments(ctx, menu_bank_name);
        QUARN_CALL(load_menu, func_8027BF50);
        call_with(rdram, ctx, func_80027250, team_bank_a, team_record(rdram, 0), bank_name_size);
        call_with(rdram, ctx, func_80027250, team_bank_b, team_record(rdram, 1), bank_name_size);
        quarn_league_bank(rdram);
        set_arguments(ctx, team_bank_a);
        QUARN_CALL(load_team_a, func_8027BF50);
        // With the same team on both sides the two names come from the same record, so the bank is
        // not loaded a second time.
        if (team(rdram, 0) != team(rdram, 1)) {
            set_arguments(ctx, team_bank_b);
            QUARN_CALL(load_team_b, func_8027BF50);
        }
        QUARN_CALL(opening, func_80261EBC);
        call_with(rdram, ctx, func_802741B0, 1);
        func_8027BB48(rdram, ctx);
        // The process starts at the console address of func_8024C174. It gets screen_group, the id
        // that the wait loop below asks about, so the screen stays up for it.
        set_process_arguments(rdram, ctx, announcer_name, screen_group, 0x8024C174, {0, 0, 0, 0});
        QUARN_CALL(announcer, func_80274118);

        sprite_arguments(rdram, ctx, backdrop_image, 0.0f, 384.0f, 100.0f);
        QUARN_CALL(backdrop_left, func_8024D610);
        // The same image again, 256 to the right and mirrored, makes the other half of the
        // backdrop.
        sprite_arguments(rdram, ctx, backdrop_image, 256.0f, 384.0f, 100.0f);
        QUARN_CALL(backdrop_right, func_8024D610);
        set_mirrored(rdram, low(ctx->r2));
        sprite_arguments(rdram, ctx, word(rdram, team_logos + 4 * team(rdram, 0)), 129.0f, 190.0f, 70.0f);
        QUARN_CALL(left_logo, func_8024D610);
        set_mirrored(rdram, low(ctx->r2));
        shift_logo(rdram, low(ctx->r2));
        // Cleared first, so that the test below covers two cases at once: the team has no logo of
        // its own for the right side, or making that sprite gave 0.
        frame_word(rdram, ctx, frame_object) = 0;
        if (right_logo_row(rdram) != right_logo_rows) {
            sprite_arguments(rdram, ctx, word(rdram, right_logos + 4 * right_logo_row(rdram)), 383.0f, 190.0f, 70.0f);
            QUARN_CALL(own_right_logo, func_8024D610);
            frame_word(rdram, ctx, frame_object) = low(ctx->r2);
        }
        if (frame_word(rdram, ctx, frame_object) == 0) {
            // Fallback to the general logo of the team, which is mirrored here, while a logo from
            // right_logos is used as it is drawn.
            sprite_arguments(rdram, ctx, word(rdram, team_logos + 4 * team(rdram, 1)), 383.0f, 190.0f, 70.0f);
            QUARN_CALL(right_logo, func_8024D610);
            frame_word(rdram, ctx, frame_object) = low(ctx->r2);
            set_mirrored(rdram, frame_word(rdram, ctx, frame_object));
        }
        shift_logo(rdram, frame_word(rdram, ctx, frame_object));
        sprite_arguments(rdram, ctx, middle_image, 256.0f, 200.0f, 99.0f);
        QUARN_CALL(middle, func_8024D610);
        if (low(ctx->r2) != 0)
            byte(rdram, low(ctx->r2) + sprite::transparency_byte) = 1;
        for (frame_word(rdram, ctx, frame_side) = 0; frame_word(rdram, ctx, frame_side) < 2;
             frame_word(rdram, ctx, frame_side) += 1) {
            {
                // The record holds the address of a pair of image ids: the first is the emblem,
                // the second, 4 bytes on, its label. The pair is looked up again after the sprite
                // call instead of being carried across it.
                const uint32_t pair =
                    word(rdram, team_record(rdram, frame_word(rdram, ctx, frame_side)) + team_emblems);
                const float x = frame_word(rdram, ctx, frame_side) == 0 ? 128.0f : 384.0f;
                sprite_arguments(rdram, ctx, word(rdram, pair), x, 356.0f, 96.0f);
            }
            QUARN_CALL(emblem, func_8024D610);
            {
                const uint32_t pair =
                    word(rdram, team_record(rdram, frame_word(rdram, ctx, frame_side)) + team_emblems);
                const float x = frame_word(rdram, ctx, frame_side) == 0 ? 148.0f : 404.0f;
                sprite_arguments(rdram, ctx, word(rdram, pair + 4), x, 309.0f, 98.0f);
            }
            QUARN_CALL(emblem_label, func_8024D610);
            if (low(ctx->r2) != 0)
                half(rdram, low(ctx->r2) + 0xBA) = 8;
        }

        call_with(rdram, ctx, func_802796A4, scene_font);
        call_with(rdram, ctx, func_80279748, scene_owner);
        // The texts are picked here from the drawn or chosen scene. The codes act on these words
        // only in settle_scene, at the end of the screen.
        scene_line_arguments(rdram, ctx, 0x118, scene_a_texts, word(rdram, sky_set));
        QUARN_CALL(scene_line_a, func_8027A374);
        scene_line_arguments(rdram, ctx, 0xFE, scene_b_texts, word(rdram, stadium_id));
        QUARN_CALL(scene_line_b, func_8027A374);
        QUARN_CALL(resume_line, quarn_checkpoint_vs);
        set_process_arguments(rdram, ctx, code_entry_name, screen_group, 0x8024B784, {0, 0, 0, 0});
        QUARN_CALL(code_entry, func_802740D4);
        func_80002F98(rdram, ctx);
        set_arguments(ctx, 1);
        QUARN_CALL(first_tick, process_sleep);
        set_arguments(ctx, 1);
        QUARN_CALL(fade_in, func_80261DD4);
        // Polls once per tick until nothing is reported for screen_group, the group given to both
        // the announcer and the code entry.
        while (call_with(rdram, ctx, func_80274DD4, screen_group, 0xFFFFFFFF) != 0) {
            set_arguments(ctx, 1);
            QUARN_CALL(wait, process_sleep);
        }

        for (uint32_t i = 0; i < 4; ++i)
            word(rdram, code_sprite_slots + 4 * i) = 0;
        // The name has to be in final_sound_bank before the load and the cue below, as both are
        // given that address.
        call_with(rdram, ctx, func_80026F30, final_sound_bank, word(rdram, period_music_names));
        set_arguments(ctx, final_sound_bank);
        QUARN_CALL(load_final, func_8027BF50);
        set_cue_arguments(rdram, ctx, final_sound_bank, 0, 0xE1, centre_pan, music);
        QUARN_CALL(final_music, func_8027BF6C);
        // Must come after the wait, since codes can be entered as long as the screen is up and
        // their flags are read only here.
        settle_scene(rdram, ctx);
        close_frame(ctx, frame_size);
    }
}
