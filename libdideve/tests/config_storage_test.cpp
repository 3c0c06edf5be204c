/*
 * Checks how a Config travels to and from its JSON file, using real files in a temporary folder.
 * The fixture registers that folder as the config path, so the names a Config derives from its id
 * resolve inside it. A test plants file text, calls load_config or save_config, then compares
 * option values, the exact bytes on disk and whatever damaged files were renamed aside. Several
 * tests build a second Config with the same options after a save or a new file, because a fresh
 * object holds just its defaults and so shows what really came through the file.
 */
#include <dideve/config/config.hpp>
#include <dideve/config_path.hpp>
#include <dideve/files.hpp>
#include <dideve/json_file.hpp>
#include <dideve/version.hpp>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace dideve::config;
namespace fs = std::filesystem;

namespace {

// Gives a test a folder of its own and registers it as the place configs live. The registration
// and the folder are renewed in SetUp, so no test depends on files that another one wrote.
class ConfigStorageTest : public ::testing::Test {
protected:
    // The process id and the test name both go into the folder name, so test processes running
    // side by side do not share files.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("config_storage_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that ended early may have left a folder of the same
        // name. Old files in it would turn a first-start test into a load test.
        fs::remove_all(folder);
        fs::create_directories(folder / "mod_config");
        // The path is registered through a free function and outlives the test, so it has to be
        // set again here for the new folder.
        dideve::register_config_path(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The stream is a temporary that dies at the end of the statement, so the text is flushed and
    // the file closed before the test goes on to load it. An existing file is truncated first.
    void write(const fs::path& name, const std::string& text) { std::ofstream(folder / name) << text; }
    // Returns the raw bytes without parsing, so tests can compare indentation and number forms
    // too. A missing file reads as an empty string.
    std::string read(const fs::path& name) {
        std::ifstream stream(folder / name);
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    // The files set aside from `name` ("general.json.unreadable-..."), by
    // name.
    std::vector<fs::path> set_aside(const std::string& name) const {
        std::vector<fs::path> found;
        // The suffix must follow the name directly, so asking for general.json does not also count
        // general.json.bak.unreadable-... files, which belong to the backup.
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with(name + ".unreadable-"))
                found.push_back(entry.path());
        // Directory iteration has no specified order; sorting makes the result repeatable.
        std::sort(found.begin(), found.end());
        return found;
    }
    // Works from the list set_aside has already collected, so nothing is removed while a directory
    // iteration is still running.
    void clear_set_aside(const std::string& name) const {
        for (const fs::path& path : set_aside(name))
            fs::remove(path);
    }

    fs::path folder;
};

// Builds the four options most tests here use, with the defaults a = true, b = 5, c = 50 and mode
// = 0 ("fast"). Confirmation is off, so set_option_value changes the stored value directly with no
// apply step. The order of the add calls fixes the option indices, a being 0.
Config general_config() {
    Config config("General", "general", false);
    config.add_bool_option("a", "A", "", true);
    config.add_number_option("b", "B", "", 0, 100, 1, 0, false, 5);
    config.add_number_option("c", "C", "", 0, 100, 0.1, 1, false, 50);
    config.add_enum_option("mode", "Mode", "", {{0u, "fast", "Fast"}, {1u, "slow", "Slow"}}, 0);
    return config;
}

} // namespace

TEST_F(ConfigStorageTest, FirstStartWritesDefaultsWithoutCallbacks) {
    Config config = general_config();
    int calls = 0;
    // Registered before the load, so a call made while the defaults are being filled in would be
    // counted.
    config.add_option_change_callback("a", [&](auto, auto, auto) { ++calls; });
    EXPECT_TRUE(config.load_config());
    EXPECT_TRUE(config.loaded);
    EXPECT_EQ(calls, 0);
    // Pins the file format: four spaces of indentation, no newline at the end, the enum written by
    // its key and not its number. Option b is written as the integer 5 while c keeps a decimal as
    // 50.0.
    EXPECT_EQ(read("general.json"), "{\n    \"a\": true,\n    \"b\": 5,\n    \"c\": 50.0,\n    \"mode\": \"fast\"\n}");
}

TEST_F(ConfigStorageTest, ValuesRoundTripThroughTheFile) {
    Config config = general_config();
    config.load_config();
    // A fraction given to b is cut off, not rounded: 49.9 comes back as 49, where rounding would
    // give 50.
    config.set_option_value("b", 49.9);
    config.set_option_value("mode", 1u);
    config.set_option_value("a", false);
    ASSERT_TRUE(config.save_config());

    Config reloaded = general_config();
    std::vector<ConfigValueVariant> loaded_values;
    // A load calls back even though nothing changed from the listener's point of view: it passes
    // the loaded value as both now and before, with the Load context to tell it from an edit.
    reloaded.add_option_change_callback(
        "b", [&](ConfigValueVariant now, ConfigValueVariant before, OptionChangeContext context) {
            EXPECT_EQ(now, before);
            EXPECT_EQ(context, OptionChangeContext::Load);
            loaded_values.push_back(now);
        });
    ASSERT_TRUE(reloaded.load_config());
    // The one-element vector also proves that the load called back exactly once for b.
    EXPECT_EQ(loaded_values, std::vector<ConfigValueVariant>{49.0});
    EXPECT_EQ(reloaded.get_option_value("mode"), ConfigValueVariant(1u));
    EXPECT_EQ(reloaded.get_option_value("a"), ConfigValueVariant(false));
}

TEST_F(ConfigStorageTest, MembersOfTheWrongKindTakeTheirDefaults) {
    // The quoted "true" and "5" are strings, not a bool and a number, so a and b fall back to
    // their defaults, which happen to be the same values. Option c is absent altogether.
    write("general.json", R"({"a": "true", "b": "5", "mode": "SLOW"})");
    Config config = general_config();
    ASSERT_TRUE(config.load_config());
    EXPECT_EQ(config.get_option_value("a"), ConfigValueVariant(true));
    EXPECT_EQ(config.get_option_value("b"), ConfigValueVariant(5.0));
    // Enum keys are matched without regard to case, so "SLOW" finds "slow", value 1.
    EXPECT_EQ(config.get_option_value("mode"), ConfigValueVariant(1u));

    write("general.json", R"({"mode": "medium", "b": 250})");
    Config again = general_config();
    again.load_config();
    // "medium" matches no key, so the default 0 is taken and the load still succeeds.
    EXPECT_EQ(again.get_option_value("mode"), ConfigValueVariant(0u));
    // The declared maximum of b is 100, yet 250 is kept: loading checks the kind of a value, not
    // its range.
    EXPECT_EQ(again.get_option_value("b"), ConfigValueVariant(250.0));
}

TEST_F(ConfigStorageTest, UnknownEnumValueIsLeftOutOfTheFile) {
    Config config = general_config();
    // set_option_value stores what it is given without checking it against the option, so an enum
    // number with no key and a double in a bool option both get as far as the writer. The writer
    // then leaves these members out, and a later load takes their defaults.
    config.set_option_value("mode", 7u);
    config.set_option_value("a", 3.0);
    const nlohmann::json written = config.get_storage_json();
    EXPECT_FALSE(written.contains("mode"));
    EXPECT_FALSE(written.contains("a"));
    // Option b is written as an integer, so a value beyond the 32-bit range is clamped: 1e12
    // becomes 2147483647, the largest signed 32-bit value.
    config.set_option_value("b", 1e12);
    EXPECT_EQ(config.get_storage_json()["b"], 2147483647);
}

// The damaged file is set aside before anything replaces it, and the
// player is told once.
TEST_F(ConfigStorageTest, DamagedOrWrongTypedFileFallsBackToTheBackup) {
    std::vector<std::string> told;
    // The notice is process-wide and its lambda refers to the local vector told, which is why an
    // empty notice replaces it at the end of the test.
    dideve::set_unreadable_file_notice([&](const std::string& sentence) { told.push_back(sentence); });
    // The inputs are an unclosed object, two well-formed documents that are not objects, an empty
    // file and a number too large for a double. The last one shows that one bad member condemns
    // the whole file, unlike a member of the wrong kind.
    for (const char* damaged : {"{", "[1, 2]", "\"text\"", "", "{\"c\": 1e400}"}) {
        told.clear();
        write("general.json", damaged);
        write("general.json.bak", R"({"b": 7})");
        Config config = general_config();
        ASSERT_TRUE(config.load_config()) << damaged;
        EXPECT_EQ(config.get_option_value("b"), ConfigValueVariant(7.0)) << damaged;
        const std::vector<fs::path> aside = set_aside("general.json");
        ASSERT_EQ(aside.size(), 1u) << damaged;
        EXPECT_EQ(read(aside[0].filename()), damaged);
        // Loading from the backup does not write general.json again; the name stays free until the
        // next save.
        EXPECT_FALSE(fs::exists(folder / "general.json"));
        // Comparing the whole vector checks the wording and also that just one sentence was sent
        // for the load.
        EXPECT_EQ(told,
                  std::vector<std::string>{"Couldn't read general.json: it's kept as " + aside[0].filename().string() +
                                           " and the copy saved before it is used."});
        // The next round expects exactly one file set aside, so this round's has to go.
        clear_set_aside("general.json");
    }
    dideve::set_unreadable_file_notice({});
}

// A file that cannot be read, is far larger than any settings file or
// nests deeper than one is refused like a damaged one, without aborting,
// blocking or recursing once per level: the backup's values load. A file
// is set aside whole; a folder or a FIFO under the name, which is no file
// of the user's settings, stays as it was.
TEST_F(ConfigStorageTest, UnreadableHugeOrDeepFilesFallBackToTheBackup) {
    // The brackets balance, so this is well-formed JSON that a parser without limits would try to
    // follow down a million levels.
    const std::string deep = "{\"b\": " + std::string(1000000, '[') + std::string(1000000, ']') + "}";
    // The text around the padding is 8 bytes long, so the file is 8 bytes over the limit. It is
    // otherwise valid and holds b = 9, so a loader that ignored the limit would give 9 and not the
    // backup's 7.
    const std::string huge = "{\"b\": 9" + std::string(dideve::max_json_file_size, ' ') + "}";
    const fs::path file = folder / "general.json";
    // Pairs a label for the failure message with a function that creates the obstacle at the path
    // of general.json.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a folder", [&] { fs::create_directory(file); }},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"nested a million levels deep", [&] { write("general.json", deep); }},
        {"over the size limit", [&] { write("general.json", huge); }},
    };
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        // The former round may have left a folder or a FIFO under the name; remove_all clears
        // either of them, and does nothing when the path is gone.
        fs::remove_all(file);
        clear_set_aside("general.json");
        make();
        // Type and size are taken before the load, because a regular file no longer stands under
        // this name afterwards. The size is asked of regular files alone, since file_size reports
        // an error for a folder.
        const fs::file_type type = fs::status(file).type();
        const std::uintmax_t size = type == fs::file_type::regular ? fs::file_size(file) : 0;
        write("general.json.bak", R"({"b": 7})");
        Config config = general_config();
        ASSERT_TRUE(config.load_config());
        EXPECT_EQ(config.get_option_value("b"), ConfigValueVariant(7.0));
        if (type != fs::file_type::regular) {
            // Asking for the status does not open the path, so the check itself cannot hang on a
            // FIFO that has no writer.
            EXPECT_EQ(fs::status(file).type(), type);
            EXPECT_TRUE(set_aside("general.json").empty());
            continue;
        }
        const std::vector<fs::path> aside = set_aside("general.json");
        ASSERT_EQ(aside.size(), 1u);
        // Comparing sizes is enough to show that the file was moved whole and not cut at the
        // limit, and it avoids reading the large texts back.
        EXPECT_EQ(fs::file_size(aside[0]), size);
    }
}

