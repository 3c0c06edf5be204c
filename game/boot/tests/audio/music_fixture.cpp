/*
 * Brings the music player to its started state by writing its globals and resetting its channels
 * and voices directly, then steps it one frame per call. Construction comes first; song or bank
 * images are written into the same RAM afterwards, and the banks must be there before set_up_banks
 * runs.
 */
#include "music_fixture.hpp"

#include "audio_data.hpp"

#include <boot/audio_names.hpp>
#include <boot/functions.hpp>
#include <boot/music_player.hpp>

namespace game_audio_test {

using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::word;

MusicFixture::MusicFixture(uint32_t voices) {
    build(voices, 64, false);
    uint8_t* ram = rdram();
    plant_music_constants(ram);
    // Four more channels than voices, so channel 4 exists for any nonzero voice count.
    word(ram, boot::music_channel_count) = voices + 4;
    word(ram, boot::music_channels) = channels_address;
    word(ram, boot::music_channel_four) = channels_address + 4 * 316;
    word(ram, boot::music_voices) = music_voices_address;
    word(ram, boot::music_frame_rate) = 60;
    // One second in microseconds over 60 frames, rounded down; it must agree with the rate above.
    word(ram, boot::music_frame_interval) = 16666;
    call(MusSetMasterVolume, {3, 0x7FFF});
    word(ram, boot::music_next_handle) = 1;
    // A fixed seed keeps the random commands repeatable from run to run.
    word(ram, boot::music_random_seed) = 0x12345678;
    call(func_80007A30, {64});
    for (uint32_t i = 0; i < voices + 4; ++i) {
        byte(ram, channel(i) + 0xC9) = 0;
        call(func_8000903C, {channel(i)});
    }
    const uint32_t config = records_address + 0x1F00;
    half(ram, config) = 10;
    half(ram, config + 2) = 0;
    byte(ram, config + 4) = 0;
    for (uint32_t i = 0; i < voices; ++i)
        call(func_8000D990, {music_voices_address + 28 * i, config});
}

void MusicFixture::frame() { call(func_80007BAC, {boot::music_player}); }

void MusicFixture::frames(uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        frame();
}

uint32_t MusicFixture::effect_channel_reading(const std::vector<uint8_t>& bytes) {
    uint8_t* ram = rdram();
    const uint32_t ch = channel(4);
    for (size_t i = 0; i < bytes.size(); ++i)
        byte(ram, sequence_address + static_cast<uint32_t>(i)) = bytes[i];
    // The reset comes before the fields are filled in, so that it cannot undo them.
    call(func_8000903C, {ch});
    word(ram, ch + 0x78) = effect_bank_address;
    word(ram, ch + 0x44) = 77;
    word(ram, ch + 0x80) = sequence_address;
    word(ram, ch + 0x04) = sequence_address;
    return ch;
}

void MusicFixture::set_up_banks() {
    // The pointer bank is set up first, as the effect bank is then tied to it.
    call(func_800076B4, {pointer_bank_address, wave_bank_rom});
    call(func_8000787C, {effect_bank_address});
    call(MusFxBankSetPtrBank, {effect_bank_address, pointer_bank_address});
}

} // namespace game_audio_test
