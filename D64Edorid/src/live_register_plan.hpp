// Which values of a function the live generator keeps in host registers.
// A value is a general register (1-31), hi, lo or the float condition flag;
// float registers are kept in host float registers too.
//
// A module's functions share some registers: the module values, the
// general registers its calls carry most (arguments, results, the stack
// pointer, what callers keep across calls), each in one host register of
// its own in every function of the module. They stay in those registers
// across the calls between its functions, which therefore pass nothing
// through the register file; a function reached from outside finds them
// loaded by the entry trampoline, which writes them back when it returns.
//
// Every other value a function keeps is its own: read from its home at the
// function's entry, written home before a call (where the function may have
// changed it) and read again after it, and written home at every return. A
// function that calls no function of its module may also lend itself the
// registers of module values it never uses: it writes those home at its
// entry and reads them back at every return. A value left out lives in its
// home throughout. The home of a general register is its word in the
// register file; hi, lo and the flag live only inside one function, in
// slots of its frame.
//
// A float register kept whole holds its slot's 64 bits; one the function
// only uses as 32 bits (singles and raw words) holds the slot's first word,
// and the slot's other word stays in memory. An odd register reached
// through the odd-register pointer is never kept, nor a slot kept whole
// whose odd neighbour is so reached (in FR=0 that neighbour is the slot's
// other word).
#pragma once

#include <D64Edorid/context.hpp>

#include <native_emitter/emitter.hpp>

#include <r4300_decoder/instruction.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace D64Edorid::live {

inline constexpr int hi_value = 32;
inline constexpr int lo_value = 33;
inline constexpr int condition_flag_value = 34;
inline constexpr int value_count = 35;
inline constexpr std::size_t pool_size = 9;
inline constexpr std::size_t module_value_limit = 6;

// What a function does with each value, counted once from its instructions;
// a use inside a loop counts as many outside one.
struct FunctionUses {
    std::array<int32_t, value_count> weight{};
    std::array<bool, value_count> read{};
    std::array<bool, value_count> written{};
    std::array<int32_t, 32> float_weight{};
    std::array<bool, 32> float_whole{};
    std::array<bool, 32> float_written{};
    std::array<bool, 32> float_through_pointer{};
    int32_t calls = 0; // weighted like the uses
    bool makes_calls = false;
    bool calls_module_functions = false;
};

struct ModuleRegisters {
    std::array<uint8_t, module_value_limit> values{};
    std::size_t count = 0;
    std::array<std::optional<native_emitter::Reg>, 32> host{};
};

// The module's instructions, decoded once, and what its functions use.
struct ModulePlan {
    std::vector<r4300::Instruction> instructions;
    std::vector<std::size_t> first_instruction; // per function, and one for the end
    std::vector<FunctionUses> uses;             // per function
    // Where the module's calls within it go (the addresses of their
    // targets, sorted).
    std::vector<uint32_t> call_targets;
    ModuleRegisters registers;

    std::span<const r4300::Instruction> function(std::size_t index) const {
        return std::span(instructions)
            .subspan(first_instruction[index], first_instruction[index + 1] - first_instruction[index]);
    }
};

struct RegisterPlan {
    std::array<std::optional<native_emitter::Reg>, value_count> host{};
    // The values this function keeps in registers: module values it uses and
    // its own (a loan clears entries of `host` for a while).
    std::array<uint8_t, pool_size> kept{};
    std::array<bool, pool_size> kept_is_module{};
    std::size_t kept_count = 0;
    // Whether the host register of each kept value survives calls of the
    // host's functions; the generator fills it in from its emitter.
    std::array<bool, pool_size> kept_survives_calls{};
    // Module values whose registers this function lends to its own.
    std::array<uint8_t, module_value_limit> lent{};
    std::size_t lent_count = 0;

    // The emitter's float register (1 onward) of each float register kept.
    std::array<std::optional<int>, 32> float_host{};
    std::array<uint8_t, native_emitter::float_register_limit> kept_floats{};
    std::size_t kept_float_count = 0;
    // Kept as the whole 64-bit slot, rather than as its first word.
    std::array<bool, 32> float_whole{};
    std::array<bool, 32> float_written{};

    // General values whose registers hold a 32-bit result not yet
    // sign-extended (its upper half zero), by value: within straight-line
    // code an operation that only reads the low word takes it as it is.
    uint64_t unextended = 0;
    // General values whose registers are known to hold a 32-bit value
    // sign-extended (or about to be, when unextended), by value: known
    // within straight-line code from what wrote them.
    uint64_t words = 0;

    // Whether the function reads the value anywhere. hi, lo and the flag
    // die with the function, so a function that never reads one need not
    // set it.
    std::array<bool, value_count> read;
    // Whether the function writes the value anywhere: one it only reads
    // stays equal to its home, which needs no writing back.
    std::array<bool, value_count> written;
    // Slots for hi, lo and the flag, which only a function that reads one
    // needs; whether the function may call anything at all, and functions
    // of its module.
    int frame_slots = native_emitter::frame_slot_count;
    bool makes_calls = true;
    bool calls_module_functions = true;

    RegisterPlan() {
        read.fill(true);
        written.fill(true);
        float_whole.fill(true);
        float_written.fill(true);
    }
};

// The host registers the plans draw from: module values take them from the
// front, a function's own values the rest. The last three are lent for a
// while to the few operations that need them (`ScratchLoan`): C3 to wide
// products and divisions, the generator's scratch registers R2 and R3 to
// the others.
std::span<const native_emitter::Reg> plan_registers_pool();

// Decodes the context's functions into the plan (reusing its storage),
// counts what each uses and picks the module values: the general registers
// most used by the functions that call functions of the module or are
// called by them.
void plan_module(const Context& context, ModulePlan& plan);

// The values a function uses most, each given a register while its uses
// outweigh what keeping it costs: a read at entry, and a write and a read
// around each call.
RegisterPlan plan_registers(const FunctionUses& uses, const ModuleRegisters& module, int float_registers);

} // namespace D64Edorid::live
