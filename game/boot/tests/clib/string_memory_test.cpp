// The C library's block, string, character and decimal routines on crafted
// console RAM, with the word-at-a-time comparisons' particular results.
#include "boot_test_console.hpp"
#include "library_data.hpp"

#include <boot/console_libraries.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::library_call;
using dideve::memory::byte;

// Each test writes bytes or strings into two separate areas of console RAM, calls one library
// routine with its arguments in registers, and checks the result register, the bytes left behind,
// or both. The fixture's call builds a fresh register context for every routine, so only RAM
// carries over from one call to the next within a test. Several tests use that on purpose and
// check a later call against what an earlier one left. The comparison tests clear both areas
// before each case instead.
constexpr uint32_t area = 0x80400000;
constexpr uint32_t other = 0x80401000;

class StringMemory : public testing::Test {
protected:
    // The case routines take their classes from a table in console RAM, so it has to be in place
    // before any of them is called.
    void SetUp() override { boot_test::plant_character_classes(rdram()); }

    uint8_t* rdram() { return console.rdram(); }

    // The whole context is returned, not only r2, because some tests also look at what a routine
    // leaves in its argument register.
    dideve_context call(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
        dideve_context ctx = library_call(rdram(), arguments);
        function(rdram(), &ctx);
        return ctx;
    }
    // For routines whose result has a sign, such as the comparisons and the decimal conversion.
    int32_t result(dideve_func_t* function, std::initializer_list<uint32_t> arguments) {
        return static_cast<int32_t>(call(function, arguments).r2);
    }
    std::vector<uint8_t> bytes(uint32_t address, size_t count) { return console.ram().read_bytes(address, count); }
    // Values start at 1 so that no byte in the run is zero, which holds up to 255 bytes. The tests
    // fill at most 64.
    void fill_sequence(uint32_t address, size_t count) {
        for (size_t i = 0; i < count; ++i)
            byte(rdram(), address + static_cast<uint32_t>(i)) = static_cast<uint8_t>(i + 1);
    }

    BootConsole console;
};

// The host-side copy of what fill_sequence writes, for expected values.
std::vector<uint8_t> sequence(size_t count) {
    std::vector<uint8_t> values(count);
    for (size_t i = 0; i < count; ++i)
        values[i] = static_cast<uint8_t>(i + 1);
    return values;
}

TEST_F(StringMemory, MoveCopiesOverlappingBlocksRight) {
    fill_sequence(area, 64);
    // The arguments are source, destination, count, and the destination comes back in r2. The
    // destination lies 2 bytes above the source, so a plain upward copy would overwrite bytes 3
    // and 4 before reading them and repeat 1, 2 throughout.
    EXPECT_EQ(static_cast<uint32_t>(call(_bcopy, {area, area + 2, 40}).r2), area + 2);
    EXPECT_EQ(bytes(area + 2, 40), sequence(40));
    fill_sequence(area, 64);
    // Now the destination lies below the source, where copying downward from the end would do the
    // damage. The expected bytes are 4 to 43.
    call(_bcopy, {area + 3, area, 40});
    const std::vector<uint8_t> source = sequence(43);
    EXPECT_EQ(bytes(area, 40), std::vector<uint8_t>(source.begin() + 3, source.end()));
    fill_sequence(area, 64);
    call(_bcopy, {area, area + 1, 0});
    EXPECT_EQ(bytes(area, 64), sequence(64));
}

TEST_F(StringMemory, ByteCopyUpwardRepeatsTheFirstByteWhenItOverlaps) {
    fill_sequence(area, 16);
    // Here the destination comes first, unlike _bcopy. Each byte read has just been written by the
    // step before, so the leading 1 spreads over offsets 1 to 8, and offset 9 keeps its 10.
    EXPECT_EQ(static_cast<uint32_t>(call(memcpy_dideve, {area + 1, area, 8}).r2), area + 1);
    EXPECT_EQ(bytes(area, 10), (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 10}));
}

