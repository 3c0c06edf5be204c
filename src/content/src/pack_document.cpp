#include "pack_document.hpp"

#include <algorithm>
#include <fstream>

namespace quarn::pack {

// Only brackets outside strings count.
int nesting_depth(const std::string& text) {
    int depth = 0;
    int deepest = 0;
    bool in_string = false;
    bool escaped = false;
    for (const char c : text) {
        if (in_string) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > deepest_nesting)
                return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

PackRead read_pack_file(const std::filesystem::path& file) {
    // A folder, a device or a pipe named as the pack is no file to read: a
    // pipe would block the game until someone wrote to it.
    std::error_code error;
    std::ifstream stream;
    if (std::filesystem::is_regular_file(file, error))
        stream.open(file, std::ios::binary);
    if (!stream.is_open())
        return {std::nullopt, "can't open it"};
    std::string text;
    text.resize(largest_pack_file + 1);
    stream.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(stream.gcount()));
    return read_pack_text(text);
}

PackRead read_pack_text(const std::string& text) {
    if (text.size() > largest_pack_file)
        return {std::nullopt, "it is larger than 1 MB, far more than any pack needs"};
    if (nesting_depth(text) > deepest_nesting)
        return {std::nullopt, "not valid JSON: lists and objects nest deeper than 32 levels"};
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text, nullptr, true, false);
    } catch (const nlohmann::json::exception& failure) {
        // A number too large for any type ends the parse as surely as a
        // syntax error, though the library calls it a range error.
        return {std::nullopt, std::string("not valid JSON: ") + failure.what()};
    }
    try {
        return {parse(document), {}};
    } catch (const PackError& broken) {
        return {std::nullopt, broken.message};
    } catch (const std::exception& failure) {
        return {std::nullopt, failure.what()};
    }
}

} // namespace quarn::pack
