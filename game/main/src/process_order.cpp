// Walk order: a record's priority is its walk key, and the list is re-sorted
// at the end of the frame in which a priority changed.
#include "process_records.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame of the re-sort: the array and the record count.
constexpr uint32_t sort_frame_size = 0x20;
constexpr uint32_t sort_array = 0x18;
constexpr uint32_t sort_count = 0x1C;

uint32_t count_records(uint8_t* rdram) {
    uint32_t count = 0;
    for (uint32_t at = word(rdram, process_list); at != 0; at = word(rdram, at + process::next))
        ++count;
    return count;
}

void relink_in_array_order(uint8_t* rdram, uint32_t array, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t record = word(rdram, array + 4 * i);
        word(rdram, record + process::prev) = i == 0 ? 0 : word(rdram, array + 4 * (i - 1));
        word(rdram, record + process::next) = i + 1 == count ? 0 : word(rdram, array + 4 * (i + 1));
    }
    word(rdram, process_list) = word(rdram, array);
}

} // namespace

// The thread's own priority stays: the dispatcher sets it from the walk
// priority whenever it waits for the process.
extern "C" void func_802754A0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    if (!process_listed(rdram, record))
        return;
    word(rdram, record + process::priority) = low(ctx->r5);
    word(rdram, process_resort) = 1;
}

extern "C" void func_80275690(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t first = word(rdram, low(ctx->r4));
    const uint32_t second = word(rdram, low(ctx->r5));
    set_result(ctx, word(rdram, first + process::priority) - word(rdram, second + process::priority));
}

// The game's sort is not stable: records of equal priority may change
// places. A failed allocation leaves the order as it was.
extern "C" void func_802754E0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_802754E0, 0x802754E0) {
        if (word(rdram, process_resort) == 0)
            return;
        word(rdram, process_resort) = 0;
        if (count_records(rdram) < 2)
            return;
        open_frame(ctx, sort_frame_size);
        frame_word(rdram, ctx, sort_count) = count_records(rdram);
        set_arguments(ctx, 4 * frame_word(rdram, ctx, sort_count));
        QUARN_CALL(allocate, malloc_dideve);
        if (low(ctx->r2) == 0) {
            close_frame(ctx, sort_frame_size);
            return;
        }
        frame_word(rdram, ctx, sort_array) = low(ctx->r2);
        {
            uint32_t slot = frame_word(rdram, ctx, sort_array);
            for (uint32_t at = word(rdram, process_list); at != 0; at = word(rdram, at + process::next), slot += 4)
                word(rdram, slot) = at;
        }
        set_arguments(ctx, frame_word(rdram, ctx, sort_array), frame_word(rdram, ctx, sort_count), 4, 0x80275690);
        QUARN_CALL(sort, func_800269B0);
        relink_in_array_order(rdram, frame_word(rdram, ctx, sort_array), frame_word(rdram, ctx, sort_count));
        set_arguments(ctx, frame_word(rdram, ctx, sort_array));
        QUARN_CALL(release, func_80002AB0);
        close_frame(ctx, sort_frame_size);
    }
}
