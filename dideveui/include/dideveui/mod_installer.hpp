// Putting mod files the user hands over (dropped on the window or chosen in
// the mod menu) into the mods folder. A start phase checks every file and
// writes each mod beside its final place under a temporary name (its name
// plus ".new"); only when the whole batch raised no problem, and the user
// agreed to replace what is already there, does the finish phase rename
// the temporaries into place. Otherwise the cancel phase deletes them.
//
// Mod files are outside input: no file is ever written outside the mods
// folder, and temporaries are always new files, never opened through an
// existing name or link.
#pragma once

#include <dideve/mods/mod_file_handle.hpp>
#include <dideve/version.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace dideveui {

// Every number all bits set: a mod whose version was never read.
inline const dideve::Version unset_mod_version{UINT32_MAX, UINT32_MAX, UINT32_MAX, ""};

struct ModInstaller {
    struct Installation {
        std::string mod_id;
        std::string display_name;
        dideve::Version version = unset_mod_version;
        std::filesystem::path target_path;
        // Native libraries of a package that go in with the mod.
        std::vector<std::filesystem::path> extra_files;
        bool overwrites_existing = false;
    };

    struct Result {
        std::vector<std::string> messages;
        std::vector<Installation> installations;
    };

    struct Confirmation {
        std::string old_name;
        std::string new_name;
        std::string old_id;
        std::string new_id;
        dideve::Version old_version;
        dideve::Version new_version;
    };

    using Progress = std::function<void(const std::filesystem::path&, std::size_t, std::size_t)>;

    static void start_mod_installation(const std::vector<std::filesystem::path>& paths, const Progress& progress,
                                       Result& result);
    // Both empty `messages` first.
    static void cancel_mod_installation(const Result& result, std::vector<std::string>& messages);
    static void finish_mod_installation(const Result& result, std::vector<std::string>& messages);
};

// The whole flow for a list of files: progress notice, error prompt or
// overwrite question, installation and mod list refresh. Ignored once the
// game has started. Call it with no UI context open on this thread.
void drop_files(const std::vector<std::filesystem::path>& paths);

// One ".dvm" or ".ltz" file, already open as an archive.
void start_single_mod_installation(const std::filesystem::path& path, dideve::mods::ZipModFileHandle& archive,
                                   const ModInstaller::Progress& progress, ModInstaller::Result& result);
// Any other archive: a package of mods and native libraries.
void start_package_mod_installation(const std::filesystem::path& path, dideve::mods::ZipModFileHandle& archive,
                                    const ModInstaller::Progress& progress, ModInstaller::Result& result);

// The extension is compared exactly, letter case included.
bool is_dynamic_lib(const std::filesystem::path& path);
// Puts the path's temporary in place of the path, keeping the old file when
// that fails; appends a message on failure.
void remove_and_rename(std::vector<std::string>& messages, const std::filesystem::path& path);

} // namespace dideveui
