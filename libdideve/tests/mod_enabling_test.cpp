// Enabling and ordering mods: the mods list read after a scan, mods an
// enabled mod requires, deprecation, moving mods, game modes, and the save
// thread that writes the mods list and each mod's configuration a second
// after the last change of a burst.
#include "mod_test_files.hpp"

#include <dideve/mods/mod_context.hpp>

#include <nlohmann/json.hpp>

#include <set>

namespace {

using dideve::mods::ModContext;
using mod_test::DataFolder;
using mod_test::manifest_json;
namespace fs = std::filesystem;

// The members are destroyed in reverse order, so the context goes away while the folder that holds
// its mods list still exists. Keep the folder declared first.
class ModEnabling : public testing::Test {
protected:
    // The list path is set before any scan, since load_mods_config takes no path and the tests
    // write their lists to this same place.
    ModEnabling() {
        context.register_game(mod_test::game_id);
        context.set_mods_config_path(data.mods_list());
    }

    // The scan comes first because the list is applied to the mods the scan opened. A test may
    // call this again after changing the list or the folder, as the broken list test does with one
    // context. Only the scan's console output is captured and dropped.
    void scan_and_read_list() {
        testing::internal::CaptureStdout();
        context.scan_mod_folder(data.mods());
        testing::internal::GetCapturedStdout();
        context.load_mods_config();
    }

    // Turns the opened mods into the user's order. An index i counts mods as they were opened,
    // while get_mod_order_index gives the place in the mod order. If the opened mods a, b, c have
    // the places 2, 0, 1, the result is b, c, a.
    std::vector<std::string> order() const {
        std::vector<std::pair<std::size_t, std::string>> positions;
        for (std::size_t i = 0; i < context.num_opened_mods(); i++) {
            positions.emplace_back(context.get_mod_order_index(i), context.get_mod_id(i));
        }
        // Pairs compare by their first member, so this sorts by place; the id would matter only if
        // two mods had the same place.
        std::sort(positions.begin(), positions.end());
        std::vector<std::string> ids;
        for (const auto& [position, id] : positions) {
            ids.push_back(id);
        }
        return ids;
    }

    DataFolder data;
    ModContext context;
};

// Two mods stand in the list and four are new to it. The list also names "unknown", for which
// there is no folder, so an entry without a mod must do no harm.
TEST_F(ModEnabling, TheModsListDecidesOrderAndEnabledMods) {
    data.add_folder_mod("listed", manifest_json("listed"));
    data.add_folder_mod("listed_off", manifest_json("listed_off"));
    data.add_folder_mod("fresh", manifest_json("fresh"));
    data.add_folder_mod("fresh_off", manifest_json("fresh_off", R"("enabled_by_default": false)"));
    // A single zero byte is enough here: the test only scans, and the presence of the symbol file
    // is what marks the mod as one with code.
    data.add_folder_mod("fresh_code", manifest_json("fresh_code"), {{"mod_syms.bin", {0}}});
    data.add_folder_mod("fresh_native", manifest_json("fresh_native", R"("native_libraries": {"lib": []})"));
    mod_test::write_text(data.mods_list(), R"({"enabled_mods": ["listed", "unknown"], "latest_game_mode": "mode_a",
        "mod_order": ["listed_off", "listed", "unknown"]})");
    scan_and_read_list();

    EXPECT_TRUE(context.is_mod_enabled("listed"));
    EXPECT_FALSE(context.is_mod_enabled("listed_off")) << "listed but not enabled";
    EXPECT_TRUE(context.is_mod_enabled("fresh")) << "new and enabled by default";
    EXPECT_FALSE(context.is_mod_enabled("fresh_off"));
    EXPECT_FALSE(context.is_mod_enabled("fresh_code")) << "code needs the user's choice";
    EXPECT_FALSE(context.is_mod_enabled("fresh_native")) << "native libraries need the user's choice";
    EXPECT_EQ(context.get_latest_game_mode_id(), "mode_a");
    // Mods the list does not name come first, in opened order.
    const std::vector<std::string> ids = order();
    ASSERT_EQ(ids.size(), 6u);
    // Only the last two places are pinned. They follow mod_order, so "listed_off" comes before
    // "listed" although only the second is enabled; the four new mods share the places 0 to 3 in
    // an order the test leaves open.
    EXPECT_EQ(std::vector<std::string>(ids.end() - 2, ids.end()), (std::vector<std::string>{"listed_off", "listed"}));
    // Being named in mod_order gives an id no place unless a mod with that id was opened.
    EXPECT_EQ(context.get_mod_order_index("unknown"), SIZE_MAX);
}

