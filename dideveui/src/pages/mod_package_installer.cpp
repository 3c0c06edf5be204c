// A package: a zip archive that may hold several mods (".dvm" and ".ltz"
// entries) and native libraries, which go in with its first ".dvm" mod that
// is installed. Every other entry is ignored. Entries are streamed to their
// temporaries as they inflate, never held whole in memory.
#include "mod_identify.hpp"
#include "mod_install_files.hpp"

#include <dideveui/mod_installer.hpp>

#include <dideve/mods/mod_runtime.hpp>

#include <optional>

namespace fs = std::filesystem;

namespace dideveui {

namespace {

// Longer entry names are refused rather than cut, since a cut name may end
// in another extension.
constexpr std::size_t max_entry_name_length = 1023;
// All the files one package may write together, so that an archive of
// small entries that inflate hugely cannot fill the disk.
constexpr uint64_t max_package_install_size = uint64_t{4} << 30;

struct PackageInstall {
    PackageInstall(const fs::path& package_name, dideve::mods::ZipModFileHandle& archive, ModInstaller::Result& result)
        : package_name(package_name), archive(archive), result(result) {}

    const fs::path package_name;
    const fs::path mods_directory = dideve::mods::get_mods_directory();
    dideve::mods::ZipModFileHandle& archive;
    ModInstaller::Result& result;
    std::vector<fs::path> libraries;
    std::optional<std::size_t> chosen_mod;
    bool mod_entry_seen = false;
    uint64_t space_left = max_package_install_size;

    std::string failed_message() const { return "Failed to install " + package_name.string() + " to mod directory."; }
    std::string invalid_message(const fs::path& target) const {
        return "Invalid mod (" + target.filename().string() + ") in " + package_name.string() + ".";
    }
};

// The entry's place in the mods folder, or none for a name that could lead
// elsewhere: absolute, with a drive, a colon, a backslash or a ".."
// component, naming a device in any component, too long, or reaching
// through a link out of the folder. Such entries are skipped like any
// entry that is neither a mod nor a library.
std::optional<fs::path> entry_target(const PackageInstall& install, const std::string& name) {
    if (name.size() > max_entry_name_length || !dideve::mods::is_safe_zip_entry_name(name))
        return std::nullopt;
    fs::path relative(name);
    for (const fs::path& component : relative) {
        if (is_device_name(component.string()))
            return std::nullopt;
    }
    fs::path target = install.mods_directory / relative;
    if (!stays_inside(target, install.mods_directory))
        return std::nullopt;
    return target;
}

enum class Extraction { Unopened, Failed, Done };

Extraction extract_to_temporary(PackageInstall& install, std::size_t index, const fs::path& temporary) {
    OutputFile file;
    if (!file.create(temporary))
        return Extraction::Unopened;
    file.limit = install.space_left;
    bool extracted = install.archive.extract_entry(index, zip_write_func, &file);
    bool closed = file.close();
    install.space_left -= file.size;
    if (extracted && closed && !file.bad)
        return Extraction::Done;
    remove_quietly(temporary);
    return Extraction::Failed;
}

void install_mod_entry(PackageInstall& install, std::size_t index, const fs::path& target) {
    install.mod_entry_seen = true;
    const fs::path temporary = temporary_path(target);
    switch (extract_to_temporary(install, index, temporary)) {
    case Extraction::Unopened:
        install.result.messages.emplace_back("Unable to write to mod directory.");
        return;
    case Extraction::Failed:
        install.result.messages.push_back(install.failed_message());
        return;
    case Extraction::Done:
        break;
    }
    ModInstaller::Installation installation;
    bool valid = false;
    {
        dideve::mods::ModOpenError error = dideve::mods::ModOpenError::Good;
        dideve::mods::ZipModFileHandle mod_archive(temporary, error);
        valid = error == dideve::mods::ModOpenError::Good &&
                identify_mod(mod_archive, target, unset_mod_version, installation);
    }
    if (std::optional<std::string> ignoring = deprecation_message(installation, target.filename())) {
        install.result.messages.push_back(*ignoring);
        remove_quietly(temporary);
        return;
    }
    if (!valid) {
        install.result.messages.push_back(install.invalid_message(target));
        remove_quietly(temporary);
        return;
    }
    installation.overwrites_existing = path_exists(target);
    install.result.installations.push_back(std::move(installation));
    if (!install.chosen_mod && target.extension() == ".dvm")
        install.chosen_mod = install.result.installations.size() - 1;
}

void install_library_entry(PackageInstall& install, std::size_t index, const fs::path& target) {
    if (extract_to_temporary(install, index, temporary_path(target)) == Extraction::Done)
        install.libraries.push_back(target);
    else
        install.result.messages.push_back(install.failed_message());
}

// The libraries go in with the chosen mod; without one they have no mod to
// belong to and are dropped.
void place_libraries(PackageInstall& install) {
    if (!install.chosen_mod) {
        for (const fs::path& library : install.libraries)
            remove_quietly(temporary_path(library));
        return;
    }
    ModInstaller::Installation& mod = install.result.installations[*install.chosen_mod];
    for (const fs::path& library : install.libraries) {
        mod.extra_files.push_back(library);
        if (path_exists(library))
            mod.overwrites_existing = true;
    }
}

} // namespace

void start_package_mod_installation(const fs::path& path, dideve::mods::ZipModFileHandle& archive,
                                    const ModInstaller::Progress&, ModInstaller::Result& result) {
    PackageInstall install(path.filename(), archive, result);
    for (std::size_t index = 0; index < archive.entry_count(); index++) {
        std::optional<fs::path> target = entry_target(install, archive.entry_name(index));
        if (!target)
            continue;
        if (is_mod_file(*target))
            install_mod_entry(install, index, *target);
        else if (is_dynamic_lib(*target))
            install_library_entry(install, index, *target);
    }
    place_libraries(install);
    if (!install.mod_entry_seen)
        result.messages.push_back("No mods found in " + install.package_name.string() + ".");
}

} // namespace dideveui
