// Creating a note: pages are taken from the free pages of each bank in turn
// and chained (across banks where one bank has too few), then the note is
// written.
#include "pak_routines.hpp"

#include "../clib/clib.hpp"

namespace boot::pak {

namespace {

struct TakenPages {
    int32_t first; // −1 when the bank had no free page
    int32_t count;
    int32_t last; // the chain's open end when the bank ran out, else 0
};

// Chains up to `wanted` free pages of inode page `page_buffer` (bank `bank`).
TakenPages take_free_pages(uint8_t* rdram, uint32_t handle, uint32_t page_buffer, int32_t wanted, uint32_t bank) {
    uint32_t first = first_page_of_bank(rdram, handle, bank);
    while (first < bank_pages && inode_entry(rdram, page_buffer, first) != link_free)
        ++first;
    if (first >= bank_pages)
        return {-1, 0, 0};
    int32_t count = 1;
    uint32_t previous = first;
    for (uint32_t page = first + 1; count < wanted && page < bank_pages; ++page) {
        if (inode_entry(rdram, page_buffer, page) != link_free)
            continue;
        inode_entry(rdram, page_buffer, previous) = make_link(bank, page);
        previous = page;
        ++count;
    }
    if (count < wanted)
        return {static_cast<int32_t>(first), count, static_cast<int32_t>(previous)};
    inode_entry(rdram, page_buffer, previous) = link_end;
    return {static_cast<int32_t>(first), count, 0};
}

struct AllocateArguments {
    uint16_t publisher;
    uint32_t game;
    uint32_t name;
    uint32_t extension;
    int32_t size;
    uint32_t note_number;
};

// Takes the pages; `start` gets the chain's first link.
uint32_t take_pages(uint8_t* rdram, dideve_context* ctx, uint32_t handle, int32_t pages, uint16_t& start) {
    const FrameScope frame(ctx, scratch_records + 2 * page_bytes);
    const uint32_t page_buffer = low(ctx->r29) + scratch_records;
    const uint32_t kept = page_buffer + page_bytes;
    int32_t remaining = pages;
    bool started = false;
    uint32_t kept_bank = 0;
    uint32_t kept_last = 0;
    for (uint32_t bank = 0; bank < bank_count(rdram, handle) && remaining > 0; ++bank) {
        if (const uint32_t result = read_write_inode(rdram, ctx, handle, page_buffer, InodeMode::read, bank))
            return result;
        const TakenPages taken = take_free_pages(rdram, handle, page_buffer, remaining, bank);
        if (taken.first < 0)
            continue;
        const uint16_t link = make_link(bank, static_cast<uint32_t>(taken.first));
        if (!started) {
            start = link;
            started = true;
        } else {
            inode_entry(rdram, kept, kept_last) = link;
            if (const uint32_t result = read_write_inode(rdram, ctx, handle, kept, InodeMode::write, kept_bank))
                return result;
        }
        if (taken.count < remaining) {
            copy_bytes(rdram, kept, page_buffer, page_bytes);
            kept_last = static_cast<uint32_t>(taken.last);
            kept_bank = bank;
            remaining -= taken.count;
            continue;
        }
        remaining = 0;
        if (const uint32_t result = read_write_inode(rdram, ctx, handle, page_buffer, InodeMode::write, bank))
            return result;
    }
    return remaining > 0 ? inconsistent : ok;
}

uint32_t allocate_file(uint8_t* rdram, dideve_context* ctx, uint32_t handle, const AllocateArguments& a) {
    if (a.publisher == 0 || a.game == 0)
        return invalid;
    const int32_t pages = wrapping_add(a.size, 255) / static_cast<int32_t>(page_bytes);
    // The caller's note number is read back below; a search that stops
    // before writing it must not leave an old number there.
    word(rdram, a.note_number) = 0xFFFFFFFF;
    const uint32_t existing = find_file(rdram, ctx, handle, a.publisher, a.game, a.name, a.extension, a.note_number);
    if (existing != ok && existing != invalid)
        return existing;
    if (word(rdram, a.note_number) != 0xFFFFFFFF)
        return exists;
    {
        const FrameScope frame(ctx, scratch_records + 4);
        const uint32_t free_bytes = low(ctx->r29) + scratch_records;
        if (const uint32_t result = free_blocks(rdram, ctx, handle, free_bytes))
            return result;
        if (a.size > static_cast<int32_t>(word(rdram, free_bytes)))
            return no_space;
    }
    // A size of 0 or below takes no page.
    if (pages <= 0)
        return invalid;
    const uint32_t free_note = find_file(rdram, ctx, handle, 0, 0, 0, 0, a.note_number);
    if (free_note != ok && free_note != invalid)
        return free_note;
    if (word(rdram, a.note_number) == 0xFFFFFFFF)
        return no_free_note;
    uint16_t start = 0;
    if (const uint32_t result = take_pages(rdram, ctx, handle, pages, start))
        return result;
    const FrameScope frame(ctx, scratch_records + block_bytes);
    const uint32_t note = low(ctx->r29) + scratch_records;
    clear_bytes(rdram, note, block_bytes);
    word(rdram, note + note_game_code) = a.game;
    half(rdram, note + note_publisher) = a.publisher;
    half(rdram, note + note_start_link) = start;
    copy_bytes(rdram, note + note_extension, a.extension, 4);
    copy_bytes(rdram, note + note_name, a.name, 16);
    return write_block(rdram, ctx, handle, note_block(rdram, handle, word(rdram, a.note_number)), note);
}

} // namespace

} // namespace boot::pak

using namespace boot;

// a0 handle, a1 publisher code, a2 game code, a3 name; sp+16 extension,
// sp+20 size in bytes, sp+24 where the note number goes.
extern "C" void pfs_osPfsAllocateFile(uint8_t* rdram, dideve_context* ctx) {
    const pak::AllocateArguments arguments{static_cast<uint16_t>(low(ctx->r5)),
                                           low(ctx->r6),
                                           low(ctx->r7),
                                           incoming_argument(rdram, ctx, fifth_argument),
                                           static_cast<int32_t>(incoming_argument(rdram, ctx, sixth_argument)),
                                           incoming_argument(rdram, ctx, seventh_argument)};
    set_result(ctx, pak::allocate_file(rdram, ctx, low(ctx->r4), arguments));
}

// a0 handle, a1 inode page, a2 pages wanted, a3 where the first page goes;
// sp+16 bank, sp+20 where the page count goes, sp+24 where the last page
// goes. v0 = 0.
extern "C" void __osPfsDeclearPage(uint8_t* rdram, dideve_context* ctx) {
    const pak::TakenPages taken =
        pak::take_free_pages(rdram, low(ctx->r4), low(ctx->r5), static_cast<int32_t>(low(ctx->r6)),
                             incoming_argument(rdram, ctx, fifth_argument) & 0xFF);
    word(rdram, low(ctx->r7)) = static_cast<uint32_t>(taken.first);
    if (taken.first >= 0) {
        word(rdram, incoming_argument(rdram, ctx, sixth_argument)) = static_cast<uint32_t>(taken.count);
        word(rdram, incoming_argument(rdram, ctx, seventh_argument)) = static_cast<uint32_t>(taken.last);
    }
    set_result(ctx, 0);
}
