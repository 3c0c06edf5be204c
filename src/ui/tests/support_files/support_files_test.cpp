// The debug info's lines and the saved-logs zip, read back with libzip and
// unzip, from an app folder holding what a user's folder may hold.
#include <ui/services.hpp>
#include <ui/support_files.hpp>

#include <gtest/gtest.h>

#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder tree and points the environment at it, so the code under test
// works on these files and not on those of the user running the tests. Environment and services
// belong to the whole process, so TearDown puts them back.
class SupportFiles : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep parallel runs apart. The remove_all below clears what an
        // aborted run with the same id may have left.
        root = fs::temp_directory_path() / ("velmor-support-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(app());
        fs::create_directories(home());
        // Copied before setenv runs, since setenv may invalidate the pointer that getenv returned.
        saved_app = getenv_or_empty("APP_FOLDER_PATH");
        saved_home = getenv_or_empty("HOME");
        ::setenv("APP_FOLDER_PATH", app().c_str(), 1);
        ::setenv("HOME", home().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    }
    void TearDown() override {
        restore("APP_FOLDER_PATH", saved_app);
        restore("HOME", saved_home);
        ::unsetenv("XDG_CONFIG_HOME");
        // Takes away the services a test installed, so the next one starts with none.
        quarn::set_product_ui_services({});
        fs::remove_all(root);
    }

    // A null pointer must not reach std::string, so an unset variable becomes the empty string,
    // which restore turns back into unset.
    static std::string getenv_or_empty(const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr ? value : "";
    }
    static void restore(const char* name, const std::string& value) {
        if (value.empty())
            ::unsetenv(name);
        else
            ::setenv(name, value.c_str(), 1);
    }
    static void write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        // The stream is a temporary and closes at the end of the statement, so the text is in the
        // file before the code under test reads it.
        std::ofstream(path, std::ios::binary) << text;
    }

    // The app folder lies inside the home folder, which is why the debug info can show it as
    // ~/app.
    fs::path app() const { return root / "home" / "app"; }
    fs::path home() const { return root / "home"; }

    fs::path root;
    std::string saved_app;
    std::string saved_home;
};

// Counts only lines that end in a newline: "a\nb\n" gives two, "a\nb" gives one. The size checks
// on the debug info therefore also cover its final newline.
std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

struct Entry {
    std::string name;
    std::string text;
};

std::vector<Entry> read_zip(const fs::path& path) {
    std::vector<Entry> entries;
    int error = 0;
    // ZIP_CHECKCONS makes libzip refuse an archive whose records disagree. The list is then empty,
    // and the comparison of names fails.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive == nullptr)
        return entries;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); i++) {
        zip_stat_t stat;
        zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
        std::string text(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        zip_fread(file, text.data(), stat.size);
        zip_fclose(file);
        // stat.name points into memory the archive owns, so the name is copied into the entry
        // before zip_close.
        entries.push_back({stat.name, text});
    }
    zip_close(archive);
    return entries;
}

TEST_F(SupportFiles, DebugInfoLines) {
    quarn::ProductUiServices services;
    services.stored_rom_display_name = [] { return std::string("Ostrel Quarn 2000 (USA) (Rev 1)"); };
    services.rosters_status = [] { return std::string("Rosters from the season pack, updated today."); };
    quarn::set_product_ui_services(std::move(services));
    const std::vector<std::string> lines = lines_of(quarn::debug_info());
    // An ASSERT, because the lines below are read by index and a shorter list would be read past
    // its end.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_TRUE(lines[0].starts_with("Velmor ")) << lines[0];
    EXPECT_TRUE(lines[1].starts_with("Linux ")) << lines[1];
    EXPECT_EQ(lines[2], "Graphics API: not started") << "no renderer in this test";
    EXPECT_EQ(lines[3], "ROM: Ostrel Quarn 2000 (USA) (Rev 1)");
    // The status text from the service shows up in the next line only; this one does not follow
    // it.
    EXPECT_EQ(lines[4], "Rosters: the ROM's own");
    EXPECT_EQ(lines[5], "Roster updates: Rosters from the season pack, updated today.");
    EXPECT_EQ(lines[6], "Controllers: none");
    EXPECT_EQ(lines[7], "App folder: ~/app");
    EXPECT_EQ(lines[8], "Log: ~/app/quarn.log (attach it to the report)");
}

