/*
 * Tests loading and saving of the controls file: round trips, older and foreign layouts, damaged
 * entries, unreadable files and the backup. Each test starts from reset tables and its own
 * temporary folder, writes a file there, loads it and compares bindings, profiles and what is left
 * on disk. Loading also creates the two single-player profiles, keyboard at 0 and controller at 1,
 * so other profiles follow from 2.
 */
#include <dideveinput/json_backups.hpp>
#include <dideveinput/players.hpp>
#include <dideveinput/profiles.hpp>
#include <dideveinput/reset.hpp>

#include <gtest/gtest.h>

#include <dideve/json_file.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace dideveinput;
using json = nlohmann::json;
namespace fs = std::filesystem;

namespace {

constexpr InputField key(int scancode) { return {static_cast<uint32_t>(InputType::KeyboardKey), scancode}; }
constexpr InputField button(int number) { return {static_cast<uint32_t>(InputType::ControllerButton), number}; }
constexpr InputField axis(int id) { return {static_cast<uint32_t>(InputType::ControllerAxis), id}; }

class ControlsFileTest : public ::testing::Test {
protected:
    // The tables are shared by the whole process, so they are reset first; otherwise profiles of
    // an earlier test would shift the indices. The process id and test name keep parallel runs out
    // of each other's folders, and a leftover folder is emptied before use.
    void SetUp() override {
        reset_input_mapping();
        folder = fs::temp_directory_path() / ("controls_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
        path = (folder / "controls.json").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    // Replaces the file's whole content. The stream is a temporary, so the file is closed and
    // complete when this returns.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    void write(const json& document) { write("controls.json", document.dump()); }
    // A file that is missing reads as an empty string, not as an error.
    std::string read(const std::string& name) {
        std::ifstream stream(folder / name);
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }
    InputField binding(int profile, GameInput input, size_t slot) {
        return profiles::get_input_binding(profile, input, slot);
    }
    // What was set aside from the controls file, and no longer is.
    std::vector<std::string> take_set_aside() {
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (!entry.path().filename().string().starts_with("controls.json.unreadable-"))
                continue;
            kept.push_back(read(entry.path().filename().string()));
            // Removed at once, so that a test calling this in a loop counts just the files of the
            // current round.
            fs::remove(entry.path());
        }
        return kept;
    }

    fs::path folder;
    std::string path;
};

// Writes both slots even when the second is left out; it then appears as an explicit empty
// binding, unlike an array with a single element.
json mapping_entry(InputField first, InputField second = {}) {
    return json::array({{{"input_type", first.input_type}, {"input_id", first.input_id}},
                        {{"input_type", second.input_type}, {"input_id", second.input_id}}});
}

} // namespace

TEST_F(ControlsFileTest, SavedFileReadsBackTheSameTables) {
    // There is no file yet, so loading fails, but it still sets up the single-player profiles at 0
    // and 1. The custom profile therefore lands at 2 and the pad's at 3.
    ASSERT_FALSE(profiles::load_controls_config(path));
    const int custom = profiles::add_input_profile("mine", "My Keys", InputDevice::Keyboard, true);
    profiles::reset_profile_bindings(custom, InputDevice::Keyboard);
    profiles::set_input_binding(custom, GameInput::Z, 1, key(29));
    ControllerGUID guid{0, "SN1", 0x57E, 0x2009, 0x111, 0xBEEF};
    // The identity is built with hash 0 and completed here before it is used as a profile key or
    // added.
    guid.hash = profiles::hash_controller_guid(guid);
    const int pad = profiles::add_input_profile(profiles::get_string_from_controller_guid(guid), "Controller",
                                                InputDevice::Controller, false);
    profiles::reset_profile_bindings(pad, InputDevice::Controller);
    profiles::set_input_binding(pad, GameInput::R, 0, axis(-6));
    profiles::add_controller(guid, pad);
    ASSERT_TRUE(profiles::save_controls_config(path));
    const std::string first_text = read("controls.json");

    const json saved = json::parse(first_text);
    EXPECT_EQ(saved["version"], 3);
    EXPECT_EQ(saved["profiles"][2]["key"], "mine");
    EXPECT_EQ(saved["profiles"][2]["custom"], true);
    EXPECT_EQ(saved["profiles"][0]["device"], "Keyboard");
    EXPECT_EQ(saved["controllers"][0]["guid"]["crc16"], 0xBEEF);
    EXPECT_EQ(saved["controllers"][0]["profile"], profiles::get_string_from_controller_guid(guid));
    // The first 22 characters pin the layout: four spaces of indent and keys in alphabetical
    // order, so "controllers" comes before "profiles" and "version".
    EXPECT_EQ(first_text.substr(0, 22), "{\n    \"controllers\": [");

    // Reading the file into the same tables changes nothing and writes the
    // same text again.
    ASSERT_TRUE(profiles::load_controls_config(path));
    // Still 2 + 2 profiles: the entries in the file are matched by key and not added a second
    // time.
    EXPECT_EQ(profiles::get_input_profile_count(), 4);
    EXPECT_EQ(binding(custom, GameInput::Z, 1), key(29));
    EXPECT_EQ(binding(pad, GameInput::R, 0), axis(-6));
    EXPECT_EQ(profiles::get_indices_for_custom_profiles(InputDevice::Keyboard), std::vector<int>{custom});
    EXPECT_EQ(profiles::get_controller_by_guid(guid), 0);
    ASSERT_TRUE(profiles::save_controls_config(path));
    EXPECT_EQ(read("controls.json"), first_text);
    // The second save turned the first file into the backup, and both hold the same text.
    EXPECT_EQ(read("controls.json.bak"), first_text);
}

TEST_F(ControlsFileTest, FileBuiltElsewhereFillsNewProfiles) {
    json mappings = json::object();
    // An array with one element: the second slot is expected to be empty.
    mappings["A"] = json::array({{{"input_type", 3}, {"input_id", 7}}});
    mappings["BACK_MENU"] = mapping_entry(button(1), button(2));
    // An empty array means unbound on purpose, so Z must not fall back to its default.
    mappings["Z"] = json::array();
    json keyboard_mappings = json::object();
    keyboard_mappings["BACK_MENU"] = mapping_entry(button(1), button(2));
    // Good and bad entries are mixed to show that a bad one is skipped without losing its
    // neighbours. The unfamiliar version 7 does not stop the file from loading.
    write(json{
        {"version", 7},
        {"profiles",
         json::array({
             {{"key", "pad"}, {"name", "Pad"}, {"device", "Gamepad"}, {"mappings", mappings}},
             {{"key", "keys"}, {"name", "Keys"}, {"device", "Keyboard"}, {"mappings", keyboard_mappings}},
             {{"key", "keyboard_sp"}, {"name", "Renamed"}, {"device", "Keyboard"}, {"mappings", keyboard_mappings}},
             {{"key", "nodevice"}, {"name", "No device"}},
             "not an object",
             {{"key", 5}, {"name", "Bad key"}, {"device", "Keyboard"}},
         })},
        {"controllers", json::array({
                            {{"guid", {{"serial", ""}, {"vendor", 1}, {"product", 2}, {"version", 3}, {"crc16", 4}}},
                             {"profile", "absent"}},
                            {{"guid", {{"serial", ""}, {"vendor", 1}}}, {"profile", "pad"}},
                            {{"guid", {{"serial", "x"}, {"vendor", 1}, {"product", 2}, {"version", 3}, {"crc16", 4}}},
                             {"profile", "pad"}},
                        })}});
    ASSERT_TRUE(profiles::load_controls_config(path));
    const int pad = profiles::get_input_profile_by_key("pad");
    const int keys = profiles::get_input_profile_by_key("keys");
    ASSERT_GE(pad, 0);
    // The device name "Gamepad" is read as a controller.
    EXPECT_EQ(profiles::get_input_profile_device(pad), InputDevice::Controller);
    EXPECT_EQ(binding(pad, GameInput::A, 0), button(7));
    EXPECT_EQ(binding(pad, GameInput::A, 1), InputField{});
    // APPLY_MENU is not in the file, so it gets the defaults, buttons 3 and 6.
    EXPECT_EQ(binding(pad, GameInput::APPLY_MENU, 0), button(3));
    EXPECT_EQ(binding(pad, GameInput::APPLY_MENU, 1), button(6));
    EXPECT_EQ(binding(pad, GameInput::Z, 0), InputField{});
    // The pair 1, 2 is turned round on a controller profile, while the keyboard profile below
    // keeps the same pair as written.
    EXPECT_EQ(binding(pad, GameInput::BACK_MENU, 0), button(2));
    EXPECT_EQ(binding(pad, GameInput::BACK_MENU, 1), button(1));
    EXPECT_EQ(binding(keys, GameInput::BACK_MENU, 0), button(1));
    EXPECT_EQ(binding(keys, GameInput::BACK_MENU, 1), button(2));
    // The key exists already, so the name in the file is ignored, but its bindings are taken over.
    EXPECT_EQ(profiles::get_input_profile_name(profiles::get_sp_keyboard_profile_index()), "Keyboard (SP)");
    EXPECT_EQ(binding(profiles::get_sp_keyboard_profile_index(), GameInput::BACK_MENU, 0), button(1));
    EXPECT_EQ(profiles::get_input_profile_by_key("nodevice"), -1);
    // The two single-player profiles, "pad" and "keys". The entry without a device, the string and
    // the one with a numeric key add nothing.
    EXPECT_EQ(profiles::get_input_profile_count(), 4);
    // Of three controllers one is kept: the first names a profile that does not exist, and the
    // second lacks part of its identity.
    ASSERT_EQ(profiles::get_controller_count(), 1);
    EXPECT_EQ(profiles::get_controller_profile_index(0), pad);
    EXPECT_EQ(profiles::get_controller_guid(0).serial, "x");
}

TEST_F(ControlsFileTest, BackMenuRepairCasesOnControllerProfiles) {
    struct Case {
        InputField first, second, repaired_first, repaired_second;
    };
    // The repair acts on two patterns: button 2 alone gains button 1 as its second binding, and 1,
    // 2 becomes 2, 1. Button 1 alone and the pair 2, 3 stay as they are.
    const Case cases[] = {
        {button(2), InputField{}, button(2), button(1)},
        {button(1), button(2), button(2), button(1)},
        {button(1), InputField{}, button(1), InputField{}},
        {button(2), button(3), button(2), button(3)},
    };
    json profile_list = json::array();
    for (size_t index = 0; index < std::size(cases); ++index) {
        profile_list.push_back({{"key", "pad" + std::to_string(index)},
                                {"name", "Pad"},
                                {"device", "Controller"},
                                {"mappings", {{"BACK_MENU", mapping_entry(cases[index].first, cases[index].second)}}}});
    }
    write(json{{"version", 3}, {"profiles", profile_list}});
    // A result of false does not mean that nothing was read: the profiles are filled and repaired
    // all the same.
    EXPECT_FALSE(profiles::load_controls_config(path));
    for (size_t index = 0; index < std::size(cases); ++index) {
        const int profile = profiles::get_input_profile_by_key("pad" + std::to_string(index));
        EXPECT_EQ(binding(profile, GameInput::BACK_MENU, 0), cases[index].repaired_first) << index;
        EXPECT_EQ(binding(profile, GameInput::BACK_MENU, 1), cases[index].repaired_second) << index;
    }
}

// This layout has the bindings directly under "keyboard", without a version or profiles. Inputs it
// does not mention get their defaults, such as left Shift, 225, for B, and so does the controller
// profile, which is missing altogether.
TEST_F(ControlsFileTest, OlderLayoutFillsTheSinglePlayerProfiles) {
    write(json{{"keyboard", {{"A", mapping_entry(key(30))}}}});
    EXPECT_TRUE(profiles::load_controls_config(path));
    const int keyboard = profiles::get_sp_keyboard_profile_index();
    const int controller = profiles::get_sp_controller_profile_index();
    EXPECT_EQ(keyboard, 0);
    EXPECT_EQ(controller, 1);
    EXPECT_EQ(binding(keyboard, GameInput::A, 0), key(30));
    EXPECT_EQ(binding(keyboard, GameInput::B, 0), key(225));
    EXPECT_EQ(binding(controller, GameInput::C_UP, 1), button(8));
    EXPECT_EQ(profiles::get_input_profile_for_player(0, InputDevice::Keyboard), keyboard);
}

// Here the file has a version but no profiles, and unlike with the older layout no defaults are
// filled in.
TEST_F(ControlsFileTest, LayoutWithoutProfilesLeavesThemUnbound) {
    write(json{{"version", 3}});
    EXPECT_FALSE(profiles::load_controls_config(path));
    EXPECT_EQ(binding(profiles::get_sp_keyboard_profile_index(), GameInput::A, 0), InputField{});
}

// The damaged file is set aside whole before anything replaces it.
TEST_F(ControlsFileTest, DamagedOrWrongTypedFileUsesTheBackupAndIsSetAside) {
    // One text breaks off in the middle; the other two are valid JSON but not an object. Both
    // files are written anew each round, because loading moves the damaged one away.
    for (const char* damaged : {"{\"version\": 3, \"profiles\": [", "[1, 2, 3]", "17"}) {
        write("controls.json", damaged);
        write("controls.json.bak", json{{"keyboard", {{"A", mapping_entry(key(31))}}}}.dump());
        EXPECT_TRUE(profiles::load_controls_config(path)) << damaged;
        EXPECT_EQ(binding(profiles::get_sp_keyboard_profile_index(), GameInput::A, 0), key(31)) << damaged;
        EXPECT_FALSE(fs::exists(folder / "controls.json"));
        EXPECT_EQ(take_set_aside(), std::vector<std::string>{damaged});
    }
    // Without a backup, loading fails and the defaults return: A goes from 31, left by the last
    // round, to 44.
    fs::remove(folder / "controls.json.bak");
    write("controls.json", "[\"mine\"]");
    EXPECT_FALSE(profiles::load_controls_config(path));
    EXPECT_EQ(binding(profiles::get_sp_keyboard_profile_index(), GameInput::A, 0), key(44));
    EXPECT_EQ(take_set_aside(), std::vector<std::string>{"[\"mine\"]"});
}

// A controls file that cannot be read, is far larger than any controls
// file or nests deeper than one is refused like a damaged one, without
// aborting, blocking or recursing once per level; a file is set aside
// whole, a folder or a FIFO stays as it was.
TEST_F(ControlsFileTest, UnreadableHugeOrDeepFilesUseTheBackup) {
    // The brackets are balanced, so this is valid JSON and it is the depth that has to get it
    // refused.
    const std::string deep = "{\"keyboard\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}";
    // Trailing newlines are allowed in JSON, so only the size speaks against this file. It binds A
    // to 30 and the backup to 31, which shows which of the two was used.
    const std::string huge =
        json{{"keyboard", {{"A", mapping_entry(key(30))}}}}.dump() + std::string(dideve::max_json_file_size, '\n');
    const fs::path file = folder / "controls.json";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a folder", [&] { fs::create_directory(file); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"nested a million levels deep", [&] { write("controls.json", deep); }},
        {"over the size limit", [&] { write("controls.json", huge); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // Clears away the folder or FIFO that the previous case left in place.
        fs::remove_all(file);
        make();
        // Noted before loading, because a regular file is gone from this path afterwards.
        const fs::file_type type = fs::status(file).type();
        write("controls.json.bak", json{{"keyboard", {{"A", mapping_entry(key(31))}}}}.dump());
        EXPECT_TRUE(profiles::load_controls_config(path));
        EXPECT_EQ(binding(profiles::get_sp_keyboard_profile_index(), GameInput::A, 0), key(31));
        if (type == fs::file_type::regular) {
            EXPECT_FALSE(fs::exists(file));
            EXPECT_EQ(take_set_aside().size(), 1u);
        } else {
            EXPECT_EQ(fs::status(file).type(), type);
            EXPECT_TRUE(take_set_aside().empty());
        }
    }

    // A stream opened on a folder yields no text, and read_json has to report that as a failure.
    std::ifstream folder_stream(folder);
    json value;
    EXPECT_FALSE(read_json(std::move(folder_stream), value));
}

// A table that cannot be serialised (a controller identity that is not
// UTF-8) fails the save and leaves the old file, without a stray
// temporary file.
TEST_F(ControlsFileTest, SaveThatCannotSerialiseKeepsTheOldFile) {
    // The result does not matter here: there is no file, and the call is made to create the
    // single-player profiles.
    profiles::load_controls_config(path);
    ASSERT_TRUE(profiles::save_controls_config(path));
    const std::string saved = read("controls.json");
    // The bytes 0xff and 0xfe never occur in UTF-8, so the JSON library refuses to write this
    // serial.
    ControllerGUID guid{0, "\xff\xfe", 0x1234, 0x5678, 0x9A, 0xBC};
    guid.hash = profiles::hash_controller_guid(guid);
    profiles::add_controller(guid, profiles::get_sp_controller_profile_index());
    // Catches what the failing save prints, to keep it out of the test output. The capture has to
    // be ended by GetCapturedStderr before another can start.
    testing::internal::CaptureStderr();
    EXPECT_FALSE(profiles::save_controls_config(path));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(read("controls.json"), saved);
    EXPECT_FALSE(fs::exists(folder / "controls.json.temp"));
    // Without a profile the controller is left out of later saves in this
    // process.
    profiles::add_controller(guid, -1);
    EXPECT_TRUE(profiles::save_controls_config(path));
}

TEST_F(ControlsFileTest, DamagedBindingsFallBackToDefaults) {
    json mappings = json::object();
    // Three kinds of damage: a type given as text, an id too large for 32 bits and a missing type.
    // The values are chosen so that a careless reading would show: 1 << 40 cut to 32 bits is 0,
    // while the default for B is 2.
    mappings["A"] = json::array({{{"input_type", "3"}, {"input_id", 7}}});
    mappings["B"] = json::array({{{"input_type", 3}, {"input_id", 1LL << 40}}});
    mappings["START"] = json::array({{{"input_id", 1}}});
    write(json{{"version", 3},
               {"profiles", {{{"key", "pad"}, {"name", "Pad"}, {"device", "Controller"}, {"mappings", mappings}}}}});
    profiles::load_controls_config(path);
    const int pad = profiles::get_input_profile_by_key("pad");
    EXPECT_EQ(binding(pad, GameInput::A, 0), button(0));
    EXPECT_EQ(binding(pad, GameInput::B, 0), button(2));
    EXPECT_EQ(binding(pad, GameInput::START, 0), button(6));
}

// Walks one document through its states: no file at all, a broken file beside a good backup, and a
// save over the broken file, which must not replace the good backup.
TEST_F(ControlsFileTest, JsonWithBackups) {
    const fs::path file = folder / "doc.json";
    json value;
    EXPECT_FALSE(read_json_with_backups(file, value));
    write("doc.json", "{");
    write("doc.json.bak", "{\"ok\": true}");
    ASSERT_TRUE(read_json_with_backups(file, value));
    EXPECT_EQ(value["ok"], true);
    ASSERT_TRUE(save_json_with_backups(file, json{{"version", 3}}));
    EXPECT_EQ(read("doc.json"), "{\n    \"version\": 3\n}");
    EXPECT_EQ(read("doc.json.bak"), "{\"ok\": true}") << "the damaged file was set aside, not backed up";
    // The folder does not exist and is not created, so the save has to fail.
    EXPECT_FALSE(save_json_with_backups(folder / "missing" / "doc.json", json{}));
}
