// The match's end: the match flags cleared and the match marked over, a
// tournament game entered into the tournament and the product's party
// tournament, the named players' records updated when the game was decided
// (or tied through the third overtime), and the match's sound banks and the
// display wound down.
#include "../ovl_a_code.hpp"

#include <ovl_a/match_hooks.hpp>
#include <ovl_a/period_names.hpp>

#include <main_segment/mode_functions.hpp>
#include <main_segment/season_functions.hpp>

#include <resumable/resumable.hpp>

#include <array>

using namespace ovl_a;

namespace {

// What func_8025A26C answers for the game's modes.
constexpr uint32_t tournament_mode = 2;
constexpr uint32_t season_mode = 3;

constexpr int32_t first_overtime = 4;
constexpr int32_t after_third_overtime = 7;
constexpr uint32_t ports = 4;
constexpr uint32_t slots = 4;
constexpr uint32_t second_side_slot = 2;
constexpr int32_t not_listed = -1;
// The record tables a finished game goes into: the port's entry and the
// named players' table.
constexpr uint32_t port_records = 2;
constexpr uint32_t named_records = 0;

constexpr uint32_t stop_effects = 1;
constexpr uint32_t stop_songs = 2;
constexpr uint32_t hush_code = 0x23;
constexpr std::array<uint32_t, 5> match_banks{period_sound_bank, main_segment::team_bank_b, main_segment::team_bank_a,
                                              final_sound_bank, menu_bank_name};
constexpr uint32_t front_end_bank_name_size = 8;
constexpr uint32_t display_off = 0;

struct Cue {
    uint32_t bank;
    uint32_t cue;
    uint32_t volume;
    uint32_t pan;
    uint32_t flags;
};
constexpr Cue records_cue{effects_bank, 0x94, 0xB4, 0x7F, 2};

// The frame: the cue's stack arguments and a count.
constexpr uint32_t frame_size = outgoing_area + 0x08;
constexpr uint32_t frame_count = outgoing_area;

uint32_t& count(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_count); }

void wind_down_flags(uint8_t* rdram) {
    const uint32_t kept = word(rdram, main_segment::start_entry_word);
    word(rdram, main_segment::select_ports) = 0;
    word(rdram, main_segment::records_pending) = 0;
    word(rdram, main_segment::start_entry_word) = 0;
    word(rdram, game_phase) = mode_over;
    word(rdram, kept_start_entry) = kept;
}

// A decided game counts for the players' records, and so does a tie that
// lasted through the third overtime.
bool records_count(uint8_t* rdram, dideve_context* ctx) {
    const int32_t period = as_signed(word(rdram, period_index));
    if (period >= first_overtime && call_with(rdram, ctx, ovl_a_func_8030360C) == 1)
        return true;
    return period == after_third_overtime;
}

// The game goes into the records of the named player on a port. A port
// that no slot plays has no record: its slot (-1) would read the word
// before the table.
void record_port(uint8_t* rdram, dideve_context* ctx, uint32_t port) {
    const uint32_t slot = call_with(rdram, ctx, func_80000D58, port);
    if (slot >= slots)
        return;
    const uint32_t record = word(rdram, slot_status + 4 * slot);
    const uint32_t side = slot >= second_side_slot ? 1 : 0;
    if (byte(rdram, record) == 0)
        return;
    call_with(rdram, ctx, func_8024A920, record, side);
    call_with(rdram, ctx, func_8024A320, port_records, port, record);
    const int32_t listed = as_signed(call_with(rdram, ctx, func_8024A4B0, record));
    if (listed != not_listed)
        call_with(rdram, ctx, func_8024A320, named_records, static_cast<uint32_t>(listed), record);
    call_with(rdram, ctx, func_8024AB3C, record, side);
}

} // namespace

extern "C" void ovl_a_func_803033A4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_a_func_803033A4, 0x803033A4) {
        open_frame(ctx, frame_size);
        call_with(rdram, ctx, func_8024AEA4);
        wind_down_flags(rdram);
        count(rdram, ctx) = call_with(rdram, ctx, func_8025A26C);
        if (count(rdram, ctx) == tournament_mode) {
            QUARN_CALL(tournament, func_802617C4);
            quarn_tournament_recorded(rdram);
        }
        if (count(rdram, ctx) == season_mode) {
            call_with(rdram, ctx, func_80263C0C);
        } else if (records_count(rdram, ctx)) {
            for (uint32_t port = 0; port < ports; ++port)
                record_port(rdram, ctx, port);
            set_cue_arguments(rdram, ctx, records_cue.bank, records_cue.cue, records_cue.volume, records_cue.pan,
                              records_cue.flags);
            QUARN_CALL(records_cue, func_8027BF6C);
            QUARN_CALL(record_cards, func_80251020);
        }
        word(rdram, period_index) = 0;
        set_arguments(ctx, stop_effects);
        QUARN_CALL(effects_stop, func_8027C4B4);
        set_arguments(ctx, stop_songs);
        QUARN_CALL(songs_stop, func_8027C4B4);
        call_with(rdram, ctx, func_8027C4AC, hush_code);
        for (count(rdram, ctx) = 0; count(rdram, ctx) < match_banks.size(); ++count(rdram, ctx)) {
            set_arguments(ctx, match_banks[count(rdram, ctx)]);
            QUARN_CALL(bank_off, func_8027BCF4);
        }
        copy_bytes(rdram, menu_bank_name, front_end_bank_name, front_end_bank_name_size);
        set_arguments(ctx, menu_bank_name);
        QUARN_CALL(menu_bank_on, func_8027BF50);
        set_arguments(ctx, main_segment::voice_bank);
        QUARN_CALL(voice_bank_on, func_8027BF50);
        call_with(rdram, ctx, func_8027C4AC, hush_code);
        QUARN_CALL(songs_wait, func_80005718);
        QUARN_CALL(effects_wait, func_80005990);
        QUARN_CALL(wipe, func_80261CB4);
        call_with(rdram, ctx, func_802741B0, display_off);
        close_frame(ctx, frame_size);
    }
}
