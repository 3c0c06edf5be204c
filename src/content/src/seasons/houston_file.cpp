/*
 * Turns the text of "houston.json" into a HoustonFile. read_houston gets the bytes from a folder
 * and hands them to houston_of, which parses them and passes the JSON to shape. At the first field
 * of the wrong type shape throws, and houston_of catches that, logs it and returns none, so the
 * file is taken as a whole or not at all. Keys that are absent keep the struct's defaults.
 */
#include "houston_file.hpp"
#include "pack_document.hpp"
#include "user_files.hpp"

#include <dideve/json_read.hpp>

#include <nlohmann/json.hpp>

#include <cstdio>

namespace quarn {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr std::size_t uniform_parts = 10;

// Carries the message from shape to the catch in houston_of. It is no std::exception, so a handler
// for those would miss it.
struct ShapeError {
    std::string what;
};

std::string text_of(const json& file, const char* key, const std::string& fallback) {
    const auto found = file.find(key);
    if (found == file.end())
        return fallback;
    if (!found->is_string())
        throw ShapeError{"\"" + std::string(key) + "\" must be text"};
    return found->get<std::string>();
}

// A file name that is no text names no file: its art stays 0.
std::string name_of(const json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

HoustonFile shape(const json& file) {
    if (!file.is_object())
        throw ShapeError{"not an object"};
    HoustonFile houston;
    houston.base = text_of(file, "base", houston.base);
    houston.city = text_of(file, "city", houston.city);
    houston.nickname = text_of(file, "nickname", houston.nickname);
    houston.select = text_of(file, "select", houston.select);
    houston.abbr = text_of(file, "abbr", houston.abbr);
    houston.prefix = text_of(file, "prefix", houston.prefix);
    houston.franchise = text_of(file, "franchise", houston.franchise);
    if (const auto no_clash = file.find("no_clash"); no_clash != file.end()) {
        if (!no_clash->is_array())
            throw ShapeError{"\"no_clash\" must be a list of franchise codes"};
        for (const json& code : *no_clash) {
            if (!code.is_string())
                throw ShapeError{"\"no_clash\" must be a list of franchise codes"};
            houston.no_clash.push_back(code.get<std::string>());
        }
    }
    // Art needs both keys: with only one of them the file still counts, has_art stays false and
    // the other key isn't even checked for its type.
    const auto art = file.find("art");
    const auto uniform = file.find("uniform");
    if (art == file.end() || uniform == file.end())
        return houston;
    if (!art->is_object())
        throw ShapeError{"\"art\" must be an object"};
    for (const auto& [key, value] : art->items())
        houston.art.emplace_back(key, name_of(value));
    const char* const sides[] = {"home", "away"};
    for (std::size_t side = 0; side < 2; ++side) {
        // The order of the tests matters: on a const json, [] with an absent key is undefined, so
        // contains has to come first.
        if (!uniform->is_object() || !uniform->contains(sides[side]) || !(*uniform)[sides[side]].is_array() ||
            (*uniform)[sides[side]].size() != uniform_parts)
            throw ShapeError{"\"uniform\" must hold \"home\" and \"away\", ten files each"};
        for (std::size_t part = 0; part < uniform_parts; ++part)
            houston.uniform[side][part] = name_of((*uniform)[sides[side]][part]);
    }
    houston.has_art = true;
    return houston;
}

} // namespace

std::optional<HoustonFile> read_houston(const fs::path& folder) {
    // houston_dir returns an empty path for no folder; joined with the file name it would point
    // into the working directory.
    if (folder.empty())
        return std::nullopt;
    const UserFile read = read_user_file(folder / "houston.json");
    if (read.refusal != UserFileRefusal::none)
        return std::nullopt;
    return houston_of(std::string(read.bytes.begin(), read.bytes.end()));
}

std::optional<HoustonFile> houston_of(const std::string& text) {
    // Syntax errors, numbers out of any type's range and nesting alike.
    json file;
    std::string failure;
    if (!dideve::parse_json_within(text, {text.size(), pack::deepest_nesting}, file, failure)) {
        std::fprintf(stderr, "[e32] houston.json: %s\n", failure.c_str());
        return std::nullopt;
    }
    // An empty {} or [] is none without a log line. A bare number isn't empty to nlohmann, so it
    // goes on to shape, which refuses it as no object.
    if (file.is_null() || file.empty())
        return std::nullopt;
    try {
        return shape(file);
    } catch (const ShapeError& error) {
        std::fprintf(stderr, "[e32] houston.json: %s: read as no file\n", error.what.c_str());
        return std::nullopt;
    }
}

} // namespace quarn
