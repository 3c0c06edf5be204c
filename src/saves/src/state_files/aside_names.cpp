#include "aside_names.hpp"

namespace quarn {
namespace {

namespace fs = std::filesystem;

// More set-aside games than anyone keeps; past it the last name is reused.
constexpr int most_numbers = 100000;

fs::path numbered(const fs::path& folder, const AsidePattern& pattern, int number) {
    return folder / (pattern.head + (number > 1 ? "-" + std::to_string(number) : "") + pattern.tail);
}

// Anything under the name counts, a dangling link too.
bool taken(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

} // namespace

AsideNames free_aside_names(const fs::path& folder, const AsidePattern& state, const AsidePattern& text) {
    int number = 1;
    while (number < most_numbers && (taken(numbered(folder, state, number)) || taken(numbered(folder, text, number))))
        ++number;
    return {numbered(folder, state, number), numbered(folder, text, number)};
}

} // namespace quarn
