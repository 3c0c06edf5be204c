// Where a pack's file lies, and the short name messages give it.
#include <content/content_dirs.hpp>
#include <content/content_pack.hpp>

namespace quarn::pack {

// "packs/quarn2026/pack.json" is labelled "quarn2026"; a bare "pack.json" has no folder to borrow
// a name from and keeps its own.
std::string label(const std::filesystem::path& file) {
    if (file.filename() == "pack.json" && !file.parent_path().empty())
        return file.parent_path().filename().string();
    return file.filename().string();
}

std::filesystem::path content_pack_file(const std::string& id) {
    // The first root with something under that name wins, even a folder or a pipe; an empty path
    // means no root has it.
    for (const std::filesystem::path& root : content_dirs_newest_first()) {
        const std::filesystem::path file = root / "packs" / id / "pack.json";
        std::error_code error;
        const std::filesystem::file_status status = std::filesystem::status(file, error);
        if (!error && status.type() != std::filesystem::file_type::not_found)
            return file;
    }
    return {};
}

} // namespace quarn::pack
