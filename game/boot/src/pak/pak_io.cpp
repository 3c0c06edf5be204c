/*
 * Turns block, bank and status requests into hook calls, and checks ID sums and page links. A
 * transfer takes queue and channel from the handle, sets the argument registers and hands back the
 * hook's v0 as the result code. select_bank goes through write_block and records the bank in the
 * handle, which select_bank_zero_if_needed consults. Queue and channel must therefore be in the
 * handle before the first transfer, and a bank changed by any other route would leave that record
 * stale.
 */
#include "pak_io.hpp"

#include <boot/pak_hooks.hpp>

namespace boot::pak {

namespace {

void set_transfer_arguments(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t block, uint32_t buffer) {
    set_arguments(ctx, word(rdram, handle + handle_queue), word(rdram, handle + handle_channel), block & 0xFFFF,
                  buffer);
}

} // namespace

uint32_t read_block(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t block, uint32_t buffer) {
    set_transfer_arguments(rdram, ctx, handle, block, buffer);
    quarn_ContRamRead(rdram, ctx);
    return low(ctx->r2);
}

uint32_t write_block(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint32_t block, uint32_t buffer,
                     uint32_t force) {
    // The force value is a fifth argument and travels on the stack, so a frame of its own keeps it
    // from overwriting the caller's. read_block has only four arguments and needs none.
    const FrameScope frame(ctx, scratch_records);
    outgoing_argument(rdram, ctx, fifth_argument) = force;
    set_transfer_arguments(rdram, ctx, handle, block, buffer);
    quarn_ContRamWrite(rdram, ctx);
    return low(ctx->r2);
}

uint32_t query_status(uint8_t* rdram, dideve_context* ctx, uint32_t handle) {
    set_arguments(ctx, word(rdram, handle + handle_queue), word(rdram, handle + handle_channel));
    quarn_PfsGetStatus(rdram, ctx);
    return low(ctx->r2);
}

uint32_t select_bank(uint8_t* rdram, dideve_context* ctx, uint32_t handle, uint8_t bank) {
    const FrameScope frame(ctx, scratch_records + block_bytes);
    const uint32_t buffer = low(ctx->r29) + scratch_records;
    for (uint32_t i = 0; i < block_bytes; ++i)
        byte(rdram, buffer + i) = bank;
    const uint32_t result = write_block(rdram, ctx, handle, bank_select_block, buffer);
    // The record changes only after a successful write; on failure the handle keeps naming the
    // previous bank.
    if (result == ok)
        byte(rdram, handle + handle_active_bank) = bank;
    return result;
}

uint32_t select_bank_zero_if_needed(uint8_t* rdram, dideve_context* ctx, uint32_t handle) {
    if (byte(rdram, handle + handle_active_bank) == 0)
        return ok;
    return select_bank(rdram, ctx, handle, 0);
}

// Adds the 14 halfwords before the check sum, and their complements, modulo 65536. The second sum
// thus always equals 0xFFF2 minus the first: a block of zeros gives 0 and 0xFFF2, so one whose
// stored sums are zero as well is not valid.
IdSums id_sums(uint8_t* rdram, uint32_t id) {
    IdSums sums{0, 0};
    for (uint32_t offset = 0; offset < id_check_sum; offset += 2) {
        const uint16_t value = half(rdram, id + offset);
        sums.check = static_cast<uint16_t>(sums.check + value);
        sums.inverted = static_cast<uint16_t>(sums.inverted + (0xFFFF - value));
    }
    return sums;
}

bool id_valid(uint8_t* rdram, uint32_t id) {
    const IdSums sums = id_sums(rdram, id);
    return sums.check == half(rdram, id + id_check_sum) && sums.inverted == half(rdram, id + id_inverted_sum);
}

bool link_valid(uint8_t* rdram, uint32_t handle, uint16_t link) {
    const uint32_t page = link_page(link);
    // The first test compares the whole link and so only limits bank 0, as a link into a higher
    // bank is at least 0x0100. With two banks, data starts at page 7: 0x0007 and 0x0101 pass,
    // 0x0006 and 0x0100 fail.
    return link >= first_data_page(rdram, handle) && link_bank(link) < bank_count(rdram, handle) && page >= 1 &&
           page < bank_pages;
}

} // namespace boot::pak

using namespace boot;

// a0 handle, a1 bank: writes the bank number to the select block.
extern "C" void pfs__osPfsSelectBank(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, pak::select_bank(rdram, ctx, low(ctx->r4), static_cast<uint8_t>(low(ctx->r5))));
}

// a0 ID block, a1 the check sum's address, a2 the inverted sum's; v0 = 0.
extern "C" void __osIdCheckSum(uint8_t* rdram, dideve_context* ctx) {
    // Both sums are complete before either is stored, so the two addresses may lie inside the ID
    // block itself.
    const pak::IdSums sums = pak::id_sums(rdram, low(ctx->r4));
    half(rdram, low(ctx->r5)) = sums.check;
    half(rdram, low(ctx->r6)) = sums.inverted;
    set_result(ctx, 0);
}

// a0 bytes, a1 length; v0 = the low 16 bits of their sum.
extern "C" void __osSumcalc(uint8_t* rdram, dideve_context* ctx) {
    uint32_t sum = 0;
    // The length is signed, so zero or a negative value adds nothing and gives 0.
    const auto length = static_cast<int32_t>(low(ctx->r5));
    for (int32_t i = 0; i < length; ++i)
        sum += byte(rdram, low(ctx->r4) + static_cast<uint32_t>(i));
    set_result(ctx, sum & 0xFFFF);
}
