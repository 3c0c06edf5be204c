#include <saves/crash_reports.hpp>

#include <algorithm>
#include <cstdlib>
// GCC 12 warns, with sanitizers at -O2, that the regex compiler's lookahead
// state may be used uninitialised: a known false report inside libstdc++.
// Clang has no such warning.
#pragma GCC diagnostic push
#ifndef __clang__
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

namespace quarn::crash_report {
namespace {

constexpr char rom_line_note[] = "(a line naming a ROM or pak file, left out)";

void replace_variable(std::string& line, const char* name, size_t longer_than, const std::string& by) {
    const char* value = std::getenv(name);
    if (value != nullptr && std::string(value).size() > longer_than)
        replace_all(line, value, by);
}

// Every repetition is bounded: the regular expressions recurse once per
// repeated character, and a log line may be tens of thousands of characters
// long.

// A home folder with its user name. A name with blanks in it ("Ann Lee")
// counts only up to the separator that follows it, so that the words after
// a plain name stay.
const std::regex& home_folder() {
    static const std::regex pattern(
        R"((/Users/|/home/|[A-Za-z]:\\Users\\|[A-Za-z]:/Users/)([^/\\\s"':]{1,64}(?: [^/\\\s"':]{1,64}){1,4}(?=[/\\])|[^/\\\s"']+))");
    return pattern;
}

const std::regex& rom_name() {
    static const std::regex pattern(R"(\.(z64|n64|v64|qzpak|zip)\b)", std::regex::icase);
    return pattern;
}

const std::regex& address() {
    static const std::regex pattern(R"(\b\d{1,3}\.\d{1,3}\.\d{1,3}\.\d{1,3}\b)");
    return pattern;
}

// A device's hardware address: six pairs of hexadecimal digits joined by
// colons or hyphens.
const std::regex& hardware_address() {
    static const std::regex pattern(R"(\b[0-9A-Fa-f]{2}([:-])[0-9A-Fa-f]{2}(?:\1[0-9A-Fa-f]{2}){4}\b)");
    return pattern;
}

// An IPv6 address, whole or with a "::" gap; see ipv6_like for what tells
// one from a clock time or a C++ name.
const std::regex& ipv6_candidate() {
    static const std::regex pattern(R"((?:\b[0-9A-Fa-f]{1,4})?(?::{1,2}[0-9A-Fa-f]{1,4}\b){1,8}:{0,2})");
    return pattern;
}

const std::regex& email_address() {
    static const std::regex pattern(
        R"([A-Za-z0-9._%+-]{1,64}@[A-Za-z0-9-]{1,63}(?:\.[A-Za-z0-9-]{1,63}){0,8}\.[A-Za-z]{2,24}\b)");
    return pattern;
}

// The Cloud Sync code: 24 letters of its alphabet, plain or in six groups
// of four joined by "-".
const std::regex& sync_code() {
    static const std::regex pattern(R"(\b[0-9A-HJKMNP-TV-Z]{4}(?:-?[0-9A-HJKMNP-TV-Z]{4}){5}\b)");
    return pattern;
}

// The phone pads' game id in the address that phones open.
const std::regex& phone_pad_token() {
    static const std::regex pattern(R"(([?&]g=)[0-9A-Za-z]{1,64})");
    return pattern;
}

// Credentials that a log line may carry: a bearer or basic credential, a
// value given to a name that says it is secret, and a password in a URL.
const std::regex& credential() {
    static const std::regex pattern(R"(\b(Bearer|Basic)\s+[A-Za-z0-9._~+/=-]+)", std::regex::icase);
    return pattern;
}

const std::regex& secret_value() {
    static const std::regex pattern(
        R"(\b((?:[A-Za-z0-9]{1,32}[_-]){0,3}(?:token|password|passwd|pwd|secret|api[_-]?key|access[_-]?key|auth[_-]?key|session|cookie))(["']?\s*[:=]\s*["']?)[^\s"'&,;]+)",
        std::regex::icase);
    return pattern;
}

const std::regex& url_password() {
    static const std::regex pattern(R"((://)[^/\s:@]+:[^/\s@]+@)");
    return pattern;
}

// Eight groups with seven colons, or a "::" gap with at least one digit
// beside it: clock times ("12:30:45") and names ("std::string") are left.
bool ipv6_like(const std::string& text) {
    const auto colons = std::count(text.begin(), text.end(), ':');
    const bool has_digit = std::any_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return colons == 7 || (text.find("::") != std::string::npos && has_digit && colons >= 2);
}

std::string replace_ipv6(const std::string& line) {
    std::string out;
    auto from = line.cbegin();
    for (std::sregex_iterator match(line.begin(), line.end(), ipv6_candidate()), end; match != end; ++match) {
        if (!ipv6_like(match->str()))
            continue;
        out.append(from, (*match)[0].first);
        out += "<address>";
        from = (*match)[0].second;
    }
    out.append(from, line.cend());
    return out;
}

// A line's leading tag such as "[rom]": up to the last "]" at or before the
// first space; empty when the line has none.
std::string leading_tag(const std::string& line) {
    if (line.empty() || line[0] != '[')
        return {};
    const size_t space = line.find(' ');
    const size_t close = line.rfind(']', space == std::string::npos ? std::string::npos : space);
    return close == std::string::npos ? std::string() : line.substr(0, close + 1);
}

} // namespace

void replace_all(std::string& text, const std::string& from, const std::string& to) {
    if (from.empty())
        return;
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string scrub(std::string line) {
    replace_variable(line, "HOME", 1, "~");
    replace_variable(line, "USERPROFILE", 1, "~");
    line = std::regex_replace(line, home_folder(), "~");
    for (const char* name : {"USER", "USERNAME", "LOGNAME"})
        replace_variable(line, name, 2, "<user>");
    if (std::regex_search(line, rom_name())) {
        const std::string tag = leading_tag(line);
        line = tag.empty() ? rom_line_note : tag + " " + rom_line_note;
    }
    line = std::regex_replace(line, address(), "<address>");
    // Each pattern that would try every position of a long line runs only on
    // lines that hold its sign.
    if (line.find(':') != std::string::npos || line.find('-') != std::string::npos)
        line = std::regex_replace(line, hardware_address(), "<address>");
    if (line.find(':') != std::string::npos)
        line = replace_ipv6(line);
    line = std::regex_replace(line, credential(), "$1 <secret>");
    line = std::regex_replace(line, secret_value(), "$1$2<secret>");
    line = std::regex_replace(line, url_password(), "$1<secret>@");
    if (line.find('@') != std::string::npos)
        line = std::regex_replace(line, email_address(), "<e-mail>");
    line = std::regex_replace(line, phone_pad_token(), "$1<secret>");
    return std::regex_replace(line, sync_code(), "<secret>");
}

} // namespace quarn::crash_report

#pragma GCC diagnostic pop
