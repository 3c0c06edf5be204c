// How many specialised modules per second the renderer can expect when it
// builds pipelines: the large fixture is parsed once and specialised over and
// over with changing constants, with dead-code removal on as the renderer
// runs it. Parsing is measured apart, since it happens once per shader.

#include <spvspec/optimizer.hpp>
#include <spvspec/shader.hpp>

#include <benchmark/benchmark.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::vector<uint32_t> readLargeFixture() {
    std::ifstream file(std::string(SPVSPEC_FIXTURE_DIR) + "/large.frag.spv", std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<uint32_t> words(bytes.size() / sizeof(uint32_t));
    std::memcpy(words.data(), bytes.data(), words.size() * sizeof(uint32_t));
    return words;
}

void specialiseLargeShader(benchmark::State& state) {
    const std::vector<uint32_t> module = readLargeFixture();
    spvspec::Shader shader;
    if (!shader.parse(module.data(), module.size() * sizeof(uint32_t))) {
        state.SkipWithError("the large fixture did not parse");
        return;
    }
    std::vector<spvspec::SpecConstant> constants(6);
    for (uint32_t id = 0; id < constants.size(); id++) {
        constants[id] = {id, {0}};
    }
    spvspec::Options options;
    options.removeDeadCode = true;
    std::vector<uint8_t> output;
    uint32_t combination = 0;
    for (auto _ : state) {
        // Each iteration bakes another combination, so every case of every
        // switch is taken in turn.
        for (uint32_t id = 0; id < constants.size(); id++) {
            constants[id].values[0] = (combination + id * 3) % 9;
        }
        combination++;
        if (!spvspec::Optimizer::run(shader, constants.data(), uint32_t(constants.size()), output, options)) {
            state.SkipWithError("specialisation failed");
            return;
        }
        benchmark::DoNotOptimize(output.data());
    }
    state.counters["modules_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["instructions"] = double(shader.instructions.size());
}
BENCHMARK(specialiseLargeShader)->Unit(benchmark::kMicrosecond);

void parseLargeShader(benchmark::State& state) {
    const std::vector<uint32_t> module = readLargeFixture();
    spvspec::Shader shader;
    for (auto _ : state) {
        if (!shader.parse(module.data(), module.size() * sizeof(uint32_t))) {
            state.SkipWithError("the large fixture did not parse");
            return;
        }
        benchmark::DoNotOptimize(shader.instructionOrder.data());
    }
    state.counters["shaders_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(parseLargeShader)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
