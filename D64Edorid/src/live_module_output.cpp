// Turning the emission state into a module: the code block, the entry
// points, the jump tables and the call sites left to bind; and shims, the small stubs that hand a fixed third
// argument to a runtime function.
#include "live_emission.hpp"

#include <D64Edorid/live_generator.hpp>

namespace D64Edorid {

using live::Place;
using native_emitter::Reg;

// Errors recorded during emission take effect here: a set `errored`, a call to a function of this
// module whose body was not started, or a failed generate() returns before `succeeded` is set.
// Addresses are taken after generate(), because the label offsets are turned into pointers into
// the finished block.
LiveGeneratorOutput LiveGenerator::finish() {
    LiveGeneratorOutput output;
    if (errored) {
        return output;
    }
    for (const std::size_t called : context->inner_calls) {
        if (!context->function_started[called]) {
            return output;
        }
    }
    native_emitter::Emitter& e = *compiler;
    std::optional<native_emitter::CodeBlock> block = e.generate();
    if (!block) {
        return output;
    }
    output.code = block->data();
    output.code_size = block->size();
    output.functions.reserve(context->function_labels.size());
    for (std::size_t i = 0; i < context->function_labels.size(); i++) {
        output.functions.push_back(
            context->function_started[i]
                ? reinterpret_cast<dideve_func_t*>(block->data() + e.offset_of(context->function_labels[i]))
                : nullptr);
    }
    // These sites have no target yet. make_executable() refuses the block until each of them, and
    // each import site, is marked as rewritten.
    for (const auto& [details, site] : context->reference_calls) {
        output.reference_calls.push_back({details, RewritableCall{site}});
    }
    for (const auto& [import_index, site] : context->import_calls) {
        output.import_calls.emplace(import_index, RewritableCall{site});
    }
    for (auto& [labels, table] : context->resolved_switches) {
        for (std::size_t k = 0; k < labels.size(); k++) {
            // Entry k becomes the host address of label k, so a table holds good only while the
            // block stays at this address.
            table[k] = block->data() + e.offset_of(labels[k]);
        }
        output.switch_tables.push_back(std::move(table));
    }
    context->resolved_switches.clear();
    output.literals = std::move(context->literals);
    output.code_block = std::move(block);
    output.succeeded = true;
    errored = false;
    return output;
}

// `jump_index` follows the order in which reference_calls was filled and must be below its size.
bool LiveGeneratorOutput::set_reference_symbol_jump(std::size_t jump_index, dideve_func_t* func) {
    RewritableCall& call = reference_calls[jump_index].second;
    call.rewritten = true;
    return code_block->rewrite_call(call.site, reinterpret_cast<const void*>(func));
}

bool LiveGeneratorOutput::populate_import_symbol_jumps(std::size_t import_index, dideve_func_t* func) {
    bool written = true;
    const auto [first, last] = import_calls.equal_range(import_index);
    for (auto call = first; call != last; ++call) {
        call->second.rewritten = true;
        // The rewrite stands left of the && so that one failed site does not keep the later ones
        // from being written. An import with no call sites gives true.
        written = code_block->rewrite_call(call->second.site, reinterpret_cast<const void*>(func)) && written;
    }
    return written;
}

bool LiveGeneratorOutput::make_executable() {
    if (!code_block) {
        return false;
    }
    for (const auto& call : reference_calls) {
        if (!call.second.rewritten) {
            return false;
        }
    }
    for (const auto& call : import_calls) {
        if (!call.second.rewritten) {
            return false;
        }
    }
    return code_block->make_executable();
}

ShimFunction::ShimFunction(Target* to_shim, std::size_t value) {
    native_emitter::Emitter e;
    e.enter_stub();
    const Place arguments[] = {Place::reg(Reg::R0), Place::reg(Reg::R1), Place::imm(static_cast<int64_t>(value))};
    // R0 and R1 still hold the caller's first two arguments and pass through untouched, while
    // `value` becomes the third. As a tail call, the target returns straight to the shim's caller.
    e.tail_call(reinterpret_cast<const void*>(to_shim), arguments);
    code = e.generate();
    if (code && code->make_executable()) {
        entry = reinterpret_cast<dideve_func_t*>(code->data());
    }
}

} // namespace D64Edorid
