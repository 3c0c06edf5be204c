// The live translator: MIPS instructions translated per second (the walk,
// the live generator and the code generation of whole modules), and the run
// time of translated functions against the same C compiled for the host,
// measured by turns in one run.
#include "fixtures/workload.h"

#include <D64Edorid/live_generator.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/elf_context.hpp>
#include <velmor_test/registers.hpp>

#include <benchmark/benchmark.h>

#include <bit>
#include <chrono>
#include <cstring>
#include <ostream>
#include <stdexcept>
#include <vector>

namespace {

// A module of `copies` copies of the workload's code, each in a section of
// its own, as a large mod would bring many functions.
D64Edorid::Context workload_module(std::size_t copies) {
    const velmor_test::MipsElf elf(WORKLOAD_FIXTURE);
    D64Edorid::Context context = velmor_test::context_from_elf(elf);
    context.treat_reference_sections_as_relocatable = true;
    const std::vector<std::size_t> text_functions = context.section_functions[0];
    for (std::size_t copy = 1; copy < copies; copy++) {
        context.sections.push_back(context.sections[0]);
        const auto section = static_cast<uint16_t>(context.sections.size() - 1);
        context.section_functions.emplace_back();
        for (const std::size_t original : text_functions) {
            D64Edorid::Function function = context.functions[original];
            function.section_index = section;
            const std::size_t index = context.functions.size();
            context.functions_by_vram[function.vram].push_back(index);
            context.section_functions.back().push_back(index);
            context.functions.push_back(std::move(function));
        }
    }
    return context;
}

std::vector<int32_t> linked_addresses(const D64Edorid::Context& context) {
    std::vector<int32_t> addresses;
    for (const D64Edorid::Section& section : context.sections) {
        addresses.push_back(static_cast<int32_t>(section.ram_addr));
    }
    return addresses;
}

D64Edorid::LiveGeneratorOutput translate(const D64Edorid::Context& context, const std::vector<int32_t>& sections) {
    D64Edorid::LiveGeneratorInputs inputs;
    inputs.section_addresses = sections.data();
    inputs.switch_error = [](const char*, uint32_t, uint32_t) { throw std::runtime_error("switch error"); };
    D64Edorid::LiveGenerator generator(context.functions.size(), inputs);
    std::ostream discarded(nullptr);
    for (std::size_t i = 0; i < context.functions.size(); i++) {
        if (!D64Edorid::dideveile_function_live(generator, context, i, discarded, {}, true)) {
            throw std::runtime_error("the workload did not translate");
        }
    }
    return generator.finish();
}

void BM_TranslateModule(benchmark::State& state) {
    const D64Edorid::Context context = workload_module(static_cast<std::size_t>(state.range(0)));
    const std::vector<int32_t> sections = linked_addresses(context);
    std::size_t instructions = 0;
    for (const D64Edorid::Function& function : context.functions) {
        instructions += function.words.size();
    }
    std::size_t code_size = 0;
    for (auto _ : state) {
        D64Edorid::LiveGeneratorOutput output = translate(context, sections);
        code_size = output.code_size;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * instructions));
    state.counters["instructions"] = static_cast<double>(instructions);
    state.counters["code_bytes_per_instruction"] = static_cast<double>(code_size) / static_cast<double>(instructions);
}
BENCHMARK(BM_TranslateModule)->Arg(1)->Arg(64);

// The workload's inputs, once in host memory and once in console memory.
constexpr std::size_t count = 1024;
constexpr uint32_t bytes_address = 0x80200000;
constexpr uint32_t floats_address = 0x80210000;
constexpr uint32_t matrix_address = 0x80220000;
constexpr uint32_t output_address = 0x80230000;
constexpr uint32_t shorts_address = 0x80240000;
constexpr uint32_t ints_address = 0x80250000;
constexpr uint32_t weights_address = 0x80260000;
constexpr uint32_t stack_top = 0x80300000;

