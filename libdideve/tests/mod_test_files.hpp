// Mods written for the mod system's tests: a fresh data folder per test
// (registered as the program's data folder), manifests, loose mod folders
// and zip mods.
#pragma once

#include <dideve/config_path.hpp>

#include <velmor_test/waits.hpp>
#include <velmor_test/zip_writer.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace mod_test {

namespace fs = std::filesystem;

inline constexpr const char* game_id = "quarn2026";

// A manifest for `id` with the required keys; `extra` adds members.
inline std::string manifest_json(const std::string& id, const std::string& extra = "",
                                 const std::string& game = game_id, const std::string& version = "1.0.0") {
    std::string text = R"({"game_id": ")" + game + R"(", "id": ")" + id + R"(", "display_name": "Mod )" + id +
                       R"(", "version": ")" + version +
                       R"(", "authors": ["Tester"], "minimum_dideve_version": "0.0.0")";
    if (!extra.empty()) {
        text += ", " + extra;
    }
    return text + "}";
}

inline void write_text(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_text(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// A data folder of the test's own, with its "mods" and "mod_config"
// folders, registered as the program's data folder.
class DataFolder {
public:
    DataFolder() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("velmor-mods-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        fs::remove_all(path_);
        fs::create_directories(mods());
        fs::create_directories(path_ / "mod_config");
        dideve::register_config_path(path_);
    }
    ~DataFolder() { fs::remove_all(path_); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path mods() const { return path_ / "mods"; }
    fs::path mods_list() const { return path_ / "mods.json"; }
    fs::path mod_config(const std::string& mod_id) const { return path_ / "mod_config" / (mod_id + ".json"); }

    // A loose mod folder in the mods folder, with its manifest and the
    // files given.
    fs::path add_folder_mod(const std::string& folder, const std::string& manifest,
                            const std::vector<velmor_test::ZipEntry>& files = {}) const {
        const fs::path root = mods() / folder;
        write_text(root / "mod.json", manifest);
        for (const velmor_test::ZipEntry& file : files) {
            fs::create_directories((root / file.name).parent_path());
            std::ofstream(root / file.name, std::ios::binary)
                .write(reinterpret_cast<const char*>(file.bytes.data()),
                       static_cast<std::streamsize>(file.bytes.size()));
        }
        return root;
    }

    fs::path add_zip_mod(const std::string& file_name, const std::vector<velmor_test::ZipEntry>& entries) const {
        const fs::path path = mods() / file_name;
        velmor_test::write_zip_file(path, entries);
        return path;
    }

private:
    fs::path path_;
};

// Waits for a file the save thread writes about a second after a change.
inline bool wait_for_file(const fs::path& path, std::chrono::seconds limit = velmor_test::patient_timeout) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace mod_test
