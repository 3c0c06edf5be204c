/*
 * Turns a pak into a line of text for people, one part per season stub plus what describe_rest
 * adds. Team codes aren't taken from the pak but from the matching season file, found through a
 * lookup, so the same code serves files in a folder and files held in memory.
 */
#include <sync/describe.hpp>
#include <sync/season_files.hpp>

#include <saves/pak_image.hpp>

#include <chrono>
#include <cstring>

namespace fs = std::filesystem;

namespace quarn::savesync {

std::string describe_with(const Bytes& pak, const SeasonLookup& lookup) {
    if (pak.size() != pakimg::image_size)
        return "No pak";
    const std::vector<pakimg::Stub> stubs = pakimg::stubs(pak.data());
    std::vector<std::string> parts;
    for (const pakimg::Stub& stub : stubs) {
        std::string code;
        // The team number becomes an offset into the season file, so it is limited to 31 before
        // use.
        const Bytes* file = stub.team <= 31 && lookup ? lookup(stub.id, stub.gen) : nullptr;
        if (file != nullptr && adv_info(*file).ok) {
            // Each code takes four bytes from offset 44, so team 2 starts at 52. A code that fills
            // all four has no terminator, hence strnlen.
            const char* field = reinterpret_cast<const char*>(file->data()) + 44 + 4 * stub.team;
            code.assign(field, strnlen(field, 4));
        }
        const std::string when = pakimg::week_text(stub.week);
        parts.push_back(code.empty() ? "Season, " + when : code + ", " + when);
    }
    return pakimg::describe_rest(pak.data(), stubs, std::move(parts));
}

SeasonLookup lookup_in(const std::map<std::string, Bytes>& seasons) {
    // The map is held by reference and the result points into it, so it must outlive the lookup
    // and stay unchanged meanwhile.
    return [&seasons](uint64_t id, uint32_t gen) -> const Bytes* {
        const auto found = seasons.find(adv_name(id, gen));
        return found == seasons.end() ? nullptr : &found->second;
    };
}

std::string describe_local(const fs::path& folder, const Bytes& pak) {
    const std::map<std::string, Bytes> seasons = season_files(folder);
    return describe_with(pak, lookup_in(seasons));
}

std::string saved_at(const fs::path& path) {
    std::error_code error;
    const fs::file_time_type modified = fs::last_write_time(path, error);
    if (error)
        return {};
    // The file clock may count from another epoch, while stamp expects seconds of the system
    // clock.
    const auto system = std::chrono::file_clock::to_sys(modified);
    return stamp(std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count(), "%Y-%m-%d %H:%M");
}

} // namespace quarn::savesync