// Text that is not UTF-8 is stored with U+FFFD for each bad sequence, so the
// file stays savable. A value that still cannot be serialised fails the
// save and leaves the old file, without a stray temporary file.
TEST_F(ConfigStorageTest, TextThatIsNotUtf8) {
    Config config("General", "general", false);
    config.add_string_option("name", "Name", "", "player");
    ASSERT_TRUE(config.load_config());
    // The literal is split because c is a hexadecimal digit: written together, \xffc would be read
    // as a single escape. The last two bytes begin a three-byte sequence that never ends, and they
    // count as one bad sequence.
    config.set_option_value("name", std::string("ab\xff"
                                                "c\xe2\x82"));
    // The replacement happens when the value is set, not when it is saved, so memory and file
    // agree. The bytes ef bf bd are U+FFFD in UTF-8.
    EXPECT_EQ(config.get_option_value("name"), ConfigValueVariant(std::string("ab\xef\xbf\xbd"
                                                                              "c\xef\xbf\xbd")));
    ASSERT_TRUE(config.save_config());
    const std::string saved = read("general.json");
    EXPECT_EQ(saved, "{\n    \"name\": \"ab\xef\xbf\xbd"
                     "c\xef\xbf\xbd\"\n}");

    // Writing into the value map directly goes around the replacement done by set_option_value, so
    // the invalid byte reaches the serialiser and makes the save fail.
    config.storage.value_map["name"] = std::string("\xff");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(config.save_config());
    EXPECT_NE(
        testing::internal::GetCapturedStderr().find("[files] couldn't save " + (folder / "general.json").string()),
        std::string::npos);
    // The old content must survive byte for byte, so the failed save may not have truncated the
    // file.
    EXPECT_EQ(read("general.json"), saved);
    EXPECT_FALSE(fs::exists(folder / "general.json.temp"));
}

