// The screen that compares the two teams of a match: eleven statistic rows
// side by side with the better value of each pair highlighted, both logos,
// and the score of every period with the totals. At half time and at the
// end of a match it shows the running match and tears itself down after a
// button; from the front end it shows the saved match and leaves its
// objects to the calling screen.
#include "match_end_words.hpp"
#include "screen_calls.hpp"

#include <main_segment/match_end_screens.hpp>
#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// The match record (its game-mode word first) and the two teams' statistics
// records, team B's after team A's: the running match's and the saved copy.
constexpr uint32_t statistics_size = 144;
namespace match {
constexpr uint32_t mode = 0;
// A byte offset inside the record, unlike the unqualified `periods`, which counts the score words
// of a team.
constexpr uint32_t periods = 4;
constexpr uint32_t teams = 20;  // team A's index, team B's after it
// Team A's words cover bytes 28 to 55 and team B's 56 to 83, so team B's third period lies at 28 +
// 28 + 2 * 4 = 64.
constexpr uint32_t points = 28; // seven words a team, team A first
constexpr uint32_t points_size = 28;
} // namespace match

// The game's team records by team index, and the running match's copies of
// the two playing teams' records.
constexpr uint32_t team_record_bytes = 100;
// The name's characters stand in the record itself, so its address goes straight to the print; the
// logo field holds a word that has to be read first.
constexpr uint32_t team_name = 0x30;
constexpr uint32_t team_logo = 0x5C;

constexpr uint32_t pause_ticks = 30;
constexpr uint32_t wait_seconds = 22;

// Byte steps from the plain layout's coordinates to the variant's: past two row heights of four
// bytes here, past two x and y pairs for the large totals.
constexpr uint32_t variant_score_rows = 8;
constexpr uint32_t variant_large_totals = 16;

constexpr uint32_t plain = 0xFFFFFFFF;
constexpr uint32_t better = 0xFF00FF00;
// Marks the larger number on row 4, where having more is the bad result; the other rows highlight
// with `better`.
constexpr uint32_t worse = 0xFFFF4040;
constexpr uint32_t yellow = 0xFFFFFF00;

constexpr uint32_t text_owner_id = 740;
// The images are created under these two owners, but take_image then overwrites the tag with
// `screen_owner`, which is the one the teardown uses.
constexpr uint32_t background_owner = 0x4E39;
constexpr uint32_t logo_owner = 0x4E3A;
constexpr uint32_t screen_owner = 1;
constexpr uint32_t image_flags = 0xBA; // halfword
constexpr uint16_t image_flag = 8;
constexpr uint32_t half_time_banner = 0x0A00022F;
constexpr uint32_t backdrop = 0x0A0001B1;
constexpr float text_z = 5.0f;
constexpr float banner_z = 5.0f;
constexpr float backdrop_z = 6.0f;
constexpr float logo_z = 1.5f;
constexpr float logo_rise = 2.0f;
constexpr float value_rise = 3.5f;
// Text positions are cut to whole numbers, so over a whole row height this lifts a value by 4
// where `value_rise` lifts it by 3.
constexpr float first_value_rise = 4.0f;
constexpr uint32_t plain_font = 4;
constexpr uint32_t variant_font = 13;
constexpr uint32_t total_font = 7;
constexpr uint32_t name_size = 8;
constexpr uint32_t number_size = 10;
constexpr uint32_t large_size = 6;
constexpr uint32_t period_columns = 6;
constexpr uint32_t statistic_rows = 11;
constexpr uint32_t league_game = 1;
constexpr uint32_t closing_cue = 16;
constexpr uint32_t closing_volume = 255;
constexpr uint32_t closing_priority = 0x8000;

// The four port name labels: x, y and the name text.
struct Label {
    float x;
    float y;
    uint32_t name;
};
// The index of a label is also the first argument of the routine that makes it, and the teardown
// walks `port_name_owners` over the same four indices.
constexpr Label labels[] = {
    {64.0f, 211.0f, 0x802BE440},
    {64.0f, 189.0f, 0x802E03F8},
    {448.0f, 211.0f, 0x802CA790},
    {448.0f, 189.0f, 0x802EB2A0},
};

