// The display-list pair routine: two display-list calls chosen by a mode and
// by an option word. No game code calls it by name; it is reached through
// its console address.
#include "display_list.hpp"

using namespace main_segment;

// a0 mode 0, 1 or 2; any other mode appends nothing.
extern "C" void func_80270F60(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t mode = low(ctx->r4);
    const bool option = word(rdram, big_ball_option) != 0;
    uint32_t first = 0;
    uint32_t second = 0;
    switch (mode) {
    case 0:
        first = pair_first_list;
        second = pair_second_list;
        break;
    case 1:
        first = pair_first_list;
        second = option ? pair_mode_1_option_list : pair_mode_1_list;
        break;
    case 2:
        first = option ? pair_mode_2_option_list : pair_mode_2_list;
        second = pair_second_list;
        break;
    default:
        return;
    }
    const uint32_t pointer = frame_list_pointer(rdram, ctx);
    append_command(rdram, pointer, call_list, first);
    append_command(rdram, pointer, call_list, second);
}
