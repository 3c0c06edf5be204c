/*
 * Gathers one folder's usable files into the caller's list. Each directory entry passes its checks
 * in a fixed order: extension, name length, reading, header, then room in the image. Failing any
 * check after the first posts a notice and skips only that file. Accepted files are appended under
 * their lower-case names in directory order, which the standard leaves unspecified.
 */
#include "announcer_ticks.hpp"
#include "ascii_case.hpp"
#include "dropins.hpp"
#include "user_files.hpp"

#include <content/game_files.hpp>
#include <quarn/notices.hpp>

#include <algorithm>
#include <cstring>

namespace quarn {

namespace {

namespace fs = std::filesystem;

// The game's file system keeps 19 characters of a name and a zero byte.
constexpr std::size_t longest_name = 19;

// Each kind of file and the header it must start with.
bool of_its_kind(const std::string& extension, const std::vector<uint8_t>& bytes) {
    // The size test comes first and keeps std::equal inside the buffer, so at_least must not be
    // less than the header's length.
    const auto starts_with = [&](const char* header, std::size_t at_least) {
        const std::size_t length = std::strlen(header);
        return bytes.size() >= at_least && std::equal(header, header + length, bytes.begin());
    };
    if (extension == ".wms")
        return starts_with("wn", 32);
    if (extension == ".wbk")
        return starts_with("N64 WaveTables", 14);
    if (extension == ".ptr")
        return starts_with("N64 PtrTablesV2", 15);
    // Every other extension ends here and needs at least 24 bytes.
    return starts_with("", 24);
}

void refuse(const std::string& name, const std::string& reason) { post_notice("\"" + name + "\"" + reason); }

} // namespace

void collect_folder(const fs::path& folder, std::initializer_list<std::string_view> extensions,
                    std::vector<DropIn>& files) {
    // With an error code instead of exceptions, a missing or unreadable folder just ends the walk,
    // and files already collected stay in the list.
    std::error_code error;
    if (!fs::is_directory(folder, error))
        return;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const std::string name = lower_case(entry->path().filename().string());
        const std::string extension = lower_case(entry->path().extension().string());
        // "._" files are the companions some systems leave beside a copy.
        if (std::find(extensions.begin(), extensions.end(), extension) == extensions.end() || name.starts_with("._"))
            continue;
        if (name.size() > longest_name) {
            refuse(name, " has too long a name for the game's file system (19 characters at most); skipped.");
            continue;
        }
        UserFile file = read_user_file(entry->path());
        if (file.refusal != UserFileRefusal::none) {
            refuse(name, refusal_reason(file.refusal));
            continue;
        }
        if (!of_its_kind(extension, file.bytes)) {
            refuse(name, " isn't a game file of that type (see tools/wms.py / tools/announcer.py); skipped.");
            continue;
        }
        // Asked last, so a file refused by an earlier check never asks for room.
        if (!take_image_room(file.bytes.size())) {
            refuse(name, refusal_reason(UserFileRefusal::no_room));
            continue;
        }
        // The 24-byte minimum for this extension makes the four-byte read valid; the bytes are
        // still needed here, before the move below.
        if (extension == ".bfx" && rd32(file.bytes.data(), 0) >= 3) {
            if (const std::optional<int> ticks = effect_ticks(file.bytes))
                remember_name_ticks(name, *ticks);
        }
        files.push_back({name, std::move(file.bytes)});
    }
}

} // namespace quarn