// Frame: the outgoing stack words, then what the screen keeps across its
// calls.
constexpr uint32_t frame_size = 0x48;
// Set once on entry and read from the frame ever after, so the choice between the running and the
// saved match holds for the whole screen.
constexpr uint32_t frame_live = 0x20;
constexpr uint32_t frame_variant = 0x24;
constexpr uint32_t frame_record = 0x28;
constexpr uint32_t frame_statistics = 0x2C;
constexpr uint32_t frame_row = 0x30;
// Counts the two teams, and also the four name labels when they are made and removed.
constexpr uint32_t frame_side = 0x34;
constexpr uint32_t frame_period = 0x38;
constexpr uint32_t frame_result = 0x3C;

bool live(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_live) != 0; }
bool variant(uint8_t* rdram, dideve_context* ctx) { return frame_word(rdram, ctx, frame_variant) != 0; }
// Read as signed, so a negative count would count as half time and print no period column.
int32_t periods_of(uint8_t* rdram, dideve_context* ctx) {
    return as_signed(word(rdram, frame_word(rdram, ctx, frame_record) + match::periods));
}

// `offset` is in bytes within one side's record: side 1 at offset 88 reads byte 144 + 88 = 232.
int32_t statistic(uint8_t* rdram, dideve_context* ctx, uint32_t side, uint32_t offset) {
    return as_signed(word(rdram, frame_word(rdram, ctx, frame_statistics) + statistics_size * side + offset));
}

// A rate as the screen shows it: rounded up from .51, 0 without a divisor.
int32_t quotient(int32_t dividend, int32_t divisor) {
    // Keeps the division away from a side that has no attempts or games to divide by; its rate
    // prints as 0.
    if (divisor == 0)
        return 0;
    // An exact half goes down: 7 / 2 gives 3.5 + 0.49 = 3.99 and shows 3, while 5 / 3 gives 2.16
    // and shows 2.
    return truncate_to_word(static_cast<float>(dividend) / static_cast<float>(divisor) + 0.49f);
}

// The colour of `own` against the other side's value: `highlight` when it is
// the larger (or, with `smaller_wins`, the smaller); equal values stay plain.
uint32_t colour_of(int32_t own, int32_t other, uint32_t highlight, bool smaller_wins = false) {
    // Each side asks with its own value first, so of two unequal values exactly one gets the
    // highlight: for 3 against 5 the 5, or the 3 with `smaller_wins`.
    if (own == other)
        return plain;
    return (smaller_wins ? own < other : own > other) ? highlight : plain;
}

// Decides the format and its argument list in row_print. A time or pair prints both numbers in the
// first colour; only a coloured pair uses the second one.
enum class Shape : uint8_t { time, number, pair, coloured_pair };

// What one side prints on a row: its numbers and their colours.
struct Values {
    Shape shape;
    int32_t first;
    // Stays 0 for a plain number, whose format is not handed it.
    int32_t second;
    uint32_t first_colour;
    uint32_t second_colour;
};

// The numbers of one side on a row, before any colour.
std::pair<int32_t, int32_t> numbers(uint8_t* rdram, dideve_context* ctx, uint32_t row, uint32_t side) {
    // Reads a word of this side's record by byte offset, so each case below names the fields its
    // row shows.
    const auto field = [&](uint32_t offset) { return statistic(rdram, ctx, side, offset); };
    switch (row) {
    case 0:
        // The undivided time, so that the sides are compared on the whole value before row_values
        // splits it.
        return {field(0), 0};
    case 1:
        return {field(4), 0};
    case 2:
        return {field(136), field(132)};
    case 3:
        return {field(60), 0};
    case 4:
        return {field(64), field(68)};
    case 5:
        return {field(44), field(104)};
    case 6:
        return {field(80), field(84)};
    case 7:
        // Rows 7 to 9 pair a total with its rate. The divisor here is the second number of row 6;
        // the divisors of rows 8 and 9, at 72 and 92, are not printed themselves.
        return {field(88), quotient(field(88), field(84))};
    case 8:
        return {field(76), quotient(field(76), field(72))};
    case 9:
        return {field(96), quotient(field(96), field(92))};
    default:
        // With eleven rows counted from 0, only row 10 comes here.
        return {field(100), 0};
    }
}

