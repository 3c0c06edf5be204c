// The command tables the fuzz targets walk display lists with: the RDP's
// commands and one of the microcodes, its commands that can jump steered
// through a counter, so that a list that jumps to itself ends and the frame
// it records stays small.
#pragma once

#include <lantern/gbi/lantern_gbi.hpp>
#include <lantern/gbi/lantern_gbi_extended.hpp>
#include <lantern/gbi/lantern_gbi_families.hpp>
#include <lantern/gbi/lantern_gbi_rdp.hpp>
#include <lantern/gbi/lantern_gbi_s2dex.hpp>
#include <lantern/interpreter/lantern_interpreter.hpp>
#include <lantern/rsp/lantern_rsp.hpp>
#include <lantern/state/lantern_state.hpp>

#include <cstdint>
#include <iterator>

namespace lantern_fuzz {

using Setup = void (*)(Lantern::GBI*);
inline constexpr Setup microcodes[] = {&Lantern::GBI_F3DEX2::setup,  &Lantern::GBI_F3D::setup,
                                       &Lantern::GBI_F3DEX::setup,   &Lantern::GBI_F3DGOLDEN::setup,
                                       &Lantern::GBI_F3DPD::setup,   &Lantern::GBI_F3DWAVE::setup,
                                       &Lantern::GBI_F3DZEX2::setup, &Lantern::GBI_L3DEX2::setup,
                                       &Lantern::GBI_S2DEX::setup,   &Lantern::GBI_S2DEX2::setup};
inline constexpr uint32_t microcodeCount = uint32_t(std::size(microcodes));

// Lists that loop forever are the game's business; the fuzzer stops them.
// A walk ends at a jump past the 256th, which bounds its time, or at a jump
// once the frame being recorded holds more than 4096 commands, which bounds
// its memory: under the sanitizers and the validation layer every draw holds
// a few kilobytes, in the renderer and in the CPU driver's command buffer,
// until its frame ends, and a short stretch of draws jumped to again and
// again would fill a frame with tens of thousands of them. 4096 commands
// are sixteen of the longest lists an input lays in.
inline constexpr uint32_t maxJumps = 256;
inline constexpr uint64_t maxFrameCommands = 4096;
inline uint32_t jumps = 0;
inline Lantern::GBIFunction steeredHandlers[256] = {};

inline void steer(Lantern::State* state, Lantern::DisplayList** dl) {
    if (++jumps > maxJumps || state->frameCommandCount > maxFrameCommands) {
        *dl = nullptr;
        return;
    }
    steeredHandlers[(*dl)->w0 >> 24](state, dl);
}

inline bool canJump(Lantern::GBIFunction handler) {
    return handler == &Lantern::GBI_F3D::runDl || handler == &Lantern::GBI_F3DEX::branchZ ||
           handler == &Lantern::GBI_F3DZEX2::branchW || handler == &Lantern::GBI_EXTENDED::noOpHook;
}

// Fills table with the RDP's commands and microcode choice (modulo the
// count), steered, and makes it the state's table. The jump count starts
// again with each walk (resetJumps).
inline void installMicrocode(Lantern::GBI& table, uint32_t choice, Lantern::State* state) {
    table = Lantern::GBI();
    Lantern::GBI_RDP::setup(&table, true);
    microcodes[choice % microcodeCount](&table);
    for (uint32_t opcode = 0; opcode < 256; opcode++) {
        steeredHandlers[opcode] = table.functions[opcode];
        if (canJump(table.functions[opcode])) {
            table.functions[opcode] = &steer;
        }
    }
    state->ext.interpreter->currentGBI = &table;
    state->rsp->setGBI(&table);
    if (table.resetFromTask != nullptr) {
        table.resetFromTask(state);
    }
}

inline void resetJumps() { jumps = 0; }

} // namespace lantern_fuzz
