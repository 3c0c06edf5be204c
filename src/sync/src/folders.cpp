/*
 * Maps between folder names, paths and labels. A name is relative to the saves folder: empty or
 * "original", either one optionally followed by a kind and a pack id, as in "original/packs/abc".
 * Names found on disk and names parsed from text pass the same check of the pack id, so both
 * accept the same set.
 */
#include <sync/folders.hpp>

#include <algorithm>

namespace fs = std::filesystem;

namespace quarn::savesync {
namespace {

std::vector<std::string> split(const std::string& name) {
    std::vector<std::string> parts;
    if (name.empty())
        return parts;
    size_t start = 0;
    for (;;) {
        const size_t slash = name.find('/', start);
        // For the last part slash is npos, and substr cuts the oversized length at the end of the
        // text. A trailing slash yields an empty last part, which parse_folder refuses.
        parts.push_back(name.substr(start, slash - start));
        if (slash == std::string::npos)
            return parts;
        start = slash + 1;
    }
}

bool directory_exists(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

} // namespace

fs::path saves_dir(const Env& env) { return env.config / "saves"; }

fs::path folder_path(const Env& env, const std::string& folder) {
    // Appending an empty name would leave a trailing separator on the path, so the main folder is
    // returned as it is.
    return folder.empty() ? saves_dir(env) : saves_dir(env) / folder;
}

std::vector<std::string> pak_folders(const Env& env) {
    std::vector<std::string> names;
    for (const std::string root : {"", "original"}) {
        if (!directory_exists(folder_path(env, root)))
            continue;
        names.push_back(root);
        const std::string prefix = root.empty() ? "" : root + "/";
        for (const std::string kind : {"packs", "advanced"}) {
            std::error_code error;
            fs::directory_iterator listing(folder_path(env, prefix + kind), error);
            // A missing kind folder sets error and the loop doesn't start. increment reports a
            // failure there too, where ++ would throw, and the names found so far are kept.
            for (const fs::directory_iterator end; !error && listing != end; listing.increment(error)) {
                const std::string pack = listing->path().filename().string();
                std::error_code kind_error;
                if (valid_pack_id(pack) && listing->is_directory(kind_error))
                    names.push_back(prefix + kind + "/" + pack);
            }
        }
    }
    // Directory listings come in no fixed order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

FolderId parse_folder(const std::string& folder) {
    FolderId id;
    const std::vector<std::string> parts = split(folder);
    size_t next = 0;
    if (!parts.empty() && parts[0] == "original") {
        id.original = true;
        next = 1;
    }
    // The empty name and "original" alone end here, valid with an empty kind.
    if (next == parts.size()) {
        id.ok = true;
        return id;
    }
    const std::string& kind = parts[next];
    // Exactly a kind and a pack must remain: "original/packs/abc" has next 1 and three parts, and
    // 1 + 2 is 3. The count is tested before the pack is read, which keeps the index in range. A
    // refusal returns a new FolderId, so the original flag set above doesn't leak out.
    if ((kind != "packs" && kind != "advanced") || next + 2 != parts.size() || !valid_pack_id(parts[next + 1]))
        return FolderId{};
    id.kind = kind;
    id.pack = parts[next + 1];
    id.ok = true;
    return id;
}

std::string folder_label(const FolderId& id) {
    if (id.kind == "advanced")
        return id.pack == "default" ? "Advanced" : "Advanced (" + id.pack + ")";
    if (id.kind == "packs")
        return "Standard (" + id.pack + ")";
    return "Original 1999";
}

bool valid_pack_id(const std::string& text) {
    // The characters allowed below include the dot, so "." and ".." need their own refusal. As no
    // slash is allowed, an id always stays a single path component.
    if (text.empty() || text.size() > 64 || text == "." || text == "..")
        return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_';
    });
}

} // namespace quarn::savesync
