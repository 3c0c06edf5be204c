// The saves bundle: a zip in memory with a manifest, a README for people,
// one Controller Pak image per save folder with saves, their Advanced
// season files and at most two settings files. `make_bundle` writes it from
// this device's saves; `read_bundle` checks one from another device and
// plans what importing it would do, writing nothing.
#pragma once

#include <sync/files.hpp>
#include <sync/plan.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quarn::savesync {

inline constexpr const char* kind_key = "velmor-saves";
// A bundle comes from another device: each entry, all entries together
// and their number are bounded before anything is inflated.
inline constexpr uint64_t entry_limit = 4194304;
inline constexpr uint64_t total_limit = 64ull * 1024 * 1024;
inline constexpr uint64_t entry_count_limit = 4096;

struct ExportResult {
    bool ok = false;
    std::string message;
    Bytes bytes;
    int32_t paks = 0;
    int32_t seasons = 0;
    // "manifest.json", "README.txt", then the other entries in name order.
    std::vector<std::string> entries;
};

ExportResult make_bundle(const Env& env);
Plan read_bundle(const Env& env, const Bytes& bytes);

} // namespace quarn::savesync
