// A small machine-code emitter for the live translator. Code is written for
// an abstract machine of a dozen integer registers and a few float
// registers; each host architecture maps them onto its own registers and
// calling conventions (x86-64 under System V and Windows here). All
// functions of one emitter go into one code block.
//
// The machine:
// - R0-R3 are scratch registers: they hold values within a few operations
//   and are clobbered by every call.
// - S0-S4 are saved registers: a function entered with `enter_function`
//   keeps them across the calls it makes. Its two pointer arguments arrive in
//   S0 and S1.
// - C0-C3 are further registers to keep values in. A call may clobber
//   them (`survives_calls` tells which), and they are never read as a call's
//   arguments: those go into the host's argument registers, which C1 to C3
//   may be. `multiply_wide` and `divide` clobber C3 too.
// - SP addresses the function's own frame slots (`frame_slot`), which
//   survive its calls.
// - FR0 is the float scratch register. A call may take FR0 as its only float
//   argument (the first one) and a float result arrives in FR0.
// - FR1 to FRn (`float_registers`) are further float registers to keep
//   values in; every call clobbers them.
// - 32-bit integer operations leave the upper half of their result zero.
//
// Functions come in two forms. A function entered with `enter_function`
// follows the host's convention: two pointer arguments, the saved
// registers kept. A body (`enter_body`) is entered by `call_body` with
// nothing passed: its caller and it share every register (S0 and S1 are
// the same for all of them), and it keeps none for its caller. Bodies are
// reached from outside through one trampoline (`entry_trampoline`) and a
// stub per body (`entry_stub`).
#pragma once

#include <native_emitter/calling_convention.hpp>
#include <native_emitter/code_block.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace native_emitter {

enum class Reg : uint8_t { R0, R1, R2, R3, S0, S1, S2, S3, S4, C0, C1, C2, C3, SP };

// The 8-byte slots of a frame that `enter_function` builds.
inline constexpr int frame_slot_count = 3;
// The most float registers beside FR0 that a convention offers.
inline constexpr int float_register_limit = 14;

// A source or destination of an operation: a register, an immediate, FR0, a
// memory location (base + index + displacement) or an address computed like
// one (its value, not what is stored there).
class Operand {
public:
    enum class Kind : uint8_t { Register, Immediate, FloatRegister, Memory, Address };

    static constexpr Operand reg(Reg r) { return Operand(Kind::Register, r, r, false, 0, 0); }
    static constexpr Operand imm(int64_t value) { return Operand(Kind::Immediate, Reg::R0, Reg::R0, false, 0, value); }
    static constexpr Operand fr0() { return float_register(0); }
    // FR0, or FR1-FR4.
    static constexpr Operand float_register(int number) {
        return Operand(Kind::FloatRegister, Reg::R0, Reg::R0, false, number, 0);
    }
    static constexpr Operand mem(Reg base, int32_t displacement = 0) {
        return Operand(Kind::Memory, base, base, false, displacement, 0);
    }
    static constexpr Operand mem(Reg base, Reg index, int32_t displacement = 0) {
        return Operand(Kind::Memory, base, index, true, displacement, 0);
    }
    static constexpr Operand frame_slot(int index) { return mem(Reg::SP, 8 * index); }
    static constexpr Operand address(Reg base, int32_t displacement) {
        return Operand(Kind::Address, base, base, false, displacement, 0);
    }

    constexpr Kind kind() const { return kind_; }
    constexpr Reg base() const { return base_; }
    constexpr Reg index() const { return index_; }
    constexpr bool has_index() const { return has_index_; }
    constexpr int32_t displacement() const { return displacement_; }
    constexpr int64_t immediate() const { return immediate_; }
    constexpr bool is(Kind kind) const { return kind_ == kind; }

private:
    constexpr Operand(Kind kind, Reg base, Reg index, bool has_index, int32_t displacement, int64_t immediate)
        : kind_(kind), base_(base), index_(index), has_index_(has_index), displacement_(displacement),
          immediate_(immediate) {}

    Kind kind_;
    Reg base_;
    Reg index_;
    bool has_index_;
    int32_t displacement_;
    int64_t immediate_;
};

