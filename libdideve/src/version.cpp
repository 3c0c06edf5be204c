/*
 * Reads version text of the form major.minor.patch with an optional suffix, writes it back, and
 * holds the project's own version. That version is not locked, so it has to be set before other
 * threads read it.
 */
#include <dideve/version.hpp>

#include <charconv>
#include <optional>
#include <string_view>

namespace {

dideve::Version project_version;

// Parses the leading decimal digits; `used` tells how many characters.
std::optional<uint32_t> parse_number(std::string_view text, std::size_t& used) {
    uint16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Neither spaces nor a sign are accepted, so " 1" and "+1" give no value.
    if (error != std::errc() || end == text.data()) {
        return std::nullopt;
    }
    used = static_cast<std::size_t>(end - text.data());
    return value;
}

std::optional<uint32_t> parse_whole_number(std::string_view text) {
    std::size_t used = 0;
    const std::optional<uint32_t> value = parse_number(text, used);
    // "1a" parses as 1 but uses one of two characters, so it is refused.
    return value && used == text.size() ? value : std::nullopt;
}

} // namespace

bool dideve::Version::from_string(const std::string& text, Version& out) {
    const std::size_t first_dot = text.find('.');
    if (first_dot == std::string::npos) {
        return false;
    }
    const std::size_t second_dot = text.find('.', first_dot + 1);
    if (second_dot == std::string::npos) {
        return false;
    }
    const std::string_view view = text;
    const std::optional<uint32_t> major = parse_whole_number(view.substr(0, first_dot));
    const std::optional<uint32_t> minor = parse_whole_number(view.substr(first_dot + 1, second_dot - first_dot - 1));
    std::size_t used = 0;
    const std::string_view rest = view.substr(second_dot + 1);
    const std::optional<uint32_t> patch = parse_number(rest, used);
    if (!major || !minor || !patch) {
        return false;
    }
    const std::string_view suffix = rest.substr(used);
    if (!suffix.empty() && suffix[0] != '-' && suffix[0] != '+') {
        return false;
    }
    // Assigned only here, so a failed parse leaves the caller's value alone.
    out = Version{*major, *minor, *patch, std::string(suffix)};
    return true;
}

const dideve::Version& dideve::get_project_version() { return project_version; }

void dideve::set_project_version(const Version& version) { project_version = version; }

std::string dideve::Version::to_string() const {
    // Leading zeros are not kept: "01.2.3" comes back as "1.2.3".
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch) + suffix;
}
