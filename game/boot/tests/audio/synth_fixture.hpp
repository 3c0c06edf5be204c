// Console RAM with the game's audio data planted and the compact
// synthesizer built over a fresh audio heap, for calling the library's
// routines from the test's thread.
#pragma once

#include "../boot_test_console.hpp"

#include <cstdint>
#include <vector>

namespace game_audio_test {

inline constexpr uint32_t synth_config_address = 0x80610000;
inline constexpr uint32_t heap_base = 0x80400000;
inline constexpr uint32_t heap_size = 0x27000;
inline constexpr uint32_t list_address = 0x80620000;
inline constexpr uint32_t output_address = 0x80630000;
inline constexpr uint32_t records_address = 0x80640000; // test records: voices, wavetables, books
inline constexpr uint32_t output_rate = 22050;

class SynthFixture {
public:
    explicit SynthFixture(std::vector<dideve_func_t*> test_functions = {});

    uint8_t* rdram() const { return console_.rdram(); }
    boot_test::BootConsole& console() { return console_; }
    uint32_t call(dideve_func_t* function, std::initializer_list<uint32_t> arguments = {}) {
        return console_.call(function, arguments);
    }
    // A call with stack arguments from sp+16.
    uint32_t call_with_stack(dideve_func_t* function, std::initializer_list<uint32_t> arguments,
                             std::initializer_list<uint32_t> stack_words);

    // The audio heap, sample DMA with samples read from RAM, and the
    // synthesizer with `voices` physical voices and `events` event records;
    // with the effect unit, configured from the start table.
    void build(uint32_t voices, uint32_t events, bool effect_unit);
    uint32_t driver() const;
    uint32_t physical_voice(uint32_t index) const;
    // A client voice in the test records, given a physical voice by the
    // synthesizer; returns its address.
    uint32_t allocate_voice(uint32_t index, int16_t priority, bool unity = false);

private:
    boot_test::BootConsole console_;
};

} // namespace game_audio_test
