/*
 * Keeps a folder of dated copies beside each pak file. `save_history` compares an image with the
 * newest copy, writes a new one when they differ, and then prunes old ones. The newest copy's name
 * and bytes stay in the shared module state, keyed by the pak's path, so the folder's newest copy
 * is read from disk just while that entry is empty. Callers must hold `paks_mutex`, as nothing
 * here takes it.
 */
#include "pak_store.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace quarn::pak {

fs::path history_dir(const fs::path& pak) { return pak.parent_path() / "pak_history"; }

std::vector<std::string> history_names(const fs::path& pak) {
    const std::string stem = pak.stem().string();
    std::vector<std::string> names;
    std::error_code error;
    // A missing folder sets `error` and gives an empty list, the same as a folder without copies.
    for (fs::directory_iterator entry(history_dir(pak), error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (pakimg::parse_time(name, stem) != 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end(),
              [&stem](const std::string& a, const std::string& b) { return pakimg::made_before(a, b, stem); });
    return names;
}

// Each copy takes the count one past the highest in the folder before
// ".mpk", so the newest copy always orders last, whatever time the clock
// gives its name.
std::string new_history_name(const fs::path& pak) {
    const std::string stem = pak.stem().string();
    std::string name = pakimg::history_name(stem, std::time(nullptr));
    // One below the first counted number, so a folder with no counted copies starts the count at
    // `first_counted_copy`.
    int highest = pakimg::first_counted_copy - 1;
    for (const std::string& other : history_names(pak))
        highest = std::max(highest, pakimg::copy_order(other, stem).second);
    name.insert(name.size() - 4, "-" + std::to_string(highest + 1));
    return name;
}

std::string save_history(const fs::path& pak, const std::vector<uint8_t>& image, const char* reason) {
    HistoryCopy& newest = module().history_newest[pak.string()];
    if (newest.bytes.empty()) {
        const std::vector<std::string> names = history_names(pak);
        if (!names.empty() && read_image(history_dir(pak) / names.back(), newest.bytes))
            newest.name = names.back();
        else
            newest.bytes.clear();
    }
    // An unchanged pak adds no copy, so repeated launches don't push older states out of the
    // history.
    if (newest.bytes == image)
        return newest.name;
    std::error_code error;
    fs::create_directories(history_dir(pak), error);
    const std::string name = new_history_name(pak);
    const fs::path path = history_dir(pak) / name;
    if (!write_image(path, image)) {
        std::fprintf(stderr, "[pak] history: couldn't write %s\n", path.string().c_str());
        return {};
    }
    // The cached entry changes after the write has succeeded; a failed write leaves the earlier
    // copy as the one to compare with.
    newest = {name, image};
    std::vector<std::string> names = history_names(pak);
    if (std::find(names.begin(), names.end(), name) == names.end())
        names.push_back(name);
    int pruned = 0;
    // Spares the 20 newest copies and the newest copy of each of the last 14 days. The copy just
    // written is excluded by name as well, since its name is returned to the caller.
    for (const std::string& old : pakimg::history_prune(names, pak.stem().string(), std::time(nullptr), 20, 14))
        if (old != name && fs::remove(history_dir(pak) / old, error))
            ++pruned;
    const std::string count = pruned > 0 ? ", " + std::to_string(pruned) + " old one(s) pruned" : "";
    std::fprintf(stderr, "[pak] history: %s (%s: %s)%s\n", name.c_str(), reason,
                 pakimg::describe_plain(image.data()).c_str(), count.c_str());
    return name;
}

} // namespace quarn::pak
