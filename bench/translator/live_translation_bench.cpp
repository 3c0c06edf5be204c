// The live translator: MIPS instructions translated per second (the walk,
// the live generator and the code generation of whole modules), and the run
// time of the workload's translated loops against the same C compiled for
// the host, measured by turns in one run.
#include "fixtures/workload.h"
#include "translated_workload.hpp"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>

namespace {

using namespace translator_bench;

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
