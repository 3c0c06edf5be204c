// Which pack file a run uses, and the files a pack may be: from the
// environment, "packs"/"active.txt" in the app folder or the Season
// settings' roster choice; an id that would lead out of the packs folder,
// and files that are no pack, are refused without harm.
#include "captured_log.hpp"
#include "overlay/neighbours.hpp"
#include "pack_document.hpp"

#include <content/active_pack.hpp>
#include <content/content_dirs.hpp>
#include <quarn/notices.hpp>

#include <dideve/config_path.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using content_test::logged;
using content_test::neighbours;

// Pack folders are laid out in a temporary tree, a choice is made through the environment,
// "active.txt" or the roster settings, and the path and log that find_pack_file() gives are
// compared. The environment goes before "active.txt", and that goes before the settings, so a test
// of a later source leaves the earlier ones unset. The last test hands files straight to
// read_pack_file() instead, to see which are turned away and with what message.
class PackChoice : public testing::Test {
protected:
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(app / "packs");
        dideve::register_config_path(app);
        neighbours().reset();
        season = content_test::use_content_roots(folder / "program", app);
        // Takes away a notice an earlier test may have left, since the refusal test compares
        // notices word for word.
        quarn::take_notice();
    }
    // The variable belongs to the whole process and would go on deciding the pack in the tests
    // that follow.
    void TearDown() override {
        ::unsetenv("QUARN_PACK");
        neighbours().reset();
        fs::remove_all(folder);
    }

    // The content is a bare object because the choice tests compare paths and don't read the pack.
    fs::path put_pack(const fs::path& root, const std::string& id) {
        const fs::path file = root / "packs" / id / "pack.json";
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "{}";
        return file;
    }
    void choose(const std::string& text) { std::ofstream(app / "packs" / "active.txt", std::ios::binary) << text; }

    // The file chosen, and what the choice logged.
    std::pair<fs::path, std::string> chosen() {
        fs::path file;
        const std::string log = logged([&] { file = quarn::find_pack_file(); });
        return {file, log};
    }

    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path folder = fs::temp_directory_path() / ("velmor-pack-choice-" + std::to_string(::getpid()));
    // Built from folder, so it has to stay declared after it: members are initialised in the order
    // of their declaration.
    const fs::path app = folder / "app";
    fs::path season;
};

TEST_F(PackChoice, TheEnvironmentDecidesAlone) {
    choose("mine");
    put_pack(app, "mine");
    const fs::path forced = put_pack(folder, "forced");
    ::setenv("QUARN_PACK", forced.parent_path().c_str(), 1);
    EXPECT_EQ(chosen().first, forced) << "a folder's pack.json";
    ::setenv("QUARN_PACK", (folder / "missing.json").c_str(), 1);
    // The path comes back even though no such file exists; a missing pack shows up when it is
    // read, not when it is chosen.
    EXPECT_EQ(chosen().first, folder / "missing.json") << "a file, whether or not it is there";
}

TEST_F(PackChoice, TheAppFoldersChoice) {
    put_pack(app, "mine");
    // The same id is put in the season's folder and the program's, and the season's copy is the
    // one expected.
    const fs::path installed = put_pack(season, "extra");
    put_pack(folder / "program", "extra");
    // Only the first line counts, and blanks are dropped even inside it, so " m i n e " gives
    // "mine". An id found in no folder still gives its path in the app folder.
    const std::pair<std::string, fs::path> cases[] = {
        {" m i n e \r\nother", app / "packs" / "mine" / "pack.json"},
        {"\tmine\t\n", app / "packs" / "mine" / "pack.json"},
        {"extra", installed},
        {"gone", app / "packs" / "gone" / "pack.json"},
    };
    for (const auto& [text, file] : cases) {
        choose(text);
        // The empty string is the expected log: a choice from "active.txt" logs nothing, unlike
        // the settings' choice.
        EXPECT_EQ(chosen(), std::make_pair(file, std::string())) << text;
    }
    neighbours().rosters_pack = "extra";
    neighbours().rosters = 3;
    choose("none");
    EXPECT_EQ(chosen().first, fs::path()) << "none over the settings' choice";
}

