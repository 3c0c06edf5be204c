// The post-match quiz's question: one picked at random from the game's ten
// question files and parsed into the question and its four answers, and the
// ports that may answer it.
#include "match_end_words.hpp"
#include "screen_calls.hpp"

#include <main_segment/match_end_screens.hpp>
#include <main_segment/flow_names.hpp>

#include <resumable/resumable.hpp>

using namespace main_segment;
using namespace main_segment::quiz;

namespace {

constexpr uint32_t files = 10;
constexpr uint32_t questions = 930;
constexpr uint32_t entries_per_file = 100;
constexpr uint32_t entries_in_last_file = 30;
constexpr uint32_t text_start = 4;
constexpr uint8_t end_of_text = 0xFF;
constexpr uint32_t longest_line = 349;
constexpr uint32_t open_file_size = 28;
constexpr int32_t usable_answers = 4;
constexpr int32_t unusable_answers = -1;

// Frame: the outgoing words, the file's name and state, the tried files and
// the entries that failed.
constexpr uint32_t frame_size = 0xD0;
constexpr uint32_t frame_attempts = 0x20;
constexpr uint32_t frame_file = 0x24;
constexpr uint32_t frame_handle = 0x28;
constexpr uint32_t frame_length = 0x2C;
constexpr uint32_t frame_buffer = 0x30;
constexpr uint32_t frame_loaded = 0x34;
constexpr uint32_t frame_name = 0x38; // 32 bytes
constexpr uint32_t name_size = 32;
constexpr uint32_t frame_tried = 0x58;  // a byte a file
constexpr uint32_t frame_failed = 0x64; // a byte an entry

bool starts_with(uint8_t* rdram, uint32_t text, uint32_t tag) {
    return byte(rdram, text) == byte(rdram, tag) && byte(rdram, text + 1) == byte(rdram, tag + 1);
}

// The first place at or after `from` where the two characters of `tag`
// stand, before the text's end; 0 when there is none.
uint32_t find_tag(uint8_t* rdram, uint32_t from, uint32_t tag) {
    for (uint32_t at_byte = from; byte(rdram, at_byte) != 0 && byte(rdram, at_byte + 1) != 0; ++at_byte)
        if (starts_with(rdram, at_byte, tag))
            return at_byte;
    return 0;
}

// A file's text, read one line at a time: a line ends after its newline or
// before the end mark, and at most 349 characters are taken.
class Lines {
public:
    Lines(uint8_t* rdram, uint32_t buffer) : rdram_(rdram), buffer_(buffer), position_(buffer + text_start) {}

    // The next line into `destination`; false at the end of the text.
    bool read(uint32_t destination) {
        if (byte(rdram_, position_) == end_of_text)
            return false;
        uint32_t taken = 0;
        while (taken < longest_line) {
            const uint8_t character = byte(rdram_, position_);
            if (character == end_of_text)
                break;
            byte(rdram_, destination + taken) = character;
            ++taken;
            ++position_;
            if (character == '\n')
                break;
        }
        byte(rdram_, destination + taken) = 0;
        return true;
    }