struct Workload {
    Workload()
        : context(workload_module(1)), sections(linked_addresses(context)), output(translate(context, sections)) {
        if (!output.make_executable()) {
            throw std::runtime_error("the workload's code could not be made executable");
        }
        for (std::size_t i = 0; i < count; i++) {
            bytes[i] = static_cast<uint8_t>(i * 131 + 7);
            shorts[i] = static_cast<int16_t>(i * 977 - 20000);
            weights[i] = static_cast<int16_t>(30000 - i * 613);
            ints[i] = static_cast<int32_t>(i * 7919) - 4000000;
        }
        for (std::size_t i = 0; i < 4 * count; i++) {
            floats[i] = static_cast<float>(i % 97) * 0.25f - 3.0f;
        }
        for (std::size_t i = 0; i < 16; i++) {
            matrix[i] = static_cast<float>(i) * 0.5f - 1.0f;
        }
        ram.write_bytes(bytes_address, bytes);
        for (std::size_t i = 0; i < 4 * count; i++) {
            ram.write_word(floats_address + 4 * static_cast<uint32_t>(i), std::bit_cast<uint32_t>(floats[i]));
        }
        for (std::size_t i = 0; i < 16; i++) {
            ram.write_word(matrix_address + 4 * static_cast<uint32_t>(i), std::bit_cast<uint32_t>(matrix[i]));
        }
        for (std::size_t i = 0; i < count; i++) {
            ram.write_half(shorts_address + 2 * static_cast<uint32_t>(i), static_cast<uint16_t>(shorts[i]));
            ram.write_half(weights_address + 2 * static_cast<uint32_t>(i), static_cast<uint16_t>(weights[i]));
            ram.write_word(ints_address + 4 * static_cast<uint32_t>(i), static_cast<uint32_t>(ints[i]));
        }
    }

    dideve_func_t* function(const char* name) const {
        return output.functions[velmor_test::function_named(context, name)];
    }

    // Runs a translated function with up to four arguments; v0, or v0:v1
    // for a 64-bit result.
    uint64_t run(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
        dideve_context ctx = velmor_test::make_call_context(arguments, stack_top);
        function(ram.rdram(), &ctx);
        return (ctx.r2 << 32) | static_cast<uint32_t>(ctx.r3);
    }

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
};

Workload& workload() {
    static Workload instance;
    return instance;
}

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

void BM_Checksum(benchmark::State& state) {
    Workload& w = workload();
    dideve_func_t* function = w.function("workload_checksum");
    compare_with_native(
        state,
        [&] {
            benchmark::DoNotOptimize(w.run(function, {bytes_address, count}));
        },
        [&] { benchmark::DoNotOptimize(workload_checksum(w.bytes, count)); });
    if (static_cast<uint32_t>(w.run(function, {bytes_address, count}) >> 32) != workload_checksum(w.bytes, count)) {
        state.SkipWithError("the translated checksum differs from the native one");
    }
}
BENCHMARK(BM_Checksum);

void BM_Transform(benchmark::State& state) {
    Workload& w = workload();
    dideve_func_t* function = w.function("workload_transform");
    compare_with_native(
        state,
        [&] {
            w.run(function, {output_address, matrix_address, floats_address, count});
        },
        [&] {
            workload_transform(w.transformed, w.matrix, w.floats, count);
            benchmark::ClobberMemory();
        });
    if (std::bit_cast<float>(w.ram.read_word(output_address + 4 * 100)) != w.transformed[100]) {
        state.SkipWithError("the translated transform differs from the native one");
    }
}
BENCHMARK(BM_Transform);

void BM_Tokens(benchmark::State& state) {
    Workload& w = workload();
    dideve_func_t* function = w.function("workload_tokens");
    compare_with_native(
        state,
        [&] {
            benchmark::DoNotOptimize(w.run(function, {bytes_address, count}));
        },
        [&] { benchmark::DoNotOptimize(workload_tokens(w.bytes, count)); });
    if (static_cast<int32_t>(w.run(function, {bytes_address, count}) >> 32) != workload_tokens(w.bytes, count)) {
        state.SkipWithError("the translated tokens differ from the native ones");
    }
}
BENCHMARK(BM_Tokens);

void BM_Blend(benchmark::State& state) {
    Workload& w = workload();
    dideve_func_t* function = w.function("workload_blend");
    compare_with_native(
        state,
        [&] {
            // The fifth argument (the weight) goes on the stack at sp + 16.
            w.ram.write_word(stack_top + 16, 77);
            benchmark::DoNotOptimize(w.run(function, {output_address, shorts_address, weights_address, count}));
        },
        [&] { benchmark::DoNotOptimize(workload_blend(w.blended, w.shorts, w.weights, count, 77)); });
    if (static_cast<int32_t>(w.run(function, {output_address, shorts_address, weights_address, count}) >> 32) !=
        workload_blend(w.blended, w.shorts, w.weights, count, 77)) {
        state.SkipWithError("the translated blend differs from the native one");
    }
}
BENCHMARK(BM_Blend);

void BM_Accumulate(benchmark::State& state) {
    Workload& w = workload();
    dideve_func_t* function = w.function("workload_accumulate");
    compare_with_native(
        state,
        [&] {
            benchmark::DoNotOptimize(w.run(function, {ints_address, count}));
        },
        [&] { benchmark::DoNotOptimize(workload_accumulate(w.ints, count)); });
    if (static_cast<int64_t>(w.run(function, {ints_address, count})) != workload_accumulate(w.ints, count)) {
        state.SkipWithError("the translated sum differs from the native one");
    }
}
BENCHMARK(BM_Accumulate);

} // namespace
