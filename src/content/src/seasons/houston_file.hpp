// The 32nd franchise's file, "houston.json", which the season content
// brings with its images.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quarn {

struct HoustonFile {
    std::string base = "TEN"; // the franchise whose record it starts from
    std::string city = "Expansion";
    std::string nickname = "Expansion";
    std::string select = "Expansion";
    std::string abbr = "EXP";
    std::string prefix = "EXP";
    std::string franchise = "HOU"; // when the nickname maps to no franchise
    std::vector<std::string> no_clash;
    // Read only when the file has both: file names by art key (empty for a
    // value that is no text), and the home and away uniform parts 0-9.
    bool has_art = false;
    std::vector<std::pair<std::string, std::string>> art;
    std::array<std::array<std::string, 10>, 2> uniform;
};

// The first folder "houston" that holds "houston.json" as a regular file:
// the app folder's, then the content roots' newest first; empty for none.
std::filesystem::path houston_dir();

// The file in the folder, or none (logged) when it is missing, unreadable,
// not JSON, empty or of another shape than the 32nd team's.
std::optional<HoustonFile> read_houston(const std::filesystem::path& folder);
// The same for the file's text.
std::optional<HoustonFile> houston_of(const std::string& text);

} // namespace quarn
