// The hash helpers against the published vectors of SHA-256, SHA-1 and
// HMAC-SHA-256, and against the command-line tools for lengths around the
// padding boundary and for keys around the block size.
#include "devices.hpp"

#include <sync/quarnsha.hpp>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

using sync_test::tool_output;

// The tool's hexadecimal digest of the file's bytes.
std::string tool_digest(const std::string& command, const std::string& bytes) {
    // The process id in the name keeps two test programs running at once from overwriting each
    // other's input.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("velmor-quarnsha-input-" + std::to_string(::getpid()));
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it.
    std::ofstream(file, std::ios::binary) << bytes;
    const std::string output = tool_output(command + " '" + file.string() + "'");
    std::filesystem::remove(file);
    // openssl prints a label, "= " and then the digest, while the sum tools print the digest
    // first; looking for "= " tells the two apart.
    const size_t equals = output.find("= ");
    return equals != std::string::npos ? output.substr(equals + 2, 64) : output.substr(0, 64);
}

std::string hmac(const std::string& key, const std::string& message) {
    uint8_t mac[32];
    quarnsha::hmac_sha256(key.data(), key.size(), message.data(), message.size(), mac);
    return quarnsha::hex(mac, 32);
}

std::string hex_of(const std::string& bytes) { return quarnsha::hex(bytes.data(), bytes.size()); }

TEST(Quarnsha, PublishedVectors) {
    const std::string two_blocks = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
    EXPECT_EQ(quarnsha::sha256_hex("", 0), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(quarnsha::sha256_hex("abc", 3), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // These 56 bytes, the 0x80 marker and the 8-byte length come to 65, one more than a block, so
    // the padding needs a second block.
    EXPECT_EQ(quarnsha::sha256_hex(two_blocks.data(), two_blocks.size()),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    EXPECT_EQ(quarnsha::sha1_hex("", 0), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(quarnsha::sha1_hex("abc", 3), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(hmac(std::string(20, '\x0b'), "Hi There"),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(hmac("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // 131 bytes is more than the 64-byte block, so HMAC replaces the key with its SHA-256 digest
    // first; the two keys above are short and are padded with zeros.
    EXPECT_EQ(hmac(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
              "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

TEST(Quarnsha, HexIsTwoLowerCaseDigitsPerByte) {
    EXPECT_EQ(quarnsha::hex("", 0), "");
    // The explicit length is needed because the literal begins with a zero byte, where a plain C
    // string would end. That byte must still give two digits, "00".
    EXPECT_EQ(hex_of(std::string("\x00\xab\xff", 3)), "00abff");
}

TEST(Quarnsha, PiecesOfAnySizeGiveTheWholeMessagesDigest) {
    std::string message;
    for (int i = 0; i < 300; ++i)
        message += static_cast<char>(i * 7);
    // The pieces fill the 64-byte block byte by byte, stop one short of it, match it exactly and
    // run one over it.
    for (const size_t piece : {size_t{1}, size_t{63}, size_t{64}, size_t{65}}) {
        quarnsha::Sha256 hash;
        for (size_t at = 0; at < message.size(); at += piece)
            hash.update(message.data() + at, std::min(piece, message.size() - at));
        // An empty update after the last piece must leave the digest as it is.
        hash.update(message.data(), 0);
        uint8_t digest[32];
        hash.final(digest);
        EXPECT_EQ(quarnsha::hex(digest, 32), quarnsha::sha256_hex(message.data(), message.size())) << piece;
    }
}

TEST(Quarnsha, LengthsAroundThePaddingMatchSha256sum) {
    // With the marker and the length, 55 bytes fill exactly one block (55 + 1 + 8 = 64) and 56
    // spill into a second; 64 leave a block that holds nothing but padding.
    for (const size_t length : {size_t{55}, size_t{56}, size_t{64}, size_t{1000}}) {
        const std::string message(length, 'q');
        EXPECT_EQ(quarnsha::sha256_hex(message.data(), length), tool_digest("sha256sum", message)) << length;
        EXPECT_EQ(quarnsha::sha1_hex(message.data(), length), tool_digest("sha1sum", message).substr(0, 40)) << length;
    }
}

TEST(Quarnsha, KeysAroundTheBlockSizeAndTheCommandTagMatchOpenssl) {
    const auto openssl_hmac = [](const std::string& key, const std::string& message) {
        // The key travels as hexadecimal, so its bytes need no quoting on the command line.
        return tool_digest("openssl dgst -sha256 -mac HMAC -macopt hexkey:" + hex_of(key), message);
    };
    for (const size_t length : {size_t{64}, size_t{65}}) {
        const std::string key(length, 'k');
        EXPECT_EQ(hmac(key, "message"), openssl_hmac(key, "message")) << length;
    }
    // With both parts empty the separator is still hashed, so the message is "|". The tag is the
    // first 16 hexadecimal digits of the HMAC, which is 8 of its 32 bytes.
    EXPECT_EQ(quarnsha::command_tag("secret", "", ""), openssl_hmac("secret", "|").substr(0, 16));
    EXPECT_EQ(quarnsha::command_tag("secret", "join", "42"), openssl_hmac("secret", "join|42").substr(0, 16));
}

} // namespace
