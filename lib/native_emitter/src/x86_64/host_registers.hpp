// How the emitter's abstract machine sits on x86-64 under each calling
// convention.
//
// S0-S4 are callee-saved in both conventions. R0-R3 are chosen so that no
// call argument register carries a value of the machine: arguments can then
// be placed one after another without overwriting each other. Under Windows
// that takes rsi and rdi, which its callers expect preserved, so a frame
// saves them too. C0 is r15, callee-saved, so a frame saves it; C1 to C3
// are argument registers (the machine never reads them as arguments) that
// calls clobber; C3 is rdx, which division and the wide products also
// clobber. rax and rcx are the emitter's own temporaries (variable shifts
// need rcx); xmm0 is FR0 and xmm1 a float temporary. FR1 onward are xmm2 onward: under System V every xmm register
// is the caller's to keep, under Windows only xmm0-xmm5 are, so there the
// float registers stop at xmm5.
#pragma once

#include <native_emitter/calling_convention.hpp>

#include "x86_assembler.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace native_emitter::x86_64 {

struct HostRegisters {
    std::array<Gp, 14> machine; // R0-R3, S0-S4, C0-C3, then SP
    std::array<Gp, 4> arguments;
    std::array<Gp, 8> saved; // pushed at entry, in this order
    std::size_t saved_count;
    // Stack a caller leaves below its arguments for the callee (Windows).
    int32_t shadow_space;
    int float_registers; // FR1 onward
};

// Bytes of a frame below the pushed registers: the shadow space, the frame
// slots and what keeps the stack 16-byte aligned at calls.
int32_t frame_locals_size(const HostRegisters& registers);
// Bytes a body takes below its return address: none for one without slots
// or calls; else the shadow space and the slots, aligned for calls.
int32_t body_frame_size(const HostRegisters& registers, int frame_slots, bool makes_calls);

const HostRegisters& host_registers(CallingConvention convention);

// A stretch of code with one frame: that of `enter_function`, or a body's
// of `body_frame` bytes.
struct FrameRegion {
    uint64_t start = 0;
    uint64_t end = 0;
    std::optional<int32_t> body_frame; // none: the frame of `enter_function`
};

// The frame description (the contents of an .eh_frame section) of the
// regions of a block. It is exact at every call instruction, the only
// places an exception can pass; code outside the regions calls nothing.
std::vector<uint8_t> frame_description(const HostRegisters& registers, uint64_t code_address,
                                       std::span<const FrameRegion> regions);

} // namespace native_emitter::x86_64
