// What the game's whole audio chain costs per second of sound: the test
// cartridge's sound played by the game's own code, one retrace at a time,
// on its console threads: the music player's frames on the audio thread,
// the thread's hand-over through the game's scheduler, the compact
// synthesizer writing its command list and fetching the waves from the
// cartridge by sample DMA, and the native audio microcode running the list.
// "TitleSong" plays the title song as the menus do; "SongAndEffects" starts
// every effect of the bank over it twice a second. Every retrace builds a
// frame of 552 samples (the output queue is reported empty); the ratio to
// real time is the seconds of sound made per second. The test console posts
// a retrace and a task's end from a console call each, a console thread
// started for it: "ConsoleCall" is what one costs alone, the share of the
// test console in a retrace. The console's test support keeps a few
// hundred tasks' records: a fresh console, its setting up not timed, takes
// over before it runs out.
#include "../../game/boot/tests/audio/audio_console.hpp"

#include <boot/audio_library.hpp>
#include <boot/audio_names.hpp>
#include <boot/music_player.hpp>
#include <boot/names.hpp>

#include <velmor_test/game_data_rom.hpp>
#include <velmor_test/game_fixture.hpp>
#include <velmor_test/game_sound.hpp>

#include <dideve/rom.hpp>

#include <benchmark/benchmark.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

using namespace game_audio_test;
using dideve::memory::byte;
using dideve::memory::word;
namespace sound = velmor_test::fixture::sound;

constexpr uint32_t song_at = 0x80500000;
constexpr uint32_t pointer_bank_at = 0x80510000;
constexpr uint32_t effect_bank_at = 0x80520000;
// The boot segment's data, where the cartridge keeps its audio library's.
constexpr uint32_t boot_data = 0x8002A000;
constexpr uint32_t boot_data_end = boot::section_ram + boot::section_size;
constexpr uint32_t retraces_between_effects = 30;
constexpr uint32_t retraces_a_console = 240;

// A file of the cartridge's file system: its place in the ROM and size.
struct RomFile {
    uint32_t offset;
    uint32_t size;
};

uint32_t rom_word(const std::vector<uint8_t>& rom, size_t at) {
    return (uint32_t{rom[at]} << 24) | (uint32_t{rom[at + 1]} << 16) | (uint32_t{rom[at + 2]} << 8) | rom[at + 3];
}

RomFile find_file(const std::vector<uint8_t>& rom, const std::string& name) {
    constexpr size_t entry_size = 40;
    constexpr size_t name_size = 24;
    const size_t base = velmor_test::game_data::file_system;
    const size_t table = base + rom_word(rom, base + 8);
    for (uint32_t k = 0; k < rom_word(rom, base + 12); ++k) {
        const size_t entry = table + entry_size * k;
        if (std::strncmp(reinterpret_cast<const char*>(&rom[entry]), name.c_str(), name_size) == 0)
            return {static_cast<uint32_t>(base + rom_word(rom, entry + name_size + 4)),
                    rom_word(rom, entry + name_size)};
    }
    throw std::runtime_error("the cartridge has no file " + name);
}

struct Planted {
    uint32_t wave_data = 0;
};
Planted planted;

void copy_in(uint8_t* rdram, uint32_t address, const std::vector<uint8_t>& rom, RomFile file) {
    for (uint32_t i = 0; i < file.size; ++i)
        byte(rdram, address + i) = rom[file.offset + i];
}

// The cartridge: its boot segment's audio data in console RAM, its sound
// bank and title song loaded, its waves left in the ROM.
void plant_cartridge(uint8_t* rdram) {
    std::vector<uint8_t> rom;
    velmor_test::fixture::put_game(rom);
    for (uint32_t address = boot_data; address < boot_data_end; ++address)
        byte(rdram, address) = rom[boot::section_rom + (address - boot::section_ram)];
    const std::string song = std::string(sound::title_song.name) + ".SNG";
    copy_in(rdram, song_at, rom, find_file(rom, song));
    copy_in(rdram, pointer_bank_at, rom, find_file(rom, "QSND.PTR"));
    copy_in(rdram, effect_bank_at, rom, find_file(rom, "QSND.FXB"));
    planted.wave_data = find_file(rom, "QSND.WAV").offset;
    dideve::set_rom_contents(std::move(rom));
}

