#include <dideve/file_read.hpp>
#include <dideve/files.hpp>
#include <dideve/json_file.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using json = nlohmann::json;

namespace {

// Counts brackets outside strings. For text the parser accepts this is the
// document's depth; for other text the parser fails anyway.
bool nesting_within_limit(std::span<const uint8_t> text) {
    std::size_t depth = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); i++) {
        const uint8_t c = text[i];
        if (in_string) {
            if (c == '\\') {
                i++;
            } else if (c == '"') {
                in_string = false;
            }
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            if (++depth > dideve::max_json_depth) {
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            depth--;
        }
    }
    return true;
}

void remove_ignoring_errors(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

} // namespace

bool dideve::parse_json_text(std::span<const uint8_t> text, json& out) {
    if (!nesting_within_limit(text)) {
        return false;
    }
    // Numbers beyond a double fail as out of range rather than as a parse
    // error; either way the document is unusable.
    try {
        out = json::parse(text.begin(), text.end());
    } catch (const json::exception&) {
        return false;
    }
    return true;
}

bool dideve::read_json_file(const fs::path& path, json& out) {
    std::vector<uint8_t> text;
    if (read_regular_file(path, max_json_file_size, text) != FileReadResult::Read) {
        return false;
    }
    return parse_json_text(text, out);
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