    // After a failed question the scan starts again from the buffer's first
    // byte, the file's header included.
    void restart() { position_ = buffer_; }

private:
    uint8_t* rdram_;
    uint32_t buffer_;
    uint32_t position_;
};

// The decimal number after the header tag and any spaces and tabs.
int32_t header_number(uint8_t* rdram, uint32_t line) {
    uint32_t at_byte = line + 2;
    while (byte(rdram, at_byte) == ' ' || byte(rdram, at_byte) == '\t')
        ++at_byte;
    int32_t number = 0;
    for (uint8_t digit = byte(rdram, at_byte); digit >= '0' && digit <= '9'; digit = byte(rdram, ++at_byte))
        number = number * 10 + (digit - '0');
    return number;
}

// Splits the answer line into its answers: each starts after a separator,
// the correct one after the mark. The mark starts the next answer when it
// comes before the next separator, or when that answer is the fourth. A
// separator left after the fourth answer is a fifth answer. v: the answers
// found.
int32_t split_answers(uint8_t* rdram, uint32_t mark) {
    uint32_t position = answer_buffer;
    bool mark_used = false;
    int32_t found = 0;
    while (found < usable_answers) {
        const uint32_t separator = find_tag(rdram, position, answer_separator);
        uint32_t start = 0;
        if (!mark_used && (separator == 0 || mark < separator || found == usable_answers - 1)) {
            word(rdram, correct_answer) = static_cast<uint32_t>(found);
            mark_used = true;
            start = mark;
        } else if (separator != 0) {
            start = separator;
        } else {
            break;
        }
        byte(rdram, start) = 0;
        byte(rdram, start + 1) = 0;
        word(rdram, answer_starts + 4 * static_cast<uint32_t>(found)) = start + 2;
        ++found;
        position = start + 2;
    }
    if (found == usable_answers && find_tag(rdram, position, answer_separator) != 0)
        ++found;
    return found;
}

// Parses the question whose header follows the header line just read: its
// question line and its answer line. False when it is unusable.
bool parse_question(uint8_t* rdram, Lines& lines) {
    if (as_signed(word(rdram, answers_expected)) < 1)
        return false;
    if (!lines.read(question_buffer) || !lines.read(answer_buffer))
        return false;
    const uint32_t mark = find_tag(rdram, answer_buffer, correct_mark);
    if (mark == 0 || find_tag(rdram, mark + 2, correct_mark) != 0)
        return false;
    const int32_t found = split_answers(rdram, mark);
    word(rdram, answers_found) = static_cast<uint32_t>(found);
    return found == usable_answers;
}

// The k-th entry of the file that has not failed, counting from 0.
uint32_t unfailed_entry(uint8_t* rdram, uint32_t failed, uint32_t k) {
    for (uint32_t entry = 0;; ++entry)
        if (byte(rdram, failed + entry) == 0 && k-- == 0)
            return entry;
}

// Looks for the chosen question in the file's text; a question that cannot
// be used is marked failed and another one of the file not yet failed is
// picked. True when a question was parsed (the chosen word then holds it).
bool scan_file(uint8_t* rdram, dideve_context* ctx, uint32_t buffer, uint32_t file, uint32_t failed) {
    const uint32_t entries = file == files - 1 ? entries_in_last_file : entries_per_file;
    clear_bytes(rdram, failed, entries_per_file);
    uint32_t remaining = entries;
    Lines lines(rdram, buffer);
    while (remaining > 0) {
        uint32_t q = word(rdram, chosen_question);
        if (byte(rdram, failed + q % entries_per_file) != 0) {
            word(rdram, chosen_question) = 0xFFFFFFFF;
            const uint32_t k = call_with(rdram, ctx, rand_mod, remaining);
            q = file * entries_per_file + unfailed_entry(rdram, failed, k);
            word(rdram, chosen_question) = q;
        }
        bool usable = false;
        if (lines.read(question_buffer)) {
            const bool usable_header = starts_with(rdram, question_buffer, usable_tag);
            if (!usable_header && !starts_with(rdram, question_buffer, unusable_tag))
                continue;
            word(rdram, answers_expected) = static_cast<uint32_t>(usable_header ? usable_answers : unusable_answers);
            if (header_number(rdram, question_buffer) - 1 != as_signed(q))
                continue;
            usable = parse_question(rdram, lines);
        }
        if (usable)
            return true;
        byte(rdram, failed + q % entries_per_file) = 1;
        remaining -= 1;
        lines.restart();
    }
    return false;
}

} // namespace

