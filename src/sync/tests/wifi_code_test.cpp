// Sync over Wi-Fi's codes: what the characters carry, how a typed code is
// read, the display groups, the stretching both devices agree on, and the
// discovery messages.
#include <sync/quarnsha.hpp>
#include <sync/wifi_code.hpp>

#include <gtest/gtest.h>

namespace {

namespace wifi = quarn::savesync::wifi;

TEST(WifiCode, TheFirstFourCharactersCarryTheAddressAndPort) {
    const std::string one = wifi::make_code(1, 20, 8780);
    const std::string two = wifi::make_code(1, 20, 8780);
    const std::string next_port = wifi::make_code(1, 20, 8781);
    ASSERT_EQ(one.size(), 12u);
    EXPECT_EQ(one.substr(0, 4), two.substr(0, 4));
    // The other eight characters carry five bits each, so two codes agree here by chance once in
    // 2^40.
    EXPECT_NE(one.substr(4), two.substr(4)) << "40 random bits";
    // Four characters hold 20 bits: eight for each octet and four for the port, counted from 8780.
    // The port sits in the lowest bits, so going from 8780 to 8781 moves only the fourth
    // character, by one place in the alphabet.
    EXPECT_EQ(next_port.substr(0, 3), one.substr(0, 3));
    const std::string alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    EXPECT_EQ(alphabet.find(next_port[3]), alphabet.find(one[3]) + 1);
    wifi::Code parsed;
    ASSERT_TRUE(wifi::parse_code(wifi::make_code(168, 20, 8783), parsed));
    EXPECT_EQ(parsed.octet3, 168);
    EXPECT_EQ(parsed.octet4, 20);
    EXPECT_EQ(parsed.port, 8783);
}

TEST(WifiCode, TypedCodesAreReadOrRefused) {
    struct Case {
        std::string typed;
        bool ok;
        std::string text;
        int octet3, octet4, port;
    };
    // In the third case A, B, C and D stand for 10, 11, 12 and 13, or 01010 01011 01100 01101.
    // Regrouped as 8, 8 and 4 bits that is 0x52, 0xD8 and 13, and 8780 + 13 = 8793. The refused
    // codes have a U, which the alphabet lacks, a stray sign, one character too few, one too many,
    // and a zero byte inside.
    const std::vector<Case> cases = {
        {"ZZZZ-ZZZZ-ZZZZ", true, "ZZZZZZZZZZZZ", 255, 255, 8795},
        {"0000 0000 0000", true, "000000000000", 0, 0, 8780},
        {"abcd efgh-jkmn", true, "ABCDEFGHJKMN", 0x52, 0xD8, 8793},
        {"ABCD-EFGH-JKMU", false, "", 0, 0, 0},
        {"ABCD-EFGH-JKM*", false, "", 0, 0, 0},
        {"ABCD-EFGH-JKM", false, "", 0, 0, 0},
        {"ABCD-EFGH-JKMNP", false, "", 0, 0, 0},
        {std::string("ABCD-EFGH-JK\0N", 14), false, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wifi::Code code;
        // A refused code must leave the caller's Code as it was, and this mark would show a
        // partial write.
        code.text = "untouched";
        const bool ok = wifi::parse_code(c.typed, code);
        ASSERT_EQ(ok, c.ok);
        if (!ok) {
            EXPECT_EQ(code.text, "untouched");
            continue;
        }
        EXPECT_EQ(code.text, c.text);
        EXPECT_EQ(code.octet3, c.octet3);
        EXPECT_EQ(code.octet4, c.octet4);
        EXPECT_EQ(code.port, c.port);
    }
    // Letters typed for the digits they look like.
    wifi::Code look_alikes;
    ASSERT_TRUE(wifi::parse_code("O1I1-L000-0000", look_alikes));
    EXPECT_EQ(look_alikes.text, "011110000000");
}

TEST(WifiCode, GroupsOfFour) {
    EXPECT_EQ(wifi::group_code("ABCDEFGHJKMN"), "ABCD-EFGH-JKMN");
    // A dash comes only between groups: the short last group keeps its single letter, and a full
    // one gets no dash after it.
    EXPECT_EQ(wifi::group_code("ABCDE"), "ABCD-E");
    EXPECT_EQ(wifi::group_code(""), "");
}

TEST(WifiCode, BothDevicesStretchACodeAlike) {
    // Argon2i, 3 passes over 4 MiB in one lane, salted with the protocol's
    // label: the key first, then the identifier.
    const quarn::savesync::cloud::Keys keys = wifi::derive("ABCDEFGHJKMN").value();
    EXPECT_EQ(quarnsha::hex(keys.key.data(), keys.key.size()),
              "d46f579af1ede7af552f253bd504ff65b8d2bb423da55f0a6d6039f4471bcef6");
    EXPECT_EQ(keys.id, "c9146a878959548045879594e2220821");
    // Deriving again gives the same identifier, so nothing random goes into it.
    EXPECT_EQ(wifi::derive("ABCDEFGHJKMN").value().id, keys.id);
    for (const uint8_t byte : keys.token)
        EXPECT_EQ(byte, 0);
}

TEST(WifiCode, ProbeAndAnswerDifferOnlyInTheirSeventhByte) {
    const std::string probe = wifi::probe_message("c9146a878959548045879594e2220821");
    const std::string answer = wifi::answer_message("c9146a878959548045879594e2220821");
    ASSERT_EQ(probe.size(), 40u);
    // Equal sizes are asserted first because the loop indexes both messages by the length of the
    // probe.
    ASSERT_EQ(answer.size(), 40u);
    for (size_t i = 0; i < probe.size(); ++i)
        EXPECT_EQ(probe[i] == answer[i], i != 6) << i;
}

} // namespace
