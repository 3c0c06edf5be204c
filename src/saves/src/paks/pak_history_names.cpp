#include <dideve/host_io.hpp>
#include <saves/pak_image.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <tuple>

namespace quarn::pakimg {
namespace {

int local_date(std::time_t when) {
    std::tm local = dideve::host_io::local_time(when);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

} // namespace

std::string history_name(const std::string& stem, std::time_t when) {
    std::tm local = dideve::host_io::local_time(when);
    char stamp[32];
    std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
    return stem + "-" + stamp + ".mpk";
}

std::time_t parse_time(const std::string& name, const std::string& stem) {
    const std::string prefix = stem + "-";
    if (name.size() < stem.size() + 20 || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - 4, 4, ".mpk") != 0)
        return 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(name.c_str() + prefix.size(), "%4d%2d%2d-%2d%2d%2d", &year, &month, &day, &hour, &minute,
                    &second) != 6)
        return 0;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}

// A copy's own name ends in ".mpk", or in "-" and its number and ".mpk".
// Compared as text, "-2" would come before the second's first copy and "-10"
// before "-9". A number past a billion (no folder holds that many copies) is
// read as a billion, so that one more still counts up.
std::pair<std::time_t, int> copy_order(const std::string& name, const std::string& stem) {
    constexpr long highest_number = 1000000000;
    const std::time_t when = parse_time(name, stem);
    const size_t stamp_end = stem.size() + 16;
    long number = 1;
    if (when != 0 && name.size() > stamp_end + 4 && name[stamp_end] == '-')
        number = std::clamp(std::strtol(name.c_str() + stamp_end + 1, nullptr, 10), 0L, highest_number);
    return {when, static_cast<int>(number)};
}

// A clock set back or forward must never make the newest copies look
// oldest, so the count decides; names from before it order by their time.
bool made_before(const std::string& a, const std::string& b, const std::string& stem) {
    const auto [a_when, a_number] = copy_order(a, stem);
    const auto [b_when, b_number] = copy_order(b, stem);
    const bool a_counted = a_number >= first_counted_copy;
    const bool b_counted = b_number >= first_counted_copy;
    if (a_counted != b_counted)
        return b_counted;
    if (a_counted && a_number != b_number)
        return a_number < b_number;
    return std::tie(a_when, a_number, a) < std::tie(b_when, b_number, b);
}

// Names that are not copies of the stem are never touched.
std::vector<std::string> history_prune(const std::vector<std::string>& names, const std::string& stem, std::time_t now,
                                       size_t keep, int days) {
    std::vector<std::pair<std::time_t, std::string>> copies;
    for (const std::string& name : names) {
        const std::time_t when = parse_time(name, stem);
        if (when != 0)
            copies.emplace_back(when, name);
    }
    std::sort(copies.begin(), copies.end(),
              [&stem](const auto& a, const auto& b) { return made_before(b.second, a.second, stem); });
    std::vector<int> recent_days;
    for (int i = 0; i < days; ++i)
        recent_days.push_back(local_date(now - static_cast<std::time_t>(i) * 86400));
    std::vector<int> spared_days;
    std::vector<std::string> pruned;
    for (size_t j = 0; j < copies.size(); ++j) {
        const int date = local_date(copies[j].first);
        const bool recent = std::find(recent_days.begin(), recent_days.end(), date) != recent_days.end();
        if (recent && std::find(spared_days.begin(), spared_days.end(), date) == spared_days.end()) {
            spared_days.push_back(date);
            continue;
        }
        if (j >= keep)
            pruned.push_back(copies[j].second);
    }
    return pruned;
}

} // namespace quarn::pakimg