// Without a usable backup the defaults replace a damaged file only once it
// is kept aside: no later save, nor a second damaged file in the same
// second, writes over it. A damaged backup is kept aside too.
TEST_F(ConfigStorageTest, DamagedFileWithoutBackupIsSetAsideBeforeTheDefaultsReplaceIt) {
    // Both the file and its backup are cut short, so neither can supply values and the load has to
    // end with the defaults.
    write("general.json", "[\"not settings\"");
    write("general.json.bak", "{\"b\": ");
    Config config = general_config();
    ASSERT_TRUE(config.load_config());
    EXPECT_EQ(config.get_option_value("b"), ConfigValueVariant(5.0));
    EXPECT_EQ(nlohmann::json::parse(read("general.json"))["b"], 5) << "the defaults are written";
    // Two saves in a row give the writer two chances to replace the kept files, through the main
    // file as well as through the backup.
    config.set_option_value("b", 6.0);
    ASSERT_TRUE(config.save_config());
    config.set_option_value("b", 7.0);
    ASSERT_TRUE(config.save_config());

    write("general.json", "{\"a\": ");
    // A fresh Config meets the second damaged file. The two set-aside names then come from almost
    // the same moment and must still differ.
    ASSERT_TRUE(general_config().load_config());
    std::vector<std::string> kept;
    for (const fs::path& path : set_aside("general.json"))
        kept.push_back(read(path.filename()));
    for (const fs::path& path : set_aside("general.json.bak"))
        kept.push_back(read(path.filename()));
    // The set-aside names depend on when they were made, so the contents are sorted instead: '['
    // comes before '{', and the "a" text before the "b" text.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"[\"not settings\"", "{\"a\": ", "{\"b\": "}));
}

