#include "host_registers.hpp"

namespace native_emitter::x86_64 {

namespace x86 = asmjit::x86;

namespace {

const HostRegisters system_v{
    {x86::r8, x86::r9, x86::r10, x86::r11, x86::rbx, x86::rbp, x86::r12, x86::r13, x86::r14},
    {x86::rdi, x86::rsi, x86::rdx, x86::rcx},
    {x86::rbx, x86::rbp, x86::r12, x86::r13, x86::r14},
    5,
    0,
};

const HostRegisters windows{
    {x86::r10, x86::r11, x86::rsi, x86::rdi, x86::rbx, x86::rbp, x86::r12, x86::r13, x86::r14},
    {x86::rcx, x86::rdx, x86::r8, x86::r9},
    {x86::rbx, x86::rbp, x86::r12, x86::r13, x86::r14, x86::rsi, x86::rdi},
    7,
    32,
};

} // namespace

const HostRegisters& host_registers(CallingConvention convention) {
    return convention == CallingConvention::Windows ? windows : system_v;
}

} // namespace native_emitter::x86_64
