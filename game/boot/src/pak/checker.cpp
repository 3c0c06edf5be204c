// The checker: clears damaged notes and notes whose chains are broken or
// shared, then rebuilds every inode page from the notes that remain, so that
// lost pages become free again. A page-use cache on the stack (an inode page,
// its bank, and a map of which banks link into which group of four pages)
// keeps the reference counts from reading every bank for every page.
#include "pak_routines.hpp"

#include "../clib/clib.hpp"

namespace boot::pak {

namespace {

// The page-use cache (513 bytes).
constexpr uint32_t use_page = 0;
constexpr uint32_t use_bank = 256;
constexpr uint32_t use_map = 257;
constexpr uint32_t use_bytes = 513;
constexpr uint8_t use_bank_none = 255;
constexpr uint32_t map_bytes = 256;

constexpr uint32_t walk_bank_none = 254;

uint32_t map_byte(uint16_t link, uint32_t page_mask) {
    return ((link_bank(link) & 7) * 32 + ((link >> 2) & page_mask)) % map_bytes;
}

struct References {
    uint32_t code;
    uint32_t count;
};

// How many inode entries link to `link`, stopping at two.
References count_references(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint16_t link, uint32_t cache) {
    const uint32_t map_index = map_byte(link, 63);
    uint32_t hits = 0;
    for (uint32_t bank = 0; bank < bank_count(rdram, handle); ++bank) {
        const bool linked_from = (byte(rdram, cache + use_map + map_index) & (1u << (bank & 7))) != 0;
        if (bank != link_bank(link) && !linked_from)
            continue;
        if (byte(rdram, cache + use_bank) != bank) {
            const uint32_t result = read_write_inode(rdram, ctx, handle, cache + use_page, InodeMode::read, bank);
            if (inode_read_failed(result))
                return {result, 0};
            byte(rdram, cache + use_bank) = static_cast<uint8_t>(bank);
        }
        for (uint32_t page = first_page_of_bank(rdram, handle, bank); page < bank_pages && hits < 2; ++page) {
            if (inode_entry(rdram, cache + use_page, page) == link)
                ++hits;
        }
        if (hits > 1)
            return {ok, 2};
    }
    return {ok, hits};
}

uint32_t map_cross_bank_links(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t cache) {
    clear_bytes(rdram, cache + use_map, map_bytes);
    byte(rdram, cache + use_bank) = use_bank_none;
    const FrameScope frame(ctx, scratch_records + page_bytes);
    const uint32_t page_buffer = low(ctx->r29) + scratch_records;
    for (uint32_t bank = 0; bank < bank_count(rdram, handle); ++bank) {
        const uint32_t result = read_write_inode(rdram, ctx, handle, page_buffer, InodeMode::read, bank);
        if (inode_read_failed(result))
            return result;
        for (uint32_t page = first_page_of_bank(rdram, handle, bank); page < bank_pages; ++page) {
            const uint16_t link = inode_entry(rdram, page_buffer, page);
            if (link < first_data_page(rdram, handle) || link_bank(link) == bank)
                continue;
            byte(rdram, cache + use_map + map_byte(link, 31)) |= static_cast<uint8_t>(1u << (bank & 7));
        }
    }
    return ok;
}

class Checker {
public:
    Checker(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t frame)
        : rdram_(rdram), ctx_(ctx), handle_(handle), cache_(frame), walk_(frame + use_bytes + 3),
          note_(walk_ + page_bytes), rebuilt_(note_ + block_bytes), starts_(rebuilt_ + page_bytes) {}

    static constexpr uint32_t frame_bytes = use_bytes + 3 + 2 * page_bytes + block_bytes + 2 * note_count;

    uint32_t run() {
        if (const uint32_t result = map_cross_bank_links(rdram_, ctx_, handle_, cache_))
            return result;
        uint32_t repairs = 0;
        for (uint32_t note = 0; note < note_count; ++note) {
            if (const uint32_t result = check_note(note, repairs))
                return result;
        }
        if (const uint32_t result = collect_starts())
            return result;
        for (uint32_t bank = 0; bank < bank_count(rdram_, handle_); ++bank) {
            if (const uint32_t result = rebuild(bank))
                return result;
        }
        uint32_t& status = word(rdram_, handle_ + handle_status);
        status = repairs != 0 ? status | status_repaired : status & ~status_repaired;
        return ok;
    }

private:
    uint32_t read_note(uint32_t note) {
        return read_block(rdram_, ctx_, handle_, note_block(rdram_, handle_, note), note_);
    }

    uint32_t check_note(uint32_t note, uint32_t& repairs) {
        if (const uint32_t result = read_note(note))
            return result;
        const bool has_game = word(rdram_, note_ + note_game_code) != 0;
        const bool has_publisher = half(rdram_, note_ + note_publisher) != 0;
        if (!has_game && !has_publisher)
            return ok;
        bool broken = has_game != has_publisher;
        if (!broken) {
            const uint32_t result = chain_broken(broken);
            if (result != ok)
                return result;
        }
        if (!broken)
            return ok;
        clear_bytes(rdram_, note_, block_bytes);
        if (const uint32_t result = select_bank_zero_if_needed(rdram_, ctx_, handle_))
            return result;
        const uint32_t written = write_block(rdram_, ctx_, handle_, note_block(rdram_, handle_, note), note_);
        ++repairs;
        return written;
    }