Values row_values(uint8_t* rdram, dideve_context* ctx, uint32_t row, uint32_t side) {
    // Both sides are worked out on every call, because a colour depends on the opposite value; `1
    // - side` turns 0 into 1 and 1 into 0.
    const auto [own_first, own_second] = numbers(rdram, ctx, row, side);
    const auto [other_first, other_second] = numbers(rdram, ctx, row, 1 - side);
    switch (row) {
    case 0:
        // A stored 125 prints as 2 and 5. The colour compares the undivided values, so 125 beats
        // 119 although its remainder of 5 is below 59.
        return {Shape::time, own_first / 60, own_first % 60, colour_of(own_first, other_first, better), plain};
    case 2:
        // Only the first number decides the colour; the second is shown in the same colour without
        // being compared.
        return {Shape::pair, own_first, own_second, colour_of(own_first, other_first, better), plain};
    case 3:
        return {Shape::number, own_first, 0, colour_of(own_first, other_first, better, true), plain};
    case 4:
        // The two numbers are judged separately, so a side can have one of them, both or neither
        // marked.
        return {Shape::coloured_pair, own_first, own_second, colour_of(own_first, other_first, worse),
                colour_of(own_second, other_second, worse)};
    case 5:
    case 7:
    case 8:
    case 9:
        // The rates are compared as rounded: 7 / 2 and 3 / 1 both show 3 and stay plain, while
        // their totals 7 and 3 are still told apart.
        return {Shape::coloured_pair, own_first, own_second, colour_of(own_first, other_first, better),
                colour_of(own_second, other_second, better)};
    // With 5 and 3 against 7 and 3 the second numbers tie, so the side with 5 is highlighted; with
    // 5 and 3 against 7 and 4 the other side is.
    case 6: {
        // The larger second number wins; on a tie the smaller first one.
        const uint32_t colour = own_second != other_second ? colour_of(own_second, other_second, better)
                                                           : colour_of(own_first, other_first, better, true);
        return {Shape::pair, own_first, own_second, colour, plain};
    }
    default:
        // Rows 1 and 10, where the larger number wins.
        return {Shape::number, own_first, 0, colour_of(own_first, other_first, better), plain};
    }
}

void place_text(uint8_t* rdram, dideve_context* ctx, float x, float y) {
    // Sets the position for the print that follows. It loads the argument registers for its own
    // call, so a caller has to set the print's arguments after it, not before. The depth goes over
    // as the raw bits of a float.
    call_with(rdram, ctx, func_80279670, static_cast<uint32_t>(truncate_to_word(x)),
              static_cast<uint32_t>(truncate_to_word(y)), float_bits(text_z));
}

// Places the side's value of the row and sets the print's arguments.
void row_print(uint8_t* rdram, dideve_context* ctx) {
    // Row and side come from the frame, where the loops of the screen keep them. The print itself
    // is left to the caller, which has to make it directly afterwards while the registers and
    // stack words still hold these arguments.
    const uint32_t row = frame_word(rdram, ctx, frame_row);
    const uint32_t side = frame_word(rdram, ctx, frame_side);
    const float y =
        read_float(rdram, team_statistics_row_y + 4 * row) + (row == 0 && side == 0 ? first_value_rise : value_rise);
    place_text(rdram, ctx, read_float(rdram, value_x + 4 * side), y);
    const uint32_t first_argument = word(rdram, value_first_argument + 4 * side);
    const Values values = row_values(rdram, ctx, row, side);
    const auto first = static_cast<uint32_t>(values.first);
    const auto second = static_cast<uint32_t>(values.second);
    switch (values.shape) {
    case Shape::time:
        // The first four arguments travel in registers and the rest in the frame's outgoing stack
        // words, which is why the second number is set apart.
        set_arguments(ctx, time_format, first_argument, values.first_colour, first);
        set_stack_arguments(rdram, ctx, {second});
        return;
    case Shape::number:
        set_arguments(ctx, integer_format, first_argument, values.first_colour, first);
        return;
    case Shape::pair:
        set_arguments(ctx, pair_format, first_argument, values.first_colour, first);
        set_stack_arguments(rdram, ctx, {second});
        return;
    case Shape::coloured_pair: {
        // The separator takes the numbers' colour only when they agree: two `better` numbers get a
        // `better` separator, a `better` one beside a plain one gets a plain separator.
        const uint32_t separator = values.first_colour == values.second_colour ? values.first_colour : plain;
        set_arguments(ctx, coloured_pair_format, first_argument, values.first_colour, first);
        set_stack_arguments(rdram, ctx, {separator, values.second_colour, second});
        return;
    }
    }
}

