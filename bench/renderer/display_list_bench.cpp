// Commands per second of the display-list interpreter on one core, CPU
// only: a synthetic frame of 20,000 commands in the game's microcode
// numbering, 500 objects that each load a matrix, modes and a texture, 16
// vertices and 24 triangles. The goal is at least 30 million commands a
// second.
#include "bench_console_memory.hpp"

#include "offline_renderer.hpp"

#include <lantern/gbi/lantern_gbi_families.hpp>
#include <lantern/gbi/lantern_gbi_rdp.hpp>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

using Lantern::DisplayList;

constexpr size_t ramSize = 8 * 1024 * 1024;
constexpr uint32_t listAddress = 0x100000;
constexpr uint32_t matrixAddress = 0x2000; // 8 matrices of 64 bytes
constexpr uint32_t viewportAddress = 0x3000;
// An array takes 16 x 16 = 256 bytes, so the eight end at 0x4800, below the textures.
constexpr uint32_t vertexAddress = 0x4000; // 8 arrays of 16 vertices
constexpr uint32_t textureAddress = 0x8000;
constexpr uint32_t objects = 500;

using bench::ConsoleMemory;

// The frame: images, viewport and projection once, then the objects.
std::vector<DisplayList> frame() {
    // The first entry points segment 6 at the vertex arrays; the objects' vertex addresses are
    // offsets from there.
    std::vector<DisplayList> list = {
        {0xDB060018u, vertexAddress}, {0xFF10013Fu, 0x400000},        {0xFE000000u, 0x500000},
        {0xED000000u, 0x005003C0u},   {0xDC080008u, viewportAddress}, {0xDA380007u, matrixAddress},
        {0xE3001001u, 0x00000000u},
    };
    for (uint32_t i = 0; i < objects; i++) {
        // For i = 9 this is 0x06000100, which segment 6 resolves to 0x4100, the second array.
        const uint32_t vertices = 0x06000000u | (i % 8) * 256;
        // Matrix 0 is the projection, so 1 + i % 7 stays within the model views 1 to 7. The push
        // is matched by the pop that ends the object, which keeps the matrix stack level over all
        // 500.
        list.insert(list.end(), {
                                    {0xDA380002u, matrixAddress + 64 * (1 + i % 7)}, // model view, load and push
                                    {0xD9000000u, 0x00200404u | ((i & 1) ? 0x00020000u : 0u)},
                                    {0xFC000001u | (i % 4) << 15, 0}, // combiner
                                    {0xEF000000u, 0x00000030u},       // other mode
                                    {0xD7000002u, 0x80008000u},       // texture on
                                    {0xFD10001Fu, textureAddress + (i % 16) * 2048},
                                    {0xF5101000u, 0x07000000u},
                                    {0xF4000000u, 0x0707C07Cu},
                                    {0xF5101000u, 0x00000000u},
                                    {0xF2000000u, 0x0007C07Cu},
                                    {0x01010020u, vertices}, // 16 vertices into slots 0-15
                                });
        for (uint32_t t = 0; t < 20; t++) {
            // Each command holds two triangles that share an edge, with slot numbers doubled as
            // the microcode takes them. t % 13 keeps a at 12 or less, so the highest slot, a + 3,
            // is 15, the last one loaded. t = 2 gives slots 2, 3, 4 and 3, 4, 5.
            const uint32_t a = t % 13;
            list.push_back({0x06000000u | a * 2 << 16 | (a + 1) * 2 << 8 | (a + 2) * 2,
                            (a + 1) * 2 << 16 | (a + 2) * 2 << 8 | (a + 3) * 2});
        }
        for (uint32_t t = 0; t < 4; t++) {
            // One triangle a command: t = 3 gives slots 3, 7 and 11. With the twenty pairs above,
            // an object lists 44 triangles.
            list.push_back({0x05000000u | t * 2 << 16 | (t + 4) * 2 << 8 | (t + 8) * 2, 0});
        }
        // The colour changes after the triangles, and the next object loads all 16 slots again, so
        // this costs a command without altering a triangle.
        list.insert(list.end(), {
                                    {0x02100000u | (i % 16) * 2, 0xFF8040FFu}, // modify a colour
                                    {0xDB06001Cu, 0x00000000u},                // segment 7
                                    {0xE7000000u, 0},                          // pipe sync
                                    {0x00000000u, 0},                          // no-op
                                    {0xD8380002u, 64},                         // pop the model view
                                });
    }
    // Ends the list: 7 commands before the objects, 40 for each object and this one make 20,008.
    list.push_back({0xDF000000u, 0});
    return list;
}