TEST_F(ConfigStorageTest, RejectedValidationChangesNothing) {
    write("general.json", R"({"b": 9})");
    Config config = general_config();
    int calls = 0;
    config.add_option_change_callback("b", [&](auto, auto, auto) { ++calls; });
    // The validator sees the parsed JSON before any of it is taken over. When it returns false the
    // load fails as a whole: b keeps its default 5 and not the file's 9, and the config does not
    // count as loaded.
    EXPECT_FALSE(config.load_config([](nlohmann::json&) { return false; }));
    EXPECT_FALSE(config.loaded);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(config.get_option_value("b"), ConfigValueVariant(5.0));
}

TEST_F(ConfigStorageTest, ModConfigWrapsItsStorage) {
    dideve::set_project_version({1, 0, 5, ""});
    // A default-constructed Config is a mod config: its id supplies the file name, and the file
    // goes into the mod_config folder that SetUp creates.
    Config config;
    config.set_id("m");
    config.set_mod_version("1.2.0");
    config.add_string_option("greeting", "Greeting", "", "hi");
    EXPECT_TRUE(config.load_config());
    // The load succeeds with the defaults but writes no file, unlike the general config on its
    // first start. The file appears with the first explicit save.
    EXPECT_FALSE(fs::exists(folder / "mod_config" / "m.json"));
    ASSERT_TRUE(config.save_config());
    // The option values sit one level down under "storage", beside the id and the versions, so an
    // option may be called "mod_id" without clashing.
    EXPECT_EQ(read("mod_config/m.json"), "{\n    \"dideve_version\": \"1.0.5\",\n    \"mod_id\": \"m\",\n"
                                         "    \"mod_version\": \"1.2.0\",\n    \"storage\": {\n"
                                         "        \"greeting\": \"hi\"\n    }\n}");

    // This file has another mod version and no dideve_version, and it still loads: neither
    // difference is a reason to refuse it.
    write("mod_config/m.json", R"({"mod_id": "m", "mod_version": "0.1.0", "storage": {"greeting": "hello"}})");
    Config reloaded;
    reloaded.set_id("m");
    reloaded.add_string_option("greeting", "Greeting", "", "hi");
    // The validator is handed the whole document with its wrapper, not just the storage part, so
    // it can check the id.
    ASSERT_TRUE(reloaded.load_config([](nlohmann::json& value) { return value["mod_id"] == "m"; }));
    EXPECT_EQ(reloaded.get_option_value("greeting"), ConfigValueVariant(std::string("hello")));
}