uint32_t team_index(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    return word(rdram, frame_word(rdram, ctx, frame_record) + match::teams + 4 * side);
}

// The address of a field of a side's team record: the running match's copy
// live, else the team table's entry of the record's team.
uint32_t team_field(uint8_t* rdram, dideve_context* ctx, uint32_t side, uint32_t field) {
    // The copies are indexed by side, 0 or 1, whereas the table below is indexed by the team's
    // number: team 3's logo field lies at 3 * 100 + 0x5C = 392.
    if (live(rdram, ctx))
        return match_team_copies + team_record_bytes * side + field;
    return team_records + team_record_bytes * team_index(rdram, ctx, side) + field;
}

int32_t points_in_period(uint8_t* rdram, dideve_context* ctx, uint32_t side, uint32_t period) {
    return as_signed(
        word(rdram, frame_word(rdram, ctx, frame_record) + match::points + match::points_size * side + 4 * period));
}

int32_t total_points(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    uint32_t total = 0;
    // Adds all the score words of the team rather than those up to the current period, so the
    // total doesn't depend on how many columns are shown. The unsigned sum wraps instead of
    // overflowing.
    for (uint32_t period = 0; period < periods; ++period)
        total += static_cast<uint32_t>(points_in_period(rdram, ctx, side, period));
    return as_signed(total);
}

float score_y(uint8_t* rdram, dideve_context* ctx, uint32_t side) {
    // The variant's pair of heights follows the plain one, so side 1 reads byte 4 in the plain
    // layout and byte 12 in the variant.
    return read_float(rdram, score_row_y + 4 * side + (variant(rdram, ctx) ? variant_score_rows : 0)) + value_rise;
}

float logo_coordinate(uint8_t* rdram, uint32_t side, uint32_t coordinate) {
    // The layout number is the one the screen stores on entry. Each layout takes 32 bytes: two
    // sides of 16, each with an x and y pair for either port mode. Layout 4, four ports, side 1, y
    // is at 128 + 8 + 16 + 4 = 156. The port mode has to be 0 or 1 to stay within its side.
    const uint32_t layout = half(rdram, select_kind);
    const uint32_t four_ports = word(rdram, four_player_mode);
    return read_float(rdram, team_panel_positions + 32 * layout + 8 * four_ports + 16 * side + 4 * coordinate);
}

// An image made under `owner` and then given the screen's owner.
// The image just made is given the screen's owner; `flags` are set in its
// flags halfword (or it is set to them, with `replace`).
void take_image(uint8_t* rdram, dideve_context* ctx, uint16_t flags, bool replace = false) {
    // The creation returns its object in r2, so this has to run before anything else overwrites
    // that register. A 0 means no image was made, and nothing is written.
    const uint32_t object = low(ctx->r2);
    if (object == 0)
        return;
    word(rdram, object + sprite::tag) = screen_owner;
    // Without `replace` the flags already set are kept, so passing 0, as the backdrop does,
    // changes only the owner.
    half(rdram, object + image_flags) =
        replace ? flags : static_cast<uint16_t>(half(rdram, object + image_flags) | flags);
}

bool league_game_type(uint8_t* rdram, dideve_context* ctx) {
    return call_with(rdram, ctx, func_8025A26C) == league_game;
}

} // namespace

