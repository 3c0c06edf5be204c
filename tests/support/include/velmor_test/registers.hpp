// Register files as the runtime creates them: all zero, odd single registers
// at their FR-clear place. `f_odd` points into the record itself, so a copy
// made later (not the returned one) needs dideve::set_fr_clear_position again.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>
#include <initializer_list>

namespace velmor_test {

dideve_context make_context();

// A register file for calling a game function: `arguments` go to a0-a3
// (sign-extended, like every 32-bit value in a register) and the stack
// pointer to sp.
dideve_context make_call_context(std::initializer_list<uint32_t> arguments, uint32_t stack_pointer = 0);

} // namespace velmor_test
