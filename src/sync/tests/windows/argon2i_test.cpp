// The Windows build stretches Wi-Fi codes with libsodium's Argon2 in place
// of libargon2: its raw Argon2i hash must give the published version 1.3
// results, with the passes, memory and salts the reference's own tests use.
#include <argon2.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Runs one lane with a 32-byte result and returns it as 64 lowercase hex digits. A failure comes
// back as text with the error number, so the comparison fails and shows the reason instead of a
// hash of zeros.
std::string argon2i_hex(uint32_t passes, uint32_t memory_kib, const std::string& password, const std::string& salt) {
    unsigned char hash[32] = {};
    const int result = argon2i_hash_raw(passes, memory_kib, 1, password.data(), password.size(), salt.data(),
                                        salt.size(), hash, sizeof hash);
    if (result != ARGON2_OK) {
        return "error " + std::to_string(result);
    }
    std::string hex;
    // Two hex digits and the terminator that snprintf writes; a byte of 7 becomes "07", keeping
    // its leading zero.
    char digits[3];
    for (const unsigned char byte : hash) {
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    return hex;
}

TEST(WindowsArgon2i, GivesThePublishedVersion13Hashes) {
    struct Case {
        uint32_t passes;
        uint32_t memory_kib;
        const char* password;
        const char* salt;
        const char* hash;
    };
    // Memory is in KiB: 1 << 16 is 64 MiB and 1 << 8 is 256 KiB. Each later row changes one input
    // of the first, so a lone failure points to the passes, memory, password or salt.
    const Case cases[] = {
        {2, 1 << 16, "password", "somesalt", "c16ec1ed926295454a53a834cd10f47f7900b6febeeeb02c9a9c4fed72f4d952"},
        {2, 1 << 8, "password", "somesalt", "89ed1a97d73f078d7ed9fca35f830fd8bc631d7b8ceb8dcb739201af9a66c450"},
        {1, 1 << 16, "password", "somesalt", "d16e7cc7078bd4b2a80f533edc6c44473ba520b72d6c097dbe2c5db8f5796603"},
        {4, 1 << 16, "password", "somesalt", "aaa1d21b236caef63eb670e08c5b198a1e90e1da95d5fbfec54eef6d2a8764c4"},
        {2, 1 << 16, "differentpassword", "somesalt",
         "14ae8da01afea8700c2358dcef7c5358d9021282bd88663a4562f59fb74d22ee"},
        {2, 1 << 16, "password", "diffsalt", "b03682886e2ddf12178b8ee489af1681bc122ffc7934ba85de83419593d818af"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(argon2i_hex(c.passes, c.memory_kib, c.password, c.salt), c.hash)
            << c.passes << " passes, " << c.memory_kib << " KiB, " << c.password << ", " << c.salt;
    }
}

} // namespace
