#include <saves/crash_reports.hpp>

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

const std::regex& home_folder() {
    static const std::regex pattern(R"((/Users/|/home/|[A-Za-z]:\\Users\\|[A-Za-z]:/Users/)[^/\\\s"']+)");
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

// Credentials that a log line may carry: a bearer or basic credential, a
// value given to a name that says it is secret, and a password in a URL.
const std::regex& credential() {
    static const std::regex pattern(R"(\b(Bearer|Basic)\s+[A-Za-z0-9._~+/=-]+)", std::regex::icase);
    return pattern;
}

const std::regex& secret_value() {
    static const std::regex pattern(
        R"(\b(token|password|passwd|pwd|secret|api[_-]?key|access[_-]?key|auth[_-]?key|session|cookie)(["']?\s*[:=]\s*["']?)[^\s"'&,;]+)",
        std::regex::icase);
    return pattern;
}

const std::regex& url_password() {
    static const std::regex pattern(R"((://)[^/\s:@]+:[^/\s@]+@)");
    return pattern;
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
    line = std::regex_replace(line, credential(), "$1 <secret>");
    line = std::regex_replace(line, secret_value(), "$1$2<secret>");
    return std::regex_replace(line, url_password(), "$1<secret>@");
}

} // namespace quarn::crash_report

#pragma GCC diagnostic pop
