// The sprite script runner: a process that, once a frame, steps the script
// of every sprite that owns a data block. The block counts the frames left
// (+0x00) and points at the script's next command word (+0x08); each
// command word is the number of frames until the one after it, and a word
// of 0 ends the script, which then stays where it is.
#include "sprite_lists.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t script_count = 0x00;
constexpr uint32_t script_next = 0x08;
constexpr uint32_t end_of_script = 0;

// Frame of the runner: nothing kept across its sleep but the return.
constexpr uint32_t frame_size = 0x18;

void step_script(uint8_t* rdram, uint32_t block) {
    uint32_t& count = word(rdram, block + script_count);
    if (count != 0)
        count -= 1;
    if (count != 0)
        return;
    uint32_t& next = word(rdram, block + script_next);
    if (next == 0)
        return;
    const uint32_t command = word(rdram, next);
    if (command == end_of_script)
        return;
    count = command;
    next += 4;
}

void step_scripts(uint8_t* rdram) {
    for (uint32_t list : sprite_lists) {
        for (uint32_t at = word(rdram, list); at != 0; at = word(rdram, at + sprite_node::next)) {
            const uint32_t record = node_record(rdram, at);
            const uint32_t block = word(rdram, record + sprite::data);
            if ((word(rdram, record + sprite::flags) & sprite::owns_data) != 0 && block != 0)
                step_script(rdram, block);
        }
    }
}

} // namespace

extern "C" void func_8027C5E0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027C5E0, 0x8027C5E0) {
        open_frame(ctx, frame_size);
        for (;;) {
            step_scripts(rdram);
            set_arguments(ctx, 1);
            QUARN_CALL(frame, process_sleep);
        }
    }
}
