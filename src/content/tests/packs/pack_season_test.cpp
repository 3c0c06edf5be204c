// The season the season modes play: the active pack's, else the built-in
// roster pack's, read once from the newest content root that has it; a
// broken built-in season leaves only a log line naming its file.
#include "captured_log.hpp"
#include "overlay/neighbours.hpp"

#include <content/active_pack.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using content_test::logged;
using content_test::neighbours;

TEST(PackSeason, TheActivePacksElseTheBuiltInRosterPacksReadOnce) {
    const fs::path folder = fs::temp_directory_path() / ("velmor-pack-season-" + std::to_string(::getpid()));
    const fs::path season_root = folder / "app" / "paks" / "season2026";
    const fs::path broken = season_root / "packs" / "quarn2026" / "pack.json";
    fs::create_directories(broken.parent_path());
    std::ofstream(broken) << R"({"format": "quarn-pack/2",})";
    fs::create_directories(folder / "program" / "packs" / "quarn2026");
    fs::copy(fs::path(CONTENT_TEST_PACKS) / "season_18.json", folder / "program" / "packs" / "quarn2026" / "pack.json");
    neighbours().reset();
    EXPECT_EQ(content_test::use_content_roots(folder / "program", folder / "app"), season_root);

    const quarn::SeasonData* season = nullptr;
    EXPECT_EQ(logged([&] { season = quarn::pack_season(); }), "[pack] no built-in season (" + broken.string() + ")\n")
        << "the newest root's copy, broken";
    EXPECT_EQ(season, nullptr);
    fs::remove_all(season_root);
    EXPECT_EQ(logged([&] { season = quarn::pack_season(); }), "") << "read once a run";
    EXPECT_EQ(season, nullptr);

    neighbours().use_pack("own");
    neighbours().active.pack->season.emplace().year = 2031;
    ASSERT_NE(quarn::pack_season(), nullptr);
    EXPECT_EQ(quarn::pack_season()->year, 2031);
    neighbours().reset();
    fs::remove_all(folder);
}

} // namespace
