// Crafted console RAM for the player figures: the main console with the
// figure fakes reset, a display list to append to, the game's sine table
// planted, and image files that say which file they are.
#pragma once

#include "figure_fakes.hpp"
#include "fakes.hpp"
#include "main_console.hpp"

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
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
inline uint32_t model_record(bool heavy, uint32_t variant) {
    return model_records + (heavy ? 0x80 : 0) + 0x20 * variant;
}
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

// A file that says which one it is: as an image, CI4 4 x 2, its four texel
// bytes the word `code` and its 16 palette colours palette_code(code); its
// body (after the header) starts with `code` too.
inline uint16_t palette_code(uint32_t code) { return static_cast<uint16_t>((code & 0x7FFE) | 1); }
inline boot_test::ImageFile coded_image(uint32_t code) {
    std::vector<uint8_t> body(40, 0);
    for (uint32_t i = 0; i < 4; ++i)
        body[i] = static_cast<uint8_t>(code >> (24 - 8 * i));
    for (uint32_t i = 0; i < 16; ++i) {
        body[8 + 2 * i] = static_cast<uint8_t>(palette_code(code) >> 8);
        body[9 + 2 * i] = static_cast<uint8_t>(palette_code(code));
    }
    return {.format = 16, .width = 4, .height = 2, .body = body};
}

// The file-table index of an image id.
inline uint32_t file_of(uint32_t image_id) { return image_id - 0x0A000001; }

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
    // Calls a game function on a console thread (its loads read files) with
    // a0-a3, words at sp+0x10 on and f12; the register file afterwards. The
    // stack pointer must come back.
    dideve_context run(dideve_func_t* function, std::vector<uint32_t> arguments = {},
                       std::vector<uint32_t> stack_words = {}, float f12 = 0.0f) {
        dideve_context ctx = velmor_test::make_call_context({}, caller_sp);
        uint64_t* registers[] = {&ctx.r4, &ctx.r5, &ctx.r6, &ctx.r7};
        for (size_t i = 0; i < arguments.size(); ++i)
            *registers[i] = dideve::sign_extend(arguments[i]);
        for (size_t i = 0; i < stack_words.size(); ++i)
            word(caller_sp + 0x10 + 4 * static_cast<uint32_t>(i)) = stack_words[i];
        ctx.f12.fl = f12;
        ctx = console_.console().run_on_console_thread(function, ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r29), caller_sp) << "the stack pointer comes back";
        return ctx;
    }
    // The game's file system with these files at their table indices.
    void image_files(const std::map<uint32_t, boot_test::ImageFile>& files) { console_.start_image_files(files); }
    // Coded images for these image ids.
    void coded_images(const std::vector<uint32_t>& image_ids) {
        std::map<uint32_t, boot_test::ImageFile> files;
        for (uint32_t id : image_ids)
            files[file_of(id)] = coded_image(id);
        image_files(files);
    }
    // What a load left at `pixels` (and the first colour at `palette`): the
    // codes of the file that came there.
    void expect_loaded(uint32_t code, uint32_t pixels, uint32_t palette = 0) {
        EXPECT_EQ(word(pixels), code) << std::hex << "at " << pixels;
        if (palette != 0) {
            EXPECT_EQ(dideve::memory::half(rdram(), palette), palette_code(code)) << std::hex << "at " << palette;
        }
    }
    uint32_t call(dideve_func_t* function, std::vector<uint32_t> arguments = {},
                  std::vector<uint32_t> stack_words = {}) {
        return static_cast<uint32_t>(run(function, std::move(arguments), std::move(stack_words)).r2);
    }
    static constexpr uint32_t caller_sp = boot_test::test_stack_top - 0x40;
    uint32_t& word(uint32_t address) { return dideve::memory::word(rdram(), address); }
    float& single(uint32_t address) { return dideve::memory::single(rdram(), address); }

private:
    main_test::MainConsole console_;
};

} // namespace figure_test
