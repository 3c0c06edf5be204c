/*
 * Gathers the id, gen and CRC of seasons a folder holds now or held earlier, from its season
 * files, the given pak, older pak images and the history copies. Export writes these marks into
 * the bundle, and import hands them to the verdict together with the other side's marks. Older
 * images come from kept_images, which import also uses to learn which paks were here before.
 */
#include <sync/folders.hpp>
#include <sync/lineage.hpp>
#include <sync/season_files.hpp>

#include <saves/pak_image.hpp>

namespace fs = std::filesystem;

namespace quarn::savesync {
namespace {

void add_stubs(Lineage& marks, const Bytes& image) {
    // The stubs are read through a bare pointer, so the size is checked first; callers may pass an
    // empty pak, which adds nothing.
    if (image.size() != pakimg::image_size)
        return;
    for (const pakimg::Stub& stub : pakimg::stubs(image.data()))
        marks.emplace(stub.id, stub.gen, stub.crc);
}

// Every regular file of the folder with that extension, in listing order.
std::vector<fs::path> files_with(const fs::path& folder, const char* extension) {
    std::vector<fs::path> files;
    std::error_code error;
    fs::directory_iterator listing(folder, error);
    for (const fs::directory_iterator end; !error && listing != end; listing.increment(error)) {
        std::error_code kind;
        if (listing->path().extension() == extension && listing->is_regular_file(kind))
            files.push_back(listing->path());
    }
    return files;
}

} // namespace

Lineage lineage(const fs::path& folder, const Bytes& pak) {
    Lineage marks;
    for (const auto& [name, bytes] : season_files(folder)) {
        const AdvInfo info = adv_info(bytes);
        // No check of info.ok is needed, because season_files returns only files that passed it;
        // the history copies below have had no such check.
        marks.emplace(info.id, info.gen, info.crc);
    }
    add_stubs(marks, pak);
    for (const Bytes& image : kept_images(folder))
        add_stubs(marks, image);
    for (const fs::path& file : files_with(folder / "pak_history", ".adv")) {
        const AdvInfo info = adv_info(read_file(file));
        if (info.ok)
            marks.emplace(info.id, info.gen, info.crc);
    }
    return marks;
}

std::vector<Bytes> kept_images(const fs::path& folder) {
    std::vector<fs::path> files{folder / (std::string(pak_name) + ".bak"), folder / (std::string(pak_name) + ".bak2")};
    for (const fs::path& file : files_with(folder / "pak_history", ".mpk"))
        files.push_back(file);
    std::vector<Bytes> images;
    for (const fs::path& file : files) {
        bool read = false;
        Bytes image = read_file(file, &read);
        // Missing backups and files of another size drop out here, so callers can read the images
        // at fixed offsets.
        if (read && image.size() == pakimg::image_size)
            images.push_back(std::move(image));
    }
    return images;
}

// An image of the wrong size counts as blank, and testing the size first keeps notes() from
// reading past a short one.
bool blank(const Bytes& image) { return image.size() != pakimg::image_size || pakimg::notes(image.data()).empty(); }

} // namespace quarn::savesync
