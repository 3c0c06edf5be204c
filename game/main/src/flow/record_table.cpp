// The record table: the saved player records packed, then the built-in
// records whose keys are not among them; and the lookups by key, the key
// value table, the team groups and the beaten-team count.
#include "../main_code.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t no_position = 0xFFFFFFFF;
constexpr uint32_t table_size = record_table_entries * player_record::size;
constexpr uint32_t group_end = 0xFFFFFFFF;
constexpr uint32_t group_words = 5;

bool same_key(uint8_t* rdram, uint32_t a, uint32_t b) {
    for (uint32_t i = 0; i < player_record::key_size; ++i) {
        if (byte(rdram, a + i) != byte(rdram, b + i))
            return false;
    }
    return true;
}

// The 1-based position of the key among the table's entries, or -1.
uint32_t table_position(uint8_t* rdram, uint32_t key) {
    const uint32_t table = word(rdram, record_table);
    if (table == 0)
        return no_position;
    for (uint32_t entry = 0; entry < record_table_entries; ++entry) {
        if (same_key(rdram, table + entry * player_record::size, key))
            return entry + 1;
    }
    return no_position;
}

void fill_table(uint8_t* rdram, uint32_t table) {
    uint32_t next = table;
    for (uint32_t index = 0; index < saved_record_count; ++index) {
        const uint32_t record = saved_player_records + index * player_record::size;
        copy_bytes(rdram, next, record, player_record::size);
        if (byte(rdram, record) != 0)
            next += player_record::size;
    }
    for (uint32_t index = 0; index < builtin_record_count; ++index) {
        const uint32_t record = builtin_records + index * player_record::size;
        if (table_position(rdram, record) != no_position)
            continue;
        copy_bytes(rdram, next, record, player_record::size);
        next += player_record::size;
    }
}

} // namespace

// v0 the record table, made and cleared when there is none; 0 when the
// heap has no room for it.
extern "C" void func_8024A5F8(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024A5F8, 0x8024A5F8) {
        if (word(rdram, record_table) != 0) {
            set_result(ctx, word(rdram, record_table));
            return;
        }
        set_arguments(ctx, table_size);
        QUARN_CALL(allocate, malloc_dideve);
        {
            const uint32_t table = low(ctx->r2);
            if (table != 0)
                clear_bytes(rdram, table, table_size);
            word(rdram, record_table) = table;
            set_result(ctx, table);
        }
    }
}

extern "C" void func_8024A640(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024A640, 0x8024A640) {
        if (word(rdram, record_table) == 0)
            return;
        set_arguments(ctx, word(rdram, record_table));
        QUARN_CALL(release, func_80002AB0);
        word(rdram, record_table) = 0;
    }
}

extern "C" void func_8024A670(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, record_table)); }

extern "C" void func_8024A6EC(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024A6EC, 0x8024A6EC) {
        QUARN_CALL(table, func_8024A5F8);
        if (low(ctx->r2) != 0)
            fill_table(rdram, low(ctx->r2));
    }
}

extern "C" void func_8024A67C(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, table_position(rdram, low(ctx->r4)));
}

// a0 key; v0 the value of the last row with that key, or -1.
extern "C" void func_8024A8B0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t key = low(ctx->r4);
    uint32_t found = no_position;
    for (uint32_t row = 0; row < key_value_rows; ++row) {
        const uint32_t at = key_values + row * key_value_size;
        if (same_key(rdram, at, key))
            found = half(rdram, at + key_value);
    }
    set_result(ctx, found);
}

// Bits 0-30 set; bit 31 never counts.
extern "C" void func_8024A884(uint8_t*, dideve_context* ctx) {
    set_result(ctx, static_cast<uint32_t>(std::popcount(low(ctx->r4) & player_record::every_team)));
}

// a0 team index; v0 the group whose list holds it, or -1.
extern "C" void func_8024ACE0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t team = low(ctx->r4);
    for (uint32_t group = 0; group < team_group_count; ++group) {
        for (uint32_t i = 0; i < group_words; ++i) {
            const uint32_t member = word(rdram, team_groups + group * team_group_size + 4 * i);
            if (member == group_end)
                break;
            if (member == team) {
                set_result(ctx, group);
                return;
            }
        }
    }
    set_result(ctx, no_position);
}
