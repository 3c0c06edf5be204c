// The CRC of a byte buffer with the game's table, the length fed in after
// the bytes: with the standard table of the polynomial 0x04C11DB7 this is
// the POSIX cksum checksum.
#include "main_code.hpp"

using namespace main_segment;

namespace {

uint32_t crc_step(uint8_t* rdram, uint32_t crc, uint32_t value) {
    return word(rdram, crc_table + 4 * (((crc >> 24) ^ value) & 0xFF)) ^ (crc << 8);
}

} // namespace

// a0 buffer, a1 length. A length of 0 (or a negative one) gives 0xFFFFFFFF
// without reading the table.
extern "C" void func_8027B400(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t buffer = low(ctx->r4);
    const int32_t length = as_signed(low(ctx->r5));
    if (length <= 0) {
        set_result(ctx, 0xFFFFFFFF);
        return;
    }
    uint32_t crc = 0;
    for (int32_t i = 0; i < length; ++i)
        crc = crc_step(rdram, crc, byte(rdram, buffer + static_cast<uint32_t>(i)));
    for (uint32_t left = static_cast<uint32_t>(length); left != 0; left >>= 8)
        crc = crc_step(rdram, crc, left & 0xFF);
    set_result(ctx, ~crc);
}
