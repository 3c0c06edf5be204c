/*
 * Turns week keys into numbers that sort, into names to show, and into the list of lineups saved
 * on disk. The ordinal is the base of the rest: display takes its last two digits, and the saved
 * list both filters and sorts by it. An ordinal of 0 means the key names no week.
 */
#include "roster_state.hpp"

#include <algorithm>
#include <cctype>
#include <limits>
#include <utility>

namespace fs = std::filesystem;

namespace quarn {
namespace {

// A decimal as scanf's "%d" reads it (leading blanks, a sign, digits), held
// within the range of an int rather than overflowing.
bool read_number(const std::string& text, size_t& at, int64_t& number) {
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const size_t digits = at;
    int64_t value = 0;
    constexpr int64_t most = std::numeric_limits<int>::max();
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        // Held to the int maximum at every digit, so the next multiplication by ten can't overflow
        // 64 bits.
        value = std::min(most, value * 10 + (text[at] - '0'));
        ++at;
    }
    // A lone sign or an empty text is no number.
    if (at == digits)
        return false;
    number = negative ? -value : value;
    return true;
}

// Matches "<number><marker><number>", ignoring what follows.
bool match(const std::string& key, const std::string& marker, int64_t& first, int64_t& second) {
    size_t at = 0;
    if (!read_number(key, at, first) || key.compare(at, marker.size(), marker) != 0)
        return false;
    at += marker.size();
    return read_number(key, at, second);
}

} // namespace

// Postseason rounds follow week 18: "2026-w5" gives 202605, "2026-w18" 202618 and "2026-post1"
// 202619.
int64_t week_ordinal(const std::string& key) {
    int64_t year = 0;
    int64_t number = 0;
    if (match(key, "-w", year, number))
        return year * 100 + number;
    if (match(key, "-post", year, number))
        return year * 100 + number + 18;
    return 0;
}

std::string week_display(const std::string& key) {
    const int64_t week = week_ordinal(key) % 100;
    switch (week) {
    // Keys that name no week, such as "full", are shown as they are.
    case 0:
        return key;
    case 19:
        return "Wild Card";
    case 20:
        return "Divisional Round";
    case 21:
        return "Conference Finals";
    case 22:
        return "Pro Bowl";
    case 23:
        return "Super Bowl";
    default:
        return "Week " + std::to_string(week);
    }
}

std::vector<std::string> saved_weeks() {
    std::vector<std::pair<int64_t, std::string>> weeks;
    std::error_code error;
    // A folder that can't be opened sets the error, and the list comes back empty.
    fs::directory_iterator entry(rosters_folder() / "lineups", error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        if (entry->path().extension() != ".json")
            continue;
        const std::string key = entry->path().stem().string();
        // Leaves out "full.json", whose ordinal is 0.
        if (const int64_t ordinal = week_ordinal(key); ordinal != 0)
            weeks.emplace_back(ordinal, key);
    }
    std::stable_sort(weeks.begin(), weeks.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> keys;
    for (auto& week : weeks)
        keys.push_back(std::move(week.second));
    return keys;
}

} // namespace quarn
