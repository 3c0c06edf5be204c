// The video interface of a common picture, for the passes that fit it into
// a target, and the registers an application reads it from.
#pragma once

#include <lantern/application/lantern_application.hpp>
#include <lantern/vi/lantern_vi.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <cstdint>

namespace lantern_test {

// A 320 x 240 16-bit NTSC picture: 640 visible dots at x scale 1/2 and 474
// half-lines of 2 per line, 4:3 on screen.
inline Lantern::VI ntsc320x240() {
    Lantern::VI vi;
    vi.status = 2;
    vi.width = 320;
    vi.hStart = (0x06C << 16) | 0x2EC;
    vi.vStart = (0x025 << 16) | 0x1FF;
    vi.xScale = 0x200;
    vi.yScale = 0x400;
    return vi;
}

// The registers of the console's 320 x 240 16-bit NTSC picture without
// interlace: the origin one line into the framebuffer at address, 640 dots
// at x scale 1/2, 474 half-lines.
inline void setNtscScreen(uint32_t (&registers)[14], uint32_t address) {
    constexpr uint32_t width = 320;
    const uint32_t values[14] = {0x311E, address + width * 2, width,      0x20D,      0,          0x03E52239, 0x20D,
                                 0xC15,  0x0C150C15,          0x006C02EC, 0x002501FF, 0x000E0204, 0x200,      0x400};
    std::copy(std::begin(values), std::end(values), registers);
}

// Points the application's fourteen video-interface registers, in their
// order, at the test's words.
inline void attachVIRegisters(Lantern::Application::Core& core, uint32_t (&registers)[14]) {
    uint32_t** fields[] = {&core.VI_STATUS_REG,  &core.VI_ORIGIN_REG,         &core.VI_WIDTH_REG,
                           &core.VI_V_INTR_REG,  &core.VI_V_CURRENT_LINE_REG, &core.VI_TIMING_REG,
                           &core.VI_V_SYNC_REG,  &core.VI_H_SYNC_REG,         &core.VI_LEAP_REG,
                           &core.VI_H_START_REG, &core.VI_V_START_REG,        &core.VI_V_BURST_REG,
                           &core.VI_X_SCALE_REG, &core.VI_Y_SCALE_REG};
    for (size_t i = 0; i < 14; i++) {
        *fields[i] = &registers[i];
    }
}

} // namespace lantern_test