// Loop counters and choices live in the frame, not in C++ locals, and each block of locals closes
// before the QUARN_CALL after it. Anything needed beyond such a call has to be kept in the frame
// in the same way.
extern "C" void func_8024DB64(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024DB64, 0x8024DB64) {
        open_frame(ctx, frame_size);
        // Has to come before the logos are placed, since logo_coordinate picks its layout from
        // this halfword.
        half(rdram, select_kind) = 4;
        // Taken once, so the fonts, score rows and large totals all follow the same layout even if
        // the flag changes during a call.
        frame_word(rdram, ctx, frame_variant) = word(rdram, alt_layout_flag);
        // The running match's record starts at `game_phase`, so its mode word is the phase itself;
        // a phase of 0 selects the saved match.
        frame_word(rdram, ctx, frame_live) = word(rdram, game_phase + match::mode) != 0 ? 1 : 0;
        frame_word(rdram, ctx, frame_record) = live(rdram, ctx) ? game_phase : match_record_copy;
        frame_word(rdram, ctx, frame_statistics) = live(rdram, ctx) ? team_stats : team_stats_copy;
        if (live(rdram, ctx)) {
            set_arguments(ctx, pause_ticks);
            QUARN_CALL(pause, process_sleep);
        }
        // Two periods or fewer mean half time. The test uses the chosen record, so it applies to a
        // saved match too.
        if (periods_of(rdram, ctx) <= 2) {
            set_sprite_arguments(rdram, ctx, half_time_banner, 256.0f, 355.0f, banner_z, background_owner);
            QUARN_CALL(banner, func_8027785C);
            take_image(rdram, ctx, image_flag, true);
        }
        set_sprite_arguments(rdram, ctx, backdrop, 0.0f, 384.0f, backdrop_z, background_owner);
        QUARN_CALL(backdrop, func_8027785C);
        take_image(rdram, ctx, 0);
        for (frame_word(rdram, ctx, frame_side) = 0; frame_word(rdram, ctx, frame_side) < 2;
             frame_word(rdram, ctx, frame_side) += 1) {
            {
                const uint32_t side = frame_word(rdram, ctx, frame_side);
                // team_field gives an address, and the extra read fetches the logo's image from
                // it.
                set_sprite_arguments(rdram, ctx, word(rdram, team_field(rdram, ctx, side, team_logo)),
                                     logo_coordinate(rdram, side, 0), logo_coordinate(rdram, side, 1) + logo_rise,
                                     logo_z, logo_owner);
            }
            QUARN_CALL(logo, func_8027785C);
            take_image(rdram, ctx, image_flag);
        }
        if (league_game_type(rdram, ctx)) {
            for (frame_word(rdram, ctx, frame_side) = 0; frame_word(rdram, ctx, frame_side) < 4;
                 frame_word(rdram, ctx, frame_side) += 1) {
                {
                    const Label& label = labels[frame_word(rdram, ctx, frame_side)];
                    set_arguments(ctx, frame_word(rdram, ctx, frame_side), float_bits(label.x), float_bits(label.y),
                                  label.name);
                    set_stack_arguments(rdram, ctx, {0});
                }
                QUARN_CALL(name_label, func_8024D880);
            }
        }
        // Font and text owner are set before the first print and hold for the rows, names, period
        // scores and totals; the owner is what the teardown later removes the texts by.
        call_with(rdram, ctx, func_802796A4, variant(rdram, ctx) ? variant_font : plain_font);
        call_with(rdram, ctx, func_80279748, text_owner_id);

        for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < statistic_rows;
             frame_word(rdram, ctx, frame_row) += 1) {
            for (frame_word(rdram, ctx, frame_side) = 0; frame_word(rdram, ctx, frame_side) < 2;
                 frame_word(rdram, ctx, frame_side) += 1) {
                // Leaves the arguments in place for the very next call.
                row_print(rdram, ctx);
                QUARN_CALL(value, func_8027A374);
            }
        }

        for (frame_word(rdram, ctx, frame_side) = 0; frame_word(rdram, ctx, frame_side) < 2;
             frame_word(rdram, ctx, frame_side) += 1) {
            {
                const uint32_t side = frame_word(rdram, ctx, frame_side);
                place_text(rdram, ctx, read_float(rdram, score_name_x), score_y(rdram, ctx, side));
                set_arguments(ctx, team_name_format, name_size, yellow, team_field(rdram, ctx, side, team_name));
            }
            QUARN_CALL(team_name, func_8027A374);
        }
        // Periods past the sixth count towards the totals but have no column.
        for (frame_word(rdram, ctx, frame_period) = 0;
             as_signed(frame_word(rdram, ctx, frame_period)) < periods_of(rdram, ctx) &&
             frame_word(rdram, ctx, frame_period) < period_columns;
             frame_word(rdram, ctx, frame_period) += 1) {
            for (frame_word(rdram, ctx, frame_side) = 0; frame_word(rdram, ctx, frame_side) < 2;
                 frame_word(rdram, ctx, frame_side) += 1) {
                {
                    const uint32_t side = frame_word(rdram, ctx, frame_side);
                    const uint32_t period = frame_word(rdram, ctx, frame_period);
                    place_text(rdram, ctx, read_float(rdram, period_x + 4 * period), score_y(rdram, ctx, side));
                    set_arguments(ctx, integer_format, number_size, plain,
                                  static_cast<uint32_t>(points_in_period(rdram, ctx, side, period)));
                }
                QUARN_CALL(period_score, func_8027A374);
            }
        }
        for (frame_word(rdram, ctx, frame_side) = 0; frame_word(rdram, ctx, frame_side) < 2;
             frame_word(rdram, ctx, frame_side) += 1) {
            {
                const uint32_t side = frame_word(rdram, ctx, frame_side);
                place_text(rdram, ctx, read_float(rdram, total_x), score_y(rdram, ctx, side));
                set_arguments(ctx, integer_format, number_size, yellow,
                              static_cast<uint32_t>(total_points(rdram, ctx, side)));
            }
            QUARN_CALL(total, func_8027A374);
        }
        // Changes the font for the large totals only, so it has to follow all the smaller texts.
        call_with(rdram, ctx, func_802796A4, total_font);
        for (frame_word(rdram, ctx, frame_side) = 0; frame_word(rdram, ctx, frame_side) < 2;
             frame_word(rdram, ctx, frame_side) += 1) {
            {
                const uint32_t side = frame_word(rdram, ctx, frame_side);
                // Each entry is an x and y pair of 8 bytes: side 1 in the variant layout reads x
                // at 8 + 16 = 24 and y at 28.
                const uint32_t position = large_totals + 8 * side + (variant(rdram, ctx) ? variant_large_totals : 0);
                place_text(rdram, ctx, read_float(rdram, position), read_float(rdram, position + 4));
                set_arguments(ctx, integer_format, large_size, yellow,
                              static_cast<uint32_t>(total_points(rdram, ctx, side)));
            }
            QUARN_CALL(large_total, func_8027A374);
        }

        // The saved match's screen belongs to its caller from here.
        if (!live(rdram, ctx)) {
            // This early way out has to close the frame itself. The images keep `screen_owner` and
            // the texts `text_owner_id`, the owners by which they can be removed.
            close_frame(ctx, frame_size);
            return;
        }
        set_arguments(ctx, 0);
        QUARN_CALL(fade_in, func_80261DD4);
        set_arguments(ctx, one_second(rdram), wait_seconds * one_second(rdram));
        QUARN_CALL(wait, func_8024CE30);
        // Half time skips the question, so the result needs a value of its own for the tests
        // below.
        frame_word(rdram, ctx, frame_result) = 0;
        if (periods_of(rdram, ctx) >= 3) {
            QUARN_CALL(question, func_80253120);
            // Saved at once, because later calls reuse r2 and the result is needed again after the
            // teardown.
            frame_word(rdram, ctx, frame_result) = low(ctx->r2);
        }
        // At half time this always runs. From the third period on it runs only when the question
        // returned 0 and `full_game_ports` is 0 as well.
        if (frame_word(rdram, ctx, frame_result) == 0 &&
            !(periods_of(rdram, ctx) >= 3 && word(rdram, full_game_ports) != 0)) {
            QUARN_CALL(fade_out, func_80261CB4);
            set_cue_arguments(rdram, ctx, second_bank, closing_cue, closing_volume, centre_pan, closing_priority);
            QUARN_CALL(closing_cue, func_8027BF6C);
        }
        // One call covers the banner, backdrop and logos, because take_image gave them all this
        // owner.
        set_arguments(ctx, screen_owner, 0xFFFFFFFF);
        QUARN_CALL(images, func_80278088);
        set_arguments(ctx, text_owner_id, 0xFFFFFFFF);
        QUARN_CALL(texts, func_8027A010);
        // The name labels have owners of their own, so removing the screen's texts doesn't cover
        // them. The loop runs for every game type, although only a league game makes labels.
        for (frame_word(rdram, ctx, frame_side) = 0; frame_word(rdram, ctx, frame_side) < 4;
             frame_word(rdram, ctx, frame_side) += 1) {
            set_arguments(ctx, word(rdram, port_name_owners + 4 * frame_word(rdram, ctx, frame_side)), 0xFFFFFFFF);
            QUARN_CALL(label_texts, func_8027A010);
        }
        // Comes after the teardown, so this screen's images and texts have been dealt with before
        // the next routine starts.
        if (frame_word(rdram, ctx, frame_result) != 0 && league_game_type(rdram, ctx)) {
            QUARN_CALL(quiz, func_80253228);
        }
        close_frame(ctx, frame_size);
    }
}
