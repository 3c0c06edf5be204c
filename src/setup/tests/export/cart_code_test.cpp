// The console pieces as the cross assembler placed them: each entry at the
// offset the game's changed words jump to, and the program's copy equal to
// the assembled bytes.
#include "cart_code.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

// MIPS_FIXTURES must be a string literal, since the slash is joined to it at compile time; kind
// brings its own dot.
std::string fixture(const std::string& name, const char* kind) { return std::string(MIPS_FIXTURES "/") + name + kind; }

// Labels from the cross objdump's symbol table of the linked piece.
std::map<std::string, uint32_t> labels_of(const std::string& name) {
    std::ifstream in(fixture(name, ".symbols"));
    std::map<std::string, uint32_t> labels;
    std::string line;
    // The address is the first field and the name the last, so a line that starts with 800f1110
    // and ends in team_order becomes team_order at 0x800F1110. Lines without .text, such as
    // headings, are passed over.
    while (std::getline(in, line)) {
        if (line.find(".text") == std::string::npos)
            continue;
        std::istringstream fields(line);
        std::string address;
        fields >> address;
        const std::string label = line.substr(line.find_last_of(" \t") + 1);
        labels[label] = static_cast<uint32_t>(std::stoul(address, nullptr, 16));
    }
    return labels;
}

// Reads the piece as raw bytes. A file that can't be opened gives an empty vector, which the
// length check in the test then reports.
std::vector<uint8_t> text_of(const std::string& name) {
    std::ifstream in(fixture(name, ".text"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(CartCode, EntriesLieWhereTheChangedWordsReachThem) {
    // The gap from order to inverse follows the number of teams: 0x800F127E to 0x800F129E is 32
    // bytes in cart32_code, 0x80024FFE to 0x8002501D is 31 in order_orig_code.
    const struct {
        const char* piece;
        const char* label;
        uint32_t address;
    } cases[] = {
        {"cart32_boot", "cart32_boot", 0x80024EC0}, {"cart32_boot", "p1", 0x80024F6C},
        {"cart32_boot", "p2", 0x80024F78},
        {"cart32_code", "team_order", 0x800F1110}, {"cart32_code", "reset", 0x800F1164},
        {"cart32_code", "store", 0x800F118C}, {"cart32_code", "back_from_fp", 0x800F1200},
        {"cart32_code", "back_from_s3", 0x800F120C}, {"cart32_code", "on_from_fp", 0x800F1218},
        {"cart32_code", "on_from_s1", 0x800F1224}, {"cart32_code", "clash", 0x800F1248},
        {"cart32_code", "saved", 0x800F1278}, {"cart32_code", "remembered", 0x800F127C},
        {"cart32_code", "order", 0x800F127E}, {"cart32_code", "inverse", 0x800F129E},
        {"order_orig_code", "reset", 0x80024F14}, {"order_orig_code", "store", 0x80024F3C},
        {"order_orig_code", "back_from_fp", 0x80024FB0}, {"order_orig_code", "back_from_s3", 0x80024FBC},
        {"order_orig_code", "on_from_fp", 0x80024FC8}, {"order_orig_code", "on_from_s1", 0x80024FD4},
        {"order_orig_code", "saved", 0x80024FF8}, {"order_orig_code", "order", 0x80024FFE},
        {"order_orig_code", "inverse", 0x8002501D},
    };
    for (const auto& c : cases) {
        const std::map<std::string, uint32_t> labels = labels_of(c.piece);
        // Asserted because at() below throws on a label that isn't there; a wrong address is only
        // expected, so the remaining cases still report theirs.
        ASSERT_TRUE(labels.contains(c.label)) << c.piece << " " << c.label;
        EXPECT_EQ(labels.at(c.label), c.address) << c.piece << " " << c.label;
    }
    // The loop has already found other labels of this piece, so the absence can't come from an
    // unreadable symbol file.
    EXPECT_FALSE(labels_of("order_orig_code").contains("clash")) << "31 teams keep the game's clash lookup";
}

TEST(CartCode, TheProgramCarriesTheAssembledBytesAtTheirLengths) {
    // Lengths are in MIPS words of four bytes: 95 words are 380 bytes and 108 are 432.
    const struct {
        const char* piece;
        std::span<const uint8_t> carried;
        std::size_t words;
    } cases[] = {
        {"cart32_boot", quarn::cart::cart32_boot_code(), 95},
        {"cart32_code", quarn::cart::cart32_team_code(), 108},
        {"order_orig_code", quarn::cart::order_orig_code(), 95},
    };
    for (const auto& c : cases) {
        const std::vector<uint8_t> text = text_of(c.piece);
        // The assembled text may be longer than the carried copy but not shorter, because
        // std::equal takes its length from the carried bytes and reads as many from the text.
        ASSERT_GE(text.size(), c.words * 4) << c.piece;
        EXPECT_EQ(c.carried.size(), c.words * 4) << c.piece;
        EXPECT_TRUE(std::equal(c.carried.begin(), c.carried.end(), text.begin())) << c.piece;
    }
}

} // namespace
