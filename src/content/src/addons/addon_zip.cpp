#include "zip_entries.hpp"

#include <content/addons.hpp>
#include <dideve/host_io.hpp>

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace quarn::addons {
namespace {

// A fresh folder only this process can have made (created exclusively,
// under an unpredictable name), removed with everything in it however the
// unpacking ends.
class ScratchFolder {
public:
    ScratchFolder() {
        std::error_code error;
        const fs::path temporary = fs::temp_directory_path(error);
        if (!error)
            folder = dideve::host_io::make_unique_folder(temporary, "quarn-addon-");
    }
    ~ScratchFolder() {
        std::error_code error;
        if (!folder.empty())
            fs::remove_all(folder, error);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& path() const { return folder; }

private:
    fs::path folder;
};

// The resource forks a Mac adds to the archives it makes carry nothing the
// game uses.
bool mac_extra(std::string_view name) { return name.starts_with("__MACOSX"); }

// Unpacks the whole archive or fails: every name must stay inside the
// folder, no entry may be a link, and the counts and sizes stay within the
// limits the season pack has too.
bool unpack(zip_t* archive, const fs::path& folder) {
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || count > zip_entries::most_entries)
        return false;
    uint64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        std::string name;
        if (!zip_entries::entry_name(archive, index, name) || !zip_entries::plain_name(name) ||
            zip_entries::is_link(archive, index))
            return false;
        if (mac_extra(name))
            continue;
        std::error_code error;
        if (name.back() == '/') {
            fs::create_directories(folder / name, error);
            if (error)
                return false;
            continue;
        }
        const uint64_t allowance = zip_entries::unpack_limit - total;
        std::string bytes;
        if (zip_entries::read_entry(archive, index, allowance, bytes) != zip_entries::EntryRead::read)
            return false;
        total += bytes.size();
        if (!zip_entries::write_bytes(folder / name, bytes))
            return false;
    }
    return true;
}

} // namespace

// The archive unpacks into a folder named after it, so that a roster pack
// zipped without its own folder is named after the archive, as the user
// named it, and a team's sets zipped as DEN.zip land with that team.
void install_zip(const fs::path& zip, Report& report) {
    const ScratchFolder scratch;
    std::string name = zip.stem().string();
    if (name.empty() || name == "." || name == "..")
        name = "addon";
    const fs::path folder = scratch.path() / name;
    const zip_entries::Archive archive = zip_entries::open_file(zip);
    std::error_code error;
    if (scratch.path().empty() || !archive || !fs::create_directory(folder, error) || !unpack(archive.get(), folder)) {
        report.skipped.push_back(zip.filename().string() + ": the zip can't be read");
        return;
    }
    install_dir(folder, report, 0);
}

} // namespace quarn::addons
