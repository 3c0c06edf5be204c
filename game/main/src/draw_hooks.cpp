// Draw hooks: game functions with an argument, run by the frame builder once
// per frame in increasing key order.
#include "console_lists.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

// Frame of the insertion: the arguments, kept across the allocation.
constexpr uint32_t add_frame_size = 0x30;
// The slots start at 0x10 because the four words below belong to the callee, as the home of its
// register arguments under the MIPS calling convention.
constexpr uint32_t add_name = 0x10;
constexpr uint32_t add_tag = 0x14;
constexpr uint32_t add_flags = 0x18;
constexpr uint32_t add_key = 0x1C;
constexpr uint32_t add_argument = 0x20;
constexpr uint32_t add_function = 0x24;

// Shared by the three walks that make calls. The s0 and s1 slots hold the caller's registers,
// which carry the walk's position across each call; the id and mask slots serve the tagged removal
// alone.
constexpr uint32_t walk_frame_size = 0x20;
constexpr uint32_t walk_s0 = 0x10;
constexpr uint32_t walk_s1 = 0x14;
constexpr uint32_t walk_id = 0x18;
constexpr uint32_t walk_mask = 0x1C;

// Nonzero means one heap allocation per record, given back to the heap on removal. Zero means
// records come in blocks and a removed one returns to the pool.
bool single_records(uint8_t* rdram) { return word(rdram, process_alloc_mode) != 0; }

// Call this with an empty pool: list_chain overwrites the head word, so records still pooled would
// be lost.
void add_pool_records(uint8_t* rdram, uint32_t block, uint32_t count) {
    list_chain(rdram, draw_hook_pool, block, count, draw_hook::size);
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t record = block + i * draw_hook::size;
        copy_bytes(rdram, record + draw_hook::name, default_hook_name, default_hook_name_size);
        half(rdram, record + draw_hook::tag) = 0;
        half(rdram, record + draw_hook::flags) = 0;
    }
}

// Walks while the new key is at least the member's: equal keys keep their
// insertion order.
void insert_by_key(uint8_t* rdram, uint32_t record) {
    // Keys are signed, so 0xFFFFFFFF is -1 and runs before key 0.
    const int32_t key = as_signed(word(rdram, record + draw_hook::key));
    // With members 1, 5, 5, 9 and a new key 5, the walk passes both fives and stops at 9, so the
    // record lands between the second 5 and 9. A key below the first member's gives 0, which makes
    // the record the new head.
    const uint32_t before =
        list_place(rdram, draw_hooks, [&](uint32_t at) { return key >= as_signed(word(rdram, at + draw_hook::key)); });
    list_insert(rdram, draw_hooks, record, before, list_next_of(rdram, draw_hooks, before));
}

// Tags compare sign-extended from 16 bits.
bool hook_selected(uint8_t* rdram, uint32_t record, uint32_t id, uint32_t mask) {
    return selected(static_cast<uint32_t>(signed_half(rdram, record + draw_hook::tag)), id, mask);
}

void set_disabled(uint8_t* rdram, uint32_t record, bool disabled) {
    // A reference into console memory: the assignment below stores the halfword and leaves the
    // other flag bits as they were.
    uint16_t& flags = half(rdram, record + draw_hook::flags);
    flags = disabled ? static_cast<uint16_t>(flags | draw_hook::disabled)
                     : static_cast<uint16_t>(flags & ~draw_hook::disabled);
}

template <typename Choose>
void set_disabled_where(uint8_t* rdram, bool disabled, Choose chosen) {
    for (uint32_t at = word(rdram, draw_hooks); at != 0; at = word(rdram, at + draw_hook::next)) {
        if (chosen(at))
            set_disabled(rdram, at, disabled);
    }
}

} // namespace

