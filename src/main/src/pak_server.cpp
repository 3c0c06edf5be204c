/*
 * Finds the pak server's address, from the environment or else from a file beside the program, and
 * returns it trimmed and ending in a slash, or empty if it isn't an http or https address.
 */
#include <quarn/pak_server.hpp>

#include <dideveui/file.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string trimmed(const std::string& text) {
    constexpr char blanks[] = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

std::string configured_address() {
    // A variable that is set but empty still wins, so the file isn't read.
    if (const char* address = std::getenv("QUARN_PAK_SERVER"))
        return address;
    std::ifstream file(dideveui::file::get_program_path() / "paks" / "server");
    std::ostringstream text;
    // With no such file the text stays empty, and pak_server returns an empty string.
    text << file.rdbuf();
    return text.str();
}

} // namespace

std::string quarn::pak_server() {
    std::string address = trimmed(configured_address());
    if (!address.starts_with("http://") && !address.starts_with("https://"))
        return {};
    if (!address.ends_with("/"))
        address += "/";
    return address;
}
