#include <dideveinput/json_backups.hpp>

#include <dideve/files.hpp>

namespace dideveinput {

namespace {

bool parse(std::ifstream& stream, nlohmann::json& out) {
    if (!stream.good()) {
        return false;
    }
    // Numbers beyond a double fail as out of range rather than as a parse
    // error; either way the document is unusable.
    try {
        out = nlohmann::json::parse(stream);
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

} // namespace

bool read_json(std::ifstream stream, nlohmann::json& out) { return parse(stream, out); }

bool read_json_with_backups(const std::filesystem::path& path, nlohmann::json& out,
                            const std::function<bool(const nlohmann::json&)>& usable) {
    const auto accept = [&](std::ifstream stream) { return parse(stream, out) && (!usable || usable(out)); };
    if (accept(std::ifstream(path))) {
        return true;
    }
    return accept(dideve::open_input_backup_file(path));
}

bool save_json_with_backups(const std::filesystem::path& path, const nlohmann::json& value) {
    std::ofstream stream = dideve::open_output_file_with_backup(path);
    if (!stream.good()) {
        return false;
    }
    stream << value.dump(4);
    stream.close();
    // A short write must not replace the good file with a torn one.
    if (stream.fail()) {
        std::error_code ignored;
        std::filesystem::remove(dideve::temp_path(path), ignored);
        return false;
    }
    return dideve::finalize_output_file_with_backup(path);
}

} // namespace dideveinput
