#include <dideveinput/json_backups.hpp>

#include <dideve/files.hpp>
#include <dideve/json_file.hpp>

#include <vector>

namespace dideveinput {

// Read through the stream's own checks, in bounded chunks: a failing read
// (a folder, a damaged disk) marks the stream bad instead of escaping as an
// exception, and a device that never ends is cut off at the size limit.
bool read_json(std::ifstream stream, nlohmann::json& out) {
    if (!stream.good()) {
        return false;
    }
    std::vector<uint8_t> text;
    char chunk[4096];
    while (stream) {
        stream.read(chunk, sizeof(chunk));
        text.insert(text.end(), chunk, chunk + stream.gcount());
        if (text.size() > dideve::max_json_file_size) {
            return false;
        }
    }
    return !stream.bad() && dideve::parse_json_text(text, out);
}

bool read_json_with_backups(const std::filesystem::path& path, nlohmann::json& out,
                            const std::function<bool(const nlohmann::json&)>& usable) {
    const auto accept = [&](const std::filesystem::path& file) {
        nlohmann::json value;
        if (!dideve::read_json_file(file, value) || (usable && !usable(value))) {
            return false;
        }
        out = std::move(value);
        return true;
    };
    return accept(path) || accept(dideve::backup_path(path));
}

bool save_json_with_backups(const std::filesystem::path& path, const nlohmann::json& value) {
    return dideve::save_json_file_with_backup(path, value);
}

} // namespace dideveinput
