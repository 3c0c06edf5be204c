/*
 * Decides what an archive handed to the installer is, and under which id, name and version it is
 * installed. The file extension first separates files installed as they are from packages. The
 * archive's contents then settle the identity, a manifest taking precedence over the texture pack
 * marker. The installation is filled in only on success.
 */
#include "mod_identify.hpp"

#include <dideve/mods/mod_manifest.hpp>
#include <dideve/mods/mod_runtime.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace fs = std::filesystem;

namespace dideveui {

namespace {

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    // std::tolower is undefined for negative values, which a plain char can hold, so the
    // characters are taken as unsigned char.
    return std::ranges::equal(a, b,
                              [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

bool has_root_entry_ignoring_case(dideve::mods::ZipModFileHandle& archive, std::string_view name) {
    for (std::size_t i = 0; i < archive.entry_count(); i++) {
        if (equal_ignoring_case(archive.entry_name(i), name))
            return true;
    }
    return false;
}

} // namespace

bool is_mod_file(const fs::path& path) {
    fs::path extension = path.extension();
    return extension == ".ltz" || extension == ".dvm";
}

bool identify_mod(dideve::mods::ZipModFileHandle& archive, const fs::path& target, const dideve::Version& pack_version,
                  ModInstaller::Installation& installation) {
    bool found = false;
    std::vector<uint8_t> bytes = archive.read_file("mod.json", found, dideve::mods::max_manifest_size);
    if (found) {
        dideve::mods::ModManifest manifest;
        std::string ignored;
        // A manifest that does not parse ends the search: a ".ltz" with a broken "mod.json" is
        // refused even if it also holds "lantern.json".
        if (dideve::mods::parse_manifest(manifest, bytes, ignored, nullptr) != dideve::mods::ModOpenError::Good)
            return false;
        installation.mod_id = manifest.mod_id;
        installation.display_name = manifest.display_name;
        installation.version = manifest.version;
        installation.target_path = target;
        return true;
    }
    if (target.extension() != ".ltz" || !has_root_entry_ignoring_case(archive, "lantern.json"))
        return false;
    // Only the last extension is dropped, so "forest.v2.ltz" gets the id "forest.v2".
    installation.mod_id = target.stem().string();
    installation.display_name = installation.mod_id;
    installation.version = pack_version;
    installation.target_path = target;
    return true;
}

std::optional<std::string> deprecation_message(const ModInstaller::Installation& installation,
                                               const fs::path& file_name) {
    // An empty id means identify_mod recognised nothing, so this may be called before its return
    // value is looked at.
    if (installation.mod_id.empty() || !dideve::mods::is_mod_deprecated(installation.mod_id, installation.version))
        return std::nullopt;
    dideve::mods::DeprecationStatus status = dideve::mods::get_mod_deprecation_status(installation.mod_id);
    return "Ignoring " + file_name.string() + " for installation. " +
           dideve::mods::deprecation_status_to_message(status);
}

} // namespace dideveui
