// The post-match quiz's question loading from question files in a synthetic
// ROM: the answer line split into four answers with the marked one correct,
// lines that cannot be used, headers found wherever they stand, replacements
// inside a file and other files tried, the points of a question, files that
// cannot be used; and the ports that may answer.
#include "fakes.hpp"
#include "main_console.hpp"
#include "rom_image.hpp"

#include <main_segment/match_end_screens.hpp>
#include <main_segment/names.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using dideve::memory::byte;
using dideve::memory::word;

constexpr uint32_t chosen_question = 0x802849E0;
constexpr uint32_t answering_ports = 0x802B2DC0;
constexpr uint32_t correct_answer = 0x802B2DC8;
constexpr uint32_t answers_found = 0x802B2DCC;
constexpr uint32_t question_points = 0x802B2DD4;
constexpr uint32_t question_buffer = 0x802B2DD8;
constexpr uint32_t answer_starts = 0x802B30B0;
constexpr uint32_t qualified_ports = 0x80283BEC;
constexpr uint32_t four_ports = 0x80283BE8;
constexpr uint32_t period_count = 0x802EA424;
constexpr uint32_t participation = 0x802E94F0;

// The game's header tags, mark and separator in these tests.
const std::string usable = "QU";
const std::string unusable = "QX";

// Entry q of a file: its header, question line and answer line.
std::string entry(uint32_t q, const std::string& answer_line, const std::string& tag = usable,
                  const std::string& gap = " \t ") {
    return tag + gap + std::to_string(q + 1) + "\nQUESTION " + std::to_string(q) + "?\n" + answer_line + "\n";
}

// A question file: four bytes before the text, the text, the end mark.
boot_test::RomFile question_file(uint32_t file, const std::string& text, bool end_mark = true) {
    std::vector<uint8_t> bytes = {'H', 'D', 'R', '\n'};
    bytes.insert(bytes.end(), text.begin(), text.end());
    if (end_mark)
        bytes.push_back(0xFF);
    const auto size = static_cast<uint32_t>(bytes.size());
    return {"QUIZ" + std::to_string(file), 5, bytes, size};
}

uint32_t entries_of(uint32_t file) { return file == 9 ? 30 : 100; }

// Ten files whose every entry q has the answer line `line(q)`.
std::vector<boot_test::RomFile> files_of(const std::function<std::string(uint32_t q)>& line) {
    std::vector<boot_test::RomFile> files;
    for (uint32_t file = 0; file < 10; ++file) {
        std::string text;
        for (uint32_t e = 0; e < entries_of(file); ++e)
            text += entry(100 * file + e, line(100 * file + e));
        files.push_back(question_file(file, text));
    }
    return files;
}

const std::string good_line = "ANSWERS: //RED//GREEN**BLUE//GOLD";
const std::string bad_line = "ANSWERS: //RED//GREEN//BLUE";

class QuizQuestions : public testing::Test {
protected:
    void SetUp() override { fresh_console(); }

    // Each case starts on a console of its own: a ROM's file system is set
    // up once.
    void fresh_console() {
        boot_test::reset_fakes();
        console_.reset();
        console_ = std::make_unique<main_test::MainConsole>();
        velmor_test::ConsoleView& ram = console().ram();
        ram.write_string(0x802AB8A8, "QUIZ%d");
        ram.write_string(0x802AB8B4, "rb");
        ram.write_string(0x802849F4, usable);
        ram.write_string(0x802849F8, unusable);
        ram.write_string(0x802849FC, "**");
        ram.write_string(0x80284A00, "//");
    }

    main_test::MainConsole& console() { return *console_; }
    uint8_t* rdram() { return console().rdram(); }
    void start(const std::vector<boot_test::RomFile>& files) {
        boot_test::start_file_system(console().console(), files);
    }
    uint32_t load() { return console().call_on_console_thread(func_80253E30); }
    uint32_t chosen() { return word(rdram(), chosen_question); }

    std::string text_at(uint32_t address) {
        std::string text;
        for (; byte(rdram(), address) != 0; ++address)
            text += static_cast<char>(byte(rdram(), address));
        return text;
    }
    std::vector<std::string> answers() {
        std::vector<std::string> found;
        for (uint32_t i = 0; i < 4; ++i)
            found.push_back(text_at(word(rdram(), answer_starts + 4 * i)));
        return found;
    }

    std::unique_ptr<main_test::MainConsole> console_;
};