TEST_F(StringMemory, BlockCompareFillAndExchange) {
    fill_sequence(area, 8);
    fill_sequence(other, 8);
    EXPECT_EQ(result(_bcmp, {area, other, 8}), 0);
    byte(rdram(), other + 5) = 200;
    // The result only tells equal from different: 6 against 200 gives 1 in both argument orders. A
    // count of zero compares as equal.
    EXPECT_EQ(result(_bcmp, {area, other, 8}), 1);
    EXPECT_EQ(result(_bcmp, {other, area, 8}), 1);
    EXPECT_EQ(result(_bcmp, {area, other, 0}), 0);

    // Only the low byte of the value is stored, so 0x1AB fills with 0xAB. The sixth byte shows
    // that the fill stops at its count.
    EXPECT_EQ(static_cast<uint32_t>(call(func_800268B0, {area, 0x1AB, 5}).r2), area);
    EXPECT_EQ(bytes(area, 6), (std::vector<uint8_t>{0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 6}));
    // This fill takes the count before the value. The fourth byte still holds 0xAB from the fill
    // above.
    EXPECT_EQ(static_cast<uint32_t>(call(func_80026950, {area, 3, 0x7}).r2), area);
    EXPECT_EQ(bytes(area, 4), (std::vector<uint8_t>{7, 7, 7, 0xAB}));
    call(_bzero, {area, 2});
    EXPECT_EQ(bytes(area, 3), (std::vector<uint8_t>{0, 0, 7}));

    fill_sequence(area, 4);
    console.ram().write_bytes(other, std::vector<uint8_t>{9, 8, 7, 6});
    // The count comes first, then the two blocks. The fourth byte of each block stays where it
    // was.
    call(func_80026980, {3, area, other});
    EXPECT_EQ(bytes(area, 4), (std::vector<uint8_t>{9, 8, 7, 4}));
    EXPECT_EQ(bytes(other, 4), (std::vector<uint8_t>{1, 2, 3, 6}));
}

// The two offsets choose the path: equal offsets lead to word comparison, different ones to bytes
// throughout.
struct CompareCase {
    const char* name;
    std::string a;
    std::string b;
    uint32_t a_offset; // from a word boundary
    uint32_t b_offset;
    int32_t result;
};

// Differing alignment compares bytes (byte difference); equal alignment
// compares big-endian words once A is aligned (word difference, masked at
// A's terminator).
TEST_F(StringMemory, WordAtATimeCompareResults) {
    // The same strings give different results by path: "abc" against "abd" is -1 by bytes, but by
    // words 0x61626300 - 0x61626400 = -256, because the differing byte is not the lowest of its
    // word. At offset 3 the x is compared alone to reach a word boundary, and "yz" against "yw"
    // then gives 0x797A0000 - 0x79770000 = 0x30000. Callers can therefore rely on the sign, not on
    // the size.
    const CompareCase cases[] = {
        {"byte_path_differs", "abc", "abd", 0, 1, -1},
        {"word_path_differs", "abc", "abd", 0, 0, 0x61626300 - 0x61626400},
        {"byte_path_equal", "football", "football", 1, 2, 0},
        {"word_path_equal", "football", "football", 0, 0, 0},
        {"byte_path_a_and_empty", "a", "", 0, 1, 97},
        {"second_word_differs", "abcdefgh", "abcdefgz", 0, 0, 0x68 - 0x7A},
        {"terminator_in_third_byte", "ab", "ac", 0, 0, 0x61620000 - 0x61630000},
        {"terminator_in_second_byte", "a", "b", 0, 0, 0x61000000 - 0x62000000},
        {"bytes_until_aligned_then_a_masked_word", "xyz", "xyw", 3, 3, 0x797A0000 - 0x79770000},
        {"bytes_then_full_words", "xabcdefgZ", "xabcdefgA", 3, 3, 'Z' - 'A'},
    };
    for (const CompareCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Clearing removes the longer strings of earlier cases, whose remains could otherwise
        // share a word with this case's terminator.
        console.ram().write_bytes(area, std::vector<uint8_t>(64, 0));
        console.ram().write_bytes(other, std::vector<uint8_t>(64, 0));
        console.ram().write_string(area + test.a_offset, test.a);
        console.ram().write_string(other + test.b_offset, test.b);
        EXPECT_EQ(result(func_80026E20, {area + test.a_offset, other + test.b_offset}), test.result);
    }
}

