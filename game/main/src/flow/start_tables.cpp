// What the boot resets once per power-on: the saved-data tables, the sound
// layer and the menu sound banks.
#include "../main_code.hpp"

#include <resumable/resumable.hpp>

using namespace main_segment;

namespace {

constexpr uint32_t record_byte_count = 32;
constexpr uint32_t best_marks_size = best_mark_count * best_mark::size;
constexpr uint32_t sound_start = 150;
constexpr uint32_t menu_banks_ready = 0x23;

} // namespace

// v0 = 0: the best marks from their defaults, no player records, every
// record byte -1, and the save file's note descriptor set up.
extern "C" void func_8024A0A0(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_8024A0A0, 0x8024A0A0) {
        clear_bytes(rdram, best_marks, best_marks_size);
        copy_bytes(rdram, best_marks, default_best_marks, best_marks_size);
        clear_bytes(rdram, saved_player_records, saved_record_count * player_record::size);
        clear_bytes(rdram, port_player_records, 4 * player_record::size);
        for (uint32_t i = 0; i < record_byte_count; ++i) {
            byte(rdram, record_bytes_a + i) = 0xFF;
            byte(rdram, record_bytes_b + i) = 0xFF;
        }
        QUARN_CALL(note_descriptor, func_80263C20);
        set_result(ctx, 0);
    }
}

extern "C" void func_80249B70(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80249B70, 0x80249B70) {
        QUARN_CALL(unload, func_8027BC80);
        func_8027C3A4(rdram, ctx);
        QUARN_CALL(unload_again, func_8027C234);
        word(rdram, sound_start_value) = sound_start;
        set_arguments(ctx, sound_start);
        func_8027C41C(rdram, ctx);
    }
}

// The front end's banks, the menu bank's name copied into place first.
extern "C" void func_80249BE4(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80249BE4, 0x80249BE4) {
        QUARN_CALL(unload, func_8027C234);
        set_arguments(ctx, effects_bank);
        QUARN_CALL(effects, func_8027BDC4);
        set_arguments(ctx, second_bank);
        QUARN_CALL(second, func_8027BDC4);
        set_arguments(ctx, third_bank);
        QUARN_CALL(third, func_8027BDC4);
        copy_bytes(rdram, menu_bank_name, menu_bank_source, bank_name_size);
        set_arguments(ctx, menu_bank_name);
        QUARN_CALL(menu, func_8027BDC4);
        set_arguments(ctx, voice_bank);
        QUARN_CALL(voice, func_8027BDC4);
        set_arguments(ctx, menu_banks_ready);
        func_8027C4AC(rdram, ctx);
    }
}
