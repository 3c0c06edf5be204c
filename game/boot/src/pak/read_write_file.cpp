// Reading and writing a note's data: 32-byte blocks along its page chain,
// selecting each page's bank. The first write marks the note as written.
#include "pak_routines.hpp"

namespace boot::pak {

namespace {

// Moves a note's data between console RAM and the pak in whole blocks, after the request, the pak
// and the note's own record have been checked. read_write_file loads that record into its frame
// and takes the start link from it; transfer_blocks then follows the chain with ChainWalk, one
// page at a time. The handle's active bank is shared state: the data blocks need their page's
// bank, while the note's record is accessed after a switch to bank zero. A failing step ends the
// operation at once with its code.
enum class Transfer : uint8_t { read = 0, write = 1 };

struct TransferArguments {
    uint32_t note_number;
    Transfer mode;
    int32_t offset;
    int32_t size;
    uint32_t buffer;
};

// Walks a note's chain page by page, reading a bank's inode page only when
// the chain changes bank. Every link is checked before it is used, and a
// walk longer than the pak's pages has looped.
class ChainWalk {
public:
    ChainWalk(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t page_buffer, uint16_t start)
        : rdram_(rdram), ctx_(ctx), handle_(handle), page_buffer_(page_buffer), page_(start) {}

    uint16_t page() const { return page_; }

    // Moves to the next page of the chain. If N is the longest chain, N calls may go on and the
    // next one returns inconsistent before reading anything. page_ already holds the new link when
    // that link is tested, so after a failure page() must not be used.
    uint32_t step() {
        if (steps_++ == longest_chain(rdram_, handle_))
            return inconsistent;
        if (link_bank(page_) != bank_) {
            if (const uint32_t result =
                    read_write_inode(rdram_, ctx_, handle_, page_buffer_, InodeMode::read, link_bank(page_)))
                return result;
            // Recorded only after the read succeeded, because later steps skip the read when bank_
            // matches and take their links straight from the buffer.
            bank_ = link_bank(page_);
        }
        page_ = inode_entry(rdram_, page_buffer_, link_page(page_));
        return link_valid(rdram_, handle_, page_) ? ok : broken_link_code(page_);
    }

private:
    uint8_t* rdram_;
    dideve_context* ctx_;
    uint32_t handle_;
    uint32_t page_buffer_;
    uint16_t page_;
    // Stands for no inode page loaded yet, so that the first step reads one.
    uint32_t bank_ = 255;
    uint32_t steps_ = 0;
};

// Both offset and size count whole blocks: offset 32 with size 64 covers blocks 1 and 2. Offset 0
// is accepted, size 0 is not. The note number is compared unsigned, so a negative one fails as a
// very large number.
bool arguments_valid(uint8_t* rdram, uint32_t handle, const TransferArguments& a) {
    const uint32_t notes = word(rdram, handle + handle_note_count);
    return a.note_number < notes && a.size > 0 && a.size % block_bytes == 0 && a.offset >= 0 &&
           a.offset % block_bytes == 0 && (word(rdram, handle + handle_status) & status_initialised) != 0;
}

uint32_t transfer_blocks(uint8_t* rdram, dideve_context* ctx, uint32_t handle, const TransferArguments& a,
                         uint16_t start) {
    // The frame must be opened before r29 is read, since the walk's inode page buffer lies inside
    // it.
    const FrameScope frame(ctx, scratch_records + page_bytes);
    ChainWalk walk(rdram, ctx, handle, low(ctx->r29) + scratch_records, start);
    // The start page holds block 0, so an offset within the first page takes no step. An offset of
    // page_blocks + 2 blocks takes one step and leaves block at 2.
    auto block = static_cast<uint32_t>(a.offset) / block_bytes;
    for (; block >= page_blocks; block -= page_blocks) {
        if (const uint32_t result = walk.step())
            return result;
    }
    uint32_t buffer = a.buffer;
    for (uint32_t n = 0; n < static_cast<uint32_t>(a.size) / block_bytes; ++n, ++block, buffer += block_bytes) {
        // The step waits until another block is really needed. A transfer that ends exactly at the
        // end of the note's last page therefore never tries to follow the link after it.
        if (block == page_blocks) {
            if (const uint32_t result = walk.step())
                return result;
            block = 0;
        }
        const uint32_t bank = link_bank(walk.page());
        // The handle is asked again for each block, so a bank change made while stepping along the
        // chain is noticed.
        if (byte(rdram, handle + handle_active_bank) != bank) {
            if (const uint32_t result = select_bank(rdram, ctx, handle, static_cast<uint8_t>(bank)))
                return result;
        }
        const uint32_t pak_block = link_page(walk.page()) * page_blocks + block;
        const uint32_t result = a.mode == Transfer::write ? write_block(rdram, ctx, handle, pak_block, buffer)
                                                          : read_block(rdram, ctx, handle, pak_block, buffer);
        if (result != ok)
            return result;
    }
    return ok;
}

uint32_t read_write_file(uint8_t* rdram, dideve_context* ctx, uint32_t handle, const TransferArguments& a) {
    if (!arguments_valid(rdram, handle, a))
        return invalid;
    if (check_id(rdram, ctx, handle) == new_pak)
        return new_pak;
    if (const uint32_t result = select_bank_zero_if_needed(rdram, ctx, handle))
        return result;
    const FrameScope frame(ctx, scratch_records + block_bytes);
    const uint32_t note = low(ctx->r29) + scratch_records;
    const uint32_t block = note_block(rdram, handle, a.note_number);
    if (const uint32_t result = read_block(rdram, ctx, handle, block, note))
        return result;
    // A record with either field zero is refused before its start link is used.
    if (half(rdram, note + note_publisher) == 0 || word(rdram, note + note_game_code) == 0)
        return invalid;
    const uint16_t start = half(rdram, note + note_start_link);
    if (!link_valid(rdram, handle, start))
        return broken_link_code(start);
    const bool written = (byte(rdram, note + note_status) & note_written) != 0;
    if (a.mode == Transfer::read && !written)
        return never_written;
    if (const uint32_t result = transfer_blocks(rdram, ctx, handle, a, start))
        return result;
    // The mark is set only once every data block has been written, so a first write that fails
    // partway leaves the stored record unmarked. Later writes find the mark and skip this step.
    if (a.mode == Transfer::write && !written) {
        byte(rdram, note + note_status) |= note_written;
        // The transfer may have left another bank selected, and block is the record's place as
        // read after the switch to bank zero.
        if (const uint32_t result = select_bank_zero_if_needed(rdram, ctx, handle))
            return result;
        if (const uint32_t result = write_block(rdram, ctx, handle, block, note))
            return result;
    }
    return query_status(rdram, ctx, handle);
}

} // namespace

} // namespace boot::pak

using namespace boot;

// a0 handle, a1 note number, a2 mode (0 read, 1 write), a3 offset in bytes;
// sp+16 size in bytes, sp+20 console buffer.
extern "C" void pfs_osPfsReadWriteFile(uint8_t* rdram, dideve_context* ctx) {
    const pak::TransferArguments arguments{low(ctx->r5), static_cast<pak::Transfer>(low(ctx->r6) & 0xFF),
                                           static_cast<int32_t>(low(ctx->r7)),
                                           static_cast<int32_t>(incoming_argument(rdram, ctx, fifth_argument)),
                                           incoming_argument(rdram, ctx, sixth_argument)};
    set_result(ctx, pak::read_write_file(rdram, ctx, low(ctx->r4), arguments));
}
