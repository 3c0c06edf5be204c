// The frame builder's step for the stadium boards, every fifth frame: the
// mirror of the three boards whose art is stored the wrong way round, the
// texture of the board model at the chosen end, and the digits of the
// match in play drawn into each loaded board's texels.
#include <presentation/board_digits.hpp>

#include "board_art.hpp"
#include "board_state.hpp"

#include <divederirid/context.hpp>
#include <main_segment/names.hpp>
#include <ovl_a/names.hpp>
#include <stadiums/names.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>

namespace quarn::board {

namespace {

constexpr int frames_between = 5;
// Equals the rows of the mirrored entries in boards_table, so the mirror stays inside the texels
// that copy() compares.
constexpr int mirrored_rows = 32;

using main_segment::game_phase;
constexpr int32_t match_phase = 2;
using main_segment::period_index;
using ovl_a::first_down_yard;
using ovl_a::game_clock;
using ovl_a::scrimmage_yard;
// Address of the first of seven consecutive words for each side; read_match adds them up for the
// score.
constexpr uint32_t side_points[2] = {main_segment::period_points,
                                     main_segment::period_points + ovl_a::score_team_stride};

// The board model of the resident stadium overlay: a display list that
// loads its 16 vertices from one place, recognised by three of its words.
using stadiums::board_model_texture_command;
using stadiums::board_model_vertex_command;
using stadiums::board_model_vertices;
constexpr uint32_t model_words[3][2] = {{board_model_texture_command, 0xFD500000},
                                        {board_model_vertex_command, 0x01010020},
                                        {board_model_vertex_command + 4, board_model_vertices}};
constexpr int vertex_count = 16;
constexpr uint32_t vertex_size = 16;
// Turning is s = 0x3FF0 - s, which is its own inverse: 0 becomes 0x3FF0 and a second turn gives 0
// again.
constexpr int16_t turned_s = 0x3FF0;
constexpr int16_t shipped_below = 0x2000;

int32_t signed_word(uint8_t* rdram, uint32_t address) {
    return static_cast<int32_t>(dideve::memory::word(rdram, address));
}

// One board's texels in console RAM: 4-bit indices, two to a byte, the
// even texel in the high nibble.
class Texels {
public:
    Texels(uint8_t* rdram, uint32_t address, const Board& board) : rdram_(rdram), address_(address), board_(board) {}

