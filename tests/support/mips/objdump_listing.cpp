#include <velmor_test/objdump_listing.hpp>

#include <fstream>
#include <regex>
#include <stdexcept>

namespace velmor_test {

namespace {

std::string hex(uint32_t value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%x", value);
    return buffer;
}

} // namespace

std::vector<ListedInstruction> read_objdump_listing(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    // "    80000000:\t48000000 \tmfc2\tzero,$0"
    static const std::regex line_pattern(R"(^\s*([0-9a-f]+):\s+([0-9a-f]{8})\s+(\S+)(?:\s+(\S+))?\s*$)");
    std::vector<ListedInstruction> listing;
    std::string line;
    while (std::getline(in, line)) {
        std::smatch match;
        if (!std::regex_match(line, match, line_pattern)) {
            continue;
        }
        ListedInstruction instruction;
        instruction.vram = static_cast<uint32_t>(std::stoull(match[1].str(), nullptr, 16));
        instruction.word = static_cast<uint32_t>(std::stoul(match[2].str(), nullptr, 16));
        instruction.text = match[3].str();
        if (match[4].matched) {
            instruction.text += ' ' + match[4].str();
        }
        listing.push_back(std::move(instruction));
    }
    if (listing.empty()) {
        throw std::runtime_error(path.string() + " lists no instructions");
    }
    return listing;
}

std::string decoder_text_for(uint32_t word, const std::string& text) {
    static const std::regex wide_address(R"(0x[0-9a-f]*([0-9a-f]{8})\b)");
    std::string result = std::regex_replace(text, wide_address, "0x$1");

    if (word == 0) {
        return "nop";
    }
    static const std::regex beq_zero(R"(^beq zero,zero,(.*)$)");
    static const std::regex negate(R"(^(neg|dneg|dnegu) (\w+),(\w+)$)");
    static const std::regex load_immediate(R"(^dli (\w+),(.*)$)");
    if (std::regex_match(result, beq_zero)) {
        return std::regex_replace(result, beq_zero, "b $1");
    }
    std::smatch match;
    if (std::regex_match(result, match, negate)) {
        const std::string name = match[1] == "neg" ? "sub" : match[1] == "dneg" ? "dsub" : "dsubu";
        return name + ' ' + match[2].str() + ",zero," + match[3].str();
    }
    if (std::regex_match(result, load_immediate)) {
        return std::regex_replace(result, load_immediate, "ori $1,zero,$2");
    }
    if (result.starts_with("jalx ")) {
        return ".word " + hex(word);
    }
    if (result == "wait" || result.starts_with("wait ")) {
        return "c0 " + hex(word & 0x01FFFFFF);
    }
    return result;
}

} // namespace velmor_test