    // A chain is sound when every page is linked from exactly one place (its
    // first page from none) and it ends with the end mark.
    uint32_t chain_broken(bool& broken) {
        uint16_t link = half(rdram_, note_ + note_start_link);
        uint32_t expected = 0;
        for (uint32_t steps = 0; link_valid(rdram_, handle_, link); ++steps) {
            if (steps == longest_chain(rdram_, handle_)) {
                broken = true;
                return ok;
            }
            if (link_bank(link) != walk_bank_) {
                const uint32_t result =
                    read_write_inode(rdram_, ctx_, handle_, walk_, InodeMode::read, link_bank(link));
                if (inode_read_failed(result))
                    return result;
                walk_bank_ = link_bank(link);
            }
            const References references = count_references(rdram_, ctx_, handle_, link, cache_);
            if (references.code != ok)
                return references.code;
            if (references.count != expected) {
                broken = true;
                return ok;
            }
            expected = 1;
            link = inode_entry(rdram_, walk_, link_page(link));
        }
        broken = link != link_end;
        return ok;
    }

    uint16_t& start(uint32_t note) { return half(rdram_, starts_ + 2 * note); }

    uint32_t collect_starts() {
        for (uint32_t note = 0; note < note_count; ++note) {
            if (const uint32_t result = read_note(note))
                return result;
            const uint16_t link = half(rdram_, note_ + note_start_link);
            const bool in_use = word(rdram_, note_ + note_game_code) != 0 && half(rdram_, note_ + note_publisher) != 0;
            start(note) = in_use && link >= first_data_page(rdram_, handle_) ? link : 0;
        }
        return ok;
    }

    // Every page of the bank becomes free except those the remaining notes'
    // chains reach.
    uint32_t rebuild(uint32_t bank) {
        const uint32_t read = read_write_inode(rdram_, ctx_, handle_, walk_, InodeMode::read, bank);
        if (inode_read_failed(read))
            return read;
        const uint32_t first = first_page_of_bank(rdram_, handle_, bank);
        for (uint32_t page = 0; page < bank_pages; ++page) {
            inode_entry(rdram_, rebuilt_, page) = page < first ? inode_entry(rdram_, walk_, page) : link_free;
        }
        for (uint32_t note = 0; note < note_count; ++note) {
            for (uint32_t steps = 0; link_bank(start(note)) == bank && start(note) >= first_data_page(rdram_, handle_);
                 ++steps) {
                const uint32_t page = link_page(start(note));
                // Chains were checked above; a pak changed since then is not
                // followed out of the page or around a loop.
                if (page < first || page >= bank_pages || steps == bank_pages)
                    return inconsistent;
                inode_entry(rdram_, rebuilt_, page) = inode_entry(rdram_, walk_, page);
                start(note) = inode_entry(rdram_, walk_, page);
            }
        }
        return read_write_inode(rdram_, ctx_, handle_, rebuilt_, InodeMode::write, bank);
    }

    uint8_t* rdram_;
    dideve_context* ctx_;
    uint32_t handle_;
    uint32_t cache_;
    uint32_t walk_;
    uint32_t note_;
    uint32_t rebuilt_;
    uint32_t starts_;
    // The bank whose inode page the walk buffer holds, kept from note to note.
    uint32_t walk_bank_ = walk_bank_none;
};

} // namespace

uint32_t checker(uint8_t* rdram, dideve_context* ctx, uint32_t handle) {
    uint32_t result = check_id(rdram, ctx, handle);
    if (result == new_pak)
        result = take_id(rdram, ctx, handle, IdSteps::get_id);
    if (result != ok)
        return result;
    const FrameScope frame(ctx, scratch_records + Checker::frame_bytes);
    return Checker(rdram, ctx, handle, low(ctx->r29) + scratch_records).run();
}

} // namespace boot::pak

using namespace boot;

// a0 handle.
extern "C" void pfs_osPfsChecker(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::checker(rdram, ctx, low(ctx->r4)));
}

// a0 handle, a1 page-use cache: maps which banks link into which pages.
extern "C" void pfs_corrupted_init(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::map_cross_bank_links(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}

// a0 handle, a1 link (bits 16-31), a2 page-use cache; v0 = the references
// to the link (2 for two or more) or a result code.
extern "C" void pfs_corrupted(uint8_t* rdram, dideve_context* ctx) {
    const pak::References references =
        pak::count_references(rdram, ctx, low(ctx->r4), static_cast<uint16_t>(low(ctx->r5) >> 16), low(ctx->r6));
    set_result(ctx, references.code != pak::ok ? references.code : references.count);
}
