/*
 * Runs functions of a linked MIPS module natively, in either of two translated forms, and compares
 * the machine states they leave. The constructor loads the module's sections into console memory,
 * translates each function with the live generator and directs calls into the game to a native
 * function. Each run then sets the float mode, registers and scratch memory, calls one function by
 * name and collects the result. Live code finds the targets of calls through a register in a table
 * shared by the whole file, which the constructor refills and the destructor empties; the
 * source-text form searches its own static table.
 */
#include "translated_module.hpp"

#include "source_text/source_text_module.h"

#include <velmor_test/elf_context.hpp>

#include <dideve/contract.hpp>

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <cfenv>
#include <ostream>
#include <stdexcept>
#include <unordered_map>

namespace d64_test {

namespace {

constexpr velmor_test::GameSection game_section{0x1000, 0x80100000, 0x1000};
// Offset from the start of the game section: 0x80100000 + 0x40 is the address 0x80100040 that the
// module calls.
constexpr uint32_t game_scale_offset = 0x40;
constexpr std::size_t console_size = 16 * 1024 * 1024;

// The module's functions by address, for calls through a register.
std::unordered_map<uint32_t, dideve_func_t*> module_functions;

// A 64-bit MIPS register holds a 32-bit value sign-extended, addresses included: 0x80100040
// becomes 0xFFFFFFFF80100040. The casts go through int32_t to copy bit 31 upward.
uint64_t sign_extend_word(uint32_t value) {
    return static_cast<uint64_t>(static_cast<int64_t>(static_cast<int32_t>(value)));
}

// The game's function at 0x80100040, natively: v0 = 3 * a0 + a1.
void game_scale(uint8_t*, dideve_context* ctx) {
    // The sum is taken in unsigned 32-bit arithmetic, so it wraps without C's signed overflow, and
    // is then extended. With a0 = 0x40000000 and a1 = 0 the result is 0xFFFFFFFFC0000000.
    ctx->r2 = sign_extend_word(static_cast<uint32_t>(ctx->r4) * 3 + static_cast<uint32_t>(ctx->r5));
}

// Throws for an unknown address, so the caller never gets a null function to jump to.
dideve_func_t* lookup_function(uint32_t vram) {
    const auto found = module_functions.find(vram);
    if (found == module_functions.end()) {
        throw std::runtime_error("no function at the called address");
    }
    return found->second;
}

// Indexed by the rounding field of the MIPS float control register: 0 nearest, 1 toward zero, 2
// up, 3 down. The order must stay, as it is used in both directions.
constexpr int rounding_modes[] = {FE_TONEAREST, FE_TOWARDZERO, FE_UPWARD, FE_DOWNWARD};

// The reverse of the table: finds the index of the host's current mode, or 0 if the host is in a
// mode the table lacks.
uint32_t rounding_field() {
    const int mode = std::fegetround();
    for (uint32_t field = 0; field < 4; field++) {
        if (rounding_modes[field] == mode) {
            return field;
        }
    }
    return 0;
}

// Indexes from the first register, which works because the context lays the 32 registers out one
// after another with no gaps; n must be 0 to 31.
uint64_t& gpr(dideve_context& ctx, int n) { return (&ctx.r0)[n]; }
dideve_fpr& fpr(dideve_context& ctx, int n) { return (&ctx.f0)[n]; }

// Hands over bare pointers into the two vectors. Both must be filled before this call and must not
// grow or go away while those pointers are in use.
D64Edorid::LiveGeneratorInputs test_inputs(const std::vector<int32_t>& sections, const std::vector<int32_t>& game) {
    D64Edorid::LiveGeneratorInputs inputs;
    inputs.cop0_status_write = [](dideve_context* ctx, uint32_t value) { cop0_status_write(ctx, value); };
    inputs.cop0_status_read = [](dideve_context* ctx) { return static_cast<uint32_t>(cop0_status_read(ctx)); };
    // A switch index out of range and a break instruction both become exceptions, so a test stops
    // there instead of running on with a wrong state.
    inputs.switch_error = [](const char*, uint32_t, uint32_t) {
        throw std::runtime_error("switch index out of range");
    };
    inputs.do_break = [](uint32_t) { throw std::runtime_error("break"); };
    inputs.get_function = lookup_function;
    inputs.section_addresses = sections.data();
    inputs.reference_section_addresses = game.data();
    return inputs;
}

} // namespace

} // namespace d64_test

// The source-text module reaches the game's function, its own functions and
// the status register by these names.
extern "C" void source_game_40(uint8_t* rdram, dideve_context* ctx) { d64_test::game_scale(rdram, ctx); }

extern "C" uint64_t source_cop0_status_read(dideve_context* ctx) { return cop0_status_read(ctx); }

extern "C" void source_cop0_status_write(dideve_context* ctx, uint64_t value) { cop0_status_write(ctx, value); }

