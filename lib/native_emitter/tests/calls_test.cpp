// Calls out of generated code under both conventions: arguments, results,
// float arguments, saved registers across calls, calls between generated
// functions, rewritable call sites, stubs that pass on their arguments, and
// exceptions that pass through generated frames.
#include "emitter_harness.hpp"

#include <stdexcept>

namespace {

using namespace native_emitter;
using emitter_test::for_convention;
using emitter_test::Harness;

// The parameter is the calling convention, so every TEST_P below runs twice on the same machine,
// and GetParam() goes straight into the Harness that builds and runs the code.
class Calls : public testing::TestWithParam<CallingConvention> {};

// Host functions the generated code calls, in both conventions.
template <typename... Arguments>
uint64_t record(uint64_t* log, Arguments... arguments) {
    // Despite its name, sum counts the arguments. The comma fold runs left to right, so the first
    // argument lands in log[1], the second in log[2], and log[0] is left for the count. The log
    // needs one entry more than there are arguments.
    uint64_t sum = 0;
    ((log[sum++ + 1] = static_cast<uint64_t>(arguments)), ...);
    log[0] = sum;
    // The result depends on the count: three arguments give 1003, which the caller can tell apart
    // from any logged value.
    return 1000 + sum;
}
// Generated code needs a plain function address with a fixed signature, so each convention gets
// its own wrapper around the template. With the log pointer there are four integer arguments,
// which both conventions pass in registers.
uint64_t record_system_v(uint64_t* log, uint64_t b, uint64_t c, uint64_t d) { return record(log, b, c, d); }
MICROSOFT_ABI uint64_t record_windows(uint64_t* log, uint64_t b, uint64_t c, uint64_t d) {
    return record(log, b, c, d);
}

float halve_system_v(float value) { return value / 2; }
MICROSOFT_ABI float halve_windows(float value) { return value / 2; }
// Adding 0.5 before the truncating cast rounds positive values to nearest: 41.7 becomes 42.2 and
// then 42. Taking a double and returning an integer makes the argument and the result use
// different register classes.
int64_t round_system_v(double value) { return static_cast<int64_t>(value + 0.5); }
MICROSOFT_ABI int64_t round_windows(double value) { return static_cast<int64_t>(value + 0.5); }

// Overwrites every register a callee may change.
void clobber_system_v(void*, void*) {
    asm volatile("" ::: "rax", "rcx", "rdx", "rsi", "rdi", "r8", "r9", "r10", "r11");
}
// rsi and rdi are absent from this list, unlike the System V one, because the Microsoft convention
// makes the callee preserve them.
MICROSOFT_ABI void clobber_windows(void*, void*) { asm volatile("" ::: "rax", "rcx", "rdx", "r8", "r9", "r10", "r11"); }

// The sum goes to memory because the stub's caller takes no result. It comes out right only if
// both forwarded pointers and the added third argument arrive in their places.
void add_third_system_v(uint64_t* values, uint64_t* more, uint64_t third) { values[0] = third + more[0]; }
MICROSOFT_ABI void add_third_windows(uint64_t* values, uint64_t* more, uint64_t third) { values[0] = third + more[0]; }

void throw_system_v(void*, void*) { throw std::runtime_error("through generated code"); }
MICROSOFT_ABI void throw_windows(void*, void*) { throw std::runtime_error("through generated code"); }

// Records where an aligned local of its own lands: off 16 bytes when its
// caller's stack was not aligned for the call.
template <typename Record>
void record_alignment(Record* misaligned) {
    alignas(16) volatile uint8_t local[16] = {};
    *misaligned = reinterpret_cast<uintptr_t>(&local[0]) % 16;
}
void alignment_system_v(uint64_t* misaligned) { record_alignment(misaligned); }
MICROSOFT_ABI void alignment_windows(uint64_t* misaligned) { record_alignment(misaligned); }

TEST_P(Calls, ArgumentsResultsAndSavedRegisters) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    const Label entry = h.begin_function();
    // Each register gets a value made from its own number, so a register restored from another
    // one's save area shows up as well as a lost one.
    for (const Reg saved : {Reg::S2, Reg::S3, Reg::S4, Reg::C0}) {
        e.move(saved, Operand::imm(0x5000 + static_cast<int>(saved)));
    }
    for (int slot = 0; slot < frame_slot_count; slot++) {
        e.store(Operand::frame_slot(slot), Operand::imm(0x6000 + slot), StoreSize::B64);
    }
    // record(first argument, context word 1, 0x12345678_9ABCDEF0, address of context word 2)
    const Operand arguments[] = {Operand::reg(Reg::S0), Operand::mem(Reg::S1, 8), Operand::imm(0x123456789ABCDEF0),
                                 Operand::address(Reg::S1, 16)};
    // The returned 1003 is placed in R2 and stored at once, since R2 does not survive the next
    // call.
    e.call(for_convention(h.convention, record_system_v, record_windows), arguments, CallResult{Reg::R2});
    e.store(Operand::mem(Reg::S1, 0), Operand::reg(Reg::R2), StoreSize::B64);
    const Operand pass_on[] = {Operand::reg(Reg::S0), Operand::reg(Reg::S1)};
    e.call(for_convention(h.convention, clobber_system_v, clobber_windows), pass_on);
    // S1 is still used as the base address here, so these stores also rely on S1 itself having
    // survived both calls.
    e.store(Operand::mem(Reg::S1, 24), Operand::reg(Reg::S2), StoreSize::B64);
    e.store(Operand::mem(Reg::S1, 32), Operand::reg(Reg::S3), StoreSize::B64);
    e.store(Operand::mem(Reg::S1, 40), Operand::reg(Reg::S4), StoreSize::B64);
    e.store(Operand::mem(Reg::S1, 48), Operand::reg(Reg::C0), StoreSize::B64);
    for (int slot = 0; slot < frame_slot_count; slot++) {
        // Each slot is copied through R0, which holds nothing needed at this point.
        e.move(Reg::R0, Operand::frame_slot(slot));
        e.store(Operand::mem(Reg::S1, 56 + 8 * slot), Operand::reg(Reg::R0), StoreSize::B64);
    }
    e.return_from_function();
    h.finish();

