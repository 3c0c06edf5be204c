#include "text_lines.hpp"

#include <dideve/file_read.hpp>

#include <cstdint>

namespace quarn {
namespace {

// Far more than a description line and a time need.
constexpr size_t longest_text = 64 * 1024;

} // namespace

std::vector<std::string> text_lines(const std::filesystem::path& path, size_t count) {
    std::vector<std::string> lines(count);
    std::vector<uint8_t> bytes;
    if (dideve::read_regular_file(path, longest_text, bytes) != dideve::FileReadResult::Read)
        return lines;
    size_t from = 0;
    for (std::string& line : lines) {
        if (from >= bytes.size())
            break;
        size_t end = from;
        while (end < bytes.size() && bytes[end] != '\n')
            ++end;
        line.assign(bytes.begin() + static_cast<std::ptrdiff_t>(from),
                    bytes.begin() + static_cast<std::ptrdiff_t>(end));
        from = end + 1;
    }
    return lines;
}

} // namespace quarn