// Three kinds of bad list: text that does not parse, an object with values of the wrong type, and
// valid JSON that is not an object. Each must leave the same result as having no choices at all.
TEST_F(ModEnabling, ABrokenListEnablesTheModsEnabledByDefault) {
    data.add_folder_mod("on", manifest_json("on"));
    data.add_folder_mod("off", manifest_json("off", R"("enabled_by_default": false)"));
    // The second list names "off" beside the number 3, and "off" still stays disabled below: one
    // wrong entry discards the whole enabled list instead of just that entry.
    const std::string lists[] = {"not json", R"({"enabled_mods": ["off", 3], "latest_game_mode": 5})", "[]"};
    for (const std::string& list : lists) {
        SCOPED_TRACE(list);
        mod_test::write_text(data.mods_list(), list);
        // Set again on every pass, so that the check after the loop speaks for the last list,
        // "[]", whatever the earlier passes did to the value.
        context.set_latest_game_mode_id("before");
        scan_and_read_list();
        EXPECT_TRUE(context.is_mod_enabled("on"));
        EXPECT_FALSE(context.is_mod_enabled("off"));
    }
    EXPECT_EQ(context.get_latest_game_mode_id(), "before") << "a list that is not an object changes nothing";

    // A list that cannot be read falls back to its backup copy.
    mod_test::write_text(data.mods_list(), "{");
    // "off" is disabled by default, so finding it enabled afterwards can only come from this
    // backup.
    mod_test::write_text(fs::path(data.mods_list().string() + ".bak"), R"({"enabled_mods": ["off"], "mod_order": []})");
    scan_and_read_list();
    EXPECT_TRUE(context.is_mod_enabled("off"));

    // Each list that could not be read is kept aside, whole, so that the
    // list written in its place loses nothing of it.
    std::multiset<std::string> kept;
    // The copies are found by the prefix of their names, and their contents are compared, since
    // the rest of a name is not fixed here.
    for (const auto& entry : fs::directory_iterator(data.mods_list().parent_path()))
        if (entry.path().filename().string().starts_with("mods.json.unreadable-"))
            kept.insert(mod_test::read_text(entry.path()));
    // The object with wrong types is absent because it could be read as JSON. A multiset is used
    // so that a list kept twice would fail the comparison.
    EXPECT_EQ(kept, (std::multiset<std::string>{"not json", "[]", "{"}));
}

