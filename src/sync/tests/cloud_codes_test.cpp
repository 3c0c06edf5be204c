// Sync codes as people type them, the names and keys every device derives
// from a code (pinned: devices that derived otherwise would never find each
// other's saves) and the sealed blobs the server stores.
#include "hex_bytes.hpp"

#include <sync/cloud_codes.hpp>
#include <sync/quarnsha.hpp>

#include <gtest/gtest.h>

#include <sodium.h>

#include <cstring>

namespace {

using namespace quarn::savesync::cloud;
using quarn::savesync::Bytes;
using sync_test::from_hex;

// Already in normal form: 24 characters, no hyphens, and none of I, L, O or U. The pinned names,
// keys and sealed blob below belong to this code, so changing one character breaks them all.
const std::string code = "7K3M9Q2RTV8W4XZ5HJ6N0PBD";

std::string hex(const std::array<uint8_t, 32>& bytes) { return quarnsha::hex(bytes.data(), bytes.size()); }

Bytes text(const std::string& value) { return Bytes(value.begin(), value.end()); }

TEST(SyncCodes, TypedCodesNormalizeAsAWhole) {
    const std::string letters = "ABCDEFGH1JK1MN0PQRSTVWXY";
    struct Case {
        std::string typed;
        std::string normalized;
    };
    // Case, spaces, tabs, line ends and hyphens are forgiven; anything else wrong gives an empty
    // string, not a partly cleaned code. U is refused at either end, and so are 23 and 25
    // characters. The NUL and underscore rows are 24 long, so it is the character that fails them,
    // and the explicit length keeps the NUL in the string.
    for (const Case& c :
         {Case{"abcd-efgh-ijkl-mnop-qrst-vwxy", letters}, Case{"abcd efgh ijkl mnop qrst vwxy", letters},
          Case{"\tABCDefghIJKLmnopQRSTvwxy\r\n", letters}, Case{code, code}, Case{"abcd-efgh-ijkl-mnop-qrst-vwxu", ""},
          Case{"uabcd-efgh-ijkl-mnop-qrst-vwx", ""}, Case{letters.substr(0, 23), ""}, Case{letters + "0", ""},
          Case{"", ""}, Case{std::string("ABCDEFGH1JK1\0N0PQRSTVWXY", 24), ""}, Case{"ABCDEFGH1JK1_N0PQRSTVWXY", ""}}) {
        EXPECT_EQ(normalize_code(c.typed), c.normalized) << c.typed;
    }
}

TEST(SyncCodes, NewCodesAreNormalizedAndDiffer) {
    const std::string first = new_code();
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(normalize_code(first), first);
    EXPECT_NE(new_code(), first);
}

TEST(SyncCodes, GroupingPutsAHyphenBeforeEveryFourthCharacter) {
    const std::string grouped = group_code(code);
    EXPECT_EQ(grouped, "7K3M-9Q2R-TV8W-4XZ5-HJ6N-0PBD");
    // A group and its hyphen take five places, so the hyphens fall at 4, 9, 14, 19 and 24, and 24
    // characters grow to 29.
    for (size_t at : {4u, 9u, 14u, 19u, 24u})
        EXPECT_EQ(grouped[at], '-') << at;
    EXPECT_EQ(group_code(""), "");
    EXPECT_EQ(normalize_code(grouped), code);
}

TEST(SyncCodes, EveryDeviceDerivesTheSameSlotNamesAndKeys) {
    const Keys keys = derive(code, 2);
    EXPECT_EQ(keys.id, "7899777c73acf045b0633231fac3e6cde741ffc4f4f051f1aa66ac7c1d843d72");
    EXPECT_EQ(hex(keys.key), "5659229c5799253d23612046cdb14338ecbb9a0ae8a5c61b8b9765937a082c44");
    EXPECT_EQ(keys.token_hex(), "75c8f69145a25b911bf92e8aa1a4eeb1221d4f8aa7ee12f08c26068005b3fa5f");

    const Keys first = derive(code, 1);
    // Slots outside 1 to 3 derive exactly what slot 1 does, so a bad slot number still leads to a
    // slot that other devices can find.
    for (int slot : {0, 4, -1}) {
        const Keys other = derive(code, slot);
        EXPECT_EQ(other.id, first.id) << slot;
        EXPECT_EQ(other.key, first.key) << slot;
        EXPECT_EQ(other.token, first.token) << slot;
    }
    EXPECT_NE(first.id, keys.id);
    EXPECT_NE(derive(code, 3).id, keys.id);
    EXPECT_NE(derive(code, 3).id, first.id);
}

TEST(SealedBlobs, ABlobSealedElsewhereOpens) {
    // Fixed bytes catch a change that seal and open would both follow, which a round trip through
    // the two can't show.
    const Bytes blob = from_hex("515a43310500000000000000000102030405060708090a0b0c0d0e0f1011121314151617a358f585"
                                "63651bf42a68c3c7c286ad2faffb33d89fbfbf7414de70e0ed73");
    const Opened opened = open(derive(code, 2), blob);
    ASSERT_TRUE(opened.ok) << opened.error;
    EXPECT_EQ(opened.rev, 5u);
    EXPECT_EQ(opened.bundle, text("a saves bundle"));
    EXPECT_EQ(opened.error, "");
    EXPECT_FALSE(open(derive(code, 1), blob).ok) << "another slot's key";
}

TEST(SealedBlobs, LibsodiumOpensWhatIsSealed) {
    const Keys keys = derive(code, 3);
    const Bytes bundle = text("PK\3\4 the saves");
    const Bytes blob = seal(keys, 0x0102030405060708ull, bundle);
    // The ciphertext is as long as the bundle and follows 52 bytes of header: 4 of magic, 8 of
    // revision, 24 of nonce from offset 12 and 16 of tag from offset 36.
    ASSERT_EQ(blob.size(), bundle.size() + 52);
    // The revision is stored lowest byte first, so 0x0102030405060708 is written as 08 07 06 05 04
    // 03 02 01.
    EXPECT_EQ(Bytes(blob.begin(), blob.begin() + 12), from_hex("515a43310807060504030201"));
    // The associated data is the magic and revision followed by the slot's id as text. The tag
    // covers it, so a blob given another revision or put under another slot's id doesn't open.
    Bytes data(blob.begin(), blob.begin() + 12);
    data.insert(data.end(), keys.id.begin(), keys.id.end());
    Bytes plain(bundle.size());
    ASSERT_EQ(crypto_aead_xchacha20poly1305_ietf_decrypt_detached(plain.data(), nullptr, blob.data() + 52, plain.size(),
                                                                  blob.data() + 36, data.data(), data.size(),
                                                                  blob.data() + 12, keys.key.data()),
              0);
    EXPECT_EQ(plain, bundle);

    const Bytes again = seal(keys, 0x0102030405060708ull, bundle);
    EXPECT_NE(again, blob) << "a fresh nonce every time";
    EXPECT_TRUE(open(keys, again).ok);
}

TEST(SealedBlobs, AnEmptyBundleSealsToTheHeaderAlone) {
    const Keys keys = derive(code, 1);
    const Bytes blob = seal(keys, 1, {});
    EXPECT_EQ(blob.size(), 52u);
    const Opened opened = open(keys, blob);
    // An empty bundle can be a good result, so ok, and not emptiness, is what tells it from a
    // failure.
    EXPECT_TRUE(opened.ok);
    EXPECT_TRUE(opened.bundle.empty());
}

TEST(SealedBlobs, AChangedBlobDoesNotOpen) {
    const Keys keys = derive(code, 1);
    const Bytes blob = seal(keys, 9, text("the saves of a device"));
    struct Case {
        const char* what;
        size_t at;
    };
    // One offset in each part of the blob: the nonce spans 12 to 35, the tag 36 to 51, and the
    // ciphertext starts at 52.
    for (const Case& c :
         {Case{"magic", 0}, Case{"revision", 4}, Case{"nonce", 20}, Case{"tag", 40}, Case{"ciphertext", 60}}) {
        Bytes changed = blob;
        changed[c.at] ^= 0x01;
        const Opened opened = open(keys, changed);
        EXPECT_FALSE(opened.ok) << c.what;
        EXPECT_TRUE(opened.bundle.empty()) << c.what;
    }
    Bytes renumbered = blob;
    // Byte 4 is the lowest byte of the revision, so this turns 9 into 10. The refused result still
    // reports that 10, so rev means nothing until ok has been checked.
    renumbered[4] = 10;
    const Opened opened = open(keys, renumbered);
    EXPECT_EQ(opened.error, "it doesn't open with this code (another code, or changed on the way)");
    EXPECT_EQ(opened.rev, 10u);

    Bytes cut(blob.begin(), blob.end() - 1);
    EXPECT_FALSE(open(keys, cut).ok);
    Bytes extended = blob;
    extended.push_back(0);
    EXPECT_FALSE(open(keys, extended).ok);
    // 51 bytes is one short of the header, so the blob is turned down before a revision is taken
    // from it and rev stays 0.
    const Opened short_blob = open(keys, Bytes(blob.begin(), blob.begin() + 51));
    EXPECT_EQ(short_blob.error, "not a sealed bundle");
    EXPECT_EQ(short_blob.rev, 0u);
    Bytes other_magic = blob;
    other_magic[3] = '2';
    EXPECT_EQ(open(keys, other_magic).error, "not a sealed bundle");
    EXPECT_FALSE(open(derive(new_code(), 1), blob).ok) << "another code";
}

} // namespace
