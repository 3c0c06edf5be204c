#include "pack_document.hpp"

#include <dideve/file_read.hpp>
#include <dideve/json_read.hpp>

#include <cstdint>
#include <vector>

namespace quarn::pack {

namespace {

constexpr const char* too_large = "it is larger than 1 MB, far more than any pack needs";

} // namespace

PackRead read_pack_file(const std::filesystem::path& file) {
    // A folder, a device or a pipe named as the pack is no file to read: a
    // pipe would block the game until someone wrote to it.
    std::vector<uint8_t> bytes;
    switch (dideve::read_regular_file(file, largest_pack_file, bytes)) {
    case dideve::FileReadResult::Read:
        return read_pack_text(std::string(bytes.begin(), bytes.end()));
    case dideve::FileReadResult::TooLarge:
        return {std::nullopt, too_large};
    case dideve::FileReadResult::Unreadable:
        break;
    }
    return {std::nullopt, "can't open it"};
}

PackRead read_pack_text(const std::string& text) {
    if (text.size() > largest_pack_file)
        return {std::nullopt, too_large};
    // A number too large for any type ends the parse as surely as a syntax
    // error, though the library calls it a range error.
    nlohmann::json document;
    std::string failure;
    if (!dideve::parse_json_within(text, {largest_pack_file, deepest_nesting}, document, failure))
        return {std::nullopt, "not valid JSON: " + failure};
    try {
        return {parse(document), {}};
    } catch (const PackError& broken) {
        return {std::nullopt, broken.message};
    } catch (const std::exception& failure) {
        return {std::nullopt, failure.what()};
    }
}

} // namespace quarn::pack
