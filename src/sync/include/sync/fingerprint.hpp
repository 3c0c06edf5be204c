// What other parts of save sync lean on: a fingerprint of saves that
// changes whenever a pak or season file an export would carry changes
// (from this device's folders or from a bundle's manifest, the two agreeing
// for the same saves), a summary of a bundle for lists, and the record of
// an import in "sync.json".
#pragma once

#include <sync/files.hpp>
#include <sync/plan.hpp>

#include <map>
#include <string>
#include <vector>

namespace quarn::savesync {

struct Summary {
    bool ok = false;
    std::string device;
    std::string made;
    // "Label: what" per folder.
    std::vector<std::string> folders;
};

// Empty when there are no saves.
std::string saves_fingerprint(const Env& env);
std::string fingerprint_of(const std::map<std::string, std::string>& hashes);
std::string bundle_fingerprint(const Bytes& bytes);
Summary summarize(const Bytes& bytes);
// For each taken folder: their seen list, then the hash of their pak,
// join the folder's seen list.
void record_import(const Env& env, const Plan& plan);

} // namespace quarn::savesync
