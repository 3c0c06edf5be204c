// The tables the Controller Pak save holds, as the game keeps them in
// console RAM: copies in and out by kind, the two record byte arrays, and
// finding and adding saved player records by their key.
#include "../main_code.hpp"

using namespace main_segment;

namespace {

constexpr uint32_t no_index = 0xFFFFFFFF;

// Kinds: 0 saved player records, 1 best marks, 2 port player records, 3 the
// fixed block (one entry). Any other kind is an entry of no bytes.
struct Entry {
    uint32_t address;
    uint32_t size;
};

Entry entry_of(uint32_t kind, uint32_t index) {
    switch (kind) {
    case 0:
        return {saved_player_records + player_record::size * index, player_record::size};
    case 1:
        return {best_marks + best_mark::size * index, best_mark::size};
    case 2:
        return {port_player_records + player_record::size * index, player_record::size};
    case 3:
        return {fixed_block, fixed_block_size};
    default:
        return {0, 0};
    }
}

void copy(uint8_t* rdram, dideve_context* ctx, uint32_t destination, uint32_t source, uint32_t size) {
    set_arguments(ctx, destination, source, size);
    memcpy_dideve(rdram, ctx);
}

bool bytes_differ(uint8_t* rdram, uint32_t a, uint32_t b, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i) {
        if (byte(rdram, a + i) != byte(rdram, b + i))
            return true;
    }
    return false;
}

uint32_t saved_record(uint32_t index) { return saved_player_records + player_record::size * index; }

uint32_t first_free_record(uint8_t* rdram) {
    for (uint32_t index = 0; index < saved_record_count; ++index) {
        if (byte(rdram, saved_record(index) + player_record::key) == 0)
            return index;
    }
    return no_index;
}

} // namespace

// a0 kind, a1 index, a2 buffer: the entry copied out; v0 = 0.
extern "C" void func_8024A210(uint8_t* rdram, dideve_context* ctx) {
    const Entry entry = entry_of(low(ctx->r4), low(ctx->r5));
    if (entry.size != 0)
        copy(rdram, ctx, low(ctx->r6), entry.address, entry.size);
    set_result(ctx, 0);
}

// a0 kind, a1 index, a2 buffer: the buffer copied into the entry; v0 = 0.
extern "C" void func_8024A320(uint8_t* rdram, dideve_context* ctx) {
    const Entry entry = entry_of(low(ctx->r4), low(ctx->r5));
    if (entry.size != 0)
        copy(rdram, ctx, entry.address, low(ctx->r6), entry.size);
    set_result(ctx, 0);
}

extern "C" void func_8024A1F0(uint8_t* rdram, dideve_context* ctx) { clear_bytes(rdram, low(ctx->r4), low(ctx->r5)); }

extern "C" void func_8024A2E0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t index = low(ctx->r4);
    byte(rdram, record_bytes_a + index) = static_cast<uint8_t>(ctx->r5);
    byte(rdram, record_bytes_b + index) = static_cast<uint8_t>(ctx->r6);
}

// The two bytes of an index, read signed, into the words at a1 and a2.
extern "C" void func_8024A2FC(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t index = low(ctx->r4);
    word(rdram, low(ctx->r5)) = static_cast<uint32_t>(static_cast<int8_t>(byte(rdram, record_bytes_a + index)));
    word(rdram, low(ctx->r6)) = static_cast<uint32_t>(static_cast<int8_t>(byte(rdram, record_bytes_b + index)));
}

extern "C" void func_8024A550(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, bytes_differ(rdram, low(ctx->r4), low(ctx->r5), low(ctx->r6)) ? 1 : 0);
}

extern "C" void func_8024A588(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, first_free_record(rdram)); }

// a0 key; v0 the saved record with that key, or -1.
extern "C" void func_8024A4B0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t key = low(ctx->r4);
    for (uint32_t index = 0; index < saved_record_count; ++index) {
        if (!bytes_differ(rdram, saved_record(index), key, player_record::key_size)) {
            set_result(ctx, index);
            return;
        }
    }
    set_result(ctx, no_index);
}

// a0 key; v0 a new saved record holding only the key, or -1 (nothing
// changed) when all are in use.
extern "C" void func_8024A3F0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t key = low(ctx->r4);
    const uint32_t index = first_free_record(rdram);
    if (index != no_index) {
        clear_bytes(rdram, saved_record(index), player_record::size);
        copy_bytes(rdram, saved_record(index), key, player_record::key_size);
    }
    set_result(ctx, index);
}

// a0 playbook slot: the page orders 0-26 in three rows of nine, the page
// identity 0-8 and the six default plays.
extern "C" void func_8024D3D4(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t slot = low(ctx->r4);
    for (uint32_t r = 0; r < 9; ++r) {
        for (uint32_t j = 0; j < 3; ++j)
            byte(rdram, slot + playbook::page_orders + r + 9 * j) = static_cast<uint8_t>(r + 9 * j);
        byte(rdram, slot + playbook::page_identity + r) = static_cast<uint8_t>(r);
    }
    for (uint32_t i = 0; i < 6; ++i)
        byte(rdram, slot + playbook::defaults + i) = static_cast<uint8_t>(word(rdram, playbook_defaults + 4 * i));
}

// a0 a 116-byte record: zero, with bytes 8-79 set to 0x55.
extern "C" void func_8024D48C(uint8_t* rdram, dideve_context* ctx) {
    constexpr uint32_t record_size = 116;
    const uint32_t record = low(ctx->r4);
    clear_bytes(rdram, record, record_size);
    for (uint32_t k = 0; k < 9; ++k) {
        for (uint32_t i = 0; i < 6; ++i)
            byte(rdram, record + 6 * k + 8 + i) = 0x55;
        byte(rdram, record + 2 * k + 62) = 0x55;
        byte(rdram, record + 2 * k + 63) = 0x55;
    }
}
