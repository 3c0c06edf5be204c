#include <dideve/files.hpp>
#include <dideve/json_file.hpp>
#include <dideve/json_read.hpp>

#include <cstdio>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

void remove_ignoring_errors(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

} // namespace

bool dideve::parse_json_text(std::span<const uint8_t> text, json& out) {
    std::string ignored;
    return parse_json_within(text, {max_json_file_size, max_json_depth}, out, ignored);
}

bool dideve::read_json_file(const fs::path& path, json& out) {
    std::string ignored;
    return read_json_file_within(path, {max_json_file_size, max_json_depth}, out, ignored);
}

bool dideve::save_json_file_with_backup(const fs::path& path, const json& value) {
    // Serialised before anything is opened: text that is not UTF-8 throws
    // here, and must not leave a torn temporary file behind.
    std::string text;
    try {
        text = value.dump(4);
    } catch (const json::exception& error) {
        std::fprintf(stderr, "[files] couldn't save %s: %s\n", path.string().c_str(), error.what());
        return false;
    }
    std::ofstream stream = open_output_file_with_backup(path, std::ios_base::out);
    if (!stream.is_open()) {
        return false;
    }
    stream << text;
    stream.close();
    // A short write (a full disk) must not replace the file with a torn copy.
    if (stream.fail()) {
        remove_ignoring_errors(temp_path(path));
        return false;
    }
    return finalize_output_file_with_backup(path);
}
