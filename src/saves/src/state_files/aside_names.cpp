/*
 * Turns set-aside numbers into file names and back, and uses the numbers found in the folder to
 * pick the next name and to drop the oldest games. numbered and aside_number must agree on the
 * format, since pruning rebuilds each path from its parsed number.
 */
#include "aside_names.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace quarn {
namespace {

namespace fs = std::filesystem;

// More set-aside games than anyone keeps; past it the last name is reused.
constexpr int most_numbers = 100000;

// Number 1 has no suffix: for the declined state files, 1 gives "quit.declined.state" and 3 gives
// "quit.declined-3.state".
fs::path numbered(const fs::path& folder, const AsidePattern& pattern, int number) {
    return folder / (pattern.head + (number > 1 ? "-" + std::to_string(number) : "") + pattern.tail);
}

// The numbers of the pattern's names in the folder, lowest first.
std::vector<int> numbers_in(const fs::path& folder, const AsidePattern& pattern) {
    std::vector<int> numbers;
    // The error code keeps a missing or unreadable folder from throwing; the list then holds only
    // what was read so far, possibly nothing.
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        if (const int number = aside_number(entry->path().filename().string(), pattern); number > 0)
            numbers.push_back(number);
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace

int aside_number(const std::string& name, const AsidePattern& pattern) {
    // The length test keeps head and tail from overlapping in a short name, which would make the
    // subtraction below wrap.
    if (name.size() < pattern.head.size() + pattern.tail.size() || !name.starts_with(pattern.head) ||
        !name.ends_with(pattern.tail))
        return 0;
    const std::string middle =
        name.substr(pattern.head.size(), name.size() - pattern.head.size() - pattern.tail.size());
    if (middle.empty())
        return 1;
    // At most seven characters means a dash and six digits, so the number always fits an int.
    if (middle.size() < 2 || middle.size() > 7 || middle[0] != '-' ||
        !std::all_of(middle.begin() + 1, middle.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    const int number = std::atoi(middle.c_str() + 1);
    // "-0" and "-1" are refused because the first game's name carries no number.
    return number >= 2 ? number : 0;
}

AsideNames free_aside_names(const fs::path& folder, const AsideKind& kind) {
    int highest = 0;
    // Text files count too, so a text left without its state file is not paired with a new game.
    for (const AsidePattern* pattern : {&kind.state, &kind.text})
        for (const int number : numbers_in(folder, *pattern))
            highest = std::max(highest, number);
    const int number = std::min(highest + 1, most_numbers);
    return {numbered(folder, kind.state, number), numbered(folder, kind.text, number)};
}

void prune_aside_games(const fs::path& folder, const AsideKind& kind, size_t keep) {
    const std::vector<int> numbers = numbers_in(folder, kind.state);
    // With five numbers and keep at 3, indexes 0 and 1 go. Adding keep to the index, instead of
    // subtracting it from the size, avoids an unsigned wrap when there are fewer games than that.
    for (size_t index = 0; index + keep < numbers.size(); ++index) {
        const fs::path old = numbered(folder, kind.state, numbers[index]);
        std::fprintf(stderr, "[savestate] %s: more than %zu games set aside, the oldest goes\n",
                     old.filename().string().c_str(), keep);
        std::error_code ignored;
        fs::remove(old, ignored);
        fs::remove(numbered(folder, kind.text, numbers[index]), ignored);
    }
}

} // namespace quarn
