// Calls of the UI exports as a mod makes them: by name through the runtime's
// export table, with arguments in a0-a3 and on the console stack, over the
// runtime's real console RAM.
#pragma once

#include "../ui_test_support.hpp"

#include <dideveui/ui_api.hpp>
#include <dideveui/ui_element.hpp>

#include <dideve/mod_heap.hpp>
#include <dideve/overlays.hpp>

#include <velmor_test/console_ram.hpp>
#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <unistd.h>
#include <vector>
#include <string>

namespace mod_api_test {

inline constexpr uint32_t stack_top = dideve::memory::console_base + 0x300000;
inline constexpr uint32_t data_area = dideve::memory::console_base + 0x100000;
inline constexpr uint32_t heap_start = 0x81000000;
inline constexpr uint32_t no_resource = 0xFFFFFFFF;
inline constexpr uint32_t root_resource = 0xFFFFFFFE;

inline uint32_t bits(float value) { return std::bit_cast<uint32_t>(value); }

// One console RAM and mod heap for the whole process, the exports registered
// once, as the program has them.
inline velmor_test::ReservedConsoleRam& ram() {
    static velmor_test::ReservedConsoleRam* memory = [] {
        auto* reserved = new velmor_test::ReservedConsoleRam();
        dideve::init_heap(reserved->rdram(), heap_start);
        dideveui::register_ui_exports();
        dideveui_test::main_context();
        return reserved;
    }();
    return *memory;
}

// Calls the export `name` with up to four register arguments and the
// arguments after them on the stack; returns the register file after.
inline dideve_context call(const std::string& name, const std::vector<uint32_t>& all) {
    uint8_t* rdram = ram().rdram();
    dideve_func_t* function = dideve::overlays::get_base_export(name);
    EXPECT_NE(function, nullptr) << name;
    std::vector<uint32_t> in_registers(all.begin(), all.begin() + std::min<std::size_t>(all.size(), 4));
    dideve_context ctx = velmor_test::make_call_context({}, stack_top);
    uint64_t* argument_registers[] = {&ctx.r4, &ctx.r5, &ctx.r6, &ctx.r7};
    for (std::size_t i = 0; i < in_registers.size(); i++)
        *argument_registers[i] = dideve::sign_extend(in_registers[i]);
    for (std::size_t i = 4; i < all.size(); i++)
        ram().write_word(stack_top + 16 + 4 * static_cast<uint32_t>(i - 4), all[i]);
    dideve::set_fr_clear_position(ctx);
    if (function != nullptr)
        function(rdram, &ctx);
    return ctx;
}

inline uint32_t result(const dideve_context& ctx) { return static_cast<uint32_t>(ctx.r2); }

// A UI context made through the exports and open on this thread for the
// test's life.
class OpenModContext {
public:
    OpenModContext() : id(result(call("dideveui_create_context", {}))) { open(); }
    ~OpenModContext() {
        if (is_open)
            close();
        dideveui::destroy_context(dideveui::ContextId{id});
    }
    void open() {
        call("dideveui_open_context", {id});
        is_open = true;
    }
    void close() {
        call("dideveui_close_context", {id});
        is_open = false;
    }
    OpenModContext(const OpenModContext&) = delete;
    OpenModContext& operator=(const OpenModContext&) = delete;

    dideveui::Element* element(uint32_t resource) const { return dideveui::ResourceId{resource}.as_element(); }
    dideveui::Style* style(uint32_t resource) const { return *dideveui::ResourceId{resource}; }

    const uint32_t id;

private:
    bool is_open = false;
};

} // namespace mod_api_test

// A mod's misuse ends the process with status 1 after its message, which
// the death test reads with the error output.
#define EXPECT_MOD_FATAL(statement, message)      \
    EXPECT_UI_FATAL(                              \
        {                                         \
            std::fflush(stdout);                  \
            ::dup2(STDERR_FILENO, STDOUT_FILENO); \
            statement;                            \
        },                                        \
        std::string("\\[ERROR\\] Fatal error in mod - ") + (message))
