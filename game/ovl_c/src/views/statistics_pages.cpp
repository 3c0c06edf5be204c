// The statistics pages: each ranks the entrants by one per-game value in
// its own order, on a sorted heap copy of their records (the tournament
// record keeps its order), and replaces the page shown before.
#include "../ovl_c_code.hpp"

#include <ovl_c/names.hpp>

#include <bit>

using namespace ovl_c;

namespace {

// 480 bytes, eight records of record_size 60. The block has this size whatever the number of
// entrants, so a count used with it must not exceed eight.
constexpr uint32_t copy_size = 0x1E0; // eight entrant records
constexpr uint32_t record_size = 60;
// The name fills bytes 0 to 9 of a record and the games halfword follows at 0x0A, so a name
// without a zero byte would read on into the numbers.
constexpr uint32_t name_field = 10;
constexpr uint32_t name_x = 30;
constexpr uint32_t value_x = 490;
constexpr int32_t first_row_y = 300;
constexpr int32_t row_step = 32;
constexpr float page_z = 98.0f;
constexpr uint32_t heading_flag = 0xAA; // s16 of the heading image, cleared

namespace entrant {
inline constexpr uint32_t games = 0x0A;
inline constexpr uint32_t points_scored = 0x10;
inline constexpr uint32_t points_allowed = 0x12;
inline constexpr uint32_t yards = 0x1C;
inline constexpr uint32_t second_statistic = 0x20;
inline constexpr uint32_t attempts = 0x28;
inline constexpr uint32_t completions = 0x2C;
inline constexpr uint32_t touchdowns = 0x30;
inline constexpr uint32_t interceptions = 0x34;
} // namespace entrant

enum class Value { points_scored, points_allowed, second_statistic, yards, rating };

struct Page {
    float heading_y;
    Value value;
    // A format for sprintf_dideve, which gets the value as a double. no_games_format goes straight
    // to the text call with no value, so it must not ask for one.
    uint32_t value_format;
    uint32_t no_games_format;
    // The console address of the comparison handed to the sort: 0x802F3EF8 on page 0 is
    // ovl_c_func_802F3EF8.
    uint32_t order;
};

constexpr Page pages[5] = {
    {379.0f, Value::points_scored, 0x802F4BE8, 0x802F4BF4, 0x802F3EF8},
    {std::bit_cast<float>(0x43BDD99Au), Value::points_allowed, 0x802F4BE8, 0x802F4BF4, 0x802F3FD0},
    {379.0f, Value::second_statistic, 0x802F4C08, 0x802F4C14, 0x802F40B0},
    {379.0f, Value::yards, 0x802F4C08, 0x802F4C14, 0x802F4188},
    {380.0f, Value::rating, 0x802F4C28, 0x802F4C30, 0x802F4260},
};

// Frame: the calls' argument slots, then the page, the copy, the entrants
// copied, the row, and the value's text.
constexpr uint32_t frame_page = outgoing_area;
// What must outlast a QUARN_CALL is kept in these frame words and read again afterwards; the C++
// locals of the page body sit in inner blocks that end before the next such call.
constexpr uint32_t frame_copy = frame_page + 4;
constexpr uint32_t frame_count = frame_page + 8;
constexpr uint32_t frame_row = frame_page + 12;
constexpr uint32_t frame_value_text = frame_page + 16;
constexpr uint32_t value_text_size = 32;
constexpr uint32_t frame_size = frame_value_text + value_text_size;

const Page& page_of(uint8_t* rdram, dideve_context* ctx) { return pages[frame_word(rdram, ctx, frame_page)]; }
uint32_t row_record(uint8_t* rdram, dideve_context* ctx) {
    return frame_word(rdram, ctx, frame_copy) + record_size * frame_word(rdram, ctx, frame_row);
}
// y falls by 32 a row: row 0 is at 300, row 7 at 300 - 224 = 76.
int32_t row_y(uint8_t* rdram, dideve_context* ctx) {
    return first_row_y - row_step * static_cast<int32_t>(frame_word(rdram, ctx, frame_row));
}

// The page's value of a record that has played: a whole number per game,
// or the passer rating.
double value_of(uint8_t* rdram, dideve_context* ctx, Value value, uint32_t record) {
    const int32_t games = signed_half(rdram, record + entrant::games);
    // A quotient a word cannot hold (a damaged record's) wraps as the
    // console's division leaves it.
    const auto per_game = [games](int32_t total) {
        // -2^31 / -1 does not fit an int32_t and is undefined in C++; negating as unsigned gives
        // -2^31 back instead. Other quotients lose their fraction: 45 points in 2 games give 22,
        // and so do 67 in 3, though the sort's keys, scaled by 100, are 2250 and 2233 and still
        // tell them apart.
        return games == -1 ? static_cast<int32_t>(0u - static_cast<uint32_t>(total)) : total / games;
    };
    switch (value) {
    case Value::points_scored:
        return per_game(half(rdram, record + entrant::points_scored));
    case Value::points_allowed:
        return per_game(half(rdram, record + entrant::points_allowed));
    case Value::second_statistic:
        return per_game(as_signed(word(rdram, record + entrant::second_statistic)));
    case Value::yards:
        return per_game(as_signed(word(rdram, record + entrant::yards)));
    case Value::rating:
        set_arguments(ctx, word(rdram, record + entrant::attempts), word(rdram, record + entrant::completions),
                      word(rdram, record + entrant::yards), word(rdram, record + entrant::touchdowns));
        // The fifth argument goes on the stack, so a frame with outgoing_area must be open here.
        // The rating comes back in f0 with its fraction, which the sort's key drops.
        set_stack_arguments(rdram, ctx, {word(rdram, record + entrant::interceptions)});
        func_8024AD48(rdram, ctx);
        return ctx->f0.fl;
    }
    return 0.0;
}

// Each copied name ends inside its field, whatever the record holds.
void cut_names(uint8_t* rdram, uint32_t copy, uint32_t count) {
    // Works on the heap copy before the text calls read the names as strings. A name that uses all
    // ten bytes loses its last character, as byte 9 becomes 0; a shorter one stays as it is.
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t name = copy + record_size * i;
        bool ended = false;
        for (uint32_t k = 0; k < name_field && !ended; ++k)
            ended = byte(rdram, name + k) == 0;
        if (!ended)
            byte(rdram, name + name_field - 1) = 0;
    }
}

} // namespace