// How a load widens what it reads into a 64-bit register.
enum class Access : uint8_t { U8, S8, U16, S16, U32, S32, U64 };
enum class StoreSize : uint8_t { B8, B16, B32, B64 };
enum class Width : uint8_t { W32, W64 };
enum class Extension : uint8_t { SignExtend32, ZeroExtend32 };

// Two-input integer operations. Shift and rotate amounts are taken modulo
// the width; Mul keeps the low half of the product.
enum class IntOp : uint8_t { Add, Sub, And, Or, Xor, Shl, Shr, Sar, Rol, Mul };

// Integer comparisons of two 64-bit values.
enum class Condition : uint8_t {
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Below,
    BelowEqual,
    Above,
    AboveEqual,
};

// The condition that holds exactly when `condition` does not.
constexpr Condition negate(Condition condition) {
    switch (condition) {
    case Condition::Equal:
        return Condition::NotEqual;
    case Condition::NotEqual:
        return Condition::Equal;
    case Condition::Less:
        return Condition::GreaterEqual;
    case Condition::LessEqual:
        return Condition::Greater;
    case Condition::Greater:
        return Condition::LessEqual;
    case Condition::GreaterEqual:
        return Condition::Less;
    case Condition::Below:
        return Condition::AboveEqual;
    case Condition::BelowEqual:
        return Condition::Above;
    case Condition::Above:
        return Condition::BelowEqual;
    case Condition::AboveEqual:
        return Condition::Below;
    }
    return condition;
}

enum class Signedness : uint8_t { Signed, Unsigned };
enum class Precision : uint8_t { Single, Double };
enum class FloatOp : uint8_t { Add, Sub, Mul, Div };
enum class FloatUnary : uint8_t { Negate, Abs };
// Equal, Less and LessEqual are ordered: false when either input is a NaN.
// Unordered holds only for a NaN input; the other unordered forms hold for a
// NaN input or when their ordered comparison does.
enum class FloatCondition : uint8_t {
    Equal,
    Less,
    LessEqual,
    Unordered,
    UnorderedEqual,
    UnorderedLess,
    UnorderedLessEqual
};

// A place in the code; it may be jumped to before it is bound.
struct Label {
    uint32_t id = 0;
};

// A call whose target is rewritten after the code is generated.
struct CallSite {
    std::size_t offset = 0; // of the target's bytes in the code block
};

// What a call leaves where: nothing, an integer result in a register, or a
// float result in FR0.
struct CallResult {
    std::optional<Reg> integer;
};

// A register that the entry trampoline fills from its home before the body
// runs and writes back after (64 bits each way).
struct HomeMove {
    Reg reg;
    Operand home;
};

class Emitter {
public:
    explicit Emitter(CallingConvention convention = host_calling_convention());
    ~Emitter();
    Emitter(const Emitter&) = delete;
    Emitter& operator=(const Emitter&) = delete;

    // Room for about this much code and this many labels, so that the
    // buffers need not grow while a module is written.
    void reserve(std::size_t code_bytes, std::size_t labels);

    Label new_label();
    void bind(Label label);

    // A function with a frame that saves S0-S4 (and C0-C2 where the host's
    // callers expect them kept) and holds `frame_slot_count` slots: its
    // first argument lands in S0, its second in S1.
    void enter_function();
    // Leaves a function entered with `enter_function`.
    void return_from_function();
    // A function without a frame that only passes its arguments on: its
    // first argument lands in R0, its second in R1, and it may only end in
    // `tail_call`.
    void enter_stub();

    // A body with `frame_slots` frame slots. One that calls nothing (no
    // call of any kind) has no frame to align and may not call.
    void enter_body(int frame_slots, bool makes_calls);
    // Leaves the current body; it may leave from several places.
    void return_from_body();
    // Where the current body's code ends.
    void end_body();
    // The shared way in to bodies: the frame of `enter_function`, S0 less
    // `first_argument_offset`, each move's register filled from its home;
    // then the body the entry stub passed runs, each register goes back
    // home, and the trampoline returns to the stub's caller.
    Label entry_trampoline(int32_t first_argument_offset, std::span<const HomeMove> moves);
    // A function of the host's convention that runs `body` through the
    // trampoline.
    void entry_stub(Label trampoline, Label body);

