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
    return dideve::read_json_file_or_backup(path, out, usable);
}

bool save_json_with_backups(const std::filesystem::path& path, const nlohmann::json& value) {
    return dideve::save_json_file_with_backup(path, value);
}

} // namespace dideveinput
