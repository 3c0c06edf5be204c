// The rosters folder starts from, and follows, the snapshot that the newest
// content root carries.
#include "support/content_fixture.hpp"
#include "support/season_pak_builder.hpp"

#include <content/rosters.hpp>
#include <content/season_pak.hpp>

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using content_test::read_text;
using content_test::write_text;

namespace {

// Puts dated snapshots into the program's resources or into a season pack and checks which one
// ends up in the rosters folder. snapshot() writes one, and seeded() runs the seeding and returns
// its log, which is empty when nothing was copied. Installing a pack seeds as well, so the pack
// test never calls seeded().
class RosterSeed : public content_test::ContentTest {
protected:
    static void snapshot(const fs::path& root, const std::string& updated, const std::string& players,
                         bool lineups = true) {
        write_text(root / "rosters" / "manifest.json", content_test::roster_manifest(updated, "2026-w1", {}));
        write_text(root / "rosters" / "players.json", players);
        if (lineups)
            write_text(root / "rosters" / "lineups" / "2026-w1.json", content_test::roster_lineup("p1", "p2"));
    }
    static std::string seeded() {
        testing::internal::CaptureStderr();
        quarn::rosters_seed();
        return testing::internal::GetCapturedStderr();
    }
};

TEST_F(RosterSeed, AnEmptyFolderStartsFromTheProgramsSnapshot) {
    snapshot(resources(), "2026-09-01", content_test::roster_players());
    // A file of the user's own doesn't stop the folder from counting as unstarted, and the copy
    // must leave it in place.
    write_text(rosters() / "lineups" / "mine.json", "{}");
    EXPECT_EQ(seeded(), "[rosters] started from the snapshot in " + resources().string() + " (ok)\n");
    EXPECT_EQ(read_text(rosters() / "players.json"), content_test::roster_players());
    EXPECT_TRUE(fs::exists(rosters() / "lineups" / "2026-w1.json"));
    EXPECT_TRUE(fs::exists(rosters() / "lineups" / "mine.json"));
    EXPECT_EQ(quarn::roster_of("NYG").size(), 2u);
}

TEST_F(RosterSeed, OnlyANewerSnapshotIsCopiedOver) {
    snapshot(resources(), "2026-09-01", content_test::roster_players());
    seeded();
    // This edit marks the local file: it must survive a snapshot of the same date, and be
    // overwritten once the date moves from 2026-09-01 to 2026-09-02.
    write_text(rosters() / "players.json", R"({"players":{"mine":{}}})");
    EXPECT_EQ(seeded(), "") << "same date";
    snapshot(resources(), "2026-09-02", content_test::roster_players());
    EXPECT_EQ(seeded(), "[rosters] updated from the snapshot in " + resources().string() + " (ok)\n");
    EXPECT_EQ(read_text(rosters() / "players.json"), content_test::roster_players());
}

TEST_F(RosterSeed, ThePacksSnapshotComesFirstAndATinyOneIsPassedOver) {
    snapshot(resources(), "2026-09-01", content_test::roster_players());
    std::string error;
    ASSERT_TRUE(quarn::pak_install_bytes(
        content_test::SeasonPakBuilder("2026.1").file("rosters/players.json", "{}").bytes(), "", error))
        << error;
    EXPECT_EQ(read_text(rosters() / "players.json"), content_test::roster_players())
        << "the pack's two-byte players file is passed over for the program's";
    // With the folder gone the next install starts afresh. Otherwise the pack's date, 2026-01-01,
    // would be older than the 2026-09-01 already there and nothing would be copied.
    fs::remove_all(rosters());
    ASSERT_TRUE(quarn::pak_install_bytes(
        content_test::SeasonPakBuilder("2026.2").rosters("2026-01-01", "2026-w9").bytes(), "", error))
        << error;
    EXPECT_TRUE(fs::exists(rosters() / "lineups" / "2026-w9.json"));
    // Only one snapshot is taken, not a mix: the program's week 1 stays out although its date is
    // the newer one.
    EXPECT_FALSE(fs::exists(rosters() / "lineups" / "2026-w1.json"));
}

TEST_F(RosterSeed, ASnapshotWithoutLineupsIsCopiedAsFarAsItGoes) {
    snapshot(resources(), "2026-09-01", content_test::roster_players(), false);
    const std::string log = seeded();
    EXPECT_TRUE(log.starts_with("[rosters] started from the snapshot in " + resources().string() + " (")) << log;
    // The brackets hold "ok" only after a full copy, yet the players that were copied are already
    // in use.
    EXPECT_EQ(log.find("(ok)"), std::string::npos) << log;
    EXPECT_EQ(quarn::roster_of("NYG").size(), 2u) << "the change counter moved all the same";
}

} // namespace
