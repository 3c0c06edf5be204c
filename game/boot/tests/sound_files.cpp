/*
 * Makes the bank files for the sound tests and brings the sound layer up and down on a console.
 * Starting puts the files in ROM and the suffixes and audio data in RAM, then runs the game's own
 * start-up. That leaves an audio thread behind, so each start needs a stop.
 */
#include "sound_files.hpp"

#include "audio/audio_data.hpp"

#include <boot/names.hpp>

#include <divederirid/threads.hpp>

namespace boot_test {

std::vector<uint8_t> effect_bank_file(uint32_t effects) {
    std::vector<uint8_t> bytes(0x40, 0);
    // The count is stored big-endian at offset 4: 10 effects give 00 00 00 0A. All other bytes
    // stay zero.
    for (uint32_t i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<uint8_t>(effects >> (24 - 8 * i));
    return bytes;
}

std::vector<RomFile> bank_files(const std::string& base, uint32_t effects, bool with_effects) {
    std::vector<RomFile> files{
        {base + pointer_bank_suffix, 5, std::vector<uint8_t>(0x30, 0x11), 0x30},
        {base + wave_data_suffix, 5, std::vector<uint8_t>(0x20, 0x22), 0x20},
    };
    if (with_effects)
        files.push_back({base + effect_bank_suffix, 5, effect_bank_file(effects), 0x40});
    return files;
}

namespace {

// Has the signature of a game function so that it can run on a console thread.
void destroy_audio_thread(uint8_t* rdram, dideve_context*) {
    osDestroyThread(rdram, static_cast<int32_t>(boot::audio_thread_record));
}

} // namespace

std::vector<uint32_t> start_sound(BootConsole& console, const std::vector<RomFile>& files) {
    const std::vector<uint32_t> offsets = start_file_system(console, files);
    // All of this must be in RAM before sound_init runs.
    game_audio_test::plant_audio_data(console.rdram());
    console.ram().write_string(boot::song_suffix, song_suffix);
    console.ram().write_string(boot::pointer_bank_suffix, pointer_bank_suffix);
    console.ram().write_string(boot::wave_data_suffix, wave_data_suffix);
    console.ram().write_string(boot::effect_bank_suffix, effect_bank_suffix);
    console.call_on_console_thread(sound_init);
    return offsets;
}

void stop_sound(BootConsole& console) { console.call_on_console_thread(destroy_audio_thread); }

} // namespace boot_test
