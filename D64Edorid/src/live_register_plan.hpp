// Which values of a function the live generator keeps in host registers.
// A value is a general register (1-31), hi, lo or the float condition flag;
// a float register that the function only uses as 32 bits (singles and raw
// words, an odd one never through the odd-register pointer) may be kept in
// a host float register as well. Its home is the first word of its slot,
// so the slot's other word stays as the function found it.
// Each chosen value sits in one host register for the whole function: it is
// read from its home at the function's entry, written home before every
// call and read again after it, and written home at every return. A value
// left out lives in its home throughout. The home of a general register is
// its word in the register file; hi, lo and the flag live only inside one
// native function, in slots of its frame.
#pragma once

#include <D64Edorid/context.hpp>

#include <native_emitter/emitter.hpp>

#include <array>
#include <optional>
#include <span>

namespace D64Edorid::live {

inline constexpr int hi_value = 32;
inline constexpr int lo_value = 33;
inline constexpr int condition_flag_value = 34;
inline constexpr int value_count = 35;

struct RegisterPlan {
    std::array<std::optional<native_emitter::Reg>, value_count> host{};
    // The emitter's float register (1 to 4) of each float register kept.
    std::array<std::optional<int>, 32> float_host{};
    // The values and float registers given a host register, for the loops
    // over them (a loan clears entries of `host` for a while).
    std::array<uint8_t, 8> kept{};
    std::size_t kept_count = 0;
    // Whether the host register of each kept value survives calls; the
    // generator fills it in from its emitter.
    std::array<bool, 8> kept_survives_calls{};
    std::array<uint8_t, native_emitter::float_register_count> kept_floats{};
    std::size_t kept_float_count = 0;
    // Whether the function reads the value anywhere. hi, lo and the flag
    // die with the function, so a function that never reads one need not
    // set it.
    std::array<bool, value_count> read;
    // Whether the function writes the general register anywhere: one it only
    // reads stays equal to its home, which needs no writing back.
    std::array<bool, value_count> written;

    RegisterPlan() {
        read.fill(true);
        written.fill(true);
    }
};

// The host registers the plans draw from, the most used value first. The
// last two are the generator's scratch registers R2 and R3: the few
// operations that need those lend them (`ScratchLoan`).
std::span<const native_emitter::Reg> plan_registers_pool();

// The values a function uses most, weighted by the loops they are used in,
// each given a register of the pool while its uses outweigh what keeping it
// costs: a read at entry, and a write and a read around each call.
RegisterPlan plan_registers(const Function& function);

} // namespace D64Edorid::live
