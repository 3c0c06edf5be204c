// Which boards are loaded where. A stadium loads its boards one after the
// other; a board load more than two seconds after the last one starts a
// new set. Every code load forgets the boards, as the memory they lay in
// may hold other data afterwards, and a state load takes the boards of the
// state's own console RAM.
#include <presentation/board_digits.hpp>
#include <presentation/play_log.hpp>

#include "board_art.hpp"
#include "board_state.hpp"

#include <divederirid/context.hpp>

#include <cstdio>
#include <cstdlib>

namespace quarn::board {

namespace {

constexpr uint32_t image_file_base = 0x0A000000;
constexpr auto new_set_after = std::chrono::seconds(2);

int flip_at_start() {
    const char* text = std::getenv("QUARN_BOARD_FLIP");
    return text != nullptr ? std::atoi(text) : 1;
}

// A board's texels must lie inside console RAM, whatever the loader or a
// state says.
bool in_console_ram(uint32_t address, const Board& board) {
    const uint64_t end = static_cast<uint64_t>(address) + static_cast<uint64_t>(board.width) * board.rows / 2;
    return address >= dideve::memory::console_base &&
           end <= dideve::memory::console_base + dideve::memory::console_memory_size;
}

void forget_locked() {
    state.boards = {};
    for (std::vector<uint8_t>& texels : state.kept) {
        texels.clear();
    }
}

} // namespace

std::mutex state_mutex;
State state;
std::atomic<int32_t> board_flip{flip_at_start()};

void loaded(uint32_t identifier, uint32_t address, Clock::time_point now) {
    std::lock_guard lock(state_mutex);
    for (size_t slot = 0; slot < boards_table.size(); ++slot) {
        const Board& board = boards_table[slot];
        if (identifier != image_file_base + board.file) {
            continue;
        }
        if (now - state.last > new_set_after) {
            forget_locked();
        }
        state.last = now;
        state.boards.loaded_at[slot] = in_console_ram(address, board) ? address : 0;
        state.kept[slot].clear();
        if (slot < mirrored_slots) {
            state.boards.turned[slot] = false;
        }
        std::fprintf(stderr, "[board] file %u at %08X\n", board.file, address);
    }
}

void forget() {
    std::lock_guard lock(state_mutex);
    forget_locked();
}

Boards boards() {
    std::lock_guard lock(state_mutex);
    return state.boards;
}

void restore(const Boards& boards, Clock::time_point now) {
    std::lock_guard lock(state_mutex);
    forget_locked();
    for (size_t slot = 0; slot < boards_table.size(); ++slot) {
        const uint32_t address = boards.loaded_at[slot];
        state.boards.loaded_at[slot] = in_console_ram(address, boards_table[slot]) ? address : 0;
    }
    state.boards.turned = boards.turned;
    state.last = now;
}

void set_flip(int mode) { board_flip = mode; }

void reset_for_test() {
    std::lock_guard lock(state_mutex);
    state = {};
    board_flip = flip_at_start();
}

} // namespace quarn::board

extern "C" void quarn_board_loaded(uint32_t identifier, uint32_t address) {
    quarn::board::loaded(identifier, address, quarn::board::Clock::now());
}

extern "C" void quarn_board_image(uint32_t pixels) { quarn_board_loaded(quarn::play_log::loading_id(), pixels); }

extern "C" void quarn_board_flip(int mode) { quarn::board::set_flip(mode); }

extern "C" void quarn_board_forget() { quarn::board::forget(); }
