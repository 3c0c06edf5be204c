/*
 * Tables of argument lists, each paired with its expected result, drive the two command-line
 * scanners: one fills the start-up flags, the other picks out a question such as help or version.
 * Each list begins with the program's name, as argv does, but has no null after its last entry, so
 * the count passed along is the only bound.
 */
#include <quarn/command_line.hpp>

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

struct Case {
    std::vector<const char*> arguments;
    bool autostart;
    // Null when no import path is expected.
    const char* import_path;
    bool exit_after_import;
};

TEST(CommandLine, ScansArgumentsInPairs) {
    // An exit flag alone stays false but counts after an import path; of two import paths the
    // later wins, so "b.zip" replaces "a.z64"; an option without its value changes nothing.
    const Case cases[] = {
        {{"velmor", "--exit-after-import"}, false, nullptr, false},
        {{"velmor", "--import-rom", "a.z64", "--exit-after-import"}, false, "a.z64", true},
        {{"velmor", "--import-rom", "a.z64", "--import-rom", "b.zip"}, false, "b.zip", false},
        {{"velmor", "--game", "quarn2026"}, true, nullptr, false},
        {{"velmor", "--game", "quarn2026x"}, false, nullptr, false},
        {{"velmor", "--game"}, false, nullptr, false},
        {{"velmor", "--import-rom"}, false, nullptr, false},
    };
    for (const Case& c : cases) {
        const quarn::StartupFlags flags =
            quarn::scan_command_line(static_cast<int>(c.arguments.size()), c.arguments.data());
        SCOPED_TRACE(c.arguments.size());
        EXPECT_EQ(flags.autostart_game, c.autostart);
        // Compares the text, not the pointers, and takes two nulls as equal.
        EXPECT_STREQ(flags.import_rom_path, c.import_path);
        EXPECT_EQ(flags.exit_after_import, c.exit_after_import);
    }
}

// The questions stand alone anywhere on the line, the last argument too;
// the value of an option that takes one is never read as a question.
TEST(CommandLine, FindsTheFirstQuestion) {
    using quarn::CommandLineQuestion;
    // With two questions the earlier wins, and "--helpful" shows that a prefix does not match.
    const std::pair<std::vector<const char*>, CommandLineQuestion> cases[] = {
        {{"velmor"}, CommandLineQuestion::None},
        {{"velmor", "--help"}, CommandLineQuestion::Usage},
        {{"velmor", "-h"}, CommandLineQuestion::Usage},
        {{"velmor", "--version"}, CommandLineQuestion::Version},
        {{"velmor", "--game", "quarn2026", "--version", "--help"}, CommandLineQuestion::Version},
        {{"velmor", "--import-rom", "--help"}, CommandLineQuestion::None},
        {{"velmor", "--game", "--version"}, CommandLineQuestion::None},
        {{"velmor", "--helpful"}, CommandLineQuestion::None},
    };
    for (const auto& [arguments, question] : cases) {
        SCOPED_TRACE(arguments.back());
        EXPECT_EQ(quarn::command_line_question(static_cast<int>(arguments.size()), arguments.data()), question);
    }
}

} // namespace