    // 64-bit move; an Address operand moves the computed address.
    void move(Reg destination, Operand source);
    void load(Reg destination, Operand memory, Access access);
    // `source` is a register or an immediate.
    void store(Operand memory, Operand source, StoreSize size);
    void extend(Reg destination, Operand source, Extension extension);
    void operate(IntOp op, Width width, Reg destination, Operand lhs, Operand rhs);
    // destination = 1 when the comparison holds, else 0.
    void set_if(Condition condition, Reg destination, Operand lhs, Operand rhs);
    // The full 128-bit product of two 64-bit values; clobbers C3.
    void multiply_wide(Signedness signedness, Reg low, Reg high, Operand lhs, Operand rhs);
    // 64-bit division; the divisor must not be 0, nor -1 with a signed
    // dividend of INT64_MIN. Clobbers C3.
    void divide(Signedness signedness, Reg quotient, Reg remainder, Operand dividend, Operand divisor);

    void jump(Label target);
    void jump_if(Condition condition, Operand lhs, Operand rhs, Label target);
    // Jumps to the address stored at a memory operand.
    void jump_indirect(Operand memory);

    // Float moves between float registers and memory (or memory and memory).
    // A single moved from a float register into another keeps the other
    // bits of the destination; one loaded from memory clears them.
    void float_move(Precision precision, Operand destination, Operand source);
    // The raw bits of an integer operand (32 or 64 of them) into a float
    // register's low bits, and back (zero-extended); the rest of the float
    // register is not kept.
    void move_bits_to_float(Operand float_register, Operand source, Width width = Width::W32);
    void move_bits_from_float(Reg destination, Operand float_register, Width width = Width::W32);
    // destination = lhs op rhs, where the destination is a float register
    // (FR0 included) or memory; a single into a float register keeps the
    // register's other bits.
    void float_operate(FloatOp op, Precision precision, Operand destination, Operand lhs, Operand rhs);
    // FR0 = op(source).
    void float_unary(FloatUnary op, Precision precision, Operand source);
    // FR0 = the square root of source.
    void float_sqrt(Precision precision, Operand source);
    // FR0 = a signed integer of `width` converted.
    void float_from_integer(Precision precision, Width width, Operand source);
    // FR0 = source of the other precision, converted.
    void float_convert(Precision precision, Operand source);
    // destination = source converted to a signed integer, rounding toward
    // zero; a 32-bit result leaves the upper half zero.
    void float_truncate(Width width, Precision precision, Reg destination, Operand source);
    // The same in the current rounding mode.
    void float_round(Width width, Precision precision, Reg destination, Operand source);
    void float_set_if(FloatCondition condition, Precision precision, Reg destination, Operand lhs, Operand rhs);

    // Calls with up to four arguments. An argument that is FR0 must be the
    // first and the only float.
    void call(const void* target, std::span<const Operand> arguments, CallResult result = {});
    void call(Label target, std::span<const Operand> arguments, CallResult result = {});
    void call(Reg target, std::span<const Operand> arguments, CallResult result = {});
    // A call to a body, from a body.
    void call_body(Label body);
    // A call to `placeholder` whose target is rewritten in the code block.
    CallSite call_rewritable(const void* placeholder, std::span<const Operand> arguments);
    // Ends a stub: the target runs in the stub's place and returns to the
    // stub's caller.
    void tail_call(const void* target, std::span<const Operand> arguments);

    // Whether a register keeps its value across a call of a host function.
    bool survives_calls(Reg reg) const;
    // The float registers to keep values in: FR1 to FR(this).
    int float_registers() const;

    // False once an operation could not be encoded; the emitter then
    // generates nothing.
    bool ok() const;
    // The code of every function so far; nothing once `ok` is false or a
    // jumped-to label was never bound. The emitter takes no more code.
    std::optional<CodeBlock> generate();
    // Where a bound label ended up in the generated block.
    std::size_t offset_of(Label label) const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace native_emitter
