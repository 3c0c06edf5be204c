/*
 * Copies folder trees and single files, reporting failure through return values instead of
 * exceptions. merge_copy starts the chain of real folders with the source and hands over to merge,
 * which asks Bounds about an entry before looking at its type and passes regular files to
 * copy_into. An entry passed over does not count as a failure.
 */
#include "addon_copy.hpp"

#include <algorithm>
#include <vector>

namespace fs = std::filesystem;

namespace quarn::addons {
namespace {

// `ancestors` holds the real folders being copied on the way down, so a link
// back up to one of them is not copied into itself for ever.
bool merge(const fs::path& from, const fs::path& to, const Bounds& bounds, std::vector<fs::path>& ancestors) {
    std::error_code error;
    fs::create_directories(to, error);
    if (error || !fs::is_directory(to, error))
        return false;
    fs::directory_iterator entries(from, error);
    if (error)
        return false;
    bool whole = true;
    // Kept apart from `error`, which the loop body overwrites: a failed increment must end the
    // loop, one bad entry must not.
    std::error_code listing;
    for (; !listing && entries != fs::directory_iterator(); entries.increment(listing)) {
        const fs::path& entry = entries->path();
        if (!bounds.holds(entry))
            continue;
        const fs::file_status status = fs::status(entry, error);
        if (fs::is_directory(status)) {
            const fs::path real = fs::canonical(entry, error);
            if (error || std::find(ancestors.begin(), ancestors.end(), real) != ancestors.end())
                continue;
            ancestors.push_back(real);
            // The call stands left of && so that it runs even after an earlier entry failed.
            whole = merge(entry, to / entry.filename(), bounds, ancestors) && whole;
            // The list holds the current chain alone, so a folder linked from two siblings is
            // copied in both places.
            ancestors.pop_back();
        } else if (fs::is_regular_file(status)) {
            whole = copy_into(entry, to) && whole;
        }
    }
    return whole && !listing;
}

} // namespace

Bounds::Bounds(const fs::path& picked) {
    std::error_code error;
    // On failure the root stays empty, and holds() then refuses every entry.
    root = fs::canonical(picked, error);
}

bool Bounds::holds(const fs::path& entry) const {
    std::error_code error;
    const fs::path real = fs::canonical(entry, error);
    if (error || root.empty())
        return false;
    // Whole path components are compared: /a/pick holds itself and /a/pick/x, but not /a/pick2.
    const auto [in_root, in_real] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    return in_root == root.end();
}

bool merge_copy(const fs::path& from, const fs::path& to, const Bounds& bounds) {
    std::error_code error;
    std::vector<fs::path> ancestors{fs::canonical(from, error)};
    return !error && merge(from, to, bounds, ancestors);
}

bool copy_into(const fs::path& file, const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return false;
    return fs::copy_file(file, folder / file.filename(), fs::copy_options::overwrite_existing, error) && !error;
}

} // namespace quarn::addons
