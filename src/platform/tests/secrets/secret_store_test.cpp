// The secret store in a desktop session of the test's own, and without one.
#include <quarn/platform.hpp>

#include <environment_override.hpp>
#include <session_keyring.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace {

using lantern_test::EnvironmentOverride;

// One keyring session serves the whole suite, so what one test stores is still there for the next.
// Each test therefore puts the values it reads, or uses a key that the others leave alone.
class SecretStore : public testing::Test {
protected:
    static void SetUpTestSuite() { session = std::make_unique<velmor_test::SessionKeyring>(); }
    static void TearDownTestSuite() { session.reset(); }
    // Checked before each test, so a session that did not start fails them with its reason and the
    // test body is not run.
    void SetUp() override { ASSERT_TRUE(session->ready()) << session->problem(); }

    static inline std::unique_ptr<velmor_test::SessionKeyring> session;
};

TEST_F(SecretStore, TheSecondPutIsRead) {
    EXPECT_STREQ(quarn::secure_kind(), "the desktop's keyring");
    ASSERT_TRUE(quarn::secure_put("cloud_sync_code", "first-code"));
    ASSERT_TRUE(quarn::secure_put("cloud_sync_code", "second-code"));
    // Starts with a wrong value, to show that the call really replaces it.
    std::string value = "stale";
    EXPECT_TRUE(quarn::secure_get("cloud_sync_code", value));
    EXPECT_EQ(value, "second-code");

    // Another key is another secret, and any bytes come back as they went.
    const std::string bytes("a\0b\xFF", 4);
    // The length of 4 was given explicitly because the text has a null byte inside, at which a
    // plain C string would end.
    ASSERT_TRUE(quarn::secure_put("pairing_2", bytes));
    EXPECT_TRUE(quarn::secure_get("pairing_2", value));
    EXPECT_EQ(value, bytes);
    EXPECT_TRUE(quarn::secure_get("cloud_sync_code", value));
    EXPECT_EQ(value, "second-code");
    quarn::secure_erase("pairing_2");
}

TEST_F(SecretStore, AMissingKeyIsQuietlyEmpty) {
    std::string value = "stale";
    testing::internal::CaptureStderr();
    // A missing key is no error: the result is false, the old value is cleared and nothing is
    // printed.
    EXPECT_FALSE(quarn::secure_get("never_stored", value));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(value, "");
}

TEST_F(SecretStore, EraseRemovesAndToleratesAMissingKey) {
    ASSERT_TRUE(quarn::secure_put("erased_code", "gone soon"));
    quarn::secure_erase("erased_code");
    std::string value;
    EXPECT_FALSE(quarn::secure_get("erased_code", value));
    EXPECT_EQ(value, "");
    testing::internal::CaptureStderr();
    // The second erase finds nothing to remove and must not complain.
    quarn::secure_erase("erased_code");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(SecretStore, KeysThatAreNotPlainIdentifiersAreRefused) {
    ASSERT_TRUE(quarn::secure_put("cloud_sync_code", "kept-code"));
    // Each key breaks the plain form in its own way: path separators, no characters, a capital, a
    // space, a trailing newline, bytes outside ASCII. The accepted keys in these tests use
    // lower-case letters, digits and underscores.
    for (const char* key : {"../x", "", "Cloud", "cloud sync", "a/b", "code\n", "caf\xC3\xA9"}) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(quarn::secure_put(key, "secret-value-1234")) << key;
        std::string value = "stale";
        EXPECT_FALSE(quarn::secure_get(key, value)) << key;
        EXPECT_EQ(value, "");
        quarn::secure_erase(key);
        // Covers the put, the get and the erase together, so the refusal has to be logged at least
        // once for each key.
        const std::string logged = testing::internal::GetCapturedStderr();
        EXPECT_NE(logged.find("[secure] "), std::string::npos) << key;
        EXPECT_EQ(logged.find("secret-value-1234"), std::string::npos) << "values are never logged";
    }
    std::string value;
    // The refused calls must leave a valid secret untouched, even one whose key resembles "cloud
    // sync".
    EXPECT_TRUE(quarn::secure_get("cloud_sync_code", value));
    EXPECT_EQ(value, "kept-code");
}

TEST(SecretStoreWithoutSession, TheKindIsNone) {
    // The address names no transport that could be connected to. This is a plain TEST because the
    // fixture would require a working session.
    const EnvironmentOverride no_bus("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    EXPECT_STREQ(quarn::secure_kind(), "none");
}

} // namespace