    // Neither t nor row is checked, so callers stay within the board. On a 128-wide board, texel 5
    // of row 3 is in byte 2 + 192 = 194.
    uint8_t& byte_of(int t, int row) const {
        return dideve::memory::byte(rdram_, address_ + static_cast<uint32_t>(t / 2 + board_.width * row / 2));
    }
    uint8_t get(int t, int row) const {
        const uint8_t both = byte_of(t, row);
        return t % 2 == 0 ? both >> 4 : both & 0x0F;
    }
    // Two texels share the byte, so the other one's nibble is masked out and written back
    // unchanged.
    void set(int t, int row, uint8_t nibble) const {
        uint8_t& both = byte_of(t, row);
        both = t % 2 == 0 ? static_cast<uint8_t>((both & 0x0F) | nibble << 4)
                          : static_cast<uint8_t>((both & 0xF0) | (nibble & 0x0F));
    }
    // Covers only the board's own rows, 128 * 32 / 2 = 2048 bytes for slot 0; a change past them
    // goes unnoticed by still_the_board.
    std::vector<uint8_t> copy() const {
        std::vector<uint8_t> bytes(static_cast<size_t>(board_.width * board_.rows / 2));
        for (size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = dideve::memory::byte(rdram_, address_ + static_cast<uint32_t>(i));
        }
        return bytes;
    }

private:
    uint8_t* rdram_;
    uint32_t address_;
    // Held by reference: the board must outlive this object, as the entries of boards_table do.
    const Board& board_;
};

struct Match {
    // Counted from 0 as the game stores it; draw_board adds 1.
    int32_t period;
    int32_t minutes;
    int32_t seconds;
    int32_t down;
    int32_t ball_on;
    int32_t to_go;
    int32_t scores[2];
};

struct TwoDigits {
    int tens;
    int units;
};

// Clamps to 0..99 and blanks a leading zero: 7 gives blank and 7, -3 gives blank and 0, 120 gives
// 9 and 9.
TwoDigits two_digits(int64_t value) {
    const int64_t shown = std::clamp<int64_t>(value, 0, 99);
    return {value < 10 ? blank : static_cast<int>(shown / 10), static_cast<int>(shown % 10)};
}

// A digit of a period or down, blank outside its range.
int single_digit(int64_t value, int64_t least, int64_t most) {
    // The blank glyph has no set bits, so drawing it still overwrites the previous digit with
    // unlit texels.
    return value >= least && value <= most ? static_cast<int>(value) : blank;
}

Match read_match(uint8_t* rdram) {
    Match match{};
    const uint32_t clock = dideve::memory::word(rdram, game_clock);
    match.period = signed_word(rdram, period_index);
    // Minutes and seconds are separate bytes of the clock word: 0x00050C00 reads as 5:12, and the
    // lowest byte is ignored.
    match.minutes = static_cast<int32_t>((clock >> 16) & 0xFF);
    match.seconds = static_cast<int32_t>((clock >> 8) & 0xFF);
    match.down = signed_word(rdram, ovl_a::down);
    // Widened to 64 bits so that the subtractions below cannot overflow, whatever the console's
    // memory holds.
    const int64_t line = signed_word(rdram, scrimmage_yard);
    const int64_t first_down = signed_word(rdram, first_down_yard);
    match.ball_on = static_cast<int32_t>(std::clamp<int64_t>(line <= 50 ? line : 100 - line, INT32_MIN, INT32_MAX));
    // The first-down line is capped at 100: from 95 with a first down at 105, 5 yards are shown,
    // not 10.
    match.to_go =
        static_cast<int32_t>(std::clamp<int64_t>(std::min<int64_t>(first_down, 100) - line, INT32_MIN, INT32_MAX));
    for (int side = 0; side < 2; ++side) {
        // Summed unsigned, because odd memory contents may wrap and signed overflow would be
        // undefined.
        uint32_t sum = 0;
        for (uint32_t i = 0; i < 7; ++i) {
            sum += dideve::memory::word(rdram, side_points[side] + 4 * i);
        }
        match.scores[side] = static_cast<int32_t>(sum);
    }
    return match;
}

// Rows go upward in the texture: the glyph's last row is written first.
void draw_glyph(const Texels& texels, const Board& board, Spot at, int glyph) {
    for (int i = 0; i < board.glyph_h; ++i) {
        const int r = board.glyph_h - 1 - i;
        // The font has 7 rows, but slot 3 asks for 8: its first pass has r = 7 and writes an unlit
        // row at at.y, beneath the digit.
        const uint8_t bits = r > 6 ? 0 : board_font[glyph][r];
        for (int k = 0; k < board.glyph_w; ++k) {
            const bool on = ((bits >> (4 - k)) & 1) != 0;
            // On a mirrored board the columns count from the right edge: the period at x 29 of 128
            // starts at column 98 and runs down to 94.
            const int column = board.mirrored ? board.width - 1 - at.x - k : at.x + k;
            texels.set(column, at.y + i, on ? board.lit : board.unlit);
        }
    }
}

// Each dot row is two texture rows high, bottom row first; each dot two
// texels wide, with the gaps between left as they are.
void draw_dots(const Texels& texels, Spot at, int glyph) {
    for (int k = 0; k < 5; ++k) {
        // The font stores its top row first, so k = 0 takes font row 4 into texture rows 9 and 10,
        // and k = 4 takes font row 0 into rows 21 and 22, the last of the board's 23.
        const uint8_t bits = dot_font[glyph][4 - k];
        for (const int row : {9 + 3 * k, 10 + 3 * k}) {
            for (const auto& [offset, bit] : {std::pair{0, 4}, std::pair{3, 2}, std::pair{6, 1}}) {
                const uint8_t nibble = (bits & bit) != 0 ? 1 : 2;
                texels.set(at.x + offset, row, nibble);
                texels.set(at.x + offset + 1, row, nibble);
            }
        }
    }
}

void draw_pair(const Texels& texels, const Board& board, const std::array<Spot, 2>& at, TwoDigits digits) {
    const bool dots = board.glyph_w == 0;
    for (int i = 0; i < 2; ++i) {
        const int glyph = i == 0 ? digits.tens : digits.units;
        if (dots) {
            draw_dots(texels, at[i], glyph);
        } else {
            draw_glyph(texels, board, at[i], glyph);
        }
    }
}

void draw_board(const Texels& texels, size_t slot, const Match& match) {
    const Board& board = boards_table[slot];
    // Widened before adding 1 so that the largest stored value cannot overflow. A stored 0 shows
    // 1, and a stored 4 is out of range and shows blank.
    const int period = single_digit(static_cast<int64_t>(match.period) + 1, 1, 4);
    const int down = single_digit(match.down, 1, 4);
    if (board.glyph_w == 0) {
        if (slot == 4) {
            draw_pair(texels, board, board.ball_on, two_digits(match.ball_on));
            draw_pair(texels, board, board.minutes, two_digits(match.minutes));
            // Seconds keep their leading zero, which two_digits would blank: 7 is drawn as 07. The
            // byte can reach 255, hence the cap at 99.
            draw_pair(texels, board, board.seconds,
                      {std::min(match.seconds, 99) / 10, std::min(match.seconds, 99) % 10});
        } else {
            draw_dots(texels, board.down, down);
            draw_pair(texels, board, board.to_go, two_digits(match.to_go));
            draw_dots(texels, board.period, period);
        }
        return;
    }
    draw_glyph(texels, board, board.period, period);
    draw_glyph(texels, board, board.down, down);
    draw_pair(texels, board, board.to_go, two_digits(match.to_go));
    draw_pair(texels, board, board.ball_on, two_digits(match.ball_on));
    if (board.scores) {
        draw_pair(texels, board, board.score_a, two_digits(match.scores[0]));
        draw_pair(texels, board, board.score_b, two_digits(match.scores[1]));
    }
}

// A board is written only while its memory still holds what the digits
// last left there; memory that changed under them belongs to someone else.
bool still_the_board(uint8_t* rdram, size_t slot) {
    const uint32_t address = state.boards.loaded_at[slot];
    if (address == 0) {
        return false;
    }
    const std::vector<uint8_t>& kept = state.kept[slot];
    // Nothing is kept right after a load or a restore, so the first visit accepts the texels as
    // they are; later visits need an exact match.
    if (kept.empty() || Texels(rdram, address, boards_table[slot]).copy() == kept) {
        return true;
    }
    std::fprintf(stderr, "[board] file %u at %08X holds something else now: left alone\n", boards_table[slot].file,
                 address);
    // Dropping the address keeps later frames off this memory until loaded() or restore() sets one
    // again.
    state.boards.loaded_at[slot] = 0;
    state.kept[slot].clear();
    return false;
}

// Has to follow each round of writes to a board; otherwise the next still_the_board would take our
// own texels for foreign data and drop the board.
void keep(uint8_t* rdram, size_t slot) {
    state.kept[slot] = Texels(rdram, state.boards.loaded_at[slot], boards_table[slot]).copy();
}

void mirror_loaded_boards(uint8_t* rdram) {
    for (size_t slot = 0; slot < mirrored_slots; ++slot) {
        const Board& board = boards_table[slot];
        // still_the_board comes last because it compares the whole texture and may drop the slot.
        if (!board.mirrored || state.boards.turned[slot] || !still_the_board(rdram, slot)) {
            continue;
        }
        // The flag travels with the addresses through boards() and restore(), so art that was
        // already mirrored in a saved state is not mirrored back.
        state.boards.turned[slot] = true;
        const Texels texels(rdram, state.boards.loaded_at[slot], board);
        for (int row = 0; row < mirrored_rows; ++row) {
            // Stops at half the width, as each step swaps a pair (0 with 127 on a 128-wide board);
            // going on to the end would undo the mirror.
            for (int b = 0; b < board.width / 2; ++b) {
                const uint8_t left = texels.get(b, row);
                texels.set(b, row, texels.get(board.width - 1 - b, row));
                texels.set(board.width - 1 - b, row, left);
            }
        }
        keep(rdram, slot);
    }
}

// Refers into console RAM, so assigning to the result changes the vertex itself. Vertex 2 at
// offset 8 lies 40 bytes into the vertices.
int16_t& vertex_half(uint8_t* rdram, int vertex, uint32_t offset) {
    return reinterpret_cast<int16_t&>(
        dideve::memory::half(rdram, board_model_vertices + vertex_size * static_cast<uint32_t>(vertex) + offset));
}

// Turns the vertices on one side of x = 0, or turns them back, to agree with board_flip. Which way
// they are now is read from the vertices, not remembered, so a freshly loaded copy of the model is
// handled like any other and repeated calls change nothing more.
void turn_model_end(uint8_t* rdram, bool plus_x) {
    constexpr uint32_t x_at = 0;
    constexpr uint32_t z_at = 4;
    constexpr uint32_t s_at = 8;
    int reference = -1;
    for (int v = 0; v < vertex_count; ++v) {
        const bool at_end = plus_x ? vertex_half(rdram, v, x_at) >= 0 : vertex_half(rdram, v, x_at) < 0;
        // The strict comparison keeps the first of several vertices with the lowest z, so the same
        // one is picked each time; turning changes s alone.
        if (at_end && (reference < 0 || vertex_half(rdram, v, z_at) < vertex_half(rdram, reference, z_at))) {
            reference = v;
        }
    }
    if (reference < 0) {
        return;
    }
    const bool as_shipped = vertex_half(rdram, reference, s_at) < shipped_below;
    // A board_flip of 1 turns the +x end and -1 the other; with 0 neither is wanted, and an end
    // turned earlier goes back.
    const bool wanted = board_flip == (plus_x ? 1 : -1);
    // Unequal means the end is already right: shipped and not wanted turned, or turned and wanted
    // so.
    if (as_shipped != wanted) {
        return;
    }
    for (int v = 0; v < vertex_count; ++v) {
        const bool at_end = plus_x ? vertex_half(rdram, v, x_at) >= 0 : vertex_half(rdram, v, x_at) < 0;
        if (at_end) {
            int16_t& s = vertex_half(rdram, v, s_at);
            s = static_cast<int16_t>(turned_s - s);
        }
    }
    std::fprintf(stderr, "[board] the %s end's board %s\n", plus_x ? "+x" : "-x",
                 wanted ? "turned to read the right way" : "back as shipped");
}

void turn_model(uint8_t* rdram) {
    for (const auto& [address, expected] : model_words) {
        // One differing word means other data lies here, and writing vertices would damage it.
        if (dideve::memory::word(rdram, address) != expected) {
            return;
        }
    }
    turn_model_end(rdram, false);
    turn_model_end(rdram, true);
}

} // namespace

void frame(uint8_t* rdram, bool original_game) {
    // Held for the whole step: the helpers use state without locking, and must not call boards()
    // or forget(), which lock this same mutex.
    std::lock_guard lock(state_mutex);
    // The tick advances even while original_game is set, since the increment is evaluated first.
    if (++state.tick % frames_between != 0 || original_game) {
        return;
    }
    // Goes before the digits, because it reverses whole rows and would reverse digits already
    // drawn there. Like the model's turn, it also runs outside a match.
    mirror_loaded_boards(rdram);
    turn_model(rdram);
    if (signed_word(rdram, game_phase) != match_phase) {
        return;
    }
    const Match match = read_match(rdram);
    for (size_t slot = 0; slot < boards_table.size(); ++slot) {
        if (!still_the_board(rdram, slot)) {
            continue;
        }
        draw_board(Texels(rdram, state.boards.loaded_at[slot], boards_table[slot]), slot, match);
        keep(rdram, slot);
    }
}

} // namespace quarn::board
