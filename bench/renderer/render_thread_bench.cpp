// Time per frame of the whole renderer on the CPU Vulkan driver: a synthetic
// frame of 2,000 shaded triangles in the game's microcode numbering goes
// through the interpreter at the full sync, and the render thread records
// and executes it into the colour image's render target. Besides the time
// per frame, the counters give the process's CPU time per frame and the
// render thread's share (the average time it spends recording a frame).
#include "bench_console_memory.hpp"

#include <lantern/application/lantern_application.hpp>
#include <lantern/frames/lantern_workload_queue.hpp>
#include <lantern/gbi/lantern_gbi_families.hpp>
#include <lantern/gbi/lantern_gbi_rdp.hpp>
#include <lantern/rsp/lantern_rsp.hpp>
#include <lantern/state/lantern_state.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using Lantern::DisplayList;

constexpr size_t ramSize = 8 * 1024 * 1024;
constexpr uint32_t listAddress = 0x100000;
constexpr uint32_t matrixAddress = 0x2000; // projection, then model view
constexpr uint32_t viewportAddress = 0x3000;
constexpr uint32_t vertexAddress = 0x10000; // 200 batches of 30 vertices
constexpr uint32_t colorAddress = 0x400000;
constexpr uint32_t batches = 200;
constexpr uint32_t trianglesPerBatch = 10;

using bench::ConsoleMemory;

void endList(Lantern::State* state, DisplayList** dl) { *dl = state->popReturnAddress(); }

// A 320 x 240 colour image cleared with a fill, then batches of 30 vertices
// drawn as 10 separate smooth-shaded triangles each, and the full sync.
std::vector<DisplayList> frame() {
    std::vector<DisplayList> list = {
        {0xDB060018u, vertexAddress},      {0xFF10013Fu, colorAddress},
        {0xED000000u, 0x005003C0u},        {0xEF3000F0u, 0},
        {0xF7000000u, 0x00010001u},        {0xF64FC3BCu, 0},
        {0xEF0000F0u, 0x0F0A0000u},        {0xFCFFFFFFu, 0xFFFE793Cu},
        {0xDC080008u, viewportAddress},    {0xDA380007u, matrixAddress},
        {0xDA380003u, matrixAddress + 64}, {0xD9000000u, 0x00200004u},
    };
    for (uint32_t b = 0; b < batches; b++) {
        list.push_back({0x0101E03Cu, 0x06000000u | b * 30 * 16}); // 30 vertices into slots 0-29
        for (uint32_t t = 0; t < trianglesPerBatch; t += 2) {
            const uint32_t a = 3 * t; // two triangles of their own three vertices
            list.push_back({0x06000000u | a * 2 << 16 | (a + 1) * 2 << 8 | (a + 2) * 2,
                            (a + 3) * 2 << 16 | (a + 4) * 2 << 8 | (a + 5) * 2});
        }
    }
    list.push_back({0xE9000000u, 0});
    list.push_back({0xDF000000u, 0});
    return list;
}

void layOut(ConsoleMemory& ram, const std::vector<DisplayList>& list) {
    const float projection[16] = {1.0f / 128, 0, 0, 0, 0, 1.0f / 128, 0, 0, 0, 0, 1.0f / 128, 0, 0, 0, 0, 1};
    const float modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    ram.fixedMatrix(matrixAddress, projection);
    ram.fixedMatrix(matrixAddress + 64, modelView);
    const int16_t viewport[8] = {640, 480, 511, 0, 640, 480, 511, 0};
    for (uint32_t i = 0; i < 8; i++) {
        ram.half(viewportAddress + 2 * i, uint16_t(viewport[i]));
    }
    // Triangles of about 12 pixels on a side spread over the picture.
    for (uint32_t v = 0; v < batches * 30; v++) {
        const uint32_t triangle = v / 3;
        const int16_t x = int16_t(int32_t(triangle * 37 % 240) - 120);
        const int16_t y = int16_t(int32_t(triangle * 53 % 240) - 120);
        const uint32_t corner = v % 3;
        const uint32_t address = vertexAddress + 16 * v;
        ram.half(address + 0, uint16_t(x + (corner == 1 ? 10 : 0)));
        ram.half(address + 2, uint16_t(y + (corner == 2 ? 10 : 0)));
        ram.half(address + 4, 0);
        ram.word(address + 12, 0x20406080u + v * 0x01030507u);
    }
    for (size_t i = 0; i < list.size(); i++) {
        ram.word(listAddress + uint32_t(8 * i), list[i].w0);
        ram.word(listAddress + uint32_t(8 * i) + 4, list[i].w1);
    }
}

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void BM_RenderFrame(benchmark::State& bench) {
    ConsoleMemory ram(ramSize);
    layOut(ram, frame());
    uint32_t miInterrupts = 0;
    Lantern::Application::Core core;
    core.RDRAM = ram.bytes.data();
    core.RDRAMSize = ramSize;
    core.MI_INTR_REG = &miInterrupts;
    core.checkInterrupts = [] {};
    Lantern::ApplicationConfiguration config;
    config.appId = "lantern";
    auto app = std::make_unique<Lantern::Application>(core, config);
    if (app->setup(0) != Lantern::Application::SetupResult::Success) {
        bench.SkipWithError("the renderer could not be set up");
        return;
    }
    app->userConfig.resolution = Lantern::UserConfiguration::Resolution::Original;
    app->updateUserConfig(false);
    Lantern::GBI gbi;
    Lantern::GBI_RDP::setup(&gbi, true);
    Lantern::GBI_F3DEX2::setup(&gbi);
    gbi.functions[0xDF] = &endList;
    app->interpreter->currentGBI = &gbi;
    app->state->rsp->setGBI(&gbi);

    // The first frame waits for the raster pipelines; it is not measured.
    uint64_t workloadId = 1;
    app->processDisplayLists(ram.bytes.data(), listAddress, 0, true);
    app->workloadQueue->waitForWorkloadId(workloadId);
    app->workloadQueue->waitForIdle();
    double cpuSeconds = 0.0;
    for (auto _ : bench) {
        const double cpuStart = processCpuSeconds();
        app->processDisplayLists(ram.bytes.data(), listAddress, 0, true);
        app->workloadQueue->waitForWorkloadId(++workloadId);
        app->workloadQueue->waitForIdle();
        cpuSeconds += processCpuSeconds() - cpuStart;
    }
    const double frames = double(bench.iterations());
    bench.counters["process_cpu_ms"] = frames > 0 ? 1000.0 * cpuSeconds / frames : 0.0;
    bench.counters["render_thread_ms"] = app->workloadQueue->recordTimer.average();
    bench.counters["triangles"] = double(batches * trianglesPerBatch);
}

BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
