// The pak's ID area: is the pak still the handle's, restoring the ID from a
// valid copy, writing a new one after a bank probe, and taking the ID into
// the handle.
#include "pak_routines.hpp"

#include "../clib/clib.hpp"

namespace boot::pak {

namespace {

// The primary ID block followed by the three copies of id_copy_blocks. Writers go through them in
// this order, so the primary is renewed first.
constexpr uint32_t id_places[4] = {1, 3, 4, 6};
// With 62 banks fill_handle puts the first data page at 3 + 2 * 62 = 127, the last page of bank 0;
// with 63 it would be 129, outside the bank.
constexpr uint32_t most_banks = 62;

// The sums cover every byte before id_check_sum, so this must run after the last change to the
// other fields.
void seal_id(uint8_t* rdram, uint32_t id) {
    const IdSums sums = id_sums(rdram, id);
    half(rdram, id + id_check_sum) = sums.check;
    half(rdram, id + id_inverted_sum) = sums.inverted;
}

// Every bank select is taken at its word: a bank the pak lacks shows the
// same memory, which a changed byte 0 of bank 0 gives away.
uint32_t probe_banks(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t& banks) {
    const FrameScope frame(ctx, scratch_records + 2 * block_bytes);
    const uint32_t written = low(ctx->r29) + scratch_records;
    const uint32_t read_back = written + block_bytes;
    // The caller's counter is the loop variable, so at each return it holds the number of banks
    // that passed. On a pak with one bank, the round for bank 1 writes 0x81 and reads it back
    // correctly, but bank 0 then shows 0x81 instead of 0x80 and the probe ends with 1.
    for (banks = 0; banks < most_banks; ++banks) {
        const auto bank = static_cast<uint8_t>(banks);
        if (const uint32_t result = select_bank(rdram, ctx, handle, bank))
            return result;
        if (const uint32_t result = read_block(rdram, ctx, handle, scratch_block, written))
            return result;
        byte(rdram, written) = static_cast<uint8_t>(bank | 0x80);
        // Inverting the other 31 bytes makes them differ from what was stored, so a write that had
        // no effect cannot pass the comparison. The old content is not put back; the block lies in
        // page 0, which link_valid refuses as a data page in any bank.
        for (uint32_t i = 1; i < block_bytes; ++i)
            byte(rdram, written + i) = static_cast<uint8_t>(~byte(rdram, written + i));
        if (const uint32_t result = write_block(rdram, ctx, handle, scratch_block, written))
            return result;
        if (const uint32_t result = read_block(rdram, ctx, handle, scratch_block, read_back))
            return result;
        // A mismatch is the normal end of the probe and not an error. If bank 0 itself fails, the
        // count stays 0 and repair_pack_id leaves the usable bit clear.
        if (clib::blocks_differ(rdram, read_back, written, block_bytes))
            return ok;
        if (bank > 0) {
            if (const uint32_t result = select_bank(rdram, ctx, handle, 0))
                return result;
            if (const uint32_t result = read_block(rdram, ctx, handle, scratch_block, read_back))
                return result;
            if (byte(rdram, read_back) != 0x80)
                return ok;
        }
    }
    return ok;
}

// Derives the layout from the bank count alone. With one bank the inode page takes blocks 8 to 15,
// its mirror 16 to 23 and the 16 notes 24 to 39, so data starts at block 40, which is page 5 = 3 +
// 2 * 1. Each further bank adds one inode page and one mirror page.
void fill_handle(uint8_t* rdram, uint32_t handle, uint32_t id) {
    copy_bytes(rdram, handle + handle_id, id, block_bytes);
    const uint32_t banks = byte(rdram, id + id_banks);
    word(rdram, handle + handle_version) = byte(rdram, id + id_version);
    byte(rdram, handle + handle_banks) = static_cast<uint8_t>(banks);
    word(rdram, handle + handle_first_data_page) = 3 + 2 * banks;
    word(rdram, handle + handle_note_count) = note_count;
    word(rdram, handle + handle_inode_start) = inode_start_block;
    word(rdram, handle + handle_mirror_start) = inode_start_block + page_blocks * banks;
    word(rdram, handle + handle_note_table) = inode_start_block + 2 * page_blocks * banks;
}

bool usable(uint8_t* rdram, uint32_t id) { return (half(rdram, id + id_device) & device_usable) != 0; }

void mark_id_broken(uint8_t* rdram, uint32_t handle) { word(rdram, handle + handle_status) |= status_id_broken; }

} // namespace

// Reads the primary ID block from bank 0 and compares all 32 bytes with the handle's copy. The
// routines that open with it thus notice a changed pak before they touch notes or inode pages.
uint32_t check_id(uint8_t* rdram, dideve_context* ctx, uint32_t handle) {
    if (byte(rdram, handle + handle_active_bank) != 0) {
        uint32_t result = select_bank(rdram, ctx, handle, 0);
        // A new_pak code from the transfer is given one second try, here and at the read below;
        // only the second result counts, so the comparison at the end still decides whether the
        // pak has changed.
        if (result == new_pak)
            result = select_bank(rdram, ctx, handle, 0);
        if (result != ok)
            return result;
    }
    const FrameScope frame(ctx, scratch_records + block_bytes);
    const uint32_t id = low(ctx->r29) + scratch_records;
    uint32_t result = read_block(rdram, ctx, handle, id_block, id);
    if (result == new_pak)
        result = read_block(rdram, ctx, handle, id_block, id);
    if (result != ok)
        return result;
    return clib::blocks_differ(rdram, id, handle + handle_id, block_bytes) ? new_pak : ok;
}

// Takes the first copy with correct sums and writes it over the other three places. If block 3 is
// damaged and block 4 is valid, blocks 1, 3 and 6 are rewritten. The caller's buffer ends up with
// the valid ID, or with the content of block 6 when no copy is valid.
uint32_t check_pack_id(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t id) {
    if (const uint32_t result = select_bank_zero_if_needed(rdram, ctx, handle))
        return result;
    // 0 can stand for none found because no ID copy lives in block 0.
    uint32_t source = 0;
    for (const uint32_t copy : id_copy_blocks) {
        if (const uint32_t result = read_block(rdram, ctx, handle, copy, id))
            return result;
        if (id_valid(rdram, id)) {
            source = copy;
            break;
        }
    }
    if (source == 0)
        return no_valid_id;
    for (const uint32_t place : id_places) {
        if (place == source)
            continue;
        // The last argument sets force to 1 for the ID places; the scratch and inode writes leave
        // it at 0.
        if (const uint32_t result = write_block(rdram, ctx, handle, place, id, 1))
            return result;
    }
    return ok;
}

// Builds an ID in the fresh buffer with a new marker and count value, keeping serial, version and
// the other device bits of the damaged one. The bank count comes from a probe of the pak, not from
// the old record.
uint32_t repair_pack_id(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t damaged, uint32_t fresh) {
    word(rdram, fresh + id_repair_marker) = 0xFFFFFFFF;
    osGetCount_dideve(rdram, ctx);
    // The count is returned in v0 and must be taken before the next call replaces it. It helps
    // check_id tell the new ID from the one an older handle still holds.
    word(rdram, fresh + id_random) = low(ctx->r2);
    copy_bytes(rdram, fresh + id_serial, damaged + id_serial, 16);
    if (const uint32_t result = select_bank_zero_if_needed(rdram, ctx, handle))
        return result;
    uint32_t banks = 0;
    if (const uint32_t result = probe_banks(rdram, ctx, handle, banks))
        return result;
    // The probe can end with a higher bank active, and the ID places are in bank 0.
    if (const uint32_t result = select_bank_zero_if_needed(rdram, ctx, handle))
        return result;
    // Bit 0 is cleared and then set again only if at least one bank passed: 0x0001 with no bank
    // becomes 0x0000.
    half(rdram, fresh + id_device) =
        static_cast<uint16_t>((half(rdram, damaged + id_device) & 0xFFFE) | (banks > 0 ? device_usable : 0));
    byte(rdram, fresh + id_banks) = static_cast<uint8_t>(banks);
    byte(rdram, fresh + id_version) = byte(rdram, damaged + id_version);
    seal_id(rdram, fresh);
    for (const uint32_t place : id_places) {
        if (const uint32_t result = write_block(rdram, ctx, handle, place, fresh, 1))
            return result;
    }
    const FrameScope frame(ctx, scratch_records + block_bytes);
    const uint32_t read_back = low(ctx->r29) + scratch_records;
    if (const uint32_t result = read_block(rdram, ctx, handle, id_block, read_back))
        return result;
    // Only the primary block is read back; a difference there means the pak does not keep what is
    // written.
    return clib::blocks_differ(rdram, read_back, fresh, block_bytes) ? unusable : ok;
}

// Finds a valid and usable ID, restoring or rebuilding it where the steps allow, and only then
// fills the handle. On an earlier failure the handle's ID and layout fields stay as they were.
uint32_t take_id(uint8_t* rdram, dideve_context* ctx, uint32_t handle, IdSteps steps) {
    const FrameScope frame(ctx, scratch_records + 2 * block_bytes);
    const uint32_t read = low(ctx->r29) + scratch_records;
    const uint32_t fresh = read + block_bytes;
    if (steps == IdSteps::get_id) {
        if (const uint32_t result = select_bank_zero_if_needed(rdram, ctx, handle))
            return result;
    }
    if (const uint32_t result = read_block(rdram, ctx, handle, id_block, read))
        return result;
    uint32_t id = read;
    if (!id_valid(rdram, read)) {
        // The restored ID lands in the same buffer, so on success the id address is already right.
        const uint32_t restored = check_pack_id(rdram, ctx, handle, read);
        // Initialisation stops at any failure here, a failed transfer included, and sets the flag
        // that lets pfs_osPfsRepairId accept the handle later.
        if (steps == IdSteps::init_pak && restored != ok) {
            mark_id_broken(rdram, handle);
            return restored;
        }
        // For get_id, the damaged ID passed on is whatever check_pack_id read last, and its
        // serial, device and version fields carry over into the new one.
        if (restored == no_valid_id) {
            if (const uint32_t result = repair_pack_id(rdram, ctx, handle, read, fresh))
                return result;
            id = fresh;
        } else if (restored != ok) {
            return restored;
        }
    }
    // An ID with correct sums but a clear usable bit gets a new bank probe, in both kinds of
    // steps. If the rebuilt ID still lacks the bit, no bank passed and the pak is given up.
    if (!usable(rdram, id)) {
        const uint32_t repaired = repair_pack_id(rdram, ctx, handle, id, fresh);
        if (steps == IdSteps::init_pak && repaired == no_valid_id)
            mark_id_broken(rdram, handle);
        if (repaired != ok)
            return repaired;
        if (!usable(rdram, fresh))
            return unusable;
        id = fresh;
    }
    fill_handle(rdram, handle, id);
    return read_block(rdram, ctx, handle, label_block, handle + handle_label);
}

} // namespace boot::pak