// The page builders' common body: a0 = the page 0..4.
extern "C" void statistics_page(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(statistics_page, 0xC10C0010) {
        {
            const uint32_t page = low(ctx->r4);
            open_frame(ctx, frame_size);
            frame_word(rdram, ctx, frame_page) = page;
            set_arguments(ctx, copy_size);
        }
        QUARN_CALL(allocate, malloc_dideve);
        frame_word(rdram, ctx, frame_copy) = low(ctx->r2);
        // Without a copy the function returns before it removes anything, so the page shown before
        // stays on the screen.
        if (frame_word(rdram, ctx, frame_copy) == 0) {
            close_frame(ctx, frame_size);
            return;
        }
        {
            // The copy holds eight records: a damaged record's count is
            // held to them.
            const uint32_t count = bounded_entrant_count(rdram);
            frame_word(rdram, ctx, frame_count) = count;
            // Clearing the whole block first leaves the records past count as zeros and not as old
            // heap contents.
            clear_bytes(rdram, frame_word(rdram, ctx, frame_copy), copy_size);
            copy_bytes(rdram, frame_word(rdram, ctx, frame_copy), tournament::participants, record_size * count);
            cut_names(rdram, frame_word(rdram, ctx, frame_copy), count);
            set_arguments(ctx, frame_word(rdram, ctx, frame_copy), count, record_size, page_of(rdram, ctx).order);
        }
        QUARN_CALL(sort, func_800269B0);
        // The old page has to go before the new heading and rows are made: they carry the same two
        // group numbers and would be removed with it.
        set_arguments(ctx, screen::statistics_page_images, screen::every);
        QUARN_CALL(old_images_gone, func_80278088);
        set_arguments(ctx, screen::statistics_page_texts, screen::every);
        QUARN_CALL(old_texts_gone, func_8027A010);
        main_segment::set_sprite_arguments(rdram, ctx,
                                           word(rdram, heading_images + 4 * frame_word(rdram, ctx, frame_page)), 0.0f,
                                           page_of(rdram, ctx).heading_y, page_z, screen::statistics_page_images);
        QUARN_CALL(heading, func_8027785C);
        if (low(ctx->r2) != 0)
            half(rdram, low(ctx->r2) + heading_flag) = 0;
        call_with(rdram, ctx, func_802796A4, screen::statistics_font);
        call_with(rdram, ctx, func_80279748, screen::statistics_page_texts);
        for (frame_word(rdram, ctx, frame_row) = 0;
             frame_word(rdram, ctx, frame_row) < frame_word(rdram, ctx, frame_count);
             ++frame_word(rdram, ctx, frame_row)) {
            main_segment::set_text_place(rdram, ctx, name_x, row_y(rdram, ctx), page_z);
            set_arguments(ctx, statistics_text_format, screen::left_lead, screen::yellow, row_record(rdram, ctx));
            QUARN_CALL(name, func_8027A374);
            main_segment::set_text_place(rdram, ctx, value_x, row_y(rdram, ctx), page_z);
            // Keeps 0 games away from the division in value_of, which does not test for it.
            if (signed_half(rdram, row_record(rdram, ctx) + entrant::games) == 0) {
                set_arguments(ctx, page_of(rdram, ctx).no_games_format, screen::right_lead, screen::yellow);
            } else {
                {
                    const uint32_t text = low(ctx->r29) + frame_value_text;
                    const double value = value_of(rdram, ctx, page_of(rdram, ctx).value, row_record(rdram, ctx));
                    const uint64_t bits = std::bit_cast<uint64_t>(value);
                    // The o32 calling convention passes a variadic double that follows two words
                    // in r6 and r7, here high half first: 22.0 is sent as 0x40360000 and 0.
                    set_arguments(ctx, text, page_of(rdram, ctx).value_format, static_cast<uint32_t>(bits >> 32),
                                  static_cast<uint32_t>(bits));
                    sprintf_dideve(rdram, ctx);
                }
                set_arguments(ctx, statistics_text_format, screen::right_lead, screen::yellow,
                              low(ctx->r29) + frame_value_text);
            }
            QUARN_CALL(value, func_8027A374);
        }
        // Freed only after the last row, because row_record points into the copy until then.
        set_arguments(ctx, frame_word(rdram, ctx, frame_copy));
        QUARN_CALL(copy_freed, func_80002AB0);
        close_frame(ctx, frame_size);
    }
}