// a0 name, a1 tag, a2 flags, a3 key, sp+0x10 argument, sp+0x14 function;
// v0 the record, 0 when the heap is exhausted.
extern "C" void func_8027ACF0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027ACF0, 0x8027ACF0) {
        {
            // Both stack arguments are read before the frame opens, because opening it moves the
            // stack pointer they are found from.
            const uint32_t argument = incoming_argument(rdram, ctx, fifth_argument);
            const uint32_t function = incoming_argument(rdram, ctx, sixth_argument);
            open_frame(ctx, add_frame_size);
            frame_word(rdram, ctx, add_name) = low(ctx->r4);
            frame_word(rdram, ctx, add_tag) = low(ctx->r5);
            frame_word(rdram, ctx, add_flags) = low(ctx->r6);
            frame_word(rdram, ctx, add_key) = low(ctx->r7);
            frame_word(rdram, ctx, add_argument) = argument;
            frame_word(rdram, ctx, add_function) = function;
        }
        // The heap is asked only when the pool is empty, and a failed allocation returns before
        // the pool or the hook list has changed.
        if (word(rdram, draw_hook_pool) == 0) {
            set_arguments(ctx,
                          single_records(rdram) ? draw_hook::size : draw_hook::size * draw_hook::records_per_block);
            QUARN_CALL(records, malloc_dideve);
            if (low(ctx->r2) == 0) {
                close_frame(ctx, add_frame_size);
                set_result(ctx, 0);
                return;
            }
            // The count must match the size requested above, since the chaining writes links into
            // every record it is told of.
            add_pool_records(rdram, low(ctx->r2), single_records(rdram) ? 1 : draw_hook::records_per_block);
        }
        // The pool holds at least one record here, either from before or from the block just
        // chained.
        const uint32_t record = word(rdram, draw_hook_pool);
        list_unlink(rdram, draw_hook_pool, record);
        // Only the low 16 bits are kept: tag 0x12345 is stored as 0x2345, and 0xFFFF later
        // compares as 0xFFFFFFFF.
        half(rdram, record + draw_hook::tag) = static_cast<uint16_t>(frame_word(rdram, ctx, add_tag));
        half(rdram, record + draw_hook::flags) = static_cast<uint16_t>(frame_word(rdram, ctx, add_flags));
        word(rdram, record + draw_hook::key) = frame_word(rdram, ctx, add_key);
        word(rdram, record + draw_hook::argument) = frame_word(rdram, ctx, add_argument);
        word(rdram, record + draw_hook::function) = frame_word(rdram, ctx, add_function);
        set_arguments(ctx, record + draw_hook::name, frame_word(rdram, ctx, add_name), draw_hook::name_size);
        func_80027250(rdram, ctx);
        // This has to follow the store of the key, which it reads back from the record.
        insert_by_key(rdram, record);
        close_frame(ctx, add_frame_size);
        set_result(ctx, record);
    }
}

// Removes the one hook whose record is in a0.
extern "C" void func_8027AF60(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027AF60, 0x8027AF60) {
        // The record must be in the list: its neighbours are rewritten
        // without a search.
        list_unlink(rdram, draw_hooks, low(ctx->r4));
        // Pushed at the front, so the next insertion takes this record first. Its next link now
        // leads into the pool, no longer along the hook list.
        if (!single_records(rdram)) {
            list_push_front(rdram, draw_hook_pool, low(ctx->r4));
            return;
        }
        // The register a0 still holds the record, so it is passed on as it stands.
        QUARN_CALL(release, func_80002AB0);
    }
}

// The successor is read before each removal.
extern "C" void func_8027B0DC(uint8_t* rdram, dideve_context* ctx) {
    // Removes each hook whose tag is selected by the id in a0 and the mask in a1.
    QUARN_RESUMABLE(func_8027B0DC, 0x8027B0DC) {
        open_frame(ctx, walk_frame_size);
        frame_word(rdram, ctx, walk_s0) = low((ctx->r16));
        frame_word(rdram, ctx, walk_s1) = low((ctx->r17));
        frame_word(rdram, ctx, walk_id) = low(ctx->r4);
        frame_word(rdram, ctx, walk_mask) = low(ctx->r5);
        ctx->r16 = sign_extend(word(rdram, draw_hooks));
        while (s0(ctx) != 0) {
            // Removal relinks the record into the pool or releases it, so afterwards its own link
            // can't continue this walk.
            ctx->r17 = sign_extend(word(rdram, s0(ctx) + draw_hook::next));
            if (hook_selected(rdram, s0(ctx), frame_word(rdram, ctx, walk_id), frame_word(rdram, ctx, walk_mask))) {
                set_arguments(ctx, s0(ctx));
                QUARN_CALL(remove, func_8027AF60);
            }
            ctx->r16 = ctx->r17;
        }
        ctx->r16 = sign_extend(frame_word(rdram, ctx, walk_s0));
        ctx->r17 = sign_extend(frame_word(rdram, ctx, walk_s1));
        close_frame(ctx, walk_frame_size);
    }
}