// The chain is app, then lib, then base, with "old" as a second requirement and "extra" as an
// optional one. All five are off by default, so whatever ends up enabled was enabled by the calls
// below.
TEST_F(ModEnabling, RequiredModsAreEnabledWithTheModThatNeedsThem) {
    data.add_folder_mod(
        "app", manifest_json("app", R"("dependencies": ["lib", "old:2.0.0"], "optional_dependencies": ["extra"],
        "enabled_by_default": false)"));
    data.add_folder_mod("lib", manifest_json("lib", R"("dependencies": ["base"], "enabled_by_default": false)"));
    data.add_folder_mod("base", manifest_json("base", R"("enabled_by_default": false)"));
    data.add_folder_mod("old", manifest_json("old", R"("enabled_by_default": false)", mod_test::game_id, "2.0.0"));
    data.add_folder_mod("extra", manifest_json("extra", R"("enabled_by_default": false)"));
    // The installed "old" is 2.0.0, which lies below the 2.5.0 registered here and therefore
    // counts as deprecated. This comes before the scan, so the mod is already known as deprecated
    // when it is opened.
    context.register_deprecated_mod("old", dideve::mods::DeprecationStatus::KnownIssuesWithVersion, {2, 5, 0, ""});
    scan_and_read_list();

    context.enable_mod("app", true, true);
    EXPECT_TRUE(context.is_mod_enabled("app"));
    // "base" is reached only through "lib", so requirements are followed more than one step.
    // Auto-enabled and enabled are separate states: a mod that is merely required does not count
    // as the user's choice.
    for (const char* required : {"lib", "base"}) {
        EXPECT_TRUE(context.is_mod_auto_enabled(required)) << required;
        EXPECT_FALSE(context.is_mod_enabled(required)) << required;
    }
    EXPECT_FALSE(context.is_mod_auto_enabled("old")) << "the version it asks for is deprecated";
    EXPECT_FALSE(context.is_mod_auto_enabled("extra")) << "optional";
    context.enable_mod("old", true, false);
    EXPECT_FALSE(context.is_mod_enabled("old")) << "a deprecated version is never enabled";

    // The written list names what the user enabled.
    ASSERT_TRUE(mod_test::wait_for_file(data.mods_list()));
    // The file is parsed only after the wait, because another thread writes it after a delay.
    const nlohmann::json written = nlohmann::json::parse(mod_test::read_text(data.mods_list()));
    // The auto-enabled "lib" and "base" are left out. If they were written, the next start would
    // take them for the user's own choices and keep them on without "app".
    EXPECT_EQ(written["enabled_mods"], nlohmann::json::array({"app"}));
    // The order covers all five opened mods, whether enabled or not.
    EXPECT_EQ(written["mod_order"].size(), 5u);

    // The user now picks "base" while it is still auto-enabled. Disabling "app" then ends the
    // automatic state of both requirements, but "base" remains enabled by that choice.
    context.enable_mod("base", true, false);
    context.enable_mod("app", false, false);
    EXPECT_FALSE(context.is_mod_auto_enabled("lib"));
    EXPECT_FALSE(context.is_mod_auto_enabled("base"));
    EXPECT_TRUE(context.is_mod_enabled("base"));
}

TEST_F(ModEnabling, MovingAModAmongTheVisibleOnes) {
    context.register_game("other_game");
    for (const char* id : {"first", "second", "third", "fourth"}) {
        data.add_folder_mod(id, manifest_json(id));
    }
    data.add_folder_mod("hidden", manifest_json("hidden", "", "other_game"));
    // The list fixes the starting order, so the expected orders below do not depend on how the
    // folder is read.
    mod_test::write_text(data.mods_list(), R"({"mod_order": ["first", "hidden", "second", "third", "fourth"]})");
    scan_and_read_list();

    // The index counts only the mods this game shows: first, second, third, fourth. Index 1 is the
    // place of "second", so "third" lands directly before it, which is place 2 in the full order
    // because "hidden" lies between.
    context.set_mod_index(mod_test::game_id, "third", 1);
    EXPECT_EQ(order(), (std::vector<std::string>{"first", "hidden", "third", "second", "fourth"}));
    // Index 3 is the last visible place once "first" is taken out, so it goes after "fourth".
    // "hidden" becomes the first of all only because the mod before it left.
    context.set_mod_index(mod_test::game_id, "first", 3);
    EXPECT_EQ(order(), (std::vector<std::string>{"hidden", "third", "second", "fourth", "first"}));
    // With no game every mod is visible.
    context.set_mod_index("", "hidden", 2);
    // Here the index counts in the full order: with "hidden" taken out, two mods come before index
    // 2.
    EXPECT_EQ(order(), (std::vector<std::string>{"third", "second", "hidden", "fourth", "first"}));
    // A mod the game does not show stays where it is.
    context.set_mod_index(mod_test::game_id, "hidden", 0);
    EXPECT_EQ(order(), (std::vector<std::string>{"third", "second", "hidden", "fourth", "first"}));
    // The details are listed in the mod order too, so the index of the last effective move finds
    // the mod again.
    EXPECT_EQ(context.get_all_mod_details("").at(2).mod_id, "hidden");
}

TEST_F(ModEnabling, GameModes) {
    data.add_folder_mod("mode", manifest_json("mode", R"("custom_gamemode": true)"));
    data.add_folder_mod("mode_off",
                        manifest_json("mode_off", R"("custom_gamemode": true, "enabled_by_default": false)"));
    data.add_folder_mod("plain", manifest_json("plain"));
    scan_and_read_list();
    // The second argument says whether disabled modes count as well: false gives only "mode", true
    // adds "mode_off". "plain" is no game mode and is not counted either way.
    EXPECT_EQ(context.game_mode_count(mod_test::game_id, false), 1u);
    EXPECT_EQ(context.game_mode_count(mod_test::game_id, true), 2u);
    EXPECT_EQ(context.game_mode_count("", true), 2u);
    // An empty id stands for all games, but an unregistered id matches nothing and gives zero.
    EXPECT_EQ(context.game_mode_count("unregistered", true), 0u);
}

// The save thread writes a burst of changes once: a second write would
// have left the first file behind as its backup.
TEST_F(ModEnabling, TheSaveThreadWritesEachBurstOnce) {
    const std::string schema =
        R"("config_schema": {"options": [{"id": "level", "name": "Level", "type": "Number", "default": 3}]})";
    data.add_folder_mod("tuned", manifest_json("tuned", schema));
    data.add_folder_mod("other", manifest_json("other", R"("enabled_by_default": false)"));
    scan_and_read_list();
    // The ten changes follow each other far faster than the one second delay, so they belong to
    // one burst and only the last value, 9, may reach the file. It also differs from the default
    // of 3.
    for (int i = 0; i < 10; i++) {
        context.set_mod_config_value("tuned", "level", static_cast<double>(i));
    }
    // This change goes to a different file, the mods list, within the same burst, which is why
    // both files are awaited.
    context.enable_mod("other", true, true);
    ASSERT_TRUE(mod_test::wait_for_file(data.mod_config("tuned")));
    ASSERT_TRUE(mod_test::wait_for_file(data.mods_list()));
    const nlohmann::json stored = nlohmann::json::parse(mod_test::read_text(data.mod_config("tuned")));
    EXPECT_EQ(stored["mod_id"], "tuned");
    EXPECT_EQ(stored["mod_version"], "1.0.0");
    EXPECT_EQ(stored["storage"]["level"], 9);
    EXPECT_TRUE(stored.contains("dideve_version"));
    EXPECT_FALSE(fs::exists(data.mod_config("tuned").string() + ".bak"));
    EXPECT_FALSE(fs::exists(data.mods_list().string() + ".bak"));
    // Read as a set because the order of the enabled ids in the file is not what is tested.
    const auto enabled =
        nlohmann::json::parse(mod_test::read_text(data.mods_list()))["enabled_mods"].get<std::set<std::string>>();
    // "tuned" was never enabled by a call, yet it is written: a mod enabled by default counts as
    // the user's choice in the list.
    EXPECT_EQ(enabled, (std::set<std::string>{"other", "tuned"}));
}

} // namespace