TEST_F(ConfigStorageTest, LoadDerivesRulesAndClearsReports) {
    write("general.json", R"({"mode": "slow"})");
    Config config = general_config();
    // Disables a while mode is 1. The file sets mode to 1, so the rule has to be evaluated from
    // loaded values and not from the default 0.
    config.add_option_disable_dependency("a", "mode", {ConfigValueVariant(1u)});
    bool load_called = false;
    config.load_callback = [&] { load_called = true; };
    ASSERT_TRUE(config.load_config());
    // Holds option indices, not ids; a was added first and is 0.
    EXPECT_TRUE(config.disabled_options.contains(0));
    // Disabling a during the load leaves no update report behind, so the first reports a reader
    // finds after a load come from later changes.
    EXPECT_TRUE(config.option_updates.empty());
    EXPECT_TRUE(load_called);
}

TEST_F(ConfigStorageTest, CustomWriterAndParserReplaceTheKeyForm) {
    Config config("Graphics", "graphics", true);
    config.add_enum_option("ds", "Downsampling", "", {{1u, "x1", ""}, {2u, "x2", ""}}, 1);
    // A writer for an option replaces the default form, so the number 2 is stored instead of the
    // key "x2". The parser has to be the matching inverse, or the next load cannot take the value
    // back.
    config.json_value_writers["ds"] = [](const ConfigValueVariant& value) {
        return nlohmann::json(std::get<uint32_t>(value));
    };
    config.json_value_parsers["ds"] = [](const nlohmann::json& value) {
        return ConfigValueVariant(value.get<uint32_t>());
    };
    // Confirmation is on, so this change is temporary until save_config commits it. That is why
    // the file holds 2 and the config is no longer dirty after the save.
    config.set_option_value("ds", 2u);
    bool saved = false;
    config.save_callback = [&] { saved = true; };
    ASSERT_TRUE(config.save_config());
    EXPECT_TRUE(saved);
    EXPECT_FALSE(config.is_dirty());
    EXPECT_EQ(read("graphics.json"), "{\n    \"ds\": 2\n}");

    Config reloaded("Graphics", "graphics", true);
    reloaded.add_enum_option("ds", "Downsampling", "", {{1u, "x1", ""}, {2u, "x2", ""}}, 1);
    // Parsers alone are enough here, because the second config loads and never saves.
    reloaded.json_value_parsers = config.json_value_parsers;
    reloaded.load_config();
    // Loading fills the temporary values as well as the stored ones; otherwise the screen that
    // edits them would start from the default 1.
    EXPECT_EQ(reloaded.get_temp_option_value("ds"), ConfigValueVariant(2u));
}
