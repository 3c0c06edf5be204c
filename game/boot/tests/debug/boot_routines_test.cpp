// Small routines of the boot segment on crafted console RAM: the debug print
// wrapper and the option parser.
#include "boot_test_console.hpp"
#include "fakes.hpp"

#include <boot/names.hpp>

#include <velmor_test/registers.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using boot_test::BootConsole;
using boot_test::fakes;
using dideve::memory::word;

constexpr uint32_t format = 0x80300000;
constexpr uint32_t text = 0x80300100;

// The wrapper's caller passes a0 (ignored), the format in a1 and the
// arguments in a2, a3 and its stack words from sp + 0x10: the print sees
// the format and then every argument in order, the caller's frame is left
// as the console leaves it, and sp comes back.
TEST(DebugPrintWrapper, HandsThePrintEveryArgumentInOrder) {
    boot_test::reset_fakes();
    BootConsole console;
    const uint32_t sp = boot_test::test_stack_top;
    console.ram().write_words(sp + 0x10, std::vector<uint32_t>{33, 44, 55, 66});
    dideve_context ctx = velmor_test::make_call_context({0xDEAD, format, 11, 22}, sp);
    func_800011F8(console.rdram(), &ctx);

    ASSERT_EQ(fakes().prints.size(), 1u);
    EXPECT_EQ(fakes().prints[0].format, format);
    EXPECT_EQ(fakes().prints[0].slots, (std::vector<uint32_t>{11, 22, 33, 44, 55, 66}));
    EXPECT_EQ(console.ram().read_words(sp + 4, 3), (std::vector<uint32_t>{format, 11, 22})) << "a1-a3 in their homes";
    EXPECT_EQ(static_cast<uint32_t>(ctx.r29), sp);
}

struct OptionCase {
    const char* name;
    std::string options;
    std::vector<uint32_t> set; // flag words set to 1; the others stay 0
    std::string split;         // the text afterwards, NULs shown as '|'
};

void PrintTo(const OptionCase& test, std::ostream* out) { *out << test.name; }

class OptionParser : public testing::TestWithParam<OptionCase> {};

std::string thirty_words_then(const std::string& tail) {
    std::string options;
    for (int i = 0; i < 30; ++i)
        options += "-x ";
    return options + tail;
}

TEST_P(OptionParser, LeadingDashWordsSetTheirLetters) {
    const OptionCase& test = GetParam();
    BootConsole console;
    for (const uint32_t flag : {boot::option_l, boot::option_s, boot::option_d, boot::option_v})
        word(console.rdram(), flag) = 0;
    console.ram().write_string(text, test.options);
    console.call(func_80001090, {text});

    for (const uint32_t flag : {boot::option_l, boot::option_s, boot::option_d, boot::option_v}) {
        const bool expected = std::find(test.set.begin(), test.set.end(), flag) != test.set.end();
        EXPECT_EQ(word(console.rdram(), flag), expected ? 1u : 0u) << std::hex << flag;
    }
    if (!test.split.empty()) {
        std::string split;
        for (const uint8_t c : console.ram().read_bytes(text, test.split.size()))
            split.push_back(c == 0 ? '|' : static_cast<char>(c));
        EXPECT_EQ(split, test.split);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OptionParser,
    testing::Values(OptionCase{"every_letter",
                               "-l -s -d -v",
                               {boot::option_l, boot::option_s, boot::option_d, boot::option_v},
                               "-l|-s|-d|-v"},
                    OptionCase{"stops_at_the_first_plain_word", "-l name -v", {boot::option_l}, "-l|name|-v"},
                    OptionCase{"unknown_letters_are_skipped", "-x -dq", {boot::option_d}, "-x|-dq"},
                    OptionCase{"a_double_space_ends_the_options", "-s  -v", {boot::option_s}, "-s||-v"},
                    OptionCase{"a_lone_dash_sets_nothing", "- -l", {boot::option_l}, "-|-l"},
                    OptionCase{"thirty_one_words_at_most", thirty_words_then("-v -l"), {boot::option_v}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
