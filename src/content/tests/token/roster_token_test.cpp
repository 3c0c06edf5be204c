// The user's roster token lives in the desktop's keyring: a token file in
// the rosters folder moves there, and the token only ever goes to GitHub.
#include "support/content_fixture.hpp"

#include "roster_source.hpp"

#include <content/rosters.hpp>

#include <quarn/platform.hpp>

#include <session_keyring.hpp>

#include <gtest/gtest.h>

#include <memory>

namespace fs = std::filesystem;
using content_test::write_text;

namespace {

// One keyring session serves the whole suite, while the token entry is erased before each test, so
// no test starts with a token that an earlier one stored.
class RosterToken : public content_test::ContentTest {
protected:
    static void SetUpTestSuite() { keyring = std::make_unique<velmor_test::SessionKeyring>(); }
    static void TearDownTestSuite() { keyring.reset(); }
    void SetUp() override {
        // A failed assertion here keeps the test body from running, so a keyring that did not come
        // up shows as its own problem and not as a wrong token.
        ASSERT_TRUE(keyring->ready()) << keyring->problem();
        quarn::secure_erase("roster_token");
    }

    static inline std::unique_ptr<velmor_test::SessionKeyring> keyring;
};

TEST_F(RosterToken, ATokenFileMovesIntoTheKeyring) {
    // The space in front and the line break behind are there to be trimmed: the tests below expect
    // exactly "ghp_secret".
    write_text(rosters() / "token", " ghp_secret\n");
    // Asked before the first roster_source() call, so the status has to answer while the token
    // still sits in the file.
    EXPECT_EQ(quarn::rosters_status(), "none yet, from GitHub, Roster Updates off") << "the file, not yet moved";
    write_text(rosters() / "repo", "someone/rosters");
    testing::internal::CaptureStderr();
    const quarn::RosterSource source = quarn::roster_source();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(source.token, "ghp_secret");
    EXPECT_EQ(source.repo, "someone/rosters");
    EXPECT_FALSE(fs::exists(rosters() / "token"));
    std::string stored;
    EXPECT_TRUE(quarn::secure_get("roster_token", stored));
    EXPECT_EQ(stored, "ghp_secret");
    // The captured output covers just the call that moves the token, and the token must not show
    // up in it.
    EXPECT_EQ(log.find("ghp_secret"), std::string::npos) << log;
    // The file is gone by now, so this call cannot take the token from there.
    EXPECT_EQ(quarn::roster_source().token, "ghp_secret") << "read back from the keyring";
    EXPECT_EQ(quarn::rosters_status(), "none yet, from GitHub, Roster Updates off");
}

TEST_F(RosterToken, TheVariableComesFirstAndNeedsARepository) {
    ASSERT_TRUE(quarn::secure_put("roster_token", "stored"));
    set_variable("QUARN_ROSTER_TOKEN", std::string("from-variable"));
    // A token is set in the variable and another in the keyring, yet neither is handed out until a
    // repository is named.
    EXPECT_EQ(quarn::roster_source().token, "") << "no repository";
    set_variable("QUARN_ROSTER_REPO", std::string("someone/rosters"));
    EXPECT_EQ(quarn::roster_source().token, "from-variable");
    set_variable("QUARN_ROSTER_TOKEN", std::nullopt);
    // With the variable gone the keyring's token returns, which shows that the variable never
    // overwrote it.
    EXPECT_EQ(quarn::roster_source().token, "stored");
}

TEST_F(RosterToken, ATokenShippedWithTheProgramIsNeverRead) {
    write_text(resources() / "rosters" / "token", "shipped");
    write_text(resources() / "rosters" / "repo", "someone/rosters");
    // Both files exist in the resources folder, so an empty token here means that the folder was
    // passed over; the status below confirms that its "repo" file does not count as a source
    // either.
    EXPECT_EQ(quarn::roster_source().token, "");
    EXPECT_EQ(quarn::rosters_status(), "none yet, from the app's own snapshot (no source set), Roster Updates off");
}

} // namespace
