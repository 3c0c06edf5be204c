#include "host_registers.hpp"

#include <native_emitter/emitter.hpp>

namespace native_emitter::x86_64 {

namespace x86 = regs;

namespace {

const HostRegisters system_v{
    {x86::r8, x86::r9, x86::r10, x86::r11, x86::rbx, x86::rbp, x86::r12, x86::r13, x86::r14, x86::r15, x86::rsi,
     x86::rdi, x86::rdx, x86::rsp},
    {x86::rdi, x86::rsi, x86::rdx, x86::rcx},
    {x86::rbx, x86::rbp, x86::r12, x86::r13, x86::r14, x86::r15},
    6,
    0,
    14,
};

const HostRegisters windows{
    {x86::r10, x86::r11, x86::rsi, x86::rdi, x86::rbx, x86::rbp, x86::r12, x86::r13, x86::r14, x86::r15, x86::r8,
     x86::r9, x86::rdx, x86::rsp},
    {x86::rcx, x86::rdx, x86::r8, x86::r9},
    {x86::rbx, x86::rbp, x86::r12, x86::r13, x86::r14, x86::r15, x86::rsi, x86::rdi},
    8,
    32,
    4,
};

} // namespace

int32_t frame_locals_size(const HostRegisters& registers) {
    // The return address and the pushed registers lie above.
    const int32_t above = 8 * static_cast<int32_t>(registers.saved_count + 1);
    const int32_t locals = registers.shadow_space + 8 * frame_slot_count;
    return locals + (16 - (above + locals) % 16) % 16;
}

int32_t body_frame_size(const HostRegisters& registers, int frame_slots, bool makes_calls) {
    if (frame_slots == 0 && !makes_calls) {
        return 0;
    }
    // The return address lies above: calls want the stack 16-byte aligned.
    const int32_t locals = registers.shadow_space + 8 * frame_slots;
    return locals + (16 - (8 + locals) % 16) % 16;
}

const HostRegisters& host_registers(CallingConvention convention) {
    return convention == CallingConvention::Windows ? windows : system_v;
}

} // namespace native_emitter::x86_64
