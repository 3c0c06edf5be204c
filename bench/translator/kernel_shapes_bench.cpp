// Translated code of the shapes the workload's loops do not have, against
// the same C compiled for the host, by turns in one run: recursion, a loop
// of small calls, double and single float arithmetic, bit manipulation and
// loops whose length depends on the data. Each checks its translated result
// against the native one.
#include "fixtures/kernels.h"
#include "translated_workload.hpp"

#include <benchmark/benchmark.h>

#include <bit>
#include <cstring>

namespace {

using namespace translator_bench;

// Results compared bit for bit (a float result too).
template <typename Result>
bool same(Result a, Result b) {
    return std::memcmp(&a, &b, sizeof(Result)) == 0;
}

// Compares the kernel's translated and native runs, then checks one more
// pair of results.
template <typename Result, typename Translated, typename Native>
void measure(benchmark::State& state, Translated translated, Native native) {
    compare_with_native(
        state, [&] { benchmark::DoNotOptimize(translated()); }, [&] { benchmark::DoNotOptimize(native()); });
    const Result translated_result = translated();
    const Result native_result = native();
    if (!same(translated_result, native_result)) {
        state.SkipWithError("the translated result differs from the native one");
    }
}

// The integer result in v0.
int32_t v0(const dideve_context& ctx) { return static_cast<int32_t>(ctx.r2); }

void BM_Fibonacci(benchmark::State& state) {
    Workload& w = workload();
    dideve_func_t* function = w.function("kernel_fibonacci");
    measure<int32_t>(
        state, [&] { return v0(w.run_registers(function, {20})); }, [] { return kernel_fibonacci(20); });
}
BENCHMARK(BM_Fibonacci);

void BM_SmallCalls(benchmark::State& state) {
    Workload& w = workload();
    dideve_func_t* function = w.function("kernel_small_calls");
    measure<int32_t>(
        state,
        [&] {
            return v0(w.run_registers(function, {ints_address, count}));
        },
        [&] { return kernel_small_calls(w.ints, count); });
}
BENCHMARK(BM_SmallCalls);

void BM_DoublePolynomial(benchmark::State& state) {
    Workload& w = workload();
    dideve_func_t* function = w.function("kernel_polynomial");
    measure<double>(
        state,
        [&] {
            return w.run_registers(function, {doubles_address, count}).f0.d;
        },
        [&] { return kernel_polynomial(w.doubles, count); });
}
BENCHMARK(BM_DoublePolynomial);

void BM_FloatFilter(benchmark::State& state) {
    Workload& w = workload();
    dideve_func_t* function = w.function("kernel_float_sum");
    constexpr float limit = 9.5f;
    // The float argument follows two integer ones: it travels in a2.
    measure<float>(
        state,
        [&] {
            return w.run_registers(function, {floats_address, count, std::bit_cast<uint32_t>(limit)}).f0.fl;
        },
        [&] { return kernel_float_sum(w.floats, count, limit); });
}
BENCHMARK(BM_FloatFilter);

void BM_SquareRoots(benchmark::State& state) {
    Workload& w = workload();
    dideve_func_t* function = w.function("kernel_square_roots");
    measure<int32_t>(
        state,
        [&] {
            return v0(w.run_registers(function, {unsigned_address, count}));
        },
        [&] { return static_cast<int32_t>(kernel_square_roots(w.unsigned_values, count)); });
}
BENCHMARK(BM_SquareRoots);

void BM_BitCount(benchmark::State& state) {
    Workload& w = workload();
    dideve_func_t* function = w.function("kernel_bit_count");
    measure<int32_t>(
        state,
        [&] {
            return v0(w.run_registers(function, {unsigned_address, count}));
        },
        [&] { return kernel_bit_count(w.unsigned_values, count); });
}
BENCHMARK(BM_BitCount);

void BM_Collatz(benchmark::State& state) {
    Workload& w = workload();
    dideve_func_t* function = w.function("kernel_collatz");
    measure<int32_t>(
        state,
        [&] {
            return v0(w.run_registers(function, {1, 600}));
        },
        [] { return kernel_collatz(1, 600); });
}
BENCHMARK(BM_Collatz);

} // namespace
