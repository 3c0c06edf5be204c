#include "rules_files.hpp"

#include "replace_file.hpp"

#include <dideve/host_io.hpp>
#include <dideve/file_read.hpp>
#include <dideve/json_file.hpp>
#include <dideve/json_read.hpp>
#include <dideve/utf8_text.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace quarn::rules {
namespace {

namespace fs = std::filesystem;

// A saved setup is about a kilobyte; anything far larger is not one.
constexpr size_t file_size_limit = 256u << 10;
// Quick Setup lists every file as a choice, so a folder flooded with files
// is read only this far.
constexpr size_t files_read_limit = 200;
constexpr int highest_number = 999;

std::vector<fs::path> json_files(const fs::path& folder) {
    std::vector<fs::path> paths;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() == ".json")
            paths.push_back(entry->path());
    }
    std::sort(paths.begin(), paths.end());
    if (paths.size() > files_read_limit) {
        std::fprintf(stderr, "[rules] %zu rules files; only the first %zu are read\n", paths.size(), files_read_limit);
        paths.resize(files_read_limit);
    }
    return paths;
}

bool read_object(const fs::path& path, nlohmann::json& value) {
    std::vector<uint8_t> bytes;
    if (dideve::read_regular_file(path, file_size_limit, bytes) != dideve::FileReadResult::Read)
        return false;
    std::string ignored;
    return dideve::parse_json_within(bytes, {bytes.size(), dideve::max_json_depth}, value, ignored);
}

// The whole text reaches the disk under a temporary name first; the final
// name is linked only then, and linking fails rather than replace a file
// that appeared meanwhile.
bool write_new_file(const fs::path& path, const std::string& text, std::string& problem) {
    const fs::path temporary = path.string() + ".tmp";
    namespace host_io = dideve::host_io;
    const int descriptor = host_io::open(temporary, host_io::write_only | host_io::create | host_io::exclusive);
    if (descriptor < 0) {
        problem = std::strerror(errno);
        return false;
    }
    const bool written = write_all(descriptor, text.data(), text.size()) && host_io::sync(descriptor);
    if (!written)
        problem = std::strerror(errno);
    const bool closed = host_io::close(descriptor) == 0;
    const bool linked = written && closed && host_io::hard_link(temporary, path);
    if (written && !linked)
        problem = std::strerror(errno);
    std::error_code removed;
    fs::remove(temporary, removed);
    return linked;
}

} // namespace

std::vector<Preset> read_rules_folder(const fs::path& folder) {
    if (folder.empty())
        return {};
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    std::vector<Preset> found;
    for (const fs::path& path : json_files(folder)) {
        nlohmann::json value;
        if (!read_object(path, value)) {
            std::fprintf(stderr, "[rules] %s isn't a rules file; skipped\n", path.string().c_str());
            continue;
        }
        if (!value.is_object())
            continue;
        value.erase("preset");
        // The name is shown and stored as text, so it must be UTF-8 whatever
        // bytes the file system gave.
        const std::string stem = dideve::with_valid_utf8(path.stem().string());
        found.push_back(Preset{"file:" + stem, stem, {}, std::move(value), true});
    }
    return found;
}

SavedRules save_rules_file(const fs::path& folder, const nlohmann::json& rules) {
    if (folder.empty())
        return {{}, "Couldn't save the rules: the app has no folder yet"};
    const std::string text = rules.dump(4) + "\n";
    for (int n = 1; n <= highest_number; n++) {
        const fs::path path = folder / ("My Rules " + std::to_string(n) + ".json");
        std::error_code error;
        if (fs::exists(fs::symlink_status(path, error)))
            continue;
        std::string problem;
        if (write_new_file(path, text, problem))
            return {path, ""};
        std::fprintf(stderr, "[rules] couldn't save %s: %s\n", path.string().c_str(), problem.c_str());
        return {{}, "Couldn't save the rules: " + problem};
    }
    std::fprintf(stderr, "[rules] My Rules 1 to %d are all taken; nothing saved\n", highest_number);
    return {{}, "Couldn't save the rules: My Rules 1 to 999 are all taken"};
}

} // namespace quarn::rules
