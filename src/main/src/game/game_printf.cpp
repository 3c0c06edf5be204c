/*
 * Prints the game's own debug messages to stderr with a time and the calling functions.
 * format_game_message reads the format string from console RAM, walks it, and takes each argument
 * from the register or stack slot where the console's calling convention put it; the host's
 * snprintf then formats one conversion at a time. Both hooks share print_game_line.
 */
#include <quarn/game_printf.hpp>

#include "call_chain.hpp"

#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// Set during static initialisation, so the printed seconds count from about program start.
const auto process_start = std::chrono::steady_clock::now();

using dideve::memory::console_end;
// Stops a string that has no terminator from running on through RAM.
constexpr size_t max_string = 256;

std::string read_string(uint8_t* rdram, uint32_t address) {
    // Checks the start address; the loop below checks the end, so a string near the top of RAM is
    // cut there.
    if (address < dideve::memory::console_base || address >= console_end) {
        return "(bad string)";
    }
    std::string text;
    for (uint32_t at = address; text.size() < max_string && at < console_end; ++at) {
        const char c = static_cast<char>(dideve::memory::byte(rdram, at));
        if (c == '\0') {
            break;
        }
        text.push_back(c);
    }
    return text;
}

// Slot 1 is a1, slots 2 and 3 are a2 and a3, slot n >= 4 the console stack
// word at sp + 4n.
uint32_t argument_slot(uint8_t* rdram, const dideve_context* ctx, int slot) {
    switch (slot) {
    case 1:
        return static_cast<uint32_t>(ctx->r5);
    case 2:
        return static_cast<uint32_t>(ctx->r6);
    case 3:
        return static_cast<uint32_t>(ctx->r7);
    default:
        // Slot 4 is sp + 16: the convention reserves the first four words even though those
        // arguments travel in registers.
        return dideve::memory::word(rdram, static_cast<uint32_t>(ctx->r29) + 4u * static_cast<uint32_t>(slot));
    }
}

// Formats one conversion with the host's printf. The directive was built
// only from the characters "-+ #0123456789." and a known conversion, so no
// "%n" or "*" from console RAM ever reaches printf.
template <typename Value>
void append_formatted(std::string& out, const std::string& directive, Value value) {
    char buffer[512];
    // Longer output, as from a huge field width, is cut at 511 characters.
    std::snprintf(buffer, sizeof(buffer), directive.c_str(), value);
    out += buffer;
}

// A print that comes to no text (an empty format, or one of line breaks
// alone) says nothing worth a line.
void print_game_line(uint8_t* rdram, dideve_context* ctx) {
    const std::string text = quarn::format_game_message(rdram, ctx);
    if (text.empty()) {
        return;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - process_start).count();
    std::fprintf(stderr, "[game %.1fs] %s   (calls:%s)\n", seconds, text.c_str(), quarn::call_chain().c_str());
}

} // namespace

std::string quarn::format_game_message(uint8_t* rdram, const dideve_context* ctx) {
    const std::string format = read_string(rdram, static_cast<uint32_t>(ctx->r4));
    std::string out;
    // Slot 0 is a0, which holds the format itself, so arguments begin at slot 1.
    int slot = 1;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out.push_back(format[i]);
            continue;
        }
        std::string directive = "%";
        size_t next = i + 1;
        while (next < format.size() && std::strchr("-+ #0123456789.lh", format[next]) != nullptr) {
            // The length letters are dropped because integers are handed to the host as 32-bit
            // values: "%ld" becomes "%d".
            if (format[next] != 'l' && format[next] != 'h') {
                directive.push_back(format[next]);
            }
            ++next;
        }
        // A directive cut off by the end of the format is dropped: "50%" prints "50".
        if (next >= format.size()) {
            break;
        }
        const char conversion = format[next];
        i = next;
        switch (conversion) {
        case '%':
            out.push_back('%');
            break;
        case 'd':
        case 'i':
            // The cast makes the word signed, so 0xFFFFFFFF prints as -1.
            append_formatted(out, directive + 'd', static_cast<int32_t>(argument_slot(rdram, ctx, slot++)));
            break;
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'c':
            append_formatted(out, directive + conversion, argument_slot(rdram, ctx, slot++));
            break;
        case 'e':
        case 'f':
        case 'g': {
            // Doubles sit in an even-odd slot pair, as the o32 convention
            // aligns them.
            if (slot % 2 != 0) {
                // In "%d %d %f" the integers take slots 1 and 2, so the double skips 3 and uses 4
                // and 5. A leading "%f" skips 1 and uses 2 and 3.
                ++slot;
            }
            // The console is big-endian, so the lower slot holds the high word.
            const uint64_t bits =
                (static_cast<uint64_t>(argument_slot(rdram, ctx, slot)) << 32) | argument_slot(rdram, ctx, slot + 1);
            slot += 2;
            double value;
            std::memcpy(&value, &bits, sizeof(value));
            append_formatted(out, directive + conversion, value);
            break;
        }
        case 'p':
            // Flags and width are ignored: a pointer is eight hex digits in every case.
            append_formatted(out, "%08X", argument_slot(rdram, ctx, slot++));
            break;
        case 's': {
            const std::string text = read_string(rdram, argument_slot(rdram, ctx, slot++));
            append_formatted(out, directive + 's', text.c_str());
            break;
        }
        default:
            // An unknown conversion is copied as text and takes no slot: "%*d" prints as it
            // stands.
            out += directive;
            out.push_back(conversion);
            break;
        }
    }
    // The log line adds its own ending, so trailing breaks go; those inside the text stay.
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

extern "C" void quarn_debug_printf(uint8_t* rdram, dideve_context* ctx) { print_game_line(rdram, ctx); }

extern "C" void quarn_debug_printf_2(uint8_t* rdram, dideve_context* ctx) { print_game_line(rdram, ctx); }