// Searches the compiled module's table from the start and throws when no entry has the address, so
// a returned pointer comes from the table.
extern "C" source_function_t* source_lookup(uint32_t vram) {
    for (std::size_t i = 0; i < source_function_count; i++) {
        if (source_functions[i].vram == vram) {
            return source_functions[i].function;
        }
    }
    throw std::runtime_error("no source-text function at the called address");
}

namespace d64_test {

TranslatedModule::TranslatedModule()
    : elf_(std::string(MIPS_FIXTURES) + "/translated_module.elf"),
      context_(velmor_test::context_from_elf(elf_, std::span(&game_section, 1))),
      game_section_addresses_{static_cast<int32_t>(game_section.vram)}, ram_(console_size) {
    context_.treat_reference_sections_as_relocatable = true;
    // Every section adds an address, even an empty one, so that the vector's index stays equal to
    // the section's index. Just the copy from the ROM image is skipped for size 0.
    for (const D64Edorid::Section& section : context_.sections) {
        // Each section goes back to where it was linked.
        section_addresses_.push_back(static_cast<int32_t>(section.ram_addr));
        if (section.size != 0) {
            ram_.write_bytes(section.ram_addr,
                             std::span<const uint8_t>(context_.rom).subspan(section.rom_addr, section.size));
        }
    }

    // Comes after the loop above because the generator's inputs point into section_addresses_,
    // which may move its storage while it grows.
    D64Edorid::LiveGenerator generator(context_.functions.size(),
                                       test_inputs(section_addresses_, game_section_addresses_));
    // A stream without a buffer drops what is written to it; the translation call requires one,
    // but its text is of no use here.
    std::ostream discarded(nullptr);
    // Functions are translated in index order, which the address table and the lookup by name rely
    // on when they pair output_.functions[i] with context_.functions[i].
    for (std::size_t i = 0; i < context_.functions.size(); i++) {
        if (!D64Edorid::dideveile_function_live(generator, context_, i, discarded, {}, true)) {
            throw std::runtime_error("could not translate " + context_.functions[i].name);
        }
    }
    output_ = generator.finish();
    if (!output_.succeeded) {
        throw std::runtime_error("the module did not generate");
    }
    // Every jump into the game must lead to section 0, offset 0x40, the one place with a native
    // function. Any other target throws, so a fixture that calls something new needs its function
    // added here. The targets are set before the code is made executable.
    for (std::size_t k = 0; k < output_.num_reference_symbol_jumps(); k++) {
        const D64Edorid::ReferenceJumpDetails details = output_.get_reference_symbol_jump_details(k);
        if (details.section != 0 || details.section_offset != game_scale_offset) {
            throw std::runtime_error("a call into the game at an unknown place");
        }
        output_.set_reference_symbol_jump(k, game_scale);
    }
    if (!output_.make_executable()) {
        throw std::runtime_error("the module's code could not be made executable");
    }
    // Replaces the whole table. With two modules alive, calls through a register reach the live
    // code of the one constructed last; memory and registers still come from the caller's
    // arguments.
    module_functions.clear();
    for (std::size_t i = 0; i < context_.functions.size(); i++) {
        module_functions[context_.functions[i].vram] = output_.functions[i];
    }
}

// The table's pointers lead into this module's generated code, so they are dropped along with it.
TranslatedModule::~TranslatedModule() { module_functions.clear(); }

// Live code is found by the function's index in this module's context. Source text is compiled
// into the tests, so its functions are the same for every module object; the comparison there is
// by content, as one side is a std::string.
dideve_func_t* TranslatedModule::function(const std::string& name, Code code) const {
    if (code == Code::Live) {
        return output_.functions.at(velmor_test::function_named(context_, name));
    }
    for (std::size_t i = 0; i < source_function_count; i++) {
        if (source_functions[i].name == name) {
            return source_functions[i].function;
        }
    }
    throw std::runtime_error("no source-text function " + name);
}

void TranslatedModule::call(dideve_func_t* function, dideve_context& ctx) { function(ram_.rdram(), &ctx); }

// Sets up a fresh context, runs one case and returns what it left. The mode calls come first,
// since they use r4 and may change other registers; the loops below then clear the general and
// float registers but leave the mode's other fields in the context alone.
MachineState TranslatedModule::run(const Case& c, FloatMode mode, Code code) {
    dideve_context ctx = velmor_test::make_context();
    ctx.r4 = 1;
    call(function("set_float_mode", code), ctx);
    if (mode == FloatMode::Fr0) {
        ctx.r4 = 0;
        call(function("set_float_mode", code), ctx);
    }

    for (int r = 1; r < 32; r++) {
        gpr(ctx, r) = 0;
    }
    // Later steps win: a pointer entry replaces a value for the same register, and the stack
    // pointer replaces either.
    for (const auto& [reg, value] : c.gprs) {
        gpr(ctx, reg) = value;
    }
    for (const auto& [reg, offset] : c.pointers) {
        gpr(ctx, reg) = sign_extend_word(scratch_address + offset);
    }
    ctx.r29 = sign_extend_word(stack_top);
    for (int f = 0; f < 32; f++) {
        fpr(ctx, f).u64 = 0;
    }
    // In Fr0 an odd register is the high half of the even one below it, so f15 is written to
    // f14.u32h, and just the low 32 bits of each value are used.
    for (const auto& [reg, value] : c.fprs) {
        if (mode == FloatMode::Fr1) {
            fpr(ctx, reg).u64 = value;
        } else if (reg % 2 == 0) {
            fpr(ctx, reg).u32l = static_cast<uint32_t>(value);
        } else {
            fpr(ctx, reg - 1).u32h = static_cast<uint32_t>(value);
        }
    }
    std::vector<uint8_t> memory = c.memory;
    // Pads a short memory image with zeros or cuts a long one, so the whole scratch area is
    // rewritten and nothing from an earlier case remains in it.
    memory.resize(scratch_size);
    ram_.write_bytes(scratch_address, memory);

    // Translated code rounds with the host's mode, so the case's mode is set right before the
    // call. It has to be read back before the reset to nearest, or a change made by the function
    // would be lost; the reset keeps it from affecting later code.
    std::fesetround(rounding_modes[c.fcr31 & 3]);
    call(function(c.function, code), ctx);
    MachineState state;
    state.fcr31 = rounding_field();
    std::fesetround(FE_TONEAREST);

    for (int r = 0; r < 32; r++) {
        state.gpr[r] = gpr(ctx, r);
        if (mode == FloatMode::Fr1) {
            state.fpr[r] = fpr(ctx, r).u64;
        } else {
            // The same even and odd split as on the way in, so a register reads back from the half
            // it was written to.
            state.fpr[r] = r % 2 == 0 ? fpr(ctx, r).u32l : fpr(ctx, r - 1).u32h;
        }
    }
    const std::vector<uint8_t> scratch = ram_.read_bytes(scratch_address, scratch_size);
    std::copy(scratch.begin(), scratch.end(), state.memory.begin());
    return state;
}

// Compares a translated run with a reference run whose scratch area may lie at another address.
// Each general register is skipped, checked against a listed console value, compared as a scratch
// offset, or compared exactly, in that order.
void expect_same_state(const Case& c, const MachineState& translated, const MachineState& reference,
                       uint32_t reference_scratch, FloatMode mode) {
    // sp and ra belong to the callers, k0 and k1 to the reference harness.
    constexpr int untouched[] = {26, 27, 29, 31};
    // The subtraction is unsigned, so one comparison checks both ends: an address just below the
    // base wraps to a huge number and fails. The first byte past the area is outside too.
    const auto in_scratch = [](uint64_t value, uint32_t base) { return value - sign_extend_word(base) < scratch_size; };
    for (int r = 0; r < 32; r++) {
        if (std::find(std::begin(untouched), std::end(untouched), r) != std::end(untouched) || c.ignored.contains(r) ||
            (!c.only.empty() && !c.only.contains(r))) {
            continue;
        }
        // A listed console value takes precedence: the translated register is checked against it
        // and the reference's value is not looked at.
        const auto console = std::find_if(c.console_values.begin(), c.console_values.end(),
                                          [r](const auto& entry) { return entry.first == r; });
        if (console != c.console_values.end()) {
            EXPECT_EQ(translated.gpr[r], console->second) << c.function << ": r" << r << " by the console's rule";
            continue;
        }
        const uint64_t ours = translated.gpr[r];
        const uint64_t theirs = reference.gpr[r];
        // Both values must be scratch addresses for the offsets to be compared. If one side alone
        // points there, the exact comparison below reports the difference.
        if (in_scratch(ours, TranslatedModule::scratch_address) && in_scratch(theirs, reference_scratch)) {
            EXPECT_EQ(ours - sign_extend_word(TranslatedModule::scratch_address),
                      theirs - sign_extend_word(reference_scratch))
                << c.function << ": r" << r << " (a scratch address)";
            continue;
        }
        EXPECT_EQ(ours, theirs) << c.function << ": r" << r;
    }
    // Naming certain registers in only also turns off the float comparison, but the rounding mode
    // and scratch memory are still checked.
    if (c.only.empty()) {
        for (int f = 0; f < 32; f++) {
            EXPECT_EQ(translated.fpr[f], reference.fpr[f])
                << c.function << ": f" << f << (mode == FloatMode::Fr0 ? " (FR=0)" : " (FR=1)");
        }
    }
    EXPECT_EQ(translated.fcr31 & 3, reference.fcr31 & 3) << c.function << ": rounding mode";
    EXPECT_EQ(translated.memory, reference.memory) << c.function << ": scratch memory";
}

} // namespace d64_test
