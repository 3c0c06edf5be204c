// The translated side of the reference comparisons: the fixture module
// (fixtures/translated_*.s and the switch fixtures, linked as a mod at
// 0x80800000) translated at load time with the live generator, its calls
// into the game bound to native game functions, and run on console memory.
// The same module written as source text and compiled with the program
// (source_text/) runs on the same memory in its place on request.
#pragma once

#include "machine_state.hpp"

#include <D64Edorid/context.hpp>
#include <D64Edorid/live_generator.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/mips_elf.hpp>

#include <string>
#include <vector>

namespace d64_test {

class TranslatedModule {
public:
    static constexpr uint32_t scratch_address = 0x80200000;
    static constexpr uint32_t stack_top = 0x80300000;

    TranslatedModule();
    ~TranslatedModule();
    TranslatedModule(const TranslatedModule&) = delete;
    TranslatedModule& operator=(const TranslatedModule&) = delete;

    enum class Code { Live, SourceText };

    // Runs one case: the float mode is first set by the module's own
    // set_float_mode (switching to FR=1, and back for FR=0).
    MachineState run(const Case& c, FloatMode mode, Code code = Code::Live);

    dideve_func_t* function(const std::string& name, Code code = Code::Live) const;

private:
    void call(dideve_func_t* function, dideve_context& ctx);

    velmor_test::MipsElf elf_;
    D64Edorid::Context context_;
    std::vector<int32_t> section_addresses_;
    std::vector<int32_t> game_section_addresses_;
    D64Edorid::LiveGeneratorOutput output_;
    velmor_test::ConsoleRam ram_;
};

// Checks the translated state against the reference CPU's, register by
// register (a value in the scratch memory compares as its offset there).
void expect_same_state(const Case& c, const MachineState& translated, const MachineState& reference,
                       uint32_t reference_scratch, FloatMode mode);

} // namespace d64_test
