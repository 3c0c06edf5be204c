// The save folders: one per way of playing (the game's own teams, each
// league pack, Advanced play per pack) and per engine ("original" or not),
// named relative to the saves folder with "/" between parts.
#pragma once

#include <sync/files.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace quarn::savesync {

inline constexpr const char* pak_name = "quarn2000_pak1.mpk";

struct FolderId {
    bool ok = false;
    bool original = false;
    // "packs", "advanced" or empty.
    std::string kind;
    std::string pack;
};

std::filesystem::path saves_dir(const Env& env);
// The saves folder for the empty name, else the named folder below it.
std::filesystem::path folder_path(const Env& env, const std::string& folder);
// The folders that exist, sorted by bytes.
std::vector<std::string> pak_folders(const Env& env);
FolderId parse_folder(const std::string& folder);
// "Original 1999", "Standard (pack)", "Advanced" or "Advanced (pack)".
std::string folder_label(const FolderId& id);
// 1 to 64 letters, digits, "-", "." or "_", and neither "." nor "..".
bool valid_pack_id(const std::string& text);

} // namespace quarn::savesync
