// When the code cannot be stretched (the Argon2 library could not have its
// 4 MiB work area), nothing is sealed, served, fetched or probed with an
// unset key: each side stops with the sentence for it. The library's entry
// is taken over here for the whole test program and passes every call on
// to the library itself unless a test makes it fail. The library is opened
// by name: with its one entry defined here, the linker may leave it out of
// the program.
#include <sync/wifi_code.hpp>
#include <sync/wifi_receive.hpp>
#include <sync/wifi_send.hpp>

#include <gtest/gtest.h>

#include <argon2.h>
#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<bool> stretching_fails{false};

using HashRaw = int (*)(uint32_t, uint32_t, uint32_t, const void*, size_t, const void*, size_t, void*, size_t);

} // namespace

extern "C" int argon2i_hash_raw(const uint32_t t_cost, const uint32_t m_cost, const uint32_t parallelism,
                                const void* pwd, const size_t pwdlen, const void* salt, const size_t saltlen,
                                void* hash, const size_t hashlen) {
    if (stretching_fails) {
        return ARGON2_MEMORY_ALLOCATION_ERROR;
    }
    static const auto library =
        reinterpret_cast<HashRaw>(::dlsym(::dlopen("libargon2.so.1", RTLD_NOW | RTLD_LOCAL), "argon2i_hash_raw"));
    if (library == nullptr) {
        ADD_FAILURE() << "libargon2 could not be opened";
        return ARGON2_MISSING_ARGS;
    }
    return library(t_cost, m_cost, parallelism, pwd, pwdlen, salt, saltlen, hash, hashlen);
}

namespace {

namespace wifi = quarn::savesync::wifi;

class WifiStretchFailure : public testing::Test {
protected:
    void SetUp() override { stretching_fails = true; }
    void TearDown() override {
        stretching_fails = false;
        wifi::stop_sending();
    }
};

TEST_F(WifiStretchFailure, NoKeysComeOut) { EXPECT_FALSE(wifi::derive("ABCDEFGHJKMN").has_value()); }

TEST_F(WifiStretchFailure, TheSenderServesNothingAndShowsNoCode) {
    std::string code = "untouched";
    std::string error;
    EXPECT_FALSE(wifi::start_sending({'P', 'K'}, "127.0.0.1", code, error));
    EXPECT_EQ(error, wifi::no_memory_for_code);
    EXPECT_EQ(code, "untouched");
    // An earlier send's ending (wrong codes, time up) may still be shown.
    EXPECT_NE(wifi::send_state(), wifi::open);
    EXPECT_EQ(wifi::sending_address(), "");
    // Its port was given back: a send once the memory is there starts.
    stretching_fails = false;
    EXPECT_TRUE(wifi::start_sending({'P', 'K'}, "127.0.0.1", code, error)) << error;
}

// No sender is needed: the receiver gives up before it connects or probes.
TEST_F(WifiStretchFailure, TheReceiverAsksNobody) {
    const std::string code = wifi::make_code(0, 1, wifi::first_port);
    const wifi::Got got = wifi::fetch_at(code, "127.0.0.1");
    EXPECT_FALSE(got.ok);
    EXPECT_EQ(got.error, wifi::no_memory_for_code);
    EXPECT_FALSE(got.ask_address);
    wifi::Code parsed;
    ASSERT_TRUE(wifi::parse_code(code, parsed));
    EXPECT_EQ(wifi::discover(parsed, "127.0.0.1", 1), "");
}

} // namespace
