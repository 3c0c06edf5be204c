// Cost of a recorded game-to-game call (resume test at entry, push, call,
// pop) against the same call made plainly.
#include "bench_game.hpp"

#include <benchmark/benchmark.h>

namespace {

template <dideve_func_t* caller>
void call_through(benchmark::State& state) {
    dideve_context ctx{};
    ctx.r4 = 1;
    for (auto _ : state) {
        caller(nullptr, &ctx);
        benchmark::DoNotOptimize(ctx.r2);
    }
}

BENCHMARK(call_through<func_80110200>)->Name("plain_call");
BENCHMARK(call_through<func_80110100>)->Name("recorded_call");

} // namespace

BENCHMARK_MAIN();
