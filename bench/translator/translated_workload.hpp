// The translator benchmark's module: the workload and the kernels, built
// for the console's CPU and translated as a mod's code is, with their inputs
// once in host memory (for the native build) and once in console memory.
#pragma once

#include <D64Edorid/context.hpp>
#include <D64Edorid/live_output.hpp>

#include <velmor_test/console_ram.hpp>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace translator_bench {

// A module of `copies` copies of the fixture's code, each in a section of
// its own, as a large mod would bring many functions.
D64Edorid::Context workload_module(std::size_t copies);
// Each section at the address it was linked for.
std::vector<int32_t> linked_addresses(const D64Edorid::Context& context);
D64Edorid::LiveGeneratorOutput translate(const D64Edorid::Context& context, const std::vector<int32_t>& sections);

inline constexpr std::size_t count = 1024;
inline constexpr uint32_t bytes_address = 0x80200000;
inline constexpr uint32_t floats_address = 0x80210000;
inline constexpr uint32_t matrix_address = 0x80220000;
inline constexpr uint32_t output_address = 0x80230000;
inline constexpr uint32_t shorts_address = 0x80240000;
inline constexpr uint32_t ints_address = 0x80250000;
inline constexpr uint32_t weights_address = 0x80260000;
inline constexpr uint32_t doubles_address = 0x80270000;
inline constexpr uint32_t unsigned_address = 0x80280000;
inline constexpr uint32_t stack_top = 0x80300000;

struct Workload {
    Workload();

    dideve_func_t* function(const char* name) const;
    // Runs a translated function with up to four arguments and gives the
    // register file it leaves.
    dideve_context run_registers(dideve_func_t* function, std::initializer_list<uint32_t> arguments);
    // v0, or v0:v1 for a 64-bit result.
    uint64_t run(dideve_func_t* function, std::initializer_list<uint32_t> arguments);

    D64Edorid::Context context;
    std::vector<int32_t> sections;
    D64Edorid::LiveGeneratorOutput output;
    velmor_test::ConsoleRam ram{16 * 1024 * 1024};
    uint8_t bytes[count];
    float floats[4 * count];
    float matrix[16];
    float transformed[4 * count];
    int16_t shorts[count];
    int16_t weights[count];
    int16_t blended[count];
    int32_t ints[count];
    double doubles[count];
    uint32_t unsigned_values[count];
};

Workload& workload();

// Runs the translated and the native form of one kernel by turns, so that
// both meet the same load, and reports each one's time per run and the
// translated form's ratio to the native one.
template <typename Translated, typename Native>
void compare_with_native(benchmark::State& state, Translated translated, Native native) {
    using clock = std::chrono::steady_clock;
    clock::duration translated_time{};
    clock::duration native_time{};
    for (auto _ : state) {
        const clock::time_point start = clock::now();
        translated();
        const clock::time_point middle = clock::now();
        native();
        native_time += clock::now() - middle;
        translated_time += middle - start;
    }
    const double runs = static_cast<double>(state.iterations());
    const double translated_ns = std::chrono::duration<double, std::nano>(translated_time).count() / runs;
    const double native_ns = std::chrono::duration<double, std::nano>(native_time).count() / runs;
    state.counters["translated_ns"] = translated_ns;
    state.counters["native_ns"] = native_ns;
    state.counters["ratio_to_native"] = translated_ns / native_ns;
}

} // namespace translator_bench
