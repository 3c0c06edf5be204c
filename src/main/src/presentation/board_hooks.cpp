// The stadium boards as the program reaches them: the frame builder's step,
// which does nothing in the 1999 game, and the boards' place in every save
// state, so that a loaded state brings the boards of its own console RAM
// rather than addresses of the memory it replaced.
#include <presentation/board_digits.hpp>

#include <saves/state_modules.hpp>
#include <season/adv_mode.hpp>

#include <cstring>

namespace {

using quarn::board::Boards;

// Each board's address in host order, then one byte a mirrored board.
constexpr size_t block_size = sizeof(uint32_t) * quarn::board::slot_count + quarn::board::mirrored_slots;

quarn::StateBytes save_boards() {
    const Boards boards = quarn::board::boards();
    quarn::StateBytes bytes(block_size);
    std::memcpy(bytes.data(), boards.loaded_at.data(), sizeof(uint32_t) * boards.loaded_at.size());
    for (size_t i = 0; i < boards.turned.size(); ++i) {
        bytes[sizeof(uint32_t) * boards.loaded_at.size() + i] = boards.turned[i] ? 1 : 0;
    }
    return bytes;
}

// A block of another length was written by a build whose boards differ:
// the boards are forgotten rather than read from it.
void load_boards(const quarn::StateBytes& bytes) {
    Boards boards;
    if (bytes.size() == block_size) {
        std::memcpy(boards.loaded_at.data(), bytes.data(), sizeof(uint32_t) * boards.loaded_at.size());
        for (size_t i = 0; i < boards.turned.size(); ++i) {
            boards.turned[i] = bytes[sizeof(uint32_t) * boards.loaded_at.size() + i] != 0;
        }
    }
    quarn::board::restore(boards, quarn::board::Clock::now());
}

[[maybe_unused]] const bool registered =
    (quarn::savestate_register("board_digits", save_boards, load_boards, {}), true);

} // namespace

extern "C" void quarn_board_frame(uint8_t* rdram) { quarn::board::frame(rdram, quarn::original_game()); }