// Whatever the caller left in r4 is replaced by the page number, so these entry functions need no
// arguments. Page 0 shows points scored a game.
extern "C" void ovl_c_func_802F3274(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F3274, 0x802F3274) {
        ctx->r4 = 0;
        QUARN_CALL(page, statistics_page);
    }
}

// Points allowed a game. Its order puts the lowest first and gives an entrant with no games the
// key 99900, which normally sends that entrant to the bottom.
extern "C" void ovl_c_func_802F34FC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F34FC, 0x802F34FC) {
        ctx->r4 = 1;
        QUARN_CALL(page, statistics_page);
    }
}

// The statistic at +0x20 a game. The order's key is scaled by 1000: 7 in 2 games sorts as 3500,
// while the value to show is 3.
extern "C" void ovl_c_func_802F3784(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F3784, 0x802F3784) {
        ctx->r4 = 2;
        QUARN_CALL(page, statistics_page);
    }
}

extern "C" void ovl_c_func_802F3A0C(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F3A0C, 0x802F3A0C) {
        ctx->r4 = 3;
        QUARN_CALL(page, statistics_page);
    }
}

// The passer rating. Its order compares whole parts and then games, so an 88.1 with more games
// stands above an 88.9 with fewer.
extern "C" void ovl_c_func_802F3C94(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_c_func_802F3C94, 0x802F3C94) {
        ctx->r4 = 4;
        QUARN_CALL(page, statistics_page);
    }
}