// Disables the hooks selected by a0 id and a1 mask. They keep their place in the list, and the
// frame walk passes over them.
extern "C" void func_8027B238(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t id = low(ctx->r4);
    const uint32_t mask = low(ctx->r5);
    set_disabled_where(rdram, true, [&](uint32_t record) { return hook_selected(rdram, record, id, mask); });
}

extern "C" void func_8027B318(uint8_t* rdram, dideve_context*) {
    set_disabled_where(rdram, true, [](uint32_t) { return true; });
}

// Enables every hook in the list, including those disabled by tag and those created with the
// disabled bit in their flags.
extern "C" void func_8027B348(uint8_t* rdram, dideve_context*) {
    set_disabled_where(rdram, false, [](uint32_t) { return true; });
}

// Runs the enabled hooks with a0 = their argument; a hook may block. The next
// link is read after the call.
extern "C" void func_8027B2BC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8027B2BC, 0x8027B2BC) {
        open_frame(ctx, walk_frame_size);
        frame_word(rdram, ctx, walk_s0) = low((ctx->r16));
        ctx->r16 = sign_extend(word(rdram, draw_hooks));
        while (s0(ctx) != 0) {
            // Set for disabled hooks too, and back to 0 once the walk ends.
            word(rdram, draw_hook_running) = s0(ctx);
            // Tested as each hook is reached, so a hook can still switch off a later one in the
            // same pass.
            if ((half(rdram, s0(ctx) + draw_hook::flags) & draw_hook::disabled) == 0) {
                set_arguments(ctx, word(rdram, s0(ctx) + draw_hook::argument));
                QUARN_CALL_INDIRECT(hook, word(rdram, s0(ctx) + draw_hook::function));
            }
            // A hook with key 5 that adds another with key 5 sees it run in this pass; one added
            // with key 4 goes in ahead and waits for the next.
            ctx->r16 = sign_extend(word(rdram, s0(ctx) + draw_hook::next));
        }
        word(rdram, draw_hook_running) = 0;
        ctx->r16 = sign_extend(frame_word(rdram, ctx, walk_s0));
        close_frame(ctx, walk_frame_size);
    }
}

// Empties the hook list into the pool in one splice, without calling the heap in either allocation
// mode. Hooks A, B and pool C become pool A, B, C.
extern "C" void func_8027B1CC(uint8_t* rdram, dideve_context*) {
    const uint32_t head = word(rdram, draw_hooks);
    // An empty list has no last record to join to the pool.
    if (head == 0)
        return;
    uint32_t last = head;
    while (word(rdram, last + draw_hook::next) != 0)
        last = word(rdram, last + draw_hook::next);
    const uint32_t pool = word(rdram, draw_hook_pool);
    word(rdram, last + draw_hook::next) = pool;
    if (pool != 0)
        word(rdram, pool + draw_hook::prev) = last;
    word(rdram, draw_hook_pool) = head;
    word(rdram, draw_hooks) = 0;
}

// Every pooled record's address goes to the heap's release; the heap lets
// go of whole blocks and ignores addresses inside them.
extern "C" void func_8027B37C(uint8_t* rdram, dideve_context* ctx) {
    // Hooks still in the list are not visited, yet they may share a block with pooled records, so
    // move them to the pool before calling this.
    QUARN_RESUMABLE(func_8027B37C, 0x8027B37C) {
        open_frame(ctx, walk_frame_size);
        frame_word(rdram, ctx, walk_s0) = low((ctx->r16));
        frame_word(rdram, ctx, walk_s1) = low((ctx->r17));
        ctx->r16 = sign_extend(word(rdram, draw_hook_pool));
        while (s0(ctx) != 0) {
            // Read first, because the record's memory is no longer ours after the release.
            ctx->r17 = sign_extend(word(rdram, s0(ctx) + draw_hook::next));
            set_arguments(ctx, s0(ctx));
            QUARN_CALL(release, func_80002AB0);
            ctx->r16 = ctx->r17;
        }
        // With the head at 0 the next insertion allocates afresh.
        word(rdram, draw_hook_pool) = 0;
        ctx->r16 = sign_extend(frame_word(rdram, ctx, walk_s0));
        ctx->r17 = sign_extend(frame_word(rdram, ctx, walk_s1));
        close_frame(ctx, walk_frame_size);
    }
}
