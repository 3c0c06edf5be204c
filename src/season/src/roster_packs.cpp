#include "roster_packs.hpp"

#include <dideve/json_file.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <optional>
#include <system_error>

namespace quarn {
namespace {

namespace fs = std::filesystem;

constexpr char pack_format[] = "quarn-pack/2";

// The pack's title (its folder name when it has none), or nothing when its
// description is missing, malformed or of another format.
std::optional<std::string> pack_title(const fs::path& folder) {
    // Bounded, and refused without waiting when it is no regular file (a
    // FIFO would hold the thread that lists the packs).
    nlohmann::json description;
    if (!dideve::read_json_file(folder / "pack.json", description) || !description.is_object())
        return std::nullopt;
    const auto format = description.find("format");
    const auto title = description.find("title");
    if ((format != description.end() && !format->is_string()) || (title != description.end() && !title->is_string()))
        return std::nullopt;
    if (format == description.end() || format->get<std::string>() != pack_format)
        return std::nullopt;
    return title != description.end() ? title->get<std::string>() : folder.filename().string();
}

} // namespace

std::vector<RosterPack> find_roster_packs(const std::vector<fs::path>& pack_folders) {
    std::vector<RosterPack> packs;
    for (const fs::path& folder : pack_folders) {
        std::error_code error;
        if (!fs::is_directory(folder, error))
            continue;
        std::vector<fs::path> entries;
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            entries.push_back(it->path());
        std::sort(entries.begin(), entries.end());
        for (const fs::path& entry : entries) {
            const std::string name = entry.filename().string();
            const bool listed =
                std::any_of(packs.begin(), packs.end(), [&](const RosterPack& pack) { return pack.folder == name; });
            if (name == "quarn2026" || name == "examples" || listed)
                continue;
            if (std::optional<std::string> title = pack_title(entry))
                packs.push_back({name, std::move(*title)});
        }
    }
    return packs;
}

} // namespace quarn
