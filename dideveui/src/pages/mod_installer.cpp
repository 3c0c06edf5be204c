/*
 * Installs mods in two phases, so that installed files stay as they are until the batch is
 * confirmed. Starting a batch writes ".new" files beside their targets and records the targets in
 * the Result. Finishing renames the new files into place; cancelling deletes them. A Result with
 * installations therefore stands for files on disk and needs one of these two calls. Problems are
 * gathered as messages for the caller to show.
 */
#include "mod_identify.hpp"
#include "mod_install_files.hpp"

#include <dideveui/mod_installer.hpp>

#include <dideve/mods/dynamic_library.hpp>
#include <dideve/mods/mod_runtime.hpp>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;

namespace dideveui {

namespace {

// A failure to rename is reported by the caller; nothing here throws.
bool rename_file(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return !error;
}

} // namespace

bool is_dynamic_lib(const fs::path& path) {
    return path.extension() == dideve::mods::DynamicLibrary::platform_extension;
}

void ModInstaller::start_mod_installation(const std::vector<fs::path>& paths, const Progress& progress,
                                          Result& result) {
    result = {};
    // A user who unpacked a package hands over its library instead of the
    // package, which alone knows which mod the library belongs to.
    if (std::ranges::any_of(paths, is_dynamic_lib)) {
        // The whole batch is tested before anything is written, so this Result has no
        // installations to undo.
        result.messages.emplace_back("The provided mod(s) must be installed without extracting the ZIP file(s). "
                                     "Please install the mod ZIP file(s) directly.");
        return;
    }
    for (const fs::path& path : paths) {
        dideve::mods::ModOpenError error = dideve::mods::ModOpenError::Good;
        dideve::mods::ZipModFileHandle archive(path, error);
        if (error != dideve::mods::ModOpenError::Good) {
            // One bad file does not end the loop, so the user can be told of the problems of the
            // whole batch at once.
            result.messages.push_back(path.filename().string() + " is not a valid zip or mod.");
            continue;
        }
        if (is_mod_file(path))
            start_single_mod_installation(path, archive, progress, result);
        else
            start_package_mod_installation(path, archive, progress, result);
    }
}

void start_single_mod_installation(const fs::path& path, dideve::mods::ZipModFileHandle& archive,
                                   const ModInstaller::Progress&, ModInstaller::Result& result) {
    const fs::path target = dideve::mods::get_mods_directory() / path.filename();
    const fs::path temporary = temporary_path(target);
    ModInstaller::Installation installation;
    // A texture pack handed over by itself has no package to take a version from, so it gets a
    // default-constructed one.
    bool valid = identify_mod(archive, target, dideve::Version{}, installation);
    if (std::optional<std::string> ignoring = deprecation_message(installation, path.filename())) {
        result.messages.push_back(*ignoring);
        return;
    }
    if (!valid) {
        result.messages.push_back(path.string() + " is not a mod.");
        remove_quietly(temporary);
        return;
    }
    // A temporary left from an earlier attempt is not replaced: it may be
    // a link, and the copy is only ever made into a new file.
    if (!copy_to_new_file(path, temporary)) {
        // Targets use only the file name, so two files of the same name from different folders
        // share a temporary, and the second copy fails here.
        result.messages.push_back("Unable to install " + path.filename().string() + " to mod directory.");
        return;
    }
    installation.overwrites_existing = path_exists(target);
    // Recorded only once the copy is complete; a failed copy has already removed its own remains
    // and needs no cancelling.
    result.installations.push_back(std::move(installation));
}

// For "a.dvm", the old file becomes "a.dvm.old", "a.dvm.new" becomes "a.dvm", and then the backup
// is deleted. A failed rename drops the temporary and adds one message.
void remove_and_rename(std::vector<std::string>& messages, const fs::path& path) {
    const fs::path temporary = temporary_path(path);
    const fs::path backup = backup_path(path);
    const std::string failed = "Unable to rename " + path.filename().string() + ".";
    // Remembered now because the path is vacant after the first rename. Without it, the failure
    // branch could bring back a backup left from an earlier run.
    bool had_old = path_exists(path);
    if (had_old) {
        remove_quietly(backup);
        if (!rename_file(path, backup)) {
            remove_quietly(temporary);
            messages.push_back(failed);
            return;
        }
    }
    if (rename_file(temporary, path)) {
        remove_quietly(backup);
        return;
    }
    remove_quietly(temporary);
    if (had_old)
        rename_file(backup, path);
    messages.push_back(failed);
}

// Each file is swapped on its own: a failure adds a message, and the remaining files are still
// handled. When installed mods are replaced they must be closed first, as ask_to_overwrite does.
void ModInstaller::finish_mod_installation(const Result& result, std::vector<std::string>& messages) {
    messages.clear();
    for (const Installation& installation : result.installations) {
        remove_and_rename(messages, installation.target_path);
        for (const fs::path& extra : installation.extra_files)
            remove_and_rename(messages, extra);
    }
}

// Touches only the temporaries, and one already gone is ignored, so a repeated call does no harm.
void ModInstaller::cancel_mod_installation(const Result& result, std::vector<std::string>& messages) {
    messages.clear();
    for (const Installation& installation : result.installations) {
        remove_quietly(temporary_path(installation.target_path));
        for (const fs::path& extra : installation.extra_files)
            remove_quietly(temporary_path(extra));
    }
}

} // namespace dideveui