// v0 1 when a question was loaded, 0 after ten files without one. A file
// that cannot be opened, has no room for its text or cannot be held in
// memory counts as failed; the text is always ended after the file's last
// byte, so a file without its end mark cannot be scanned past its end.
extern "C" void func_80253E30(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80253E30, 0x80253E30) {
        open_frame(ctx, frame_size);
        word(rdram, correct_answer) = 0;
        word(rdram, answers_found) = 0;
        word(rdram, answers_expected) = static_cast<uint32_t>(unusable_answers);
        clear_bytes(rdram, low(ctx->r29) + frame_tried, files);
        frame_word(rdram, ctx, frame_loaded) = 0;
        for (frame_word(rdram, ctx, frame_attempts) = files; frame_word(rdram, ctx, frame_attempts) > 0;
             frame_word(rdram, ctx, frame_attempts) -= 1) {
            {
                uint32_t n = 0;
                do
                    n = call_with(rdram, ctx, rand_mod, questions);
                while (byte(rdram, (low(ctx->r29) + frame_tried) + n / entries_per_file) != 0);
                word(rdram, chosen_question) = n;
                frame_word(rdram, ctx, frame_file) = n / entries_per_file;
                clear_bytes(rdram, low(ctx->r29) + frame_name, name_size);
                set_arguments(ctx, low(ctx->r29) + frame_name, file_name_format, n / entries_per_file);
            }
            QUARN_CALL(name, sprintf_dideve);
            if (byte(rdram, low(ctx->r29) + frame_name) != 0) {
                set_arguments(ctx, low(ctx->r29) + frame_name, open_mode);
                QUARN_CALL(open, func_80001C2C);
                frame_word(rdram, ctx, frame_handle) = low(ctx->r2);
                frame_word(rdram, ctx, frame_buffer) = 0;
                if (frame_word(rdram, ctx, frame_handle) != 0) {
                    frame_word(rdram, ctx, frame_length) =
                        word(rdram, frame_word(rdram, ctx, frame_handle) + open_file_size);
                    if (frame_word(rdram, ctx, frame_length) >= text_start &&
                        frame_word(rdram, ctx, frame_length) < 0x7FFFFFFF) {
                        set_arguments(ctx, frame_word(rdram, ctx, frame_length) + 1);
                        QUARN_CALL(allocate, malloc_dideve);
                        frame_word(rdram, ctx, frame_buffer) = low(ctx->r2);
                    }
                    if (frame_word(rdram, ctx, frame_buffer) != 0) {
                        clear_bytes(rdram, frame_word(rdram, ctx, frame_buffer), frame_word(rdram, ctx, frame_length));
                        set_arguments(ctx, frame_word(rdram, ctx, frame_buffer), 1,
                                      frame_word(rdram, ctx, frame_length), frame_word(rdram, ctx, frame_handle));
                        QUARN_CALL(read, func_80001EE8);
                        byte(rdram, frame_word(rdram, ctx, frame_buffer) + frame_word(rdram, ctx, frame_length)) =
                            end_of_text;
                    }
                    set_arguments(ctx, frame_word(rdram, ctx, frame_handle));
                    QUARN_CALL(close, func_80001D9C);
                }
                if (frame_word(rdram, ctx, frame_buffer) != 0) {
                    frame_word(rdram, ctx, frame_loaded) =
                        scan_file(rdram, ctx, frame_word(rdram, ctx, frame_buffer), frame_word(rdram, ctx, frame_file),
                                  (low(ctx->r29) + frame_failed))
                            ? 1
                            : 0;
                    set_arguments(ctx, frame_word(rdram, ctx, frame_buffer));
                    QUARN_CALL(free, func_80002AB0);
                }
            }
            if (frame_word(rdram, ctx, frame_loaded) != 0)
                break;
            byte(rdram, (low(ctx->r29) + frame_tried) + frame_word(rdram, ctx, frame_file)) = 1;
        }
        if (frame_word(rdram, ctx, frame_loaded) != 0) {
            const uint32_t q = word(rdram, chosen_question);
            word(rdram, question_points) = 1 + (q % 5) / 2;
        }
        set_result(ctx, frame_word(rdram, ctx, frame_loaded));
        close_frame(ctx, frame_size);
    }
}

// v0 1 when a question is ready, with the ports that may answer it: those
// that played the last period and those that qualified for a record card.
extern "C" void func_80253120(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(func_80253120, 0x80253120) {
        open_frame(ctx, outgoing_area);
        word(rdram, answering_ports) = 0;
        QUARN_CALL(load, func_80253E30);
        if (low(ctx->r2) != 0) {
            const uint32_t period_bit = 1u << ((word(rdram, period_index) - 1) & 31);
            const uint32_t ports = word(rdram, four_player_mode) != 0 ? 4 : 2;
            uint32_t mask = 0;
            for (uint32_t port = 0; port < ports; ++port)
                if ((word(rdram, periods_played_mask + 4 * port) & period_bit) != 0)
                    mask |= 1u << port;
            word(rdram, answering_ports) = mask | word(rdram, full_game_ports);
            set_result(ctx, 1);
        }
        close_frame(ctx, outgoing_area);
    }
}
