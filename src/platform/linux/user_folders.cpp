// The user's folders on this desktop, as the desktop names them in its
// user-dirs file (which may give localised names such as "~/Téléchargements").
#include <quarn/platform.hpp>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const char* environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? value : nullptr;
}

fs::path home_folder() {
    if (const char* home = environment("HOME"))
        return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return {};
}

fs::path user_dirs_file(const fs::path& home) {
    if (const char* config = environment("XDG_CONFIG_HOME"); config != nullptr && fs::path(config).is_absolute())
        return fs::path(config) / "user-dirs.dirs";
    return home.empty() ? fs::path() : home / ".config" / "user-dirs.dirs";
}

// A value of the file: "$HOME/<path>" or an absolute path, in double quotes,
// with a backslash before a character taken literally. Anything else, and
// the home folder itself (the desktop's way of turning a folder off), is no
// answer.
std::optional<fs::path> parse_value(std::string_view quoted, const fs::path& home) {
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"')
        return std::nullopt;
    std::string value;
    for (size_t i = 1; i + 1 < quoted.size(); i++) {
        if (quoted[i] == '\\' && i + 2 < quoted.size())
            i++;
        value += quoted[i];
    }
    fs::path folder;
    if (value.starts_with("$HOME/") && !home.empty())
        folder = home / value.substr(6);
    else if (value.starts_with('/'))
        folder = value;
    else
        return std::nullopt;
    if (folder.lexically_normal().lexically_relative(home.lexically_normal()) == ".")
        return std::nullopt;
    return folder;
}

// The folder the desktop's user-dirs file names for `name` ("DOWNLOAD",
// "DOCUMENTS", "PICTURES"), when it names one.
std::optional<fs::path> desktop_folder(const std::string& name, const fs::path& home) {
    std::ifstream file(user_dirs_file(home));
    const std::string prefix = "XDG_" + name + "_DIR=";
    std::optional<fs::path> answer;
    for (std::string line; std::getline(file, line);) {
        if (line.starts_with(prefix))
            answer = parse_value(std::string_view(line).substr(prefix.size()), home);
    }
    return answer;
}

} // namespace

fs::path quarn::downloads_folder() {
    const fs::path home = home_folder();
    if (std::optional<fs::path> configured = desktop_folder("DOWNLOAD", home))
        return *configured;
    return home.empty() ? fs::path() : home / "Downloads";
}

fs::path quarn::pictures_folder() {
    const fs::path home = home_folder();
    if (std::optional<fs::path> configured = desktop_folder("PICTURES", home))
        return *configured;
    return home.empty() ? fs::path() : home / "Pictures";
}

// Without a documents folder the backups and exports stay in the app folder,
// which is better than creating a "Documents" folder the user never had.
fs::path quarn::documents_folder() {
    if (const char* documents = environment("QUARN_DOCUMENTS_DIR"))
        return documents;
    const fs::path home = home_folder();
    if (std::optional<fs::path> configured = desktop_folder("DOCUMENTS", home))
        return *configured;
    std::error_code error;
    if (!home.empty() && fs::is_directory(home / "Documents", error))
        return home / "Documents";
    return {};
}

// The desktop has no folder that the system fills for the app.
fs::path quarn::rom_drop_folder() { return {}; }
