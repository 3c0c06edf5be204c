#include "translated_workload.hpp"

#include <D64Edorid/live_generator.hpp>

#include <velmor_test/elf_context.hpp>
#include <velmor_test/registers.hpp>

#include <bit>
#include <ostream>
#include <span>
#include <stdexcept>

namespace translator_bench {

D64Edorid::Context workload_module(std::size_t copies) {
    const velmor_test::MipsElf elf(WORKLOAD_FIXTURE);
    D64Edorid::Context context = velmor_test::context_from_elf(elf);
    context.treat_reference_sections_as_relocatable = true;
    const std::vector<std::size_t> text_functions = context.section_functions[0];
    for (std::size_t copy = 1; copy < copies; copy++) {
        context.sections.push_back(context.sections[0]);
        const auto section = static_cast<uint16_t>(context.sections.size() - 1);
        context.section_functions.emplace_back();
        for (const std::size_t original : text_functions) {
            D64Edorid::Function function = context.functions[original];
            function.section_index = section;
            const std::size_t index = context.functions.size();
            context.functions_by_vram[function.vram].push_back(index);
            context.section_functions.back().push_back(index);
            context.functions.push_back(std::move(function));
        }
    }
    return context;
}

std::vector<int32_t> linked_addresses(const D64Edorid::Context& context) {
    std::vector<int32_t> addresses;
    for (const D64Edorid::Section& section : context.sections) {
        addresses.push_back(static_cast<int32_t>(section.ram_addr));
    }
    return addresses;
}

D64Edorid::LiveGeneratorOutput translate(const D64Edorid::Context& context, const std::vector<int32_t>& sections) {
    D64Edorid::LiveGeneratorInputs inputs;
    inputs.section_addresses = sections.data();
    inputs.switch_error = [](const char*, uint32_t, uint32_t) { throw std::runtime_error("switch error"); };
    D64Edorid::LiveGenerator generator(context.functions.size(), inputs);
    std::ostream discarded(nullptr);
    for (std::size_t i = 0; i < context.functions.size(); i++) {
        if (!D64Edorid::dideveile_function_live(generator, context, i, discarded, {}, true)) {
            throw std::runtime_error("the workload did not translate");
        }
    }
    return generator.finish();
}

Workload::Workload()
    : context(workload_module(1)), sections(linked_addresses(context)), output(translate(context, sections)) {
    if (!output.make_executable()) {
        throw std::runtime_error("the workload's code could not be made executable");
    }
    // The module's sections where they were linked: the kernels read their
    // constants there.
    for (const D64Edorid::Section& section : context.sections) {
        ram.write_bytes(section.ram_addr, std::span(context.rom).subspan(section.rom_addr, section.size));
    }
    for (std::size_t i = 0; i < count; i++) {
        bytes[i] = static_cast<uint8_t>(i * 131 + 7);
        shorts[i] = static_cast<int16_t>(i * 977 - 20000);
        weights[i] = static_cast<int16_t>(30000 - i * 613);
        ints[i] = static_cast<int32_t>(i * 7919) - 4000000;
        doubles[i] = static_cast<double>(i % 61) * 0.0625 - 1.75;
        unsigned_values[i] = static_cast<uint32_t>(i * 2654435761u) >> (i % 13);
    }
    for (std::size_t i = 0; i < 4 * count; i++) {
        floats[i] = static_cast<float>(i % 97) * 0.25f - 3.0f;
    }
    for (std::size_t i = 0; i < 16; i++) {
        matrix[i] = static_cast<float>(i) * 0.5f - 1.0f;
    }
    ram.write_bytes(bytes_address, bytes);
    for (std::size_t i = 0; i < 4 * count; i++) {
        ram.write_word(floats_address + 4 * static_cast<uint32_t>(i), std::bit_cast<uint32_t>(floats[i]));
    }
    for (std::size_t i = 0; i < 16; i++) {
        ram.write_word(matrix_address + 4 * static_cast<uint32_t>(i), std::bit_cast<uint32_t>(matrix[i]));
    }
    for (std::size_t i = 0; i < count; i++) {
        const auto at = static_cast<uint32_t>(i);
        ram.write_half(shorts_address + 2 * at, static_cast<uint16_t>(shorts[i]));
        ram.write_half(weights_address + 2 * at, static_cast<uint16_t>(weights[i]));
        ram.write_word(ints_address + 4 * at, static_cast<uint32_t>(ints[i]));
        ram.write_word(unsigned_address + 4 * at, unsigned_values[i]);
        // A doubleword is its high word, then its low one.
        const uint64_t bits = std::bit_cast<uint64_t>(doubles[i]);
        ram.write_word(doubles_address + 8 * at, static_cast<uint32_t>(bits >> 32));
        ram.write_word(doubles_address + 8 * at + 4, static_cast<uint32_t>(bits));
    }
}

dideve_func_t* Workload::function(const char* name) const {
    return output.functions[velmor_test::function_named(context, name)];
}

dideve_context Workload::run_registers(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
    dideve_context ctx = velmor_test::make_call_context(arguments, stack_top);
    function(ram.rdram(), &ctx);
    return ctx;
}

uint64_t Workload::run(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
    const dideve_context ctx = run_registers(function, arguments);
    return (ctx.r2 << 32) | static_cast<uint32_t>(ctx.r3);
}

Workload& workload() {
    static Workload instance;
    return instance;
}

} // namespace translator_bench