    uint64_t log[4] = {};
    // Word 0 takes the result, word 1 is the 77 read as a memory argument, word 2 only has its
    // address taken, words 3 to 6 take the saved registers, and the frame slots follow from word
    // 7, at byte 56.
    uint64_t context[7 + frame_slot_count] = {0, 77};
    h.run(entry, log, context);
    EXPECT_EQ(log[0], 3u);
    EXPECT_EQ(log[1], 77u);
    // The constant needs more than 32 bits, so a truncated or sign-extended immediate would fail
    // here.
    EXPECT_EQ(log[2], 0x123456789ABCDEF0u);
    // An address operand passes S1 + 16 itself, not the word stored there.
    EXPECT_EQ(log[3], reinterpret_cast<uint64_t>(&context[2]));
    EXPECT_EQ(context[0], 1003u);
    EXPECT_EQ(context[3], 0x5000u + static_cast<int>(Reg::S2));
    EXPECT_EQ(context[4], 0x5000u + static_cast<int>(Reg::S3));
    EXPECT_EQ(context[5], 0x5000u + static_cast<int>(Reg::S4));
    EXPECT_EQ(context[6], 0x5000u + static_cast<int>(Reg::C0));
    for (int slot = 0; slot < frame_slot_count; slot++) {
        EXPECT_EQ(context[7 + slot], 0x6000u + slot);
    }
    // C1 and C2 are the argument registers the clobbering callee changes.
    for (const Reg reg : {Reg::S0, Reg::S1, Reg::S2, Reg::S3, Reg::S4, Reg::C0}) {
        EXPECT_TRUE(e.survives_calls(reg));
    }
    for (const Reg reg : {Reg::R0, Reg::R1, Reg::R2, Reg::R3, Reg::C1, Reg::C2, Reg::C3}) {
        EXPECT_FALSE(e.survives_calls(reg));
    }
}