TEST_F(PackChoice, TheSettingsRosterChoice) {
    const fs::path builtin = season / "packs" / "quarn2026" / "pack.json";
    const fs::path extra = put_pack(folder / "program", "extra");
    struct Case {
        int rosters;
        std::string pack;
        bool season_installed;
        fs::path file;
        std::string log;
    };
    // Cases with the season installed must come first, because the loop deletes it for the others
    // and doesn't put it back.
    const Case cases[] = {
        {2, "", true, {}, "[pack] rosters: the ROM's own\n"},
        {1, "", true, builtin, "[pack] rosters: Quarn 2026 (built in)\n"},
        {3, "extra", false, extra, "[pack] rosters: extra\n"},
        {0, "", false, {}, "[pack] rosters: Quarn 2026, not here: the ROM's own (no 2026 Season)\n"},
        {1, "", false, {}, "[pack] rosters: Quarn 2026, not here: the ROM's own (no 2026 Season)\n"},
    };
    for (const Case& c : cases) {
        if (!c.season_installed) {
            fs::remove_all(app / "paks");
            // The folders have to be looked up again after the deletion, before the next choice is
            // made.
            quarn::content_dirs_refresh();
        }
        neighbours().rosters = c.rosters;
        neighbours().rosters_pack = c.pack;
        EXPECT_EQ(chosen(), std::make_pair(c.file, c.log)) << c.rosters;
    }
}

// The id is joined into a path: only a pack name is used.
TEST_F(PackChoice, AnIdThatIsNoPackNameIsRefused) {
    put_pack(folder, "x");
    // The part of the notice that follows the id, starting with its closing quote.
    const std::string notice = "\" wasn't loaded: a pack's name has 1-64 letters, digits, '-', '.' or '_'. Playing "
                               "without it.";
    const std::pair<std::string, std::string> cases[] = {
        {"../../x", "Content pack \"../../x" + notice},
        {"a/b", "Content pack \"a/b" + notice},
        {std::string(10240, 'a'), "Content pack \"" + std::string(64, 'a') + "..." + notice},
        {"\x01\xC3\xA9", "Content pack \"???" + notice},
    };
    for (const auto& [text, message] : cases) {
        choose(text);
        EXPECT_EQ(chosen().first, fs::path());
        EXPECT_EQ(quarn::take_notice(), message);
    }
    // Without the file the settings' choice is reached. Its ".." is made of allowed characters and
    // must be refused all the same.
    fs::remove(app / "packs" / "active.txt");
    neighbours().rosters = 3;
    neighbours().rosters_pack = "..";
    EXPECT_EQ(chosen().first, fs::path());
    EXPECT_EQ(quarn::take_notice(), "Content pack \".." + notice);
}

// A pipe as "active.txt" would block the game until someone wrote to it.
TEST_F(PackChoice, AnActiveFileThatIsNoFileCountsAsEmpty) {
    ASSERT_EQ(::mkfifo((app / "packs" / "active.txt").c_str(), 0600), 0);
    // An empty choice passes on to the settings, hence their log line.
    EXPECT_EQ(chosen(), std::make_pair(fs::path(), std::string("[pack] rosters: the ROM's own\n")));
}

TEST_F(PackChoice, FilesThatAreNoPackAreRefusedUnread) {
    const fs::path big = folder / "big.json";
    {
        std::ofstream file(big, std::ios::binary);
        const std::string spaces(1024 * 1024, ' ');
        // 50 blocks of 1 MB, well over the limit of 1 MB.
        for (int i = 0; i < 50; ++i)
            file << spaces;
    }
    const fs::path deep = folder / "deep.json";
    // At 20000 bytes it passes the size limit, so it is the nesting, 10000 deep against 32
    // allowed, that gets it refused.
    std::ofstream(deep) << std::string(10000, '[') << std::string(10000, ']');
    const fs::path pipe = folder / "pipe.json";
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<fs::path, std::string> cases[] = {
        {big, "it is larger than 1 MB, far more than any pack needs"},
        {deep, "not valid JSON: lists and objects nest deeper than 32 levels"},
        {pipe, "can't open it"},
        {folder, "can't open it"},
        {folder / "missing.json", "can't open it"},
    };
    for (const auto& [file, failure] : cases) {
        const quarn::pack::PackRead read = quarn::pack::read_pack_file(file);
        EXPECT_FALSE(read.pack) << file;
        EXPECT_EQ(read.failure, failure) << file;
    }
}

} // namespace
