// How the emitter's abstract machine sits on x86-64 under each calling
// convention.
//
// S0-S4 are callee-saved in both conventions. R0-R3 are chosen so that no
// call argument register carries a value of the machine: arguments can then
// be placed one after another without overwriting each other. Under Windows
// that takes rsi and rdi, which its callers expect preserved, so a frame
// saves them too. rax, rcx and rdx are the emitter's own temporaries
// (division and variable shifts need them); xmm0 is FR0 and xmm1 a float
// temporary.
#pragma once

#include <native_emitter/calling_convention.hpp>

#include <asmjit/x86.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace native_emitter::x86_64 {

struct HostRegisters {
    std::array<asmjit::x86::Gp, 9> machine; // R0-R3, then S0-S4
    std::array<asmjit::x86::Gp, 4> arguments;
    std::array<asmjit::x86::Gp, 7> saved; // pushed at entry, in this order
    std::size_t saved_count;
    // Stack a caller leaves below its arguments for the callee (Windows).
    int32_t shadow_space;
};

const HostRegisters& host_registers(CallingConvention convention);

// The frame description (the contents of an .eh_frame section) of code in
// which every function keeps the frame that `enter_function` builds. It is
// exact at every call instruction, the only places an exception can pass.
std::vector<uint8_t> frame_description(const HostRegisters& registers, uint64_t code_address, uint64_t code_size);

} // namespace native_emitter::x86_64
