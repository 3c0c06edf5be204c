// The files the 32-team game adds at start: the 32nd team's images and a
// right-side VS helmet for any franchise that has one.
#include "ascii_case.hpp"
#include "houston_file.hpp"
#include "user_files.hpp"

#include <content/content_dirs.hpp>
#include <content/game_files.hpp>
#include <content/thirty_two_teams.hpp>
#include <quarn/notices.hpp>

#include <dideve/config_path.hpp>

#include <cstdio>
#include <set>

namespace quarn {

namespace {

namespace fs = std::filesystem;

// A franchise code has one to three letters.
constexpr std::size_t longest_code = 3;

// The file's bytes when it may join the game's files; a refusal is told.
std::optional<std::vector<uint8_t>> addable(const fs::path& file) {
    UserFile read = read_user_file(file);
    if (read.refusal == UserFileRefusal::none && !take_image_room(read.bytes.size()))
        read.refusal = UserFileRefusal::no_room;
    if (read.refusal == UserFileRefusal::none)
        return std::move(read.bytes);
    post_notice("\"" + file.filename().string() + "\"" + refusal_reason(read.refusal));
    return std::nullopt;
}

int register_houston_images() {
    int registered = 0;
    for (const fs::path& file : sorted_files(houston_dir())) {
        if (file.extension() != ".wms")
            continue;
        if (std::optional<std::vector<uint8_t>> bytes = addable(file))
            registered += fs_register_file(file.filename().string(), std::move(*bytes)) ? 1 : 0;
    }
    return registered;
}

// A later art folder's helmet replaces an earlier one of the same name.
std::size_t register_helmets() {
    std::vector<fs::path> folders;
    for (const fs::path& root : content_dirs())
        folders.push_back(root / "art");
    folders.push_back(dideve::get_config_path() / "art");
    std::set<std::string> names;
    for (const fs::path& folder : folders) {
        for (const fs::path& file : sorted_files(folder / "vs_right")) {
            const std::string code = file.stem().string();
            if (file.extension() != ".wms" || code.empty() || code.size() > longest_code)
                continue;
            const std::string name = "vr" + lower_case(code) + ".wms";
            std::optional<std::vector<uint8_t>> bytes = addable(file);
            if (bytes && fs_register_file(name, std::move(*bytes)))
                names.insert(name);
        }
    }
    return names.size();
}

} // namespace

void e32_register_files() {
    std::fprintf(stderr, "[e32] %d Houston files\n", register_houston_images());
    if (const std::size_t helmets = register_helmets(); helmets > 0)
        std::fprintf(stderr, "[e32] %zu right-side VS helmets\n", helmets);
}

} // namespace quarn
