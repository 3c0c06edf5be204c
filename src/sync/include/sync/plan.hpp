// What an import does, folder by folder: the verdict of comparing their
// saves with this device's, and the plan that carries it from the reader
// to the screens and the staging.
#pragma once

#include <sync/files.hpp>
#include <sync/lineage.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quarn::savesync {

enum class Verdict : int32_t { same = 0, fresh = 1, newer = 2, older = 3, conflict = 4 };

// "same", "new", "newer", "older", "conflict"; "?" for any other value.
const char* verdict_name(Verdict verdict);

struct FolderPlan {
    std::string folder;
    std::string label;
    std::string pack;
    Verdict verdict = Verdict::same;
    std::string why;
    std::string theirs;
    std::string mine;
    std::string theirs_saved;
    std::string mine_saved;
    // Their pak image, 32768 bytes.
    Bytes pak;
    std::map<std::string, Bytes> seasons;
    std::vector<std::string> seen;
    // Their saves replace this device's for this folder.
    bool take = false;
};

struct Plan {
    bool ok = false;
    // With `ok` false: the sentence for the user.
    std::string message;
    std::string device;
    std::string made;
    std::string version;
    std::vector<FolderPlan> folders;
    // The settings files whose bytes differ from this device's, by name.
    std::map<std::string, std::string> settings;
};

using SeenSet = std::set<std::string>;
// Season id to (generation, CRC), the highest generation of each id.
using SeasonMap = std::map<uint64_t, std::pair<uint32_t, uint32_t>>;

Verdict decide(const Bytes& mine, const Bytes& theirs, const Lineage& mine_lineage, const Lineage& their_lineage,
               const SeenSet& mine_seen, const SeenSet& their_seen, std::string& why);
SeasonMap pak_seasons(const Bytes& image);
// The folders on disk of the taken folders, in plan order.
std::vector<std::filesystem::path> staged_folders(const Env& env, const Plan& plan);

} // namespace quarn::savesync
