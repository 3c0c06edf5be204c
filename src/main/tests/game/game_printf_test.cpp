/*
 * Checks how a game print is formatted when its format, strings and arguments lie in console
 * memory and registers. The table test plants the text in a RAM buffer, spreads the argument words
 * over registers and stack, and compares the result. Two further tests cover the logged line and a
 * bad format address.
 */
#include <quarn/game_printf.hpp>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t format_address = dideve::memory::console_base + 0x1000;
constexpr uint32_t string_address = dideve::memory::console_base + 0x2000;
constexpr uint32_t stack_pointer = dideve::memory::console_base + 0x10000;

struct PrintCase {
    const char* format;
    // Counted in 32-bit words: a double takes two, upper half first, and starts at an even slot,
    // so a 0 goes in where that leaves a gap.
    std::vector<uint32_t> arguments; // slot 1, 2, 3, then the stack slots
    const char* expected;
};

// 1.5 has the bits 0x3FF8000000000000, so this gives 0x3FF80000 and lower() gives 0.
uint32_t upper(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return static_cast<uint32_t>(bits >> 32);
}
uint32_t lower(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return static_cast<uint32_t>(bits);
}

class GamePrintf : public testing::TestWithParam<PrintCase> {
protected:
    void plant_string(uint32_t address, const std::string& text) {
        // Runs one past the end to write the terminating zero.
        for (size_t i = 0; i <= text.size(); ++i) {
            byte(ram_.data(), address + static_cast<uint32_t>(i)) = i < text.size() ? text[i] : 0;
        }
    }

    std::vector<uint8_t> ram_ = std::vector<uint8_t>(0x800000);
    dideve_context ctx_{};
};

TEST_P(GamePrintf, FormatsFromConsoleMemory) {
    const PrintCase& c = GetParam();
    plant_string(format_address, c.format);
    plant_string(string_address, "team");
    ctx_.r4 = dideve::sign_extend(format_address);
    ctx_.r29 = dideve::sign_extend(stack_pointer);
    uint64_t* registers[] = {&ctx_.r5, &ctx_.r6, &ctx_.r7};
    for (size_t i = 0; i < c.arguments.size(); ++i) {
        if (i < 3) {
            *registers[i] = dideve::sign_extend(c.arguments[i]);
        } else {
            // Slot 0 is the format, so argument i is slot i + 1: the fourth argument, i = 3, lies
            // at stack_pointer + 16.
            word(ram_.data(), stack_pointer + 4 * static_cast<uint32_t>(i + 1)) = c.arguments[i];
        }
    }
    EXPECT_EQ(quarn::format_game_message(ram_.data(), &ctx_), c.expected);
}

// In "%5.2f" the 0 fills slot 1 and the double takes slots 2 and 3; in "%d %d %f" slot 3 is the
// gap and the double lies at stack offsets 16 and 20. A lone final percent sign and trailing line
// ends vanish, while "%k", "%n" and "%*d" come out unchanged.
INSTANTIATE_TEST_SUITE_P(
    Directives, GamePrintf,
    testing::Values(PrintCase{"%s|%s", {0, string_address}, "(bad string)|team"},
                    PrintCase{"%ld %lx", {5, 255}, "5 ff"}, PrintCase{"%5.2f", {0, upper(1.5), lower(1.5)}, " 1.50"},
                    PrintCase{"%d %f", {7, upper(2.0), lower(2.0)}, "7 2.000000"},
                    PrintCase{"%d %d %f", {1, 2, 0, upper(0.25), lower(0.25)}, "1 2 0.250000"},
                    PrintCase{"50%", {}, "50"}, PrintCase{"%k|%n|%*d", {}, "%k|%n|%*d"},
                    PrintCase{"%p", {0x80001234}, "80001234"}, PrintCase{"%d%%", {0xFFFFFFFF}, "-1%"},
                    PrintCase{"%c%04X", {'Q', 0xBEEF}, "QBEEF"}, PrintCase{"done\n\r\n", {}, "done"}));

// Each print that has text is one log line with the time and the call
// chain; one that comes to nothing writes no line.
TEST(GamePrintfLine, APrintWithNoTextWritesNoLine) {
    std::vector<uint8_t> ram(0x800000);
    dideve_context ctx{};
    ctx.r4 = dideve::sign_extend(format_address);
    const auto line_of = [&](const std::string& format) {
        // The zero written last cuts off what a longer earlier text left in RAM.
        for (size_t i = 0; i <= format.size(); ++i)
            byte(ram.data(), format_address + static_cast<uint32_t>(i)) = i < format.size() ? format[i] : 0;
        testing::internal::CaptureStderr();
        quarn_debug_printf(ram.data(), &ctx);
        return testing::internal::GetCapturedStderr();
    };
    const std::string line = line_of("kickoff\n");
    EXPECT_EQ(line.rfind("[game ", 0), 0u) << line;
    EXPECT_NE(line.find("s] kickoff   (calls:"), std::string::npos) << line;
    EXPECT_EQ(line.back(), '\n');
    EXPECT_EQ(line_of(""), "");
    EXPECT_EQ(line_of("\n\r\n"), "");
}

TEST(GamePrintfFormat, BadFormatAddressPrintsBadString) {
    std::vector<uint8_t> ram(0x800000);
    dideve_context ctx{};
    // A zero format address gives the same text as a zero address for %s.
    ctx.r4 = 0;
    EXPECT_EQ(quarn::format_game_message(ram.data(), &ctx), "(bad string)");
}

} // namespace
