// Formatted output on crafted console RAM: every conversion with its flags,
// width, precision and qualifiers, the floating-point digit rules, the
// output function's runs and stop, the refusal of %n and the bounds of the
// prefix buffer.
#include "boot_test_console.hpp"
#include "library_data.hpp"

#include <boot/console_libraries.hpp>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::library_call;
using dideve::memory::byte;
using dideve::memory::word;

// The areas lie 64 KiB apart, so even the longest expected output, 1234 characters, stays clear of
// the format text that is still being read.
constexpr uint32_t destination = 0x80500000;
constexpr uint32_t format_text = 0x80510000;
constexpr uint32_t string_argument = 0x80520000;
constexpr uint32_t count_target = 0x80530000;
constexpr uint32_t sp = boot_test::test_stack_top;

// Argument words as they lie in memory from the first argument after the
// format (sp+8 in the caller's frame, 8-byte aligned).
std::vector<uint32_t> doubleword(uint64_t value) {
    // The high word comes first, as the big-endian console stores it: 0x0000000100000002 becomes
    // {1, 2}.
    return {static_cast<uint32_t>(value >> 32), static_cast<uint32_t>(value)};
}
std::vector<uint32_t> real(double value) { return doubleword(std::bit_cast<uint64_t>(value)); }
// Joins the parts as they are and inserts no alignment padding; a case that needs a filler word
// has to list it.
std::vector<uint32_t> words(std::initializer_list<std::vector<uint32_t>> parts) {
    std::vector<uint32_t> all;
    for (const std::vector<uint32_t>& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct Runs {
    std::vector<std::string> texts;
    // The stopping call is itself recorded: with 3, the third run is still added to texts and then
    // answered with 0.
    size_t stop_after = 0; // output calls before returning 0, 0 for never
};

// The state is static because record_run is a plain function and has no fixture to reach. It
// outlives each test, so SetUp has to clear it.
Runs& runs() {
    static Runs state;
    return state;
}

// An output function that records each run and passes its argument on.
void record_run(uint8_t* rdram, dideve_context* ctx) {
    // The function receives its argument in r4, the address of the run in r5 and the length in r6.
    // The run is not terminated, so the length alone bounds the copy.
    std::string text;
    for (uint32_t i = 0; i < static_cast<uint32_t>(ctx->r6); ++i)
        text += static_cast<char>(byte(rdram, static_cast<uint32_t>(ctx->r5) + i));
    runs().texts.push_back(text);
    const bool stop = runs().texts.size() == runs().stop_after;
    // A nonzero result asks for more output and 0 stops it. Handing back r4 therefore continues
    // only while the caller's argument is nonzero, as 0x1234 is below.
    ctx->r2 = stop ? 0 : ctx->r4;
}

class Printf : public testing::Test {
protected:
    void SetUp() override {
        boot_test::plant_printf_tables(rdram());
        runs() = {};
    }

    uint8_t* rdram() { return console.rdram(); }

    // sprintf into the destination; checks the count and the terminator.
    std::string format(const std::string& text, const std::vector<uint32_t>& arguments = {}) {
        console.ram().write_string(format_text, text);
        std::vector<uint32_t> padded = arguments;
        // The first two argument words travel in registers, so at least two must exist even for a
        // format that takes none. This also keeps begin() + 2 within the vector in the stack copy
        // below.
        padded.resize(std::max<size_t>(padded.size(), 2), 0);
        dideve_context ctx = library_call(rdram(), {destination, format_text, padded[0], padded[1]}, {});
        // The words from the third on follow in the caller's frame. The first word belongs to sp+8
        // and the second to sp+12, which puts the third at sp+16.
        console.ram().write_words(sp + 16, std::vector<uint32_t>(padded.begin() + 2, padded.end()));
        sprintf_dideve(rdram(), &ctx);
        EXPECT_EQ(static_cast<uint32_t>(ctx.r29), sp);
        const std::string written = console.ram().read_string(destination);
        // The count leaves out the terminator. A terminator that is missing or misplaced makes the
        // text read back differ in length from the count.
        EXPECT_EQ(static_cast<uint32_t>(ctx.r2), written.size());
        return written;
    }

    BootConsole console{{record_run}};
};

struct FormatCase {
    // Also the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    std::string format;
    // Raw 32-bit words, not typed values. A 64-bit argument must start on an 8-byte boundary, so
    // one that follows a single integer needs a filler: {1, 0xDEAD, high, low} puts the pair at
    // sp+16, and 0xDEAD must never show up in the output.
    std::vector<uint32_t> arguments;
    // The text the console's library gives, which a host printf may not match: 2.5 with %.0f is
    // "3" here, where rounding half to even gives "2".
    std::string output;
};

// GoogleTest finds this by its name and parameters and prints the case's name in a failure instead
// of the raw bytes of the struct.
void PrintTo(const FormatCase& test, std::ostream* out) { *out << test.name; }

class Formats : public Printf, public testing::WithParamInterface<FormatCase> {};

TEST_P(Formats, WriteTheirText) {
    const FormatCase& test = GetParam();
    // The string must lie in console RAM, because the arguments can carry only its address. It is
    // planted for every case, whether or not the case uses it.
    console.ram().write_string(string_argument, "abcdef");
    EXPECT_EQ(format(test.format, test.arguments), test.output);
}

// As one argument word it shows how a qualifier widens or narrows: %x gives eight f digits, %lx
// sign-extends to sixteen, and %hu keeps the low half, 65535.
const uint32_t minus_one = 0xFFFFFFFF;
// Its expected digits end in 30301 and then turn to zeros, while the double's exact expansion
// continues 0.33333333333333331482. The cases pin the library's own digit generation, so do not
// replace them with exact digits.
const double third = 1.0 / 3.0;

// Width digits are added only while the value so far is at most 999: 12345 grows through 1, 12 and
// 123 to 1234, then the 5 is read but dropped, leaving 1233 spaces before the "1". Rounding needs
// a digit within the precision: 0.96 with %.1f keeps the 9 and carries to "1.0", but 0.06 has its
// first digit one place too far and gives "0.0".
INSTANTIATE_TEST_SUITE_P(
    Cases, Formats,
    testing::Values(
        FormatCase{"plain_text", "Ostrel 2000", {}, "Ostrel 2000"}, FormatCase{"width", "%5d", {42}, "   42"},
        FormatCase{"left_justified", "%-5d|", {42}, "42   |"},
        FormatCase{"zero_padded_negative", "%05d", {static_cast<uint32_t>(-42)}, "-0042"},
        FormatCase{"precision_pads_digits", "%.3d", {7}, "007"},
        FormatCase{"zero_precision_of_zero", "[%.0d]", {0}, "[]"},
        FormatCase{"plus_and_space", "%+d % d %+d", {5, 5, static_cast<uint32_t>(-5)}, "+5  5 -5"},
        FormatCase{"left_beats_zero", "%-05d|", {42}, "42   |"},
        FormatCase{"precision_beats_zero", "%05.3d", {7}, "  007"},
        FormatCase{"i_conversion", "%i", {static_cast<uint32_t>(-3)}, "-3"}, FormatCase{"hex", "%x", {255}, "ff"},
        FormatCase{"hex_alternate", "%#x", {255}, "0xff"}, FormatCase{"upper_hex_alternate", "%#X", {255}, "0XFF"},
        FormatCase{"hex_alternate_of_zero", "%#x", {0}, "0x0"}, FormatCase{"octal_alternate", "%#o", {8}, "010"},
        FormatCase{"octal_alternate_of_zero", "%#o", {0}, "00"}, FormatCase{"unsigned_alternate", "%#u", {5}, "05"},
        FormatCase{"octal", "%o", {8}, "10"}, FormatCase{"short_signed", "%hd", {65535}, "-1"},
        FormatCase{"short_unsigned", "%hu", {minus_one}, "65535"},
        FormatCase{"long_hex_sign_extends", "%lx", {minus_one}, "ffffffffffffffff"},
        FormatCase{"long_unsigned_sign_extends", "%lu", {minus_one}, "18446744073709551615"},
        FormatCase{"hex_of_minus_one", "%x", {minus_one}, "ffffffff"},
        FormatCase{"long_long_aligned", "%d %lld", words({{1, 0xDEAD}, doubleword(0x0000000100000002)}),
                   "1 4294967298"},
        FormatCase{"capital_l_aligned", "%d %Ld", words({{1, 0xDEAD}, doubleword(static_cast<uint64_t>(-9))}), "1 -9"},
        FormatCase{"pointer", "%p", {0x80012345}, "ffffffff80012345"},
        FormatCase{"string", "%s!", {string_argument}, "abcdef!"},
        FormatCase{"string_precision", "%.3s", {string_argument}, "abc"},
        FormatCase{"string_width_precision", "%5.2s", {string_argument}, "   ab"},
        FormatCase{"character", "%c", {0x141}, "A"}, FormatCase{"unknown_conversion", "%q", {}, "q"},
        FormatCase{"unknown_conversion_width", "%5q", {}, "    q"}, FormatCase{"percent", "100%%", {}, "100%"},
        FormatCase{"star_width_negative_left_justifies", "%*d|", {static_cast<uint32_t>(-5), 42}, "42   |"},
        FormatCase{"star_precision_negative_is_none", "%.*d", {minus_one, 7}, "7"},
        FormatCase{"star_precision", "%.*s", {2, string_argument}, "ab"},
        FormatCase{"wide_padding_in_runs", "%40d", {1}, std::string(39, ' ') + "1"},
        FormatCase{"wide_zero_padding", "%040d", {1}, std::string(39, '0') + "1"},
        FormatCase{"width_digits_stop_adding_at_999", "%12345d", {1}, std::string(1233, ' ') + "1"},
        FormatCase{"format_ends_after_percent", "ab%", {}, "ab"},
        FormatCase{"format_ends_after_flags_and_width", "ab%-5.2l", {}, "ab"},
        FormatCase{"fixed", "%f", real(1.5), "1.500000"}, FormatCase{"fixed_rounds_half_up", "%.0f", real(2.5), "3"},
        FormatCase{"exponent_of_zero", "%e", real(0.0), "0.000000e+00"},
        FormatCase{"general_six_digits", "%g", real(100000.0), "100000"},
        FormatCase{"general_switches_to_exponent", "%g", real(1000000.0), "1e+06"},
        FormatCase{"general_small", "%g", real(0.0001), "0.0001"},
        FormatCase{"general_upper_exponent", "%G", real(1e-5), "1E-05"},
        FormatCase{"three_digit_exponent", "%e", real(1e100), "1.000000e+100"},
        FormatCase{"alternate_keeps_the_point", "%#.0f", real(3.0), "3."},
        FormatCase{"denormal_counts_as_zero", "%f", real(std::numeric_limits<double>::denorm_min()), "0.000000"},
        FormatCase{"infinity", "%f", real(std::numeric_limits<double>::infinity()), "Inf"},
        FormatCase{"minus_infinity", "%e", real(-std::numeric_limits<double>::infinity()), "-Inf"},
        FormatCase{"not_a_number", "%g", real(std::numeric_limits<double>::quiet_NaN()), "NaN"},
        FormatCase{"negative_not_a_number", "%f", real(-std::numeric_limits<double>::quiet_NaN()), "-NaN"},
        FormatCase{"infinity_not_zero_padded", "%010f", real(std::numeric_limits<double>::infinity()), "       Inf"},
        FormatCase{"negative_zero", "%f", real(-0.0), "-0.000000"},
        FormatCase{"third_to_thirty_places", "%.30f", real(third), "0.33333333333333330301" + std::string(10, '0')},
        FormatCase{"no_rounding_without_a_digit_in_reach", "%.0f", real(0.6), "0"},
        FormatCase{"no_rounding_below_the_precision", "%.1f", real(0.06), "0.0"},
        FormatCase{"rounding_carries_into_the_units", "%.1f", real(0.96), "1.0"},
        FormatCase{"rounding_adds_a_digit", "%.0f", real(99.5), "100"},
        FormatCase{"rounding_nines", "%.2f", real(0.999), "1.00"},
        FormatCase{"zero_padded_fixed", "%08.3f", real(-1.5), "-001.500"},
        FormatCase{"plus_on_a_double", "%+.1e", real(12345.0), "+1.2e+04"},
        FormatCase{"large_fixed_fills_with_zeros", "%.1f", real(1e20), "100000000000000000000.0"},
        FormatCase{"longest_exponent_form", "%.19e", real(third), "3.3333333333333330301e-01"},
        FormatCase{"general_keeps_zeros_with_alternate", "%#g", real(2.5), "2.50000"},
        FormatCase{"general_trims_zeros", "%g", real(2.5), "2.5"},
        FormatCase{"double_after_an_integer_aligns", "%d %f", words({{7, 0xDEAD}, real(0.5)}), "7 0.500000"}),
    [](const auto& info) { return std::string(info.param.name); });

// %n is refused: nothing is stored, and its argument is consumed so the
// conversions after it take theirs.
TEST_F(Printf, CountConversionStoresNothing) {
    for (const char* text : {"ab%nc%d", "ab%hnc%d", "ab%llnc%d", "ab%Lnc%d"}) {
        SCOPED_TRACE(text);
        // Two words are filled because the ll and L forms name a 64-bit target; a store of any
        // size would disturb the pattern.
        console.ram().write_words(count_target, std::vector<uint32_t>{0xEEEEEEEE, 0xEEEEEEEE});
        // The 9 shows that the address was consumed. Had it been left in place, %d would print it
        // as -2142044160.
        EXPECT_EQ(format(text, {count_target, 9}), "abc9");
        EXPECT_EQ(console.ram().read_words(count_target, 2), (std::vector<uint32_t>{0xEEEEEEEE, 0xEEEEEEEE}));
    }
}

TEST_F(Printf, OutputRunsAndTheirStop) {
    console.ram().write_string(format_text, "x%40dy");
    // _Printf takes the address of the argument words rather than the words themselves, so the
    // single argument is written to memory and its address passed last.
    const uint32_t arguments = sp + 8;
    word(rdram(), arguments) = 1;
    dideve_context ctx = library_call(rdram(), {console.address_of(record_run), 0x1234, format_text, arguments});
    _Printf(rdram(), &ctx);
    // One character for x, 40 for the padded number and one for y.
    EXPECT_EQ(static_cast<uint32_t>(ctx.r2), 42u);
    // The 39 spaces of padding arrive as 32 and then 7, so a single conversion can take several
    // output calls.
    EXPECT_EQ(runs().texts, (std::vector<std::string>{"x", std::string(32, ' '), std::string(7, ' '), "1", "y"}));

    runs() = {};
    // This has to follow the reset, which sets stop_after back to 0.
    runs().stop_after = 3;
    ctx = library_call(rdram(), {console.address_of(record_run), 0x1234, format_text, arguments});
    _Printf(rdram(), &ctx);
    // Only the runs before the stopping call count.
    EXPECT_EQ(static_cast<uint32_t>(ctx.r2), 33u);
    // No call follows the one that returned 0, so neither the digit nor the y is recorded.
    EXPECT_EQ(runs().texts.size(), 3u);
    // The stack pointer must also be restored when output ends early.
    EXPECT_EQ(static_cast<uint32_t>(ctx.r29), sp);
}

// A text that would run past the 32-byte prefix buffer stops at its end:
// _Genld handed more digits than a double ever yields.
TEST_F(Printf, TextNeverPassesThePrefixBuffer) {
    constexpr uint32_t state = 0x80540000;
    constexpr uint32_t prefix = 0x80540040;
    constexpr uint32_t digits = 0x80540100;
    console.ram().write_bytes(state, std::vector<uint8_t>(56, 0));
    // Twice the buffer's size is filled, so that a write beyond its 32 bytes shows up in the
    // second half.
    console.ram().write_bytes(prefix, std::vector<uint8_t>(64, 0xEE));
    console.ram().write_string(digits, std::string(60, '7'));
    // This must come after the fill, which would overwrite it. The sign already takes one of the
    // 32 bytes, leaving 31 for the text from prefix + 1.
    byte(rdram(), prefix) = '-';
    word(rdram(), state + 12) = 1;         // prefix length
    word(rdram(), state + 8) = prefix + 1; // the text after it
    word(rdram(), state + 36) = 40;        // precision
    // With 'e' and precision 40, the sign, leading digit, point and 40 decimals alone make 43
    // characters, well over the 32 there are.
    dideve_context ctx = library_call(rdram(), {state, 'e', digits, 60}, {5});
    _Genld(rdram(), &ctx);
    EXPECT_EQ(console.ram().read_bytes(prefix + 32, 32), std::vector<uint8_t>(32, 0xEE));
    // The last byte holds a digit, so the text fills the buffer to its end instead of being cut
    // short earlier.
    EXPECT_EQ(byte(rdram(), prefix + 31), '7');
}

} // namespace
