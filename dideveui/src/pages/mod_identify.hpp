// Telling what an archive handed to the mod installer holds.
#pragma once

#include <dideveui/mod_installer.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace dideveui {

// A ".dvm" mod or a ".ltz" texture pack, by the exact extension.
bool is_mod_file(const std::filesystem::path& path);

// With a "mod.json" at the archive's root (exact name) that parses, takes
// id, display name and version from it. Without one, a target ending
// ".ltz" whose archive holds "lantern.json" at its root (any letter case)
// is a texture pack named by the target's stem, at `pack_version`.
// False when it is neither; the installation then keeps its id empty.
bool identify_mod(dideve::mods::ZipModFileHandle& archive, const std::filesystem::path& target,
                  const dideve::Version& pack_version, ModInstaller::Installation& installation);

// "Ignoring <file name> for installation. <reason>" when the runtime
// knows the mod's id and version as deprecated.
std::optional<std::string> deprecation_message(const ModInstaller::Installation& installation,
                                               const std::filesystem::path& file_name);

} // namespace dideveui