TEST_P(Calls, FloatArgumentsAndResults) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    const Label entry = h.begin_function();
    // One operand list serves both calls: fr0 holds a single for the first and a double for the
    // second, and the move before each call decides which.
    const Operand float_argument[] = {Operand::fr0()};
    e.float_move(Precision::Single, Operand::fr0(), Operand::mem(Reg::S1, 0));
    e.call(for_convention(h.convention, halve_system_v, halve_windows), float_argument);
    // The first call names no CallResult, as its float result is read from fr0. It must be stored
    // before the next line loads the double over it.
    e.float_move(Precision::Single, Operand::mem(Reg::S1, 4), Operand::fr0());
    e.float_move(Precision::Double, Operand::fr0(), Operand::mem(Reg::S1, 8));
    e.call(for_convention(h.convention, round_system_v, round_windows), float_argument, CallResult{Reg::R3});
    e.store(Operand::mem(Reg::S1, 16), Operand::reg(Reg::R3), StoreSize::B64);
    e.return_from_function();
    h.finish();

    // The field order fixes the offsets used above: in at 0, half at 4, value at 8 and rounded at
    // 16.
    struct {
        float in;
        float half;
        double value;
        int64_t rounded;
    } slots{5.0f, 0, 41.7, 0};
    h.run(entry, nullptr, &slots);
    EXPECT_EQ(slots.half, 2.5f);
    EXPECT_EQ(slots.rounded, 42);
}

TEST_P(Calls, BetweenGeneratedFunctionsAndThroughRegisters) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    const Label callee = e.new_label();
    const Label caller = h.begin_function();
    const Operand pass_on[] = {Operand::reg(Reg::S0), Operand::reg(Reg::S1)};
    e.move(Reg::S2, Operand::imm(3));
    e.call(callee, pass_on); // a call to a label bound further down
    // R3 does not survive calls, so the address is loaded only after the call to callee has
    // returned.
    e.move(Reg::R3, Operand::imm(static_cast<int64_t>(
                        reinterpret_cast<uintptr_t>(for_convention(h.convention, clobber_system_v, clobber_windows)))));
    e.call(Reg::R3, pass_on);
    // S2 has to be 3 here although callee set it to 99 for itself, so this store checks what
    // entering and leaving callee preserves.
    e.store(Operand::mem(Reg::S1, 8), Operand::reg(Reg::S2), StoreSize::B64);
    e.return_from_function();

    e.bind(callee);
    e.enter_function();
    e.move(Reg::S2, Operand::imm(99)); // the caller's S2 survives this
    e.store(Operand::mem(Reg::S1, 0), Operand::reg(Reg::S2), StoreSize::B64);
    e.return_from_function();
    h.finish();

    uint64_t context[2] = {};
    h.run(caller, nullptr, context);
    EXPECT_EQ(context[0], 99u);
    EXPECT_EQ(context[1], 3u);
}

TEST_P(Calls, RewrittenCallSitesAndStubs) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    const Label entry = h.begin_function();
    const Operand pass_on[] = {Operand::reg(Reg::S0), Operand::reg(Reg::S1)};
    // Neither of these addresses is ever called: both sites get their real targets before the
    // block runs. The returned CallSite is what names the site to rewrite_call.
    const CallSite first = e.call_rewritable(reinterpret_cast<const void*>(-1), pass_on);
    const CallSite second = e.call_rewritable(reinterpret_cast<const void*>(-2), pass_on);
    e.return_from_function();
    // A stub that calls add_third(first, second, 40).
    const Label stub = e.new_label();
    e.bind(stub);
    e.enter_stub();
    // Inside the stub the two incoming arguments are read from R0 and R1, not from S0 and S1 as in
    // a function with a frame.
    const Operand stub_arguments[] = {Operand::reg(Reg::R0), Operand::reg(Reg::R1), Operand::imm(40)};
    // Nothing follows the tail call: add_third returns directly to the stub's caller, the first
    // rewritten site.
    e.tail_call(for_convention(h.convention, add_third_system_v, add_third_windows), stub_arguments);

    // Harness::finish is not used here because it would also make the block executable, and the
    // call sites have to be rewritten before that.
    h.block = e.generate();
    ASSERT_TRUE(h.block.has_value());
    EXPECT_FALSE(h.block->is_executable());
    // Offsets are relative to the start of the block, so the stub's address exists only once the
    // block has been generated.
    h.block->rewrite_call(first, h.block->data() + e.offset_of(stub));
    h.block->rewrite_call(second, for_convention(h.convention, clobber_system_v, clobber_windows));
    ASSERT_TRUE(h.block->make_executable());
    EXPECT_TRUE(h.block->is_executable());

    uint64_t values[1] = {};
    uint64_t more[1] = {2};
    h.run(entry, values, more);
    // The stub's 40 plus the 2 in more[0].
    EXPECT_EQ(values[0], 42u);
}

