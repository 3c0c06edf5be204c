// The upload manifest's text: written, read back, and read from what a
// console might hold.
#include "ps5_manifest.hpp"

#include <gtest/gtest.h>

using quarn::ps5::Manifest;
using quarn::ps5::read_manifest;

namespace {

const std::string hash_a(64, 'a');
const std::string hash_b(64, 'b');

TEST(Ps5Manifest, WritingThenReadingGivesTheSameMap) {
    const Manifest manifest = {{"/data/homebrew/PPSA00417/eboot.bin", {hash_a, 1234}},
                               {"/data/homebrew/PPSA00417/a folder/with spaces.bin", {hash_b, 0}},
                               {"/data/tessaly/season2026.qzpak", {hash_a, -1}}};
    const std::string text = quarn::ps5::manifest_text(manifest);
    EXPECT_EQ(text.rfind("velmor-manifest 1\n" + hash_b + " 0 /data/homebrew/PPSA00417/a folder/with spaces.bin\n", 0),
              0u);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\r'), std::string::npos);
    Manifest read;
    ASSERT_TRUE(read_manifest(text, read));
    EXPECT_EQ(read.size(), manifest.size());
    for (const auto& [key, entry] : manifest) {
        EXPECT_EQ(read.at(key).hash, entry.hash) << key;
        EXPECT_EQ(read.at(key).size, entry.size) << key;
    }
    EXPECT_EQ(quarn::ps5::manifest_text({}), "velmor-manifest 1\n");
}

TEST(Ps5Manifest, LineEndsBlankLinesAndRepeatedKeys) {
    Manifest read;
    ASSERT_TRUE(read_manifest("\r\n\nvelmor-manifest 1\r\n\r\n" + hash_a + " 5 /x/one\r\n\n" + hash_b +
                                  " 6 /x/one\r\n" + hash_a + " 7 /x/two",
                              read));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read.at("/x/one").hash, hash_b);
    EXPECT_EQ(read.at("/x/one").size, 6);
    EXPECT_EQ(read.at("/x/two").size, 7);
}

TEST(Ps5Manifest, AWrongHeaderReadsNothing) {
    for (const std::string& text : {std::string(), std::string("velmor-manifest 2\n"), std::string("hello\n"),
                                    hash_a + " 5 /x/one\nvelmor-manifest 1\n"}) {
        Manifest read{{"/left/over", {hash_a, 1}}};
        EXPECT_FALSE(read_manifest(text, read)) << text;
        EXPECT_TRUE(read.empty()) << text;
    }
}

// The console's answer is outside input: lines that are not the
// transfer's own are passed over, and an oversized file is not read.
TEST(Ps5Manifest, MalformedOrUnsafeLinesArePassedOver) {
    const std::string header = "velmor-manifest 1\n";
    const std::string lines[] = {
        std::string(63, 'a') + " 5 /x/short",
        std::string(65, 'a') + " 5 /x/long",
        hash_a + " 5",
        hash_a + " ",
        hash_a + " 5 relative/path",
        hash_a + " 5 /data/../etc/passwd",
        hash_a + " 5 /data/homebrew/..",
    };
    for (const std::string& line : lines) {
        Manifest read;
        EXPECT_TRUE(read_manifest(header + line + "\n", read)) << line;
        EXPECT_TRUE(read.empty()) << line;
    }
    Manifest read;
    EXPECT_FALSE(read_manifest(header + std::string(quarn::ps5::manifest_limit, '\n'), read));
}

} // namespace
