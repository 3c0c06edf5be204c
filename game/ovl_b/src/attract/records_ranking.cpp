// A ranking page of the player records: the working copy sorted by the
// page's order, and its top ten with place, name and value, the name column
// set between the widest place number and the widest value.
#include "records_code.hpp"

#include <ovl_b/attract_names.hpp>

#include <bit>

using namespace ovl_b;
using namespace ovl_b::records;
namespace record = main_segment::player_record;

namespace {

// What a page's value column shows of a record.
enum class Value { winning_share, wins, points_for, points_against, ground, passing, streak, games, rating, labels };

struct Page {
    uint32_t order;
    uint32_t measure_format;
    uint32_t print_format;
    Value value;
    bool plural;
};

// Pages 1 to 9 and 11 (page 10 is the entries page).
constexpr Page ranking_pages[pages] = {
    {},
    {0x8026A024, 0x803303F0, 0x80330414, Value::winning_share, false},
    {0x80269EE8, 0x803303F0, 0x80330428, Value::wins, true},
    {0x8026A158, 0x80330438, 0x80330444, Value::points_for, false},
    {0x8026A25C, 0x80330438, 0x80330444, Value::points_against, false},
    {0x8026A4C0, 0x80330454, 0x80330460, Value::ground, false},
    {0x8026A410, 0x80330454, 0x80330460, Value::passing, false},
    {0x80269FD8, 0x803303F0, 0x80330428, Value::streak, true},
    {0x8026A0F4, 0x80330470, 0x8033047C, Value::games, false},
    {0x80269F10, 0x8033048C, 0x80330494, Value::rating, false},
    {},
    {0x80269EC0, 0x803304BC, 0x803304C4, Value::labels, true},
};
// A winning share's two other formats: every game won, and the share of a
// record without games.
constexpr uint32_t unbeaten_scale = 32;
constexpr uint32_t gameless_scale = 20;
constexpr uint32_t share_scale = 1000;

constexpr uint32_t place_layout = 8;
constexpr uint32_t value_layout = 9;
constexpr uint32_t name_layout = 10;
constexpr int32_t place_x = 51;
constexpr float value_x = 460.8f;
constexpr float single_value_shift = 10.0f;
constexpr float name_column_margin = 51.2f;
constexpr uint32_t plural_mark = 0x53;

// Frame: the calls' argument slots, the page, the row, the name column, a
// record's name and a value's text.
constexpr uint32_t frame_page = outgoing_area;
constexpr uint32_t frame_row = frame_page + 4;
constexpr uint32_t frame_name_x = frame_page + 8;
constexpr uint32_t frame_name = frame_page + 12;
constexpr uint32_t frame_value_text = frame_name + name_buffer_size;
constexpr uint32_t value_text_size = 64;
constexpr uint32_t frame_size = frame_value_text + value_text_size;

const Page& page_of(uint8_t* rdram, dideve_context* ctx) { return ranking_pages[frame_word(rdram, ctx, frame_page)]; }

// A value as the formats take it: an integer word, or a double in two
// words, the high one first.
struct Shown {
    uint32_t format;
    bool real;
    int32_t integer;
    double number;
};

// A total per game; a record without games shows 0 rather than a division
// by zero.
double per_game(uint8_t* rdram, uint32_t record, int32_t total) {
    const int32_t games = signed_half(rdram, record + record::played);
    return games == 0 ? 0.0 : static_cast<double>(static_cast<float>(total) / static_cast<float>(games));
}

double rating(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    set_arguments(ctx, word(rdram, record + passing_attempts), word(rdram, record + completions),
                  word(rdram, record + passing_yards), word(rdram, record + passing_touchdowns));
    outgoing_argument(rdram, ctx, fifth_argument) = word(rdram, record + interceptions);
    func_8024AD48(rdram, ctx);
    return static_cast<double>(ctx->f0.fl);
}

// The value a page prints of a record, in its print format; `measured`
// gives the one it measures instead.
Shown value_of(uint8_t* rdram, dideve_context* ctx, const Page& page, uint32_t record, bool measured) {
    const int32_t games = signed_half(rdram, record + record::played);
    const int32_t wins = signed_half(rdram, record + record::won);
    const uint32_t format = measured ? page.measure_format : page.print_format;
    switch (page.value) {
    case Value::winning_share:
        if (measured)
            return {format, false, wins, 0.0};
        if (games == 0)
            return {format, false, static_cast<int32_t>(gameless_scale) * wins, 0.0};
        if (games == wins)
            return {unbeaten_format, false, static_cast<int32_t>(unbeaten_scale) * games, 0.0};
        return {format, false, wins * static_cast<int32_t>(share_scale) / games, 0.0};
    case Value::wins:
        return {format, false, wins, 0.0};
    case Value::points_for:
        return {format, true, 0, per_game(rdram, record, half(rdram, record + record::points_for))};
    case Value::points_against:
        return {format, true, 0, per_game(rdram, record, half(rdram, record + record::points_against))};
    case Value::ground:
        return {format, true, 0, per_game(rdram, record, as_signed(word(rdram, record + ground_total)))};
    case Value::passing:
        return {format, true, 0, per_game(rdram, record, as_signed(word(rdram, record + passing_yards)))};
    case Value::streak:
        return {format, false, static_cast<int8_t>(byte(rdram, record + record::streak)), 0.0};
    case Value::games:
        return {format, false, games, 0.0};
    case Value::rating:
        return {format, true, 0, rating(rdram, ctx, record)};
    case Value::labels:
        return {format, false, static_cast<int32_t>(half(rdram, record + record::label_count)), 0.0};
    }
    return {format, false, 0, 0.0};
}

// a2 and a3 (with a stack word after them) of a value: a double fills both.
void set_value_words(dideve_context* ctx, const Shown& shown, uint32_t after) {
    if (shown.real) {
        const uint64_t bits = std::bit_cast<uint64_t>(shown.number);
        ctx->r6 = sign_extend(static_cast<uint32_t>(bits >> 32));
        ctx->r7 = sign_extend(static_cast<uint32_t>(bits));
        return;
    }
    ctx->r6 = sign_extend(static_cast<uint32_t>(shown.integer));
    ctx->r7 = sign_extend(after);
}

// The width of a text the buffer receives through a format and a value.
int32_t measured_width(uint8_t* rdram, dideve_context* ctx, uint32_t format, const Shown& shown) {
    const uint32_t text = low(ctx->r29) + frame_value_text;
    set_arguments(ctx, text, format);
    set_value_words(ctx, shown, 0);
    sprintf_dideve(rdram, ctx);
    return as_signed(call_with(rdram, ctx, func_80279B28, text));
}

// Sorts the copy by the page's order and sets the name column between the
// widest place number and the widest value.
void sort_and_measure(uint8_t* rdram, dideve_context* ctx) {
    const Page& page = page_of(rdram, ctx);
    call_with(rdram, ctx, func_800269B0, word(rdram, main_segment::record_table), main_segment::record_table_entries,
              record::size, page.order);
    int32_t widest_place = 0;
    int32_t widest_value = 0;
    for (uint32_t row = 0; row < rows; ++row) {
        const Shown place{place_measure_format, false, static_cast<int32_t>(row + 1), 0.0};
        widest_place = std::max(widest_place, measured_width(rdram, ctx, place_measure_format, place));
        const Shown value = value_of(rdram, ctx, page, record_at(rdram, row), true);
        widest_value = std::max(widest_value, measured_width(rdram, ctx, value.format, value));
    }
    frame_word(rdram, ctx, frame_name_x) = static_cast<uint32_t>(truncate_to_word(
        ((value_x - static_cast<float>(widest_value)) + static_cast<float>(widest_place) + name_column_margin) * 0.5f));
}

int32_t y_of_row(uint8_t* rdram, dideve_context* ctx) {
    return truncate_to_word(read_float(rdram, row_y + 4 * frame_word(rdram, ctx, frame_row)));
}

void set_place_arguments(uint8_t* rdram, dideve_context* ctx) {
    main_segment::set_text_place(rdram, ctx, place_x, y_of_row(rdram, ctx), row_z);
    set_arguments(ctx, place_format, place_layout, frame_word(rdram, ctx, frame_row) + 1);
}

void set_name_arguments(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t name = low(ctx->r29) + frame_name;
    copy_name(rdram, name, record_at(rdram, frame_word(rdram, ctx, frame_row)) + record::key);
    main_segment::set_text_place(rdram, ctx, as_signed(frame_word(rdram, ctx, frame_name_x)), y_of_row(rdram, ctx),
                                 row_z);
    set_arguments(ctx, ranking_name_format, name_layout, name_characters, name);
}

// A plural page's value of 1 has no mark and stands further left.
void set_value_arguments(uint8_t* rdram, dideve_context* ctx) {
    const Page& page = page_of(rdram, ctx);
    const Shown shown = value_of(rdram, ctx, page, record_at(rdram, frame_word(rdram, ctx, frame_row)), false);
    const bool single = page.plural && !shown.real && shown.integer == 1;
    const float x = single ? value_x - single_value_shift : value_x;
    main_segment::set_text_place(rdram, ctx, truncate_to_word(x), y_of_row(rdram, ctx), row_z);
    set_arguments(ctx, shown.format, value_layout);
    set_value_words(ctx, shown, page.plural && !single ? plural_mark : 0);
}

void keep_handle(uint8_t* rdram, dideve_context* ctx, uint32_t column) {
    word(rdram, column + 4 * frame_word(rdram, ctx, frame_row)) = low(ctx->r2);
}

} // namespace

// a0 the page (1 to 9 or 11), a1 the ranking font.
extern "C" void records_ranking(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(records_ranking, 0xC10B6003) {
        {
            const uint32_t page = low(ctx->r4);
            const uint32_t font = low(ctx->r5);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_page) = page < pages && ranking_pages[page].order != 0 ? page : 1;
            call_with(rdram, ctx, func_802796A4, font);
        }
        sort_and_measure(rdram, ctx);
        for (frame_word(rdram, ctx, frame_row) = 0; frame_word(rdram, ctx, frame_row) < rows;
             ++frame_word(rdram, ctx, frame_row)) {
            set_place_arguments(rdram, ctx);
            QUARN_CALL(place, func_8027A374);
            keep_handle(rdram, ctx, place_texts);
            set_name_arguments(rdram, ctx);
            QUARN_CALL(name, func_8027A374);
            keep_handle(rdram, ctx, name_texts);
            set_value_arguments(rdram, ctx);
            QUARN_CALL(value, func_8027A374);
            keep_handle(rdram, ctx, value_texts);
        }
        close_frame(ctx, frame_size);
    }
}
