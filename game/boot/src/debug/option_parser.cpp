// The game's option parser: nothing calls it in this build, but it belongs to
// the segment's function table like every other function.
#include "../boot_code.hpp"

using namespace boot;

namespace {

// The words' addresses are kept in a stack array of the frame.
constexpr uint32_t most_words = 31;
constexpr uint32_t frame_words = 0x10;
constexpr uint32_t frame_size = frame_words + most_words * 4 + 4;

uint32_t option_word(uint8_t letter) {
    switch (letter) {
    case 'l':
        return option_l;
    case 's':
        return option_s;
    case 'd':
        return option_d;
    case 'v':
        return option_v;
    default:
        return 0;
    }
}

} // namespace

// a0 the option text: split in place at each space into at most 31 words;
// the leading words that begin with "-" each set the flag of their letter.
extern "C" void func_80001090(uint8_t* rdram, dideve_context* ctx) {
    open_frame(ctx, frame_size);
    const uint32_t words = low(ctx->r29) + frame_words;
    uint32_t at = low(ctx->r4);
    word(rdram, words) = at;
    uint32_t count = 1;
    for (; byte(rdram, at) != 0; ++at) {
        if (byte(rdram, at) != ' ')
            continue;
        byte(rdram, at) = 0;
        if (count < most_words) {
            word(rdram, words + 4 * count) = at + 1;
            count += 1;
        }
    }
    for (uint32_t index = 0; index < count; ++index) {
        const uint32_t option = word(rdram, words + 4 * index);
        if (byte(rdram, option) != '-')
            break;
        const uint32_t flag = option_word(byte(rdram, option + 1));
        if (flag != 0)
            word(rdram, flag) = 1;
    }
    close_frame(ctx, frame_size);
}
