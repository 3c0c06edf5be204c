// The random pick: one record of a list, chosen at random, copied to the
// match's picked record.
#include "motion.hpp"

using namespace main_segment;
using namespace main_segment::motion;

namespace {

constexpr uint32_t record_words = 7;
constexpr uint32_t record_size = 4 * record_words;
// Records whose first word is above this are never copied.
constexpr int32_t highest_copied = 21;

// n = the records before the terminator (a record whose first word is
// negative); i = a random number below n, so an empty list picks its
// terminator. The count stops where console RAM ends.
bool pick(uint8_t* rdram, dideve_context* ctx, uint32_t list) {
    if (!in_console_ram(list))
        return false;
    uint32_t count = 0;
    for (uint32_t at = list; in_console_ram(at + record_size - 1) && as_signed(word(rdram, at)) >= 0; at += record_size)
        ++count;
    set_arguments(ctx, count);
    rand_mod(rdram, ctx);
    const uint32_t record = list + record_size * low(ctx->r2);
    if (as_signed(word(rdram, record)) > highest_copied)
        return false;
    copy_words(rdram, camera, record, record_words);
    word(rdram, pick_cleared) = 0;
    return true;
}

} // namespace

extern "C" {

// a0 list; v0 = 1 when a record was copied.
void func_8027F554(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, pick(rdram, ctx, low(ctx->r4)) ? 1 : 0); }

// u32 list: a random pick; a copy notes the player.
void func_8027F610(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t player = low(ctx->r4);
    if (pick(rdram, ctx, read_word(rdram, low(ctx->r5))))
        word(rdram, camera_subject) = player;
}

} // extern "C"
