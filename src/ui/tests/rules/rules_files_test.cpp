// Shared rules files: the folder read at start-up with friendly and hostile
// files, a file's setup applied as its member types allow, and Save Setup
// writing new files that a later start lists.
#include "../settings/settings_environment.hpp"

#include <ui/settings_tabs.hpp>

#include <dideveui/config_modal.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <fstream>

namespace fs = std::filesystem;

namespace settings_test {

// Fills the folder that is read at start-up, so it has to run before that start. The files cover
// good setups, wrong member types, names that are hard to show, and content that must be refused.
void plant_rules_files(const fs::path& rules) {
    fs::create_directories(rules);
    const auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(rules / name, std::ios::binary) << text;
    };
    // The 7 and the 10 are numbers these two options don't take, and the preset member must not
    // redirect the choice to another setup.
    write("Party Night.json", R"({"late_hits": true, "heads": "Big", "play_clock": 7, "first_down": 10,
                                 "overtime": 1, "pat_miss": true, "choose_opponent": false, "preset": "party"})");
    // Neither notes file shows up in the list: the extension has to be .json in lower case.
    write("notes.JSON", R"({"late_hits": true})");
    write("notes.txt", R"({"late_hits": true})");
    // Valid JSON but not an object, so it is left out without a line in the log, unlike the broken
    // files below.
    write("array.json", "[1, 2]");
    write("brace.json", "{");
    write("garbage.json", "not json at all");
    write("comment.json", "{\"night\": true /* strict JSON has no comments */}");
    // An object with 20 MiB of spaces between its braces. It would parse as valid JSON, so only
    // its size can rule it out.
    write("huge.json", "{" + std::string(20u << 20, ' ') + "}");
    write("types.json", R"({"late_hits": "yes", "heads": 2, "play_clock": "20", "first_down": true,
                           "pat_miss": 1, "choose_opponent": "no"})");
    write("numbers.json", R"({"play_clock": -1, "first_down": 1.5, "kick_touchback": 2, "two_point": 1e0})");
    write("<b>bold.json", R"({"big_football": true})");
    // The byte E9 alone isn't valid UTF-8. The list shows U+FFFD in its place, which is the EF BF
    // BD in the expected names.
    write("caf\xE9.json", R"({"night": true})");
    write("lower.json", R"({"heads": "big"})");
    write("upper.json", R"({"heads": "Big"})");
    // Reading this link never reaches an end, so a reader that waits for one would hang the start.
    fs::create_symlink("/dev/zero", rules / "zero.json");
}

} // namespace settings_test