TEST_F(QuizQuestions, AnswerLinesGiveFourAnswersWithTheMarkedOneCorrectOrAreRejected) {
    using Answers = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string line;
        bool usable;
        uint32_t correct;
        Answers answers;
    };
    const Case cases[] = {
        {"mark third", "ANSWERS: //RED//GREEN**BLUE//GOLD", true, 2, {"RED", "GREEN", "BLUE", "GOLD\n"}},
        {"mark first", "**RED//GREEN//BLUE//GOLD", true, 0, {"RED", "GREEN", "BLUE", "GOLD\n"}},
        {"mark last, no separator after it", "//RED//GREEN//BLUE**GOLD", true, 3, {"RED", "GREEN", "BLUE", "GOLD\n"}},
        {"the mark takes the fourth place",
         "//RED//GREEN//BLUE//TAN**GOLD",
         true,
         3,
         {"RED", "GREEN", "BLUE//TAN", "GOLD\n"}},
        {"two marks", "**RED//GREEN**BLUE//GOLD", false, 0, {}},
        {"three answers", "//RED**GREEN//BLUE", false, 0, {}},
        {"five answers", "**RED//GREEN//BLUE//GOLD//TAN", false, 0, {}},
        {"no mark", "//RED//GREEN//BLUE//GOLD", false, 0, {}},
    };
    for (const Case& test : cases) {
        fresh_console();
        start(files_of([&](uint32_t) { return test.line; }));
        ASSERT_EQ(load(), test.usable ? 1u : 0u) << test.name;
        if (!test.usable)
            continue;
        EXPECT_EQ(word(rdram(), correct_answer), test.correct) << test.name;
        EXPECT_EQ(word(rdram(), answers_found), 4u) << test.name;
        EXPECT_EQ(answers(), test.answers) << test.name;
        EXPECT_EQ(text_at(question_buffer), "QUESTION " + std::to_string(chosen()) + "?\n") << test.name;
    }
}

TEST_F(QuizQuestions, TheChosenQuestionIsFoundWhereverItStandsAndUnusableOnesAreReplaced) {
    // Each file lists its entries backwards; every odd entry is marked
    // unusable, every entry ending in 2 has a broken answer line, so only
    // the others can be loaded, whichever the random pick.
    std::vector<boot_test::RomFile> files;
    for (uint32_t file = 0; file < 10; ++file) {
        std::string text = "A LINE BEFORE ANY QUESTION\n";
        for (uint32_t e = entries_of(file); e-- > 0;) {
            const uint32_t q = 100 * file + e;
            text +=
                entry(q, q % 10 == 2 ? bad_line : good_line, q % 2 == 1 ? unusable : usable, q % 3 == 0 ? "" : "\t");
        }
        files.push_back(question_file(file, text));
    }
    start(files);
    for (int round = 0; round < 6; ++round) {
        ASSERT_EQ(load(), 1u);
        const uint32_t q = chosen();
        EXPECT_LT(q, 930u);
        EXPECT_EQ(q % 2, 0u) << q << " is marked unusable";
        EXPECT_NE(q % 10, 2u) << q << " has a broken answer line";
        EXPECT_EQ(text_at(question_buffer), "QUESTION " + std::to_string(q) + "?\n");
        EXPECT_EQ(word(rdram(), correct_answer), 2u);
    }
}

TEST_F(QuizQuestions, PointsFollowTheQuestionNumber) {
    // Only entry `usable_entry` of each file can be used: whichever file is
    // picked, that entry is the question.
    struct Case {
        uint32_t usable_entry;
        uint32_t points;
    };
    const Case cases[] = {{20, 1}, {21, 1}, {22, 2}, {23, 2}, {24, 3}, {15, 1}, {16, 1}, {17, 2}, {18, 2}, {29, 3}};
    for (const Case& test : cases) {
        fresh_console();
        start(files_of([&](uint32_t q) { return q % 100 == test.usable_entry ? good_line : bad_line; }));
        ASSERT_EQ(load(), 1u) << test.usable_entry;
        EXPECT_EQ(chosen() % 100, test.usable_entry);
        EXPECT_EQ(word(rdram(), question_points), test.points) << "question " << chosen();
    }
}

