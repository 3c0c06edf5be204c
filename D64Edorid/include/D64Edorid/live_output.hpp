// What the live generator makes of one mod: a block of native code with an
// entry point per function, the jump tables of its switches, and the call
// sites that are only bound after loading (calls into the game and calls to
// functions other mods export). The block stays writable until every such
// site is rewritten; it is then made executable and is no longer writable.
#pragma once

#include <divederirid/context.hpp>
#include <native_emitter/code_block.hpp>
#include <native_emitter/emitter.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace D64Edorid {

// A call from the mod into a function of the game: the section (a reference
// section index) and the called function's offset in it.
struct ReferenceJumpDetails {
    uint16_t section = 0;
    uint32_t section_offset = 0;
};

// A call site still waiting for its target, or already given one.
struct RewritableCall {
    native_emitter::CallSite site;
    bool rewritten = false;
};

class LiveGeneratorOutput {
public:
    LiveGeneratorOutput() = default;
    LiveGeneratorOutput(LiveGeneratorOutput&&) = default;
    LiveGeneratorOutput& operator=(LiveGeneratorOutput&&) = default;

    std::size_t num_reference_symbol_jumps() const { return reference_calls.size(); }
    ReferenceJumpDetails get_reference_symbol_jump_details(std::size_t jump_index) const {
        return reference_calls[jump_index].first;
    }
    // Point a call site (or every site of an import) at its function. False
    // when the code's protection could not be changed back and forth after
    // the code was made executable.
    bool set_reference_symbol_jump(std::size_t jump_index, dideve_func_t* func);
    bool populate_import_symbol_jumps(std::size_t import_index, dideve_func_t* func);
    // Makes the code executable and read-only. False, and the code must not
    // run, when a call site still waits for its target or the system refuses
    // the change.
    bool make_executable();

    bool succeeded = false;
    // Text the code points to: the function names passed to switch_error.
    std::vector<std::unique_ptr<char[]>> literals;
    // One native address per case of each switch.
    std::vector<std::unique_ptr<const void*[]>> switch_tables;
    void* code = nullptr;
    std::size_t code_size = 0;
    std::vector<dideve_func_t*> functions; // by function index; null where a function never started
    std::vector<std::pair<ReferenceJumpDetails, RewritableCall>> reference_calls;
    std::unordered_multimap<std::size_t, RewritableCall> import_calls;
    std::optional<native_emitter::CodeBlock> code_block;
};

// A native function of the translated form that calls a three-argument
// function of the runtime with a third argument fixed when the shim is made.
class ShimFunction {
public:
    using Target = void(uint8_t* rdram, dideve_context* ctx, std::size_t value);

    ShimFunction(Target* to_shim, std::size_t value);

    // Null when no code could be made for the shim.
    dideve_func_t* entry = nullptr;

private:
    std::optional<native_emitter::CodeBlock> code;
};

} // namespace D64Edorid