TEST_F(SupportFiles, DebugInfoWithoutARomOrAShortHome) {
    ::setenv("HOME", "/", 1);
    const std::vector<std::string> lines = lines_of(quarn::debug_info());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[3], "ROM: not a known release (or none loaded)");
    // "/" is a prefix of every absolute path, so shortening by it would garble the path instead of
    // hiding a home folder.
    EXPECT_EQ(lines[7], "App folder: " + app().string()) << "a one-character home is not shortened";
}

// What a user's app folder may hold beside the product's own files: a sync
// code, a FIFO and a link under a settings file's name, a folder where a
// log goes, and logs that name the user's home and carry a token.
TEST_F(SupportFiles, SavedLogsHoldOnlyTheProductsFilesScrubbed) {
    // The first line holds what must be scrubbed, the second a harmless text that must survive.
    write(app() / "quarn.log", "[sync] uploading from /home/alice/games with token=s3cr3tvalue\n[boot] ok\n");
    fs::create_directories(app() / "quarn.prev.log");
    write(app() / "general.json", "{\"hints\": true}\n");
    write(app() / "sync_code.json", "{\"code\": \"ABCD-EFGH\"}\n");
    // Opening a FIFO for reading blocks until a writer comes, so code that opened this one like a
    // plain file would hang the test.
    ASSERT_EQ(::mkfifo((app() / "sound.json").c_str(), 0600), 0);
    write(root / "outside.json", "{\"private\": 1}\n");
    // The link has the name of a settings file but leads outside the app folder; following it
    // would put the private file into the zip.
    fs::create_symlink(root / "outside.json", app() / "graphics.json");
    write(app() / "dumps" / "crash-1.txt", "a crash\n");
    write(app() / "dumps" / "rdram-1.bin", "console memory\n");

    const std::string path = quarn::save_logs();
    ASSERT_FALSE(path.empty());
    // This test writes no user-dirs.dirs, so the zip goes to Downloads under HOME.
    EXPECT_EQ(fs::path(path).parent_path(), home() / "Downloads");
    EXPECT_TRUE(fs::path(path).filename().string().starts_with("Quarn logs "));
    // A second reader beside libzip checks the archive. The quotes are needed because the file
    // name contains spaces.
    EXPECT_EQ(std::system(("unzip -tq '" + path + "' > /dev/null").c_str()), 0);
    std::set<std::string> names;
    std::string log;
    for (const Entry& entry : read_zip(path)) {
        names.insert(entry.name);
        if (entry.name == "quarn.log")
            log = entry.text;
    }
    // The whole set is compared, so the sync code, the FIFO, the linked file, the folder and the
    // memory dump each fail the test if they get in.
    EXPECT_EQ(names,
              (std::set<std::string>{"debug info.txt", "quarn.log", "settings/general.json", "dumps/crash-1.txt"}));
    EXPECT_EQ(log.find("alice"), std::string::npos) << log;
    EXPECT_EQ(log.find("s3cr3tvalue"), std::string::npos) << log;
    // Without this check, an empty log would pass the two searches above.
    EXPECT_NE(log.find("[boot] ok"), std::string::npos) << log;
}

TEST_F(SupportFiles, AFolderThatCannotBeWrittenLeavesNoZip) {
    // The Downloads folder named in the desktop's folder settings lies where
    // not even the administrator may write.
    write(root / "config" / "user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"/proc/velmor-downloads\"\n");
    // Gives the zip something to hold, so the empty result comes from the folder and not from a
    // lack of logs.
    write(app() / "quarn.log", "[boot] ok\n");
    EXPECT_EQ(quarn::save_logs(), "");
    EXPECT_FALSE(fs::exists("/proc/velmor-downloads"));
}

} // namespace