namespace {

using dideve::config::Config;
using dideve::config::ConfigValueVariant;

// The one shared set of options. Values set by a test stay for the next, so tests first set the
// options whose change they want to see.
Config& rules() { return dideveui::config::get_config("rules"); }

std::vector<std::string> preset_names() {
    std::vector<std::string> names;
    for (const auto& choice : std::get<dideve::config::ConfigOptionEnum>(rules().get_option("preset").variant).options)
        names.push_back(choice.name);
    return names;
}

// Looks the position up by name because files found at start-up shift it. A missing name fails the
// test and gives the index one past the last choice.
uint32_t preset_index(const std::string& name) {
    const std::vector<std::string> names = preset_names();
    const auto found = std::find(names.begin(), names.end(), name);
    EXPECT_NE(found, names.end()) << name;
    return static_cast<uint32_t>(found - names.begin());
}

// Setting the preset is also what applies its setup, so the other options can be read straight
// afterwards.
void choose(const std::string& name) { rules().update_option_value("preset", preset_index(name)); }

// The four built-in choices come first, then the files by the bytes of their paths: '<' sorts
// before 'P', and capitals before small letters. That puts Party Night at index 5.
TEST(RulesFiles, StartListsTheObjectsOfJsonFilesInPathOrder) {
    const std::vector<std::string> expected{"Custom",      "Original",        "Party", "Tournament", "<b>bold",
                                            "Party Night", "caf\xEF\xBF\xBD", "lower", "numbers",    "types",
                                            "upper"};
    EXPECT_EQ(preset_names(), expected);
}

TEST(RulesFiles, UnreadableFilesAreSkippedWithTheirFullPath) {
    const std::string& log = settings_test::recorded().start_log;
    for (const char* name : {"brace.json", "garbage.json", "comment.json", "huge.json", "zero.json"}) {
        const std::string line =
            "[rules] " + (settings_test::folder() / "rules" / name).string() + " isn't a rules file; skipped\n";
        EXPECT_NE(log.find(line), std::string::npos) << name;
    }
    // The array is passed over silently, so its name must not appear anywhere in the log.
    EXPECT_EQ(log.find("array.json"), std::string::npos);
}

TEST(RulesFiles, AFilesSetupTakesWhatItsMemberTypesAllow) {
    // Both are moved away from the values expected below. Party Night doesn't name big_football,
    // so its return to false shows that choosing a file also resets what the file leaves out.
    rules().update_option_value("play_clock", 0u);
    rules().update_option_value("big_football", true);
    choose("Party Night");
    EXPECT_EQ(rules().get_option_value("late_hits"), ConfigValueVariant(true));
    EXPECT_EQ(rules().get_option_value("big_football"), ConfigValueVariant(false));
    EXPECT_EQ(rules().get_option_value("heads"), ConfigValueVariant(1u));
    // The file's 7 isn't taken. The result is the same 2 that the string "20" and the -1 lead to
    // further down.
    EXPECT_EQ(rules().get_option_value("play_clock"), ConfigValueVariant(2u));
    EXPECT_EQ(rules().get_option_value("first_down"), ConfigValueVariant(2u));
    EXPECT_EQ(rules().get_option_value("overtime"), ConfigValueVariant(1u));
    EXPECT_EQ(rules().get_option_value("pat_miss"), ConfigValueVariant(true));
    EXPECT_EQ(rules().get_option_value("choose_opponent"), ConfigValueVariant(false));
    // The file's own preset member says "party", yet the choice stays on the file.
    EXPECT_EQ(rules().get_option_value("preset"), ConfigValueVariant(preset_index("Party Night")));

    rules().update_option_value("kick_touchback", 0u);
    choose("types");
    // Party Night had left this true and heads at 1. Both change here, so a member of the wrong
    // type doesn't simply keep the option's earlier value.
    EXPECT_EQ(rules().get_option_value("late_hits"), ConfigValueVariant(false));
    EXPECT_EQ(rules().get_option_value("heads"), ConfigValueVariant(0u));
    EXPECT_EQ(rules().get_option_value("play_clock"), ConfigValueVariant(2u));
    EXPECT_EQ(rules().get_option_value("first_down"), ConfigValueVariant(2u));
    EXPECT_EQ(rules().get_option_value("pat_miss"), ConfigValueVariant(true));
    EXPECT_EQ(rules().get_option_value("choose_opponent"), ConfigValueVariant(false));

    choose("numbers");
    EXPECT_EQ(rules().get_option_value("play_clock"), ConfigValueVariant(2u));
    EXPECT_EQ(rules().get_option_value("first_down"), ConfigValueVariant(2u));
    EXPECT_EQ(rules().get_option_value("kick_touchback"), ConfigValueVariant(2u));
    // 1e0 equals one, but the JSON library reads it as a floating-point number, and such a number
    // isn't taken even when it is whole.
    EXPECT_EQ(rules().get_option_value("two_point"), ConfigValueVariant(0u));
}

// "big" gives 0 and "Big" gives 1, so a look's name has to match in case too. Neither file names
// late_hits, which is set to true first to show that it is reset each time.
TEST(RulesFiles, LookNamesMatchExactly) {
    const std::vector<std::pair<std::string, uint32_t>> cases{{"lower", 0}, {"upper", 1}};
    for (const auto& [file, heads] : cases) {
        rules().update_option_value("late_hits", true);
        choose(file);
        EXPECT_EQ(rules().get_option_value("heads"), ConfigValueVariant(heads)) << file;
        EXPECT_EQ(rules().get_option_value("late_hits"), ConfigValueVariant(false)) << file;
    }
}

// Gives an empty string when the file can't be opened, which is why the caller checks for that
// before it looks at the last character.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The option works as a button: writing true saves, and the value reads false again right after,
// whether or not the save worked.
void press_save() { rules().update_option_value("save_setup", true); }

// Save Setup tells the status line before its press returns.
std::string last_status() {
    // The list of statuses is shared under this mutex. The text is returned as a copy, so the
    // caller needs no lock.
    std::lock_guard lock(settings_test::recorded().mutex);
    const auto& statuses = settings_test::recorded().statuses;
    return statuses.empty() ? std::string() : statuses.back();
}

TEST(RulesFiles, SaveSetupWritesNumberedFilesThatTheNextStartLists) {
    const fs::path folder = settings_test::folder() / "rules";
    choose("Party");
    // Changed after choosing Party, so the file has to hold the current options and not the
    // preset's own values.
    rules().update_option_value("play_clock", 1u);
    press_save();
    EXPECT_EQ(rules().get_option_value("save_setup"), ConfigValueVariant(false));
    // The second press finds number 1 taken and must write number 2.
    press_save();
    ASSERT_TRUE(fs::is_regular_file(folder / "My Rules 1.json"));
    ASSERT_TRUE(fs::is_regular_file(folder / "My Rules 2.json"));
    // No temporary file may stay behind beside the finished one.
    EXPECT_FALSE(fs::exists(folder / "My Rules 1.json.tmp"));

    const std::string text = file_text(folder / "My Rules 1.json");
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    // These 27 characters fix the four-space indent and the first member, which is true because of
    // Party.
    EXPECT_EQ(text.substr(0, 27), "{\n    \"big_football\": true,");
    const nlohmann::json saved = nlohmann::json::parse(text);
    EXPECT_EQ(saved.size(), 29u);
    // Looks are written by name while play_clock is written as a number, the same forms a rules
    // file is read in.
    EXPECT_EQ(saved["heads"], "Normal");
    EXPECT_EQ(saved["play_clock"], 1);
    EXPECT_EQ(saved["late_hits"], true);
    EXPECT_EQ(saved["tournament"], false);
    EXPECT_TRUE(saved["first_down"].is_number_unsigned());

    // A second start in a copy of this folder lists both in Quick Setup.
    const fs::path again = settings_test::folder().string() + "-again";
    // Clears what an interrupted earlier run may have left, so the new start sees exactly the two
    // copied files.
    fs::remove_all(again);
    fs::create_directories(again / "rules");
    fs::copy(folder / "My Rules 1.json", again / "rules");
    fs::copy(folder / "My Rules 2.json", again / "rules");
    EXPECT_TRUE(settings_test::start_again(again, "RulesRestart.*"));
    fs::remove_all(again);
}

// Runs inside the second start made by the test above. The DISABLED_ prefix keeps it out of an
// ordinary run, where the planted files would be in the list as well.
TEST(RulesRestart, DISABLED_QuickSetupListsTheSavedSetups) {
    const std::vector<std::string> expected{"Custom", "Original", "Party", "Tournament", "My Rules 1", "My Rules 2"};
    EXPECT_EQ(preset_names(), expected);
}

TEST(RulesFiles, AFolderNoOneMayWriteToIsToldAndNothingSaved) {
    const fs::path folder = settings_test::folder() / "rules";
    const fs::path kept = settings_test::folder() / "rules-kept";
    fs::rename(folder, kept);
    // The process file system refuses new files to everyone, root included.
    fs::create_directory_symlink("/proc/self", folder);
    press_save();
    // A search that may only match at position 0, so this checks how the message starts and leaves
    // the system's reason open.
    EXPECT_EQ(last_status().rfind("Couldn't save the rules: ", 0), 0u) << last_status();
    EXPECT_EQ(rules().get_option_value("save_setup"), ConfigValueVariant(false));
    // Removes only the link, not the directory it points to. It has to go before the real folder
    // can take its name back.
    fs::remove(folder);
    fs::rename(kept, folder);
}

// Swaps in a folder where My Rules 1 to 999 all exist. Each file holds its own number, so one that
// was written over would show by its content.
TEST(RulesFiles, WithEveryNumberTakenNothingIsOverwritten) {
    const fs::path folder = settings_test::folder() / "rules-full";
    const fs::path rules_folder = settings_test::folder() / "rules";
    fs::rename(rules_folder, folder);
    fs::create_directories(rules_folder);
    for (int n = 1; n <= 999; n++)
        std::ofstream(rules_folder / ("My Rules " + std::to_string(n) + ".json")) << n;
    press_save();
    EXPECT_EQ(last_status(), "Couldn't save the rules: My Rules 1 to 999 are all taken");
    EXPECT_EQ(file_text(rules_folder / "My Rules 1.json"), "1");
    EXPECT_EQ(file_text(rules_folder / "My Rules 999.json"), "999");
    // The full folder has to be deleted first, because a directory can't be renamed onto one that
    // isn't empty.
    fs::remove_all(rules_folder);
    fs::rename(folder, rules_folder);
}

} // namespace