void layOut(ConsoleMemory& ram, const std::vector<DisplayList>& list) {
    // Laid out for row vectors, so w becomes -z. The model views move z by -1 and the vertices
    // have z from -3 to 0, so w runs from 1 to 4 and stays positive.
    const float projection[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, -1, 0, 0, -2, 0};
    ram.fixedMatrix(matrixAddress, projection);
    for (uint32_t m = 1; m < 8; m++) {
        const float offset = float(m) * 0.1f - 0.4f;
        const float modelView[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, offset, -offset, -1, 1};
        ram.fixedMatrix(matrixAddress + 64 * m, modelView);
    }
    // In quarter pixels: 640 and 480 give a half size and a centre of 160 by 120, which covers a
    // 320 x 240 picture.
    const int16_t viewport[8] = {640, 480, 511, 0, 640, 480, 511, 0};
    for (uint32_t i = 0; i < 8; i++) {
        ram.half(viewportAddress + 2 * i, uint16_t(viewport[i]));
    }
    for (uint32_t v = 0; v < 8 * 16; v++) {
        const uint32_t address = vertexAddress + 16 * v;
        ram.half(address + 0, uint16_t(int16_t(v % 5) - 2));
        ram.half(address + 2, uint16_t(int16_t(v % 3) - 1));
        // v is unsigned, so the negation wraps and the cast brings it back: v = 3 stores 0xFFFD,
        // which is -3.
        ram.half(address + 4, uint16_t(int16_t(-(v % 4))));
        ram.half(address + 8, uint16_t((v % 16) * 64));
        ram.half(address + 10, uint16_t((v % 7) * 64));
        ram.word(address + 12, 0x7F102030u + v);
    }
    for (size_t i = 0; i < list.size(); i++) {
        ram.word(listAddress + uint32_t(8 * i), list[i].w0);
        ram.word(listAddress + uint32_t(8 * i) + 4, list[i].w1);
    }
}

void BM_InterpretFrame(benchmark::State& bench) {
    ConsoleMemory ram(ramSize);
    const std::vector<DisplayList> list = frame();
    layOut(ram, list);

    lantern_test::OfflineRenderer renderer(ram.bytes.data(), ramSize);
    Lantern::State& state = renderer.state;
    Lantern::Interpreter& interpreter = renderer.interpreter;

    Lantern::GBI gbi;
    Lantern::GBI_RDP::setup(&gbi, true);
    Lantern::GBI_F3DEX2::setup(&gbi);
    // The interpreter and the RSP state are given this local's address, so it has to outlive the
    // loop.
    interpreter.currentGBI = &gbi;
    state.rsp->setGBI(&gbi);

    DisplayList* start = reinterpret_cast<DisplayList*>(ram.bytes.data() + listAddress);
    size_t triangles = 0;
    for (auto _ : bench) {
        // Each round is a new frame in the same workload.
        state.workloadCounter++;
        Lantern::Workload& workload = state.currentWorkload();
        workload.begin(state.workloadCounter);
        state.frameCommandCount = 0;
        // Resetting before each run starts every round from the same state, with the command table
        // set again afterwards.
        state.rsp->reset();
        state.rsp->setGBI(&gbi);
        Lantern::GBI_F3DEX2::reset(&state);
        interpreter.processDisplayLists(listAddress, start);
        state.flush();
        // Three indices make a triangle; they are counted after the flush.
        triangles = workload.drawData.faceIndices.size() / 3;
        benchmark::DoNotOptimize(workload.gameCallCount);
    }
    // Gives commands per second: at 30 million, a round of 20,008 takes about 0.67 ms.
    bench.SetItemsProcessed(int64_t(bench.iterations()) * int64_t(list.size()));
    bench.counters["commands"] = double(list.size());
    bench.counters["triangles"] = double(triangles);
}

BENCHMARK(BM_InterpretFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
