/*
 * Plants strings, positions, pictures and player records straight into console RAM, so the quiz
 * screen can run without loading a question from ROM. The first function lays down what stays the
 * same between rounds. The second writes the question state that the loader would otherwise leave,
 * and puts the players' counts back, so it is called again before each round that needs fresh
 * counts.
 */
#include "quiz_data.hpp"

#include "screen_fixture.hpp"

#include <main_segment/names.hpp>

namespace screen_test {

namespace {

using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;

constexpr uint32_t correct_answer = 0x802B2DC8;
constexpr uint32_t answers_found = 0x802B2DCC;
constexpr uint32_t question_points = 0x802B2DD4;
constexpr uint32_t question_buffer = 0x802B2DD8;
constexpr uint32_t answer_buffer = 0x802B2F38;
constexpr uint32_t answer_starts = 0x802B30B0;

} // namespace

void plant_quiz_screen(main_test::MainConsole& console) {
    uint8_t* rdram = console.rdram();
    velmor_test::ConsoleView& ram = console.ram();
    ram.write_string(0x802AB86C, "%s");
    ram.write_string(0x802AB870, "%x %x +%d PT%c");
    ram.write_string(0x802AB564, "%d %x %d");
    ram.write_string(0x802AB888, "COUNT");
    ram.write_string(0x802AB890, "CARD");
    ram.write_string(0x802AB898, "ANSWER");
    ram.write_string(0x802AB8A0, "SOUND");
    ram.write_string(main_segment::name_format, "\x1b%dc%s");
    ram.write_string(main_segment::count_format, "%x %d%x%c");
    single(rdram, 0x802849E4) = 20.0f;
    single(rdram, 0x802849EC) = 15.0f;
    for (uint32_t port = 0; port < 4; ++port) {
        // Port 3 lands at x 448. The quiz screen test turns a mark's x back into a port with the
        // same 64 and 128, so they must change together.
        single(rdram, 0x80284974 + 8 * port) = 64.0f + 128.0f * static_cast<float>(port);
        single(rdram, 0x80284974 + 8 * port + 4) = 250.0f;
        single(rdram, 0x80284954 + 8 * port) = 64.0f + 128.0f * static_cast<float>(port);
        single(rdram, 0x80284954 + 8 * port + 4) = 230.0f;
        word(rdram, 0x80284A2C + 4 * port) = picture(50 + port);
        word(rdram, main_segment::slot_status + 4 * port) = quiz_player_records + 60 * port;
        word(rdram, main_segment::port_name_owners + 4 * port) = 730 + port;
        ram.write_string(quiz_player_records + 60 * port, "PLAYR" + std::to_string(port) + "1234");
    }
    // Pictures 40 to 48 stay clear of the cursors' 50 to 53, which the screen test uses to tell
    // whose cursor it sees.
    for (uint32_t k = 0; k < 9; ++k)
        word(rdram, 0x80284A04 + 4 * k) = picture(40 + k);
}

void set_quiz_question(main_test::MainConsole& console, const std::string& question,
                       const std::vector<std::string>& answers, uint32_t correct, uint32_t points) {
    uint8_t* rdram = console.rdram();
    console.ram().write_string(question_buffer, question);
    uint32_t at = answer_buffer;
    // Exactly four entries are read, so a shorter vector would be indexed past its end.
    for (uint32_t i = 0; i < 4; ++i) {
        console.ram().write_string(at, answers[i]);
        word(rdram, answer_starts + 4 * i) = at;
        // The extra byte leaves room for the terminator: after "RED" the next answer starts 4
        // bytes on.
        at += static_cast<uint32_t>(answers[i].size()) + 1;
    }
    word(rdram, correct_answer) = correct;
    word(rdram, answers_found) = 4;
    word(rdram, question_points) = points;
    for (uint32_t port = 0; port < 4; ++port)
        half(rdram, quiz_player_records + 60 * port + 0x38) = 5;
}

} // namespace screen_test
