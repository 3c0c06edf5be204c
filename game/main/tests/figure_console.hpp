// Crafted console RAM for the player figures: the main console with the
// figure fakes reset, a display list to append to, and the game's sine
// table planted.
#pragma once

#include "figure_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <vector>

namespace figure_test {

// The frame's display list lies here in every test.
inline constexpr uint32_t list_start = 0x80540000;

struct Words {
    uint32_t w0;
    uint32_t w1;
    bool operator==(const Words&) const = default;
};
using List = std::vector<Words>;

inline void PrintTo(const Words& words, std::ostream* out) {
    *out << std::hex << std::uppercase << words.w0 << ' ' << words.w1;
}

inline void start_list(uint8_t* rdram) { dideve::memory::word(rdram, list_pointer_word) = list_start; }

// The commands appended since start_list.
inline List appended(uint8_t* rdram) {
    List list;
    for (uint32_t at = list_start; at < dideve::memory::word(rdram, list_pointer_word); at += 8)
        list.push_back({dideve::memory::word(rdram, at), dideve::memory::word(rdram, at + 4)});
    return list;
}

inline void append_to(List& list, const List& more) { list.insert(list.end(), more.begin(), more.end()); }

// Entry i is the sine of i units of 1024 per turn.
inline void plant_sine_table(uint8_t* rdram) {
    for (uint32_t i = 0; i <= 256; ++i)
        dideve::memory::single(rdram, sine_table + 4 * i) =
            static_cast<float>(std::sin(static_cast<double>(i) * 3.14159265358979323846 / 512.0));
}

inline float table_entry(uint8_t* rdram, uint32_t i) { return dideve::memory::single(rdram, sine_table + 4 * i); }

// A model's extra routine (console code in the game): it appends a marker
// with its argument.
inline constexpr uint32_t extra_marker = 0xC0DE00E0;
inline void model_extra_routine(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t at = dideve::memory::word(rdram, list_pointer_word);
    dideve::memory::word(rdram, at) = extra_marker;
    dideve::memory::word(rdram, at + 4) = static_cast<uint32_t>(ctx->r4);
    dideve::memory::word(rdram, list_pointer_word) = at + 8;
}

// Model records of both weights for head variants 0-2; the display lists
// they name are numbers that say which record and part they are.
inline constexpr uint32_t model_records = 0x80570000;
inline uint32_t model_record(bool heavy, uint32_t variant) { return model_records + (heavy ? 0x80 : 0) + 0x20 * variant; }
inline uint32_t model_list(bool heavy, uint32_t variant, uint32_t part) {
    return 0x06000000 | (heavy ? 0x1000 : 0) | variant << 8 | part;
}
inline void plant_models(uint8_t* rdram, uint32_t extra_routine) {
    for (bool heavy : {false, true}) {
        for (uint32_t variant = 0; variant < 3; ++variant) {
            const uint32_t record = model_record(heavy, variant);
            dideve::memory::word(rdram, (heavy ? 0x8029E13C : 0x8029E130) + 4 * variant) = record;
            for (uint32_t part = 0; part < 6; ++part)
                dideve::memory::word(rdram, record + 4 * part) = model_list(heavy, variant, part);
            dideve::memory::word(rdram, record + 0x18) = extra_routine;
        }
    }
}

class FigureConsole {
public:
    explicit FigureConsole(std::vector<dideve_func_t*> test_functions = {})
        : console_([&] {
              test_functions.push_back(model_extra_routine);
              return test_functions;
          }()) {
        boot_test::reset_fakes();
        reset_figures();
        start_list(rdram());
        plant_sine_table(rdram());
        plant_models(rdram(), console_.address_of(model_extra_routine));
    }
    uint8_t* rdram() const { return console_.rdram(); }
    main_test::MainConsole& console() { return console_; }
    // Calls a game function with a0-a3, words at sp+0x10 on and f12; the
    // register file afterwards. The stack pointer must come back.
    dideve_context run(dideve_func_t* function, std::vector<uint32_t> arguments = {},
                       std::vector<uint32_t> stack_words = {}, float f12 = 0.0f) {
        dideve_context ctx = velmor_test::make_call_context({}, caller_sp);
        uint64_t* registers[] = {&ctx.r4, &ctx.r5, &ctx.r6, &ctx.r7};
        for (size_t i = 0; i < arguments.size(); ++i)
            *registers[i] = dideve::sign_extend(arguments[i]);
        for (size_t i = 0; i < stack_words.size(); ++i)
            word(caller_sp + 0x10 + 4 * static_cast<uint32_t>(i)) = stack_words[i];
        ctx.f12.fl = f12;
        function(rdram(), &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r29), caller_sp) << "the stack pointer comes back";
        return ctx;
    }
    uint32_t call(dideve_func_t* function, std::vector<uint32_t> arguments = {}, std::vector<uint32_t> stack_words = {}) {
        return static_cast<uint32_t>(run(function, std::move(arguments), std::move(stack_words)).r2);
    }
    static constexpr uint32_t caller_sp = boot_test::test_stack_top - 0x40;
    uint32_t& word(uint32_t address) { return dideve::memory::word(rdram(), address); }
    float& single(uint32_t address) { return dideve::memory::single(rdram(), address); }

private:
    main_test::MainConsole console_;
};

} // namespace figure_test