// The first string is always word aligned here, so b_offset alone chooses the path: 0 for words, 1
// for bytes.
struct LimitedCompareCase {
    const char* name;
    std::string a;
    std::string b;
    uint32_t b_offset;
    uint32_t limit;
    int32_t result;
};

TEST_F(StringMemory, BoundedCompareCountsTheLimitDown) {
    // With limit 6 on aligned strings, one word uses up 4 and two single bytes remain. In "abcdeX"
    // these are e and X, so the difference is found; in "abcdefX" they are e and f, and the X is
    // never reached.
    const LimitedCompareCase cases[] = {
        {"limit_zero", "abc", "xyz", 0, 0, 0},
        {"difference_past_the_limit", "abcX", "abcY", 0, 3, 0},
        {"difference_in_the_last_word", "abcX", "abcY", 0, 4, -1},
        {"tail_bytes_after_the_words", "abcdeX", "abcdeY", 0, 6, 'X' - 'Y'},
        {"tail_runs_out", "abcdefX", "abcdefY", 0, 6, 0},
        {"byte_path", "abcX", "abcY", 1, 4, 'X' - 'Y'},
        {"byte_path_runs_out", "abcX", "abcY", 1, 3, 0},
        {"strings_end_before_the_limit", "ab", "ab", 0, 100, 0},
    };
    for (const LimitedCompareCase& test : cases) {
        SCOPED_TRACE(test.name);
        console.ram().write_bytes(area, std::vector<uint8_t>(64, 0));
        console.ram().write_bytes(other, std::vector<uint8_t>(64, 0));
        console.ram().write_string(area, test.a);
        console.ram().write_string(other + test.b_offset, test.b);
        EXPECT_EQ(result(func_800270F0, {area, other + test.b_offset, test.limit}), test.result);
    }
}

TEST_F(StringMemory, CaseInsensitiveCompares) {
    console.ram().write_string(area, "Hello");
    console.ram().write_string(other, "hELLO");
    EXPECT_EQ(result(func_80027000, {area, other}), 0);
    console.ram().write_string(area, "abc");
    console.ram().write_string(other, "ABD");
    // Letters are compared as capitals: the difference is that of C and D although one string is
    // in lower case.
    EXPECT_EQ(result(func_80027000, {area, other}), 'C' - 'D');
    EXPECT_EQ(result(func_80027360, {area, other, 2}), 0);
    EXPECT_EQ(result(func_80027360, {area, other, 3}), 'C' - 'D');
    EXPECT_EQ(result(func_80027360, {area, other, 0}), 0);
    console.ram().write_string(other, "AB");
    // Against the terminator the result is 67, the capital C, and not 99 for the c actually
    // stored.
    EXPECT_EQ(result(func_80027000, {area, other}), 'C');
}

TEST_F(StringMemory, BoundedCopyNeitherFillsNorTerminates) {
    // The 0xEE bytes show exactly which bytes the copy writes.
    console.ram().write_bytes(area, std::vector<uint8_t>(8, 0xEE));
    console.ram().write_string(other, "abcdef");
    EXPECT_EQ(static_cast<uint32_t>(call(func_80027250, {area, other, 3}).r2), area);
    // The limit is used up by the three letters, so no terminator follows them.
    EXPECT_EQ(bytes(area, 4), (std::vector<uint8_t>{'a', 'b', 'c', 0xEE}));
    console.ram().write_bytes(area, std::vector<uint8_t>(8, 0xEE));
    console.ram().write_string(other, "a");
    call(func_80027250, {area, other, 8});
    // The copy stops after the terminator; the standard strncpy would have filled the rest with
    // zeros.
    EXPECT_EQ(bytes(area, 8), (std::vector<uint8_t>{'a', 0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE}));
}

