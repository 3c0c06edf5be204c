#include "boot_test_console.hpp"

#include <velmor_test/registers.hpp>

#include <algorithm>
#include <stdexcept>

namespace boot_test {

namespace {

constexpr uint32_t test_code_rom = 0x00F00000;
constexpr uint32_t spacing = 0x20;

} // namespace

BootConsole::BootConsole(std::vector<dideve_func_t*> test_functions) : test_functions_(std::move(test_functions)) {
    std::vector<velmor_test::SyntheticFunction> boot_entries;
    for (const boot::BootFunction& function : boot::section_functions())
        boot_entries.push_back({function.vram - boot::section_ram, function.func});
    sections_.add_section(boot::section_rom, boot::section_ram, boot::section_size, std::move(boot_entries));
    std::vector<velmor_test::SyntheticFunction> test_entries;
    for (size_t i = 0; i < test_functions_.size(); ++i)
        test_entries.push_back({static_cast<uint32_t>(i) * spacing, test_functions_[i]});
    const auto test_size = static_cast<uint32_t>(std::max<size_t>(test_functions_.size(), 1)) * spacing;
    sections_.add_section(test_code_rom, test_code_ram, test_size, std::move(test_entries));
    sections_.install();
    sections_.load(boot::section_rom, boot::section_ram, boot::section_size);
    sections_.load(test_code_rom, test_code_ram, test_size);
}

uint32_t BootConsole::address_of(dideve_func_t* test_function) const {
    const auto found = std::ranges::find(test_functions_, test_function);
    if (found == test_functions_.end())
        throw std::invalid_argument("not a test function of this console");
    return test_code_ram + static_cast<uint32_t>(found - test_functions_.begin()) * spacing;
}

uint32_t BootConsole::call(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
    dideve_context ctx = velmor_test::make_call_context(arguments, test_stack_top);
    function(rdram(), &ctx);
    return static_cast<uint32_t>(ctx.r2);
}

} // namespace boot_test
