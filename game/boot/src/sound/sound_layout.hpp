// The sound layer's records and the steps its two copies share: the bank
// table, file names of songs and banks, the song volume and the player
// calls that take stack arguments.
#pragma once

#include "../boot_code.hpp"

#include <cstdint>

namespace boot::sound {

inline constexpr uint32_t banks = 16;
inline constexpr uint32_t bank_entry_bytes = 20;
inline constexpr uint32_t bank_pointer_bank = 0x00; // 0 = free entry
inline constexpr uint32_t bank_effect_bank = 0x04;
inline constexpr uint32_t bank_identity = 0x08; // ROM start of the wave data
inline constexpr uint32_t bank_length = 0x0C;
inline constexpr uint32_t bank_references = 0x10;
inline constexpr uint32_t categories = 6;
inline constexpr uint32_t no_slot = 0xFFFFFFFFu;

// Player flags.
inline constexpr uint32_t effects = 1;
inline constexpr uint32_t songs = 2;
inline constexpr uint32_t effects_and_songs = 3;

// Open-file record words the layer reads.
inline constexpr uint32_t file_rom_start = 0x08;
inline constexpr uint32_t file_length = 0x1C;

// File names are built in 24-byte buffers on the caller's stack.
inline constexpr uint32_t name_buffer_bytes = 24;

inline uint32_t bank_entry(uint32_t slot) { return bank_table + bank_entry_bytes * slot; }
inline uint32_t& bank_word(uint8_t* rdram, uint32_t slot, uint32_t offset) {
    return word(rdram, bank_entry(slot) + offset);
}
inline bool bank_in_use(uint8_t* rdram, uint32_t slot) {
    return slot < banks && bank_word(rdram, slot, bank_pointer_bank) != 0;
}

// The base name followed by the suffix, cut to what the buffer holds. The
// console ran past the buffer with a longer name.
inline void build_name(uint8_t* rdram, uint32_t buffer, uint32_t base, uint32_t suffix) {
    uint32_t length = 0;
    for (uint32_t part : {base, suffix}) {
        for (uint32_t i = 0; byte(rdram, part + i) != 0 && length + 1 < name_buffer_bytes; ++i)
            byte(rdram, buffer + length++) = byte(rdram, part + i);
    }
    byte(rdram, buffer + length) = 0;
}

// The songs' master volume from the music level and the loaded song's level.
inline void apply_song_volume(uint8_t* rdram, dideve_context* ctx) {
    const auto music = static_cast<int32_t>(word(rdram, music_level));
    const auto song = static_cast<int32_t>(word(rdram, song_level));
    int32_t volume = music == 0 ? 0 : music * song / 240;
    volume = volume < 0 ? 0 : volume > 100 ? 100 : volume;
    set_arguments(ctx, songs, static_cast<uint32_t>(volume * 0x7FFF / 100));
    MusSetMasterVolume(rdram, ctx);
}

// func_800070F0(effect, volume, pan, restart 1, priority) in the effect
// bank just selected → v0 the handle.
inline void start_effect(uint8_t* rdram, dideve_context* ctx, uint32_t effect, uint32_t volume, uint32_t pan,
                         uint32_t priority) {
    constexpr uint32_t arguments_frame = 0x18;
    open_frame(ctx, arguments_frame);
    set_arguments(ctx, effect, volume, pan, 1);
    outgoing_argument(rdram, ctx, fifth_argument) = priority;
    func_800070F0(rdram, ctx);
    close_frame(ctx, arguments_frame);
}

inline uint32_t effect_count(uint8_t* rdram, dideve_context* ctx, uint32_t effect_bank) {
    set_arguments(ctx, effect_bank);
    MusFxBankNumberOfEffects(rdram, ctx);
    return low(ctx->r2);
}

inline void select_effect_bank(uint8_t* rdram, dideve_context* ctx, uint32_t slot) {
    set_arguments(ctx, bank_word(rdram, slot, bank_effect_bank));
    func_80007914(rdram, ctx);
}

} // namespace boot::sound
