#include <velmor_test/objdump_listing.hpp>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string_view>

namespace velmor_test {

namespace {

std::string hex(uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%x", value);
    return buffer;
}

bool is_hex_digit(char c) {
    return std::isxdigit(static_cast<unsigned char>(c)) != 0 && !std::isupper(static_cast<unsigned char>(c));
}

void skip_space(std::string_view& text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())) != 0) {
        text.remove_prefix(1);
    }
}

std::string_view take_hex(std::string_view& text) {
    std::size_t length = 0;
    while (length < text.size() && is_hex_digit(text[length])) {
        length++;
    }
    const std::string_view digits = text.substr(0, length);
    text.remove_prefix(length);
    return digits;
}

std::string_view take_word(std::string_view& text) {
    std::size_t length = 0;
    while (length < text.size() && std::isspace(static_cast<unsigned char>(text[length])) == 0) {
        length++;
    }
    const std::string_view word = text.substr(0, length);
    text.remove_prefix(length);
    return word;
}

// "    80000000:\t48000000 \tmfc2\tzero,$0"
bool parse_line(std::string_view line, ListedInstruction& instruction) {
    skip_space(line);
    const std::string_view address = take_hex(line);
    if (address.empty() || address.size() > 16 || line.empty() || line.front() != ':') {
        return false;
    }
    line.remove_prefix(1);
    skip_space(line);
    const std::string_view word = take_hex(line);
    if (word.size() != 8 || line.empty() || std::isspace(static_cast<unsigned char>(line.front())) == 0) {
        return false;
    }
    skip_space(line);
    const std::string_view mnemonic = take_word(line);
    if (mnemonic.empty()) {
        return false;
    }
    skip_space(line);
    const std::string_view operands = take_word(line);
    instruction.vram = static_cast<uint32_t>(std::stoull(std::string(address), nullptr, 16));
    instruction.word = static_cast<uint32_t>(std::stoul(std::string(word), nullptr, 16));
    instruction.text = std::string(mnemonic);
    if (!operands.empty()) {
        instruction.text += ' ' + std::string(operands);
    }
    return true;
}

// Addresses of more than eight hexadecimal digits keep their low 32 bits.
std::string narrow_addresses(const std::string& text) {
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, 2, "0x") != 0) {
            result += text[i++];
            continue;
        }
        std::size_t end = i + 2;
        while (end < text.size() && is_hex_digit(text[end])) {
            end++;
        }
        const std::size_t digits = end - i - 2;
        result += "0x";
        result += text.substr(digits > 8 ? end - 8 : i + 2, digits > 8 ? 8 : digits);
        i = end;
    }
    return result;
}

} // namespace

std::vector<ListedInstruction> read_objdump_listing(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::vector<ListedInstruction> listing;
    std::string line;
    while (std::getline(in, line)) {
        ListedInstruction instruction;
        if (parse_line(line, instruction)) {
            listing.push_back(std::move(instruction));
        }
    }
    if (listing.empty()) {
        throw std::runtime_error(path.string() + " lists no instructions");
    }
    return listing;
}

std::string decoder_text_for(uint32_t word, const std::string& text) {
    if (word == 0) {
        return "nop";
    }
    const std::string result = narrow_addresses(text);
    const std::size_t space = result.find(' ');
    const std::string mnemonic = result.substr(0, space);
    const std::string operands = space == std::string::npos ? "" : result.substr(space + 1);
    if (mnemonic == "beq" && operands.starts_with("zero,zero,")) {
        return "b " + operands.substr(10);
    }
    if (mnemonic == "neg" || mnemonic == "dneg" || mnemonic == "dnegu") {
        const std::size_t comma = operands.find(',');
        const std::string name = mnemonic == "neg" ? "sub" : mnemonic == "dneg" ? "dsub" : "dsubu";
        return name + ' ' + operands.substr(0, comma) + ",zero" + operands.substr(comma);
    }
    if (mnemonic == "dli") {
        const std::size_t comma = operands.find(',');
        return "ori " + operands.substr(0, comma) + ",zero" + operands.substr(comma);
    }
    if (mnemonic == "jalx") {
        return ".word " + hex(word);
    }
    if (mnemonic == "wait") {
        return "c0 " + hex(word & 0x01FFFFFF);
    }
    return result;
}

} // namespace velmor_test
