// Mod files for the installer's tests: a data folder of the test's own
// (its "mods" folder is where mods are installed), a folder beside it for
// the files the user hands over, and a folder outside both that nothing may
// ever write to.
#pragma once

#include "mod_test_files.hpp"

#include <velmor_test/zip_writer.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace mod_install_test {

namespace fs = std::filesystem;
using velmor_test::ZipEntry;

// A ".dvm" mod's bytes: a zip with its manifest and one more file.
inline std::vector<uint8_t> mod_bytes(const std::string& id, const std::string& version = "1.0.0") {
    return velmor_test::make_zip(
        {{"mod.json", velmor_test::text_bytes(mod_test::manifest_json(id, "", mod_test::game_id, version))},
         {"data.bin", velmor_test::text_bytes("payload of " + id + " " + version)}});
}

inline std::vector<uint8_t> texture_pack_bytes(const std::string& lantern_name = "lantern.json") {
    return velmor_test::make_zip({{lantern_name, velmor_test::text_bytes("{}")}});
}

inline void write_bytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> read_bytes(const fs::path& path) {
    std::string text = mod_test::read_text(path);
    return {text.begin(), text.end()};
}

// Every file and link under the folder, relative to it, sorted.
inline std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); it != fs::recursive_directory_iterator(); ++it)
        names.push_back(fs::relative(it->path(), folder).generic_string());
    std::ranges::sort(names);
    return names;
}

struct InstallFolders : mod_test::DataFolder {
    InstallFolders() {
        fs::create_directories(handed());
        fs::create_directories(outside());
        mod_test::write_text(outside() / "victim.txt", "untouched");
    }
    fs::path handed() const { return path() / "handed"; }
    fs::path outside() const { return path() / "outside"; }

    fs::path hand(const std::string& name, const std::vector<uint8_t>& bytes) const {
        write_bytes(handed() / name, bytes);
        return handed() / name;
    }
    fs::path hand_package(const std::string& name, const std::vector<ZipEntry>& entries) const {
        return hand(name, velmor_test::make_zip(entries));
    }
};

} // namespace mod_install_test