TEST_P(Calls, ExceptionsPassThroughGeneratedFrames) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    const Label inner = e.new_label();
    const Label outer = h.begin_function();
    const Operand pass_on[] = {Operand::reg(Reg::S0), Operand::reg(Reg::S1)};
    e.call(inner, pass_on);
    e.return_from_function();
    e.bind(inner);
    e.enter_function();
    // The exception leaves through inner and then outer before it reaches the C++ caller. The
    // unwinder must be able to step through both frames; otherwise it finds no handler and the
    // process terminates.
    e.call(for_convention(h.convention, throw_system_v, throw_windows), pass_on);
    e.return_from_function();
    h.finish();

    EXPECT_THROW(h.run(outer, nullptr, nullptr), std::runtime_error);
}

// The trampoline fills S2 and C1 from the file and writes them back; the
// outer body changes S2 and calls the inner one, which finds it so and
// changes C1; frame slots and the stack's alignment hold in both, around
// calls of the host's functions; the last float register holds a value.
TEST_P(Calls, BodiesShareTheirRegistersAndAreEnteredThroughTheTrampoline) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    // Each pair ties a register to its word in the context: S2 to word 0 and C1 to word 1. The
    // bodies never store these two words themselves, so their final values come from the
    // trampoline's write-back.
    const HomeMove moves[] = {{Reg::S2, Operand::mem(Reg::S1, 0)}, {Reg::C1, Operand::mem(Reg::S1, 8)}};
    const Label trampoline = e.entry_trampoline(0, moves);
    const Label outer = e.new_label();
    const Label inner = e.new_label();
    const Label entry = e.new_label();
    e.bind(entry);
    // The stub refers to outer before it is bound, which is allowed as long as it is bound before
    // generation.
    e.entry_stub(trampoline, outer);

    const Operand misaligned_slot[] = {Operand::address(Reg::S1, 24)};
    const void* alignment = for_convention(h.convention, alignment_system_v, alignment_windows);
    e.bind(outer);
    // Two frame slots, matching slots 0 and 1 used below; the flag declares that this body makes
    // calls.
    e.enter_body(2, true);
    // 10 becomes 15, and unlike in a function, the change is meant to be seen by inner and by the
    // trampoline.
    e.operate(IntOp::Add, Width::W64, Reg::S2, Operand::reg(Reg::S2), Operand::imm(5));
    e.store(Operand::frame_slot(1), Operand::imm(77), StoreSize::B64);
    // C1 does not survive the host's calls (it may sit in a register the
    // convention lets them clobber): a frame slot keeps it across them.
    e.store(Operand::frame_slot(0), Operand::reg(Reg::C1), StoreSize::B64);
    e.call(alignment, misaligned_slot);
    // C1 has to be reloaded before call_body, because inner reads it as shared state.
    e.move(Reg::C1, Operand::frame_slot(0));
    e.call_body(inner);
    e.move(Reg::R0, Operand::frame_slot(1));
    e.store(Operand::mem(Reg::S1, 16), Operand::reg(Reg::R0), StoreSize::B64);
    e.return_from_body();
    e.end_body();

    const Operand other_slot[] = {Operand::address(Reg::S1, 32)};
    // The count is itself used as the index of the last float register.
    const Operand last_float = Operand::float_register(e.float_registers());
    e.bind(inner);
    e.enter_body(1, true);
    // C1 becomes 100 + 15 = 115, which proves that inner sees the S2 outer changed.
    e.operate(IntOp::Add, Width::W64, Reg::C1, Operand::reg(Reg::C1), Operand::reg(Reg::S2));
    e.store(Operand::frame_slot(0), Operand::reg(Reg::C1), StoreSize::B64);
    e.call(alignment, other_slot);
    e.move(Reg::C1, Operand::frame_slot(0));
    // The round trip has to keep all 64 bits, since the value that returns to C1 is the one
    // written back to the context. No call lies between the two moves.
    e.move_bits_to_float(last_float, Operand::reg(Reg::C1));
    e.move_bits_from_float(Reg::C1, last_float);
    e.return_from_body();
    e.end_body();
    h.finish();

    // Words 3 and 4 start at 99, so the zeros expected later also prove that both alignment calls
    // ran and stored something.
    uint64_t context[5] = {10, 100, 0, 99, 99};
    h.run(entry, nullptr, context);
    EXPECT_EQ(context[0], 15u);
    EXPECT_EQ(context[1], 115u);
    EXPECT_EQ(context[2], 77u);
    EXPECT_EQ(context[3], 0u);
    EXPECT_EQ(context[4], 0u);
    EXPECT_EQ(e.float_registers(), h.convention == CallingConvention::Windows ? 4 : float_register_limit);
}

