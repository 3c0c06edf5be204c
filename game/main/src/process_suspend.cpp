// Suspending and resuming other processes: bit 15 of a record's sleep
// counter makes the walk skip it, whatever the count.
#include "process_records.hpp"

using namespace main_segment;

namespace {

// Marking writes the sleep halfword alone and leaves the links as they are, so the walk can step
// on from a record it has just marked.
template <typename Choose>
void mark_each(uint8_t* rdram, bool suspended, Choose chosen) {
    for (uint32_t at = word(rdram, process_list); at != 0; at = word(rdram, at + process::next)) {
        if (chosen(at))
            set_suspended(rdram, at, suspended);
    }
}

} // namespace

// With no current process the exception matches no record, since the walk stops at 0, and the
// whole list is suspended.
extern "C" void func_80274D24(uint8_t* rdram, dideve_context*) {
    const uint32_t current = word(rdram, process_current);
    mark_each(rdram, true, [&](uint32_t record) { return record != current; });
}

// Clearing bit 15 keeps the rest of the count: 0x8003 reads as negative and is skipped, then
// becomes 3 and the dispatcher counts it down again.
extern "C" void func_80274D68(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    if (process_listed(rdram, record))
        set_suspended(rdram, record, false);
}

extern "C" void func_80274DA4(uint8_t* rdram, dideve_context*) {
    mark_each(rdram, false, [](uint32_t) { return true; });
}

extern "C" void func_80275398(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t current = word(rdram, process_current);
    const uint32_t id = low(ctx->r4);
    const uint32_t mask = low(ctx->r5);
    mark_each(rdram, true, [&](uint32_t record) {
        return record != current && selected(word(rdram, record + process::id), id, mask);
    });
}

// Unlike the suspending selection, this one makes no exception for the current process.
extern "C" void func_80275418(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t id = low(ctx->r4);
    const uint32_t mask = low(ctx->r5);
    mark_each(rdram, false, [&](uint32_t record) { return selected(word(rdram, record + process::id), id, mask); });
}
