// An offline renderer running one microcode's command table, as detection
// would set it up, with helpers that lay the records display lists point at
// (vertices, viewports, lights) into console memory.
#pragma once

#include "renderer_harness.hpp"

#include <lantern/gbi/lantern_gbi.hpp>
#include <lantern/gbi/lantern_gbi_rdp.hpp>

#include <cstdint>

namespace lantern_test {

struct MicrocodeHarness : RendererHarness {
    Lantern::GBI gbi;

    // The RDP commands first, then the family's own; the RSP takes the
    // table's constants and the task reset runs.
    explicit MicrocodeHarness(void (*setup)(Lantern::GBI*)) {
        Lantern::GBI_RDP::setup(&gbi, true);
        setup(&gbi);
        interpreter.currentGBI = &gbi;
        rsp().setGBI(&gbi);
        if (gbi.resetFromTask != nullptr) {
            gbi.resetFromTask(&state);
        }
    }

    void run(uint32_t address) { interpreter.processDisplayLists(address, at(address)); }

    // A standard vertex: position, texture coordinate (s10.5) and colour or
    // normal bytes.
    void writeVertex(uint32_t address, int16_t x, int16_t y, int16_t z, int16_t s, int16_t t, uint32_t rgba) {
        writeHalf(address + 0, uint16_t(x));
        writeHalf(address + 2, uint16_t(y));
        writeHalf(address + 4, uint16_t(z));
        writeHalf(address + 6, 0);
        writeHalf(address + 8, uint16_t(s));
        writeHalf(address + 10, uint16_t(t));
        writeWord(address + 12, rgba);
    }

    // Scale then translation, x, y, z, w as signed halves.
    void writeViewport(uint32_t address, const int16_t (&scale)[4], const int16_t (&translate)[4]) {
        for (uint32_t i = 0; i < 4; i++) {
            writeHalf(address + 2 * i, uint16_t(scale[i]));
            writeHalf(address + 8 + 2 * i, uint16_t(translate[i]));
        }
    }

    // A directional light: colour, its copy, then the direction bytes.
    void writeLight(uint32_t address, uint32_t rgb, int8_t x, int8_t y, int8_t z) {
        writeWord(address, rgb << 8);
        writeWord(address + 4, rgb << 8);
        writeByte(address + 8, uint8_t(x));
        writeByte(address + 9, uint8_t(y));
        writeByte(address + 10, uint8_t(z));
        writeByte(address + 11, 0);
    }
};

} // namespace lantern_test