TEST_F(StringMemory, CopyAppendLengthAndSearch) {
    console.ram().write_string(other, "QB");
    EXPECT_EQ(static_cast<uint32_t>(call(func_80026F30, {area, other}).r2), area);
    console.ram().write_string(other, " sneak");
    EXPECT_EQ(static_cast<uint32_t>(call(func_80026D70, {area, other}).r2), area);
    EXPECT_EQ(console.ram().read_string(area), "QB sneak");
    EXPECT_EQ(result(strlen_dideve, {area}), 8);
    EXPECT_EQ(static_cast<uint32_t>(call(strchr_dideve, {area, 'n'}).r2), area + 4);
    // Only the low byte of the character counts: 0x142 finds the B at offset 1.
    EXPECT_EQ(static_cast<uint32_t>(call(strchr_dideve, {area, 0x100 + 'B'}).r2), area + 1);
    // The terminator can be searched for too and is found at offset 8, the length of the string.
    EXPECT_EQ(static_cast<uint32_t>(call(strchr_dideve, {area, 0}).r2), area + 8);
    EXPECT_EQ(static_cast<uint32_t>(call(strchr_dideve, {area, 'z'}).r2), 0u);
    console.ram().write_string(other, "ea");
    EXPECT_EQ(static_cast<uint32_t>(call(func_80027410, {area, other}).r2), area + 5);
    console.ram().write_string(other, "");
    // An empty search string matches at the start.
    EXPECT_EQ(static_cast<uint32_t>(call(func_80027410, {area, other}).r2), area);
    console.ram().write_string(other, "kx");
    // The k matches the last letter, but the x then meets the terminator, so a partial match at
    // the end is not reported.
    EXPECT_EQ(static_cast<uint32_t>(call(func_80027410, {area, other}).r2), 0u);
}

TEST_F(StringMemory, CaseConversionFollowsTheClassTable) {
    dideve_context upper = call(func_800274A0, {'a'});
    EXPECT_EQ(static_cast<uint32_t>(upper.r2), static_cast<uint32_t>('A'));
    // The converted letter is left in the argument register as well as in the result register.
    EXPECT_EQ(static_cast<uint32_t>(upper.r4), static_cast<uint32_t>('A'));
    // The whole argument moves by 32, not only its low byte.
    EXPECT_EQ(result(func_800274A0, {0x100 + 'q'}), 0x100 + 'Q');
    EXPECT_EQ(result(func_800274A0, {'7'}), '7');
    EXPECT_EQ(result(func_80027470, {'Q'}), 'q');
    EXPECT_EQ(result(func_80027470, {'q'}), 'q');
    console.ram().write_string(area, "Beta.lzo_9");
    EXPECT_EQ(static_cast<uint32_t>(call(func_80027090, {area}).r2), area);
    EXPECT_EQ(console.ram().read_string(area), "BETA.LZO_9");
}

struct DecimalCase {
    const char* name;
    std::string text;
    int32_t value;
};

TEST_F(StringMemory, DecimalConversion) {
    // The value wraps like a 32-bit word, so 2147483648 becomes the smallest negative number. One
    // sign is accepted at most: in "--5" the second one is not a digit and ends the number at 0.
    const DecimalCase cases[] = {
        {"spaces_sign_digits_then_other", "  -42x", -42},
        {"plus_sign", "+7", 7},
        {"no_digits", "x1", 0},
        {"tab_and_newline_skipped", "\t\n12", 12},
        {"wraps_past_the_word", "2147483648", INT32_MIN},
        {"sign_after_spaces_only_once", "--5", 0},
    };
    for (const DecimalCase& test : cases) {
        SCOPED_TRACE(test.name);
        console.ram().write_string(area, test.text);
        EXPECT_EQ(result(func_8002662C, {area}), test.value);
        // Both entry points must agree on every case.
        EXPECT_EQ(result(func_80026610, {area}), test.value);
    }
}

TEST_F(StringMemory, ProgramCounterResetLeavesTheResultRegister) {
    dideve_context ctx = library_call(rdram(), {0x1234});
    // The marker is set after the context is built, so finding it again proves that the routine
    // does not write r2. The argument starts nonzero for the same reason: r4 must be seen to
    // become 0.
    ctx.r2 = 0x55;
    func_80022860(rdram(), &ctx);
    EXPECT_EQ(ctx.r2, 0x55u);
    EXPECT_EQ(ctx.r4, 0u);
}

} // namespace