using namespace boot;

// a0 handle: 2 when the pak's ID block differs from the handle's copy.
extern "C" void pfs__osCheckId(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::check_id(rdram, ctx, low(ctx->r4)));
}

// a0 handle, a1 ID buffer: restores the ID area from its first valid copy.
extern "C" void pfs__osCheckPackId(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::check_pack_id(rdram, ctx, low(ctx->r4), low(ctx->r5)));
}

// a0 handle, a1 damaged ID, a2 new ID: writes a new ID to the four places.
extern "C" void pfs__osRepairPackId(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::repair_pack_id(rdram, ctx, low(ctx->r4), low(ctx->r5), low(ctx->r6)));
}

// a0 handle: fills it from the pak's ID, repairing the ID area if needed.
extern "C" void pfs__osGetId(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::take_id(rdram, ctx, low(ctx->r4), pak::IdSteps::get_id));
}

// a0 handle: a new ID for a pak whose ID area is broken.
extern "C" void pfs_osPfsRepairId(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t handle = low(ctx->r4);
    // One of the two flags is enough, so a handle that failed initialisation over its ID can be
    // repaired, while one with neither is refused.
    if ((word(rdram, handle + pak::handle_status) & (pak::status_initialised | pak::status_id_broken)) == 0) {
        set_result(ctx, pak::invalid);
        return;
    }
    if (const uint32_t result = pak::take_id(rdram, ctx, handle, pak::IdSteps::get_id)) {
        set_result(ctx, result);
        return;
    }
    // Only this flag is cleared. The initialised flag is not set here, so a handle that never had
    // it must still go through pfs_osPfsInitPak before notes can be searched or counted.
    word(rdram, handle + pak::handle_status) &= ~pak::status_id_broken;
    set_result(ctx, pak::ok);
}
