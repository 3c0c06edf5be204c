/*
 * Reads and writes JSON files under one fixed size and depth limit, dropping the reason when a
 * read fails. Loading with a backup tries the main file first and its backup second; saving turns
 * the value into text before handing it to the writer.
 */
#include <dideve/files.hpp>
#include <dideve/json_file.hpp>
#include <dideve/json_read.hpp>

#include <cstdio>
#include <string>

namespace fs = std::filesystem;
using json = nlohmann::json;

bool dideve::parse_json_text(std::span<const uint8_t> text, json& out) {
    std::string ignored;
    return parse_json_within(text, {max_json_file_size, max_json_depth}, out, ignored);
}

bool dideve::read_json_file(const fs::path& path, json& out) {
    std::string ignored;
    return read_json_file_within(path, {max_json_file_size, max_json_depth}, out, ignored);
}

bool dideve::read_json_file_or_backup(const fs::path& path, json& out, const std::function<bool(const json&)>& usable) {
    const auto accept = [&](const fs::path& file) {
        json value;
        if (!read_json_file(file, value) || (usable && !usable(value)))
            return false;
        // Reached only by a value that parsed and passed usable (an empty usable accepts any
        // value), so out keeps its old contents when both files fail.
        out = std::move(value);
        return true;
    };
    if (accept(path))
        return true;
    const fs::path backup = backup_path(path);
    const bool from_backup = accept(backup);
    // Comes after the backup was tried, because the message depends on that result.
    set_aside_unreadable(path, from_backup ? "the copy saved before it is used" : "the defaults are used");
    if (!from_backup)
        set_aside_unreadable(backup, "the defaults are used");
    return from_backup;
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
    return save_file_with_backup(path, text);
}