TEST_P(Calls, ExceptionsPassThroughBodiesAndTheTrampoline) {
    Harness h(GetParam());
    Emitter& e = h.emitter;
    const Label trampoline = e.entry_trampoline(0, {});
    const Label outer = e.new_label();
    const Label inner = e.new_label();
    const Label entry = e.new_label();
    e.bind(entry);
    e.entry_stub(trampoline, outer);
    e.bind(outer);
    // Outer has three frame slots and inner none, so the unwinder passes through bodies of
    // different frame sizes as well as the trampoline.
    e.enter_body(3, true);
    e.call_body(inner);
    e.return_from_body();
    e.end_body();
    e.bind(inner);
    e.enter_body(0, true);
    const Operand pass_on[] = {Operand::reg(Reg::S0), Operand::reg(Reg::S1)};
    e.call(for_convention(h.convention, throw_system_v, throw_windows), pass_on);
    e.return_from_body();
    e.end_body();
    h.finish();

    EXPECT_THROW(h.run(entry, nullptr, nullptr), std::runtime_error);
}

// The macro supplies both the two conventions and the function that names them, so each test's
// name ends in SystemV or Windows.
INSTANTIATE_TEST_SUITE_P(Conventions, Calls, EMITTER_CONVENTIONS);

TEST(Generation, RefusedAfterACallFromABodyThatMakesNone) {
    Emitter e;
    const Label callee = e.new_label();
    e.enter_body(1, false);
    e.call_body(callee);
    // Callee is also unbound, which alone would make generate refuse. That ok() is already false
    // ties the refusal to the call from a body entered with calls turned off.
    EXPECT_FALSE(e.ok());
    EXPECT_FALSE(e.generate().has_value());
}

TEST(Generation, RefusedWhileAJumpedToLabelIsUnbound) {
    Emitter e;
    e.enter_function();
    e.jump(e.new_label());
    // An unbound label is no error while emitting, since it could still be bound later; only
    // generate can tell that it never was.
    EXPECT_TRUE(e.ok());
    EXPECT_FALSE(e.generate().has_value());
}

TEST(Generation, RefusedAfterAnOperandItCannotEncode) {
    Emitter e;
    e.enter_function();
    // A float register is no valid source for an integer store. The emitter does not stop at once:
    // it remembers the failure in ok(), and generate then returns nothing.
    e.store(Operand::mem(Reg::S1, 0), Operand::fr0(), StoreSize::B64);
    EXPECT_FALSE(e.ok());
    EXPECT_FALSE(e.generate().has_value());
}

TEST(CodeBlockProtection, ExecutableCodeIsNotWritable) {
    Emitter e;
    e.enter_function();
    e.return_from_function();
    std::optional<CodeBlock> block = e.generate();
    ASSERT_TRUE(block.has_value());
    block->data()[0] = block->data()[0]; // writable until made executable
    ASSERT_TRUE(block->make_executable());
    // The write runs in a child process, so the fault ends that child and the test itself goes on.
    EXPECT_DEATH(block->data()[0] = 0x90, "");
}

} // namespace