// On a console thread, as the sound layer: the banks set up with the
// waves' place in the ROM, both master volumes full, the song started.
void start_song_on_console(uint8_t* rdram, dideve_context* ctx) {
    ctx->r4 = 3;
    ctx->r5 = 0x7FFF;
    MusSetMasterVolume(rdram, ctx);
    ctx->r4 = pointer_bank_at;
    ctx->r5 = planted.wave_data;
    func_800076B4(rdram, ctx);
    ctx->r4 = effect_bank_at;
    func_8000787C(rdram, ctx);
    ctx->r4 = effect_bank_at;
    ctx->r5 = pointer_bank_at;
    MusFxBankSetPtrBank(rdram, ctx);
    ctx->r4 = song_at;
    MusStartSong(rdram, ctx);
}

void nothing_on_console(uint8_t*, dideve_context*) {}

void start_effects_on_console(uint8_t* rdram, dideve_context* ctx) {
    for (const sound::Effect& effect : sound::effects) {
        ctx->r29 -= 0x18;
        word(rdram, static_cast<uint32_t>(ctx->r29) + 0x10) = 0xFFFFFFFF;
        ctx->r4 = effect.number;
        ctx->r5 = 128;
        ctx->r6 = 128;
        ctx->r7 = 1;
        func_800070F0(rdram, ctx);
        ctx->r29 += 0x18;
    }
}

class Chain {
public:
    Chain() : audio_({start_song_on_console, start_effects_on_console, nothing_on_console}) {
        plant_cartridge(audio_.rdram());
        audio_.set_interface([] { return AudioInterface{}; });
        audio_.start();
        audio_.run_on_console(start_song_on_console);
    }

    // One retrace; the output samples made so far.
    int64_t retrace() {
        audio_.retrace();
        return word(audio_.rdram(), boot::synth_globals + 0x20);
    }
    void start_effects() { audio_.run_on_console(start_effects_on_console); }
    void call_nothing() { audio_.run_on_console(nothing_on_console); }

private:
    AudioConsole audio_;
};

void report(benchmark::State& state, int64_t samples) {
    const double seconds = static_cast<double>(samples) / sound::output_rate;
    state.counters["audio_seconds_per_second"] = benchmark::Counter(seconds, benchmark::Counter::kIsRate);
    // The seconds the chain takes for a second of sound.
    state.counters["cost_per_audio_second"] =
        benchmark::Counter(seconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Retraces on one console after another; `with_effects` starts the bank's
// effects every so many retraces.
void play(benchmark::State& state, bool with_effects) {
    std::optional<Chain> chain;
    int64_t samples = 0;
    int64_t made = 0;
    uint32_t retraces = 0;
    for (auto _ : state) {
        if (retraces % retraces_a_console == 0) {
            state.PauseTiming();
            chain.reset();
            chain.emplace();
            made = chain->retrace();
            state.ResumeTiming();
        }
        if (with_effects && retraces % retraces_between_effects == 0)
            chain->start_effects();
        const int64_t now = chain->retrace();
        samples += now - made;
        made = now;
        ++retraces;
    }
    report(state, samples);
}

void TitleSong(benchmark::State& state) { play(state, false); }
void SongAndEffects(benchmark::State& state) { play(state, true); }

void ConsoleCall(benchmark::State& state) {
    Chain chain;
    for (auto _ : state)
        chain.call_nothing();
}

} // namespace

BENCHMARK(TitleSong)->Unit(benchmark::kMicrosecond);
BENCHMARK(SongAndEffects)->Unit(benchmark::kMicrosecond);
BENCHMARK(ConsoleCall)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