TEST_F(QuizQuestions, FilesThatCannotBeUsedAreSkippedAndTenFailuresLoadNothing) {
    struct Case {
        const char* name;
        std::function<std::vector<boot_test::RomFile>()> files;
        bool loads;
        int32_t file; // the only file that can give a question, or -1
    };
    const auto junk = [](uint32_t file) { return question_file(file, "NOTHING TO ASK\nAT ALL\n"); };
    const auto only_file = [&](uint32_t good) {
        std::vector<boot_test::RomFile> files;
        for (uint32_t file = 0; file < 10; ++file)
            files.push_back(file == good ? files_of([](uint32_t) { return good_line; })[file] : junk(file));
        return files;
    };
    const Case cases[] = {
        {"no question in any file", [&] { return only_file(99); }, false, -1},
        {"one good file among junk", [&] { return only_file(4); }, true, 4},
        {"the last file's thirty entries", [&] { return only_file(9); }, true, 9},
        {"no question files at all",
         [] {
             return std::vector<boot_test::RomFile>{{"OTHER", 5, {1, 2, 3, 4}, 4}};
         },
         false, -1},
        {"files too short for any text",
         [] {
             std::vector<boot_test::RomFile> files;
             for (uint32_t file = 0; file < 10; ++file)
                 files.push_back({"QUIZ" + std::to_string(file), 5, {'Q', 'U', '1'}, 3});
             return files;
         },
         false, -1},
        {"texts without their end mark",
         [] {
             std::vector<boot_test::RomFile> files;
             for (uint32_t file = 0; file < 10; ++file) {
                 std::string text;
                 for (uint32_t e = 0; e < entries_of(file); ++e)
                     text += entry(100 * file + e, good_line);
                 files.push_back(question_file(file, text, false));
             }
             return files;
         },
         true, -1},
    };
    for (const Case& test : cases) {
        fresh_console();
        start(test.files());
        ASSERT_EQ(load(), test.loads ? 1u : 0u) << test.name;
        if (test.file >= 0) {
            EXPECT_EQ(chosen() / 100, static_cast<uint32_t>(test.file)) << test.name;
        }
        if (test.loads) {
            EXPECT_EQ(answers()[2], "BLUE") << test.name;
        }
    }
}

TEST_F(QuizQuestions, AFileWithoutItsEndMarkIsNotReadPastItsEnd) {
    // The last entry's answer line is missing: the text ends where the file
    // does, so that entry fails; the bytes after the file in the heap are
    // never taken as its answers.
    std::vector<boot_test::RomFile> files;
    for (uint32_t file = 0; file < 10; ++file) {
        std::string text;
        for (uint32_t e = 0; e < entries_of(file); ++e)
            text += "QU " + std::to_string(100 * file + e + 1) + "\nQUESTION?\n";
        files.push_back(question_file(file, text, false));
    }
    start(files);
    EXPECT_EQ(load(), 0u);
}

TEST_F(QuizQuestions, PortsThatPlayedTheLastPeriodOrQualifiedMayAnswer) {
    struct Case {
        const char* name;
        uint32_t four_ports;
        uint32_t periods;
        std::vector<uint32_t> participation;
        uint32_t qualified;
        uint32_t mask;
    };
    const Case cases[] = {
        {"two ports, both in the fourth period", 0, 4, {0b1111, 0b1000, 0b1111, 0b1111}, 0, 0b0011},
        {"two ports: ports 2 and 3 are not looked at", 0, 3, {0b100, 0b011, 0b100, 0b100}, 0, 0b0001},
        {"four ports", 1, 3, {0b100, 0b011, 0b100, 0b111}, 0, 0b1101},
        {"qualified ports are added", 1, 4, {0b0111, 0, 0, 0}, 0b0110, 0b0110},
        {"overtime: the fifth period", 1, 5, {0b10000, 0b01111, 0, 0b11111}, 0, 0b1001},
    };
    start(files_of([](uint32_t) { return good_line; }));
    for (const Case& test : cases) {
        word(rdram(), four_ports) = test.four_ports;
        word(rdram(), period_count) = test.periods;
        for (uint32_t port = 0; port < 4; ++port)
            word(rdram(), participation + 4 * port) = test.participation[port];
        word(rdram(), qualified_ports) = test.qualified;
        EXPECT_EQ(console().call_on_console_thread(func_80253120), 1u) << test.name;
        EXPECT_EQ(word(rdram(), answering_ports), test.mask) << test.name;
    }

    // Without a question nobody answers.
    word(rdram(), 0x802AB8A8) = 0; // the file names are empty
    word(rdram(), answering_ports) = 0xF;
    EXPECT_EQ(console().call_on_console_thread(func_80253120), 0u);
    EXPECT_EQ(word(rdram(), answering_ports), 0u);
}

} // namespace
