/*
 * Opens a port's pak file on first use and keeps its image in the shared module state. `load`
 * picks the folder, lets a staged import or a marked restore replace the file, and then has
 * `open_file` read it, start a blank pak, or move an unreadable file aside. A record becomes
 * usable once its image is in memory and its file exists; until then saving is off. `load` takes
 * no lock, so its callers hold `paks_mutex`.
 */
#include "pak_store.hpp"

#include <saves/services.hpp>

#include <dideve/config_path.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

namespace quarn::pak {
namespace {

// The saves of the game's own teams, of a league pack, or of the Advanced
// mode with its pack (or "default"); decided once, when the pak is opened.
fs::path pak_folder() {
    const SaveStateServices& services = savestate_services();
    fs::path folder = dideve::get_config_path() / "saves" / "original";
    const std::string pack = services.active_pack_id();
    if (services.advanced_mode())
        return folder / "advanced" / (pack.empty() ? "default" : pack);
    if (!pack.empty())
        return folder / "packs" / pack;
    return folder;
}

std::array<uint8_t, 24> random_serial() {
    std::array<uint8_t, 24> serial{};
    std::ifstream device("/dev/urandom", std::ios::binary);
    // A short read fails too, and the loop below then replaces all 24 bytes.
    if (device.read(reinterpret_cast<char*>(serial.data()), serial.size()))
        return serial;
    std::random_device fallback;
    for (uint8_t& byte : serial)
        byte = static_cast<uint8_t>(fallback());
    return serial;
}

// A formatted pak with no notes and a random serial.
std::vector<uint8_t> blank_pak() {
    // The steps depend on each other: the serial and ids must be in place before the sum, and the
    // sum before the block is copied.
    std::vector<uint8_t> image(pakimg::image_size, 0);
    const std::array<uint8_t, 24> serial = random_serial();
    std::copy(serial.begin(), serial.end(), image.begin() + 0x20);
    const uint8_t ids[] = {0x00, 0x01, 0x01, 0x00};
    std::copy(std::begin(ids), std::end(ids), image.begin() + 0x38);
    uint32_t sum = 0;
    // Adds the 14 big-endian words from 0x20 to 0x3B and keeps the low 16 bits. A sum of 0x1234 is
    // stored with 0xFFF2 - 0x1234 = 0xEDBE after it.
    for (size_t at = 0x20; at < 0x3C; at += 2)
        sum += static_cast<uint32_t>(image[at] << 8 | image[at + 1]);
    const uint16_t checksum = static_cast<uint16_t>(sum);
    const uint16_t inverted = static_cast<uint16_t>(0xFFF2 - checksum);
    image[0x3C] = static_cast<uint8_t>(checksum >> 8);
    image[0x3D] = static_cast<uint8_t>(checksum);
    image[0x3E] = static_cast<uint8_t>(inverted >> 8);
    image[0x3F] = static_cast<uint8_t>(inverted);
    for (const size_t copy : {0x60, 0x80, 0xC0})
        std::copy_n(image.begin() + 0x20, 32, image.begin() + static_cast<std::ptrdiff_t>(copy));
    // A page entry of 3 is neither a data page nor the end of a chain, so `notes` can't take these
    // pages for part of a note.
    for (size_t page = 5; page < 128; ++page)
        image[0x100 + 2 * page + 1] = 0x03;
    // The 123 entries set above add up to 123 * 3 = 369 = 0x171, and this is the low byte. It must
    // be set before the index page is copied to 0x200.
    image[0x101] = 0x71;
    std::copy_n(image.begin() + 0x100, 256, image.begin() + 0x200);
    return image;
}

void make_blank(Pak& record) {
    std::vector<uint8_t> image = blank_pak();
    // The file comes first: if it can't be written, the record stays unusable and the game is told
    // there is no pak, instead of saving into memory that would be lost.
    if (!write_image(record.file, image)) {
        notify("Couldn't create the Controller Pak file " + record.file.string() + ". Saving is off this session.");
        return;
    }
    record.image = std::move(image);
    record.usable = true;
    std::fprintf(stderr, "[pak] created blank pak %s\n", record.file.string().c_str());
    check_cut_save(record);
}

// The two last launch states beside the pak: .bak now, .bak2 before.
void keep_launch_state(const Pak& record) {
    const fs::path bak = record.file.string() + ".bak";
    std::vector<uint8_t> previous;
    // An unchanged pak leaves both backups alone. Otherwise a second launch without a save would
    // make .bak2 a duplicate of .bak and lose the older state.
    if (read_image(bak, previous) && previous == record.image)
        return;
    std::error_code error;
    if (fs::exists(bak, error))
        fs::rename(bak, record.file.string() + ".bak2", error);
    if (!write_image(bak, record.image))
        std::fprintf(stderr, "[pak] couldn't write backup %s\n", bak.string().c_str());
}

void open_file(Pak& record) {
    std::error_code error;
    const fs::file_status status = fs::status(record.file, error);
    // A missing file can set `error` too, so it is told apart by type. Any other error stops here,
    // because treating the file as missing would write a blank pak over it.
    if (error && status.type() != fs::file_type::not_found) {
        notify("Can't check the Controller Pak file " + record.file.string() + " (" + error.message() +
               "). Saving is off this session.");
        return;
    }
    if (!fs::exists(status))
        return make_blank(record);
    if (read_image(record.file, record.image)) {
        record.usable = true;
        keep_launch_state(record);
        std::fprintf(stderr, "[pak] loaded %s (%s)\n", record.file.string().c_str(),
                     pakimg::describe_plain(record.image.data()).c_str());
        // Before the launch copy, whose pruning could take the copy that a
        // save cut short left to offer.
        check_cut_save(record);
        save_history(record.file, record.image, "launch");
        return;
    }
    record.image.clear();
    const fs::path aside = record.file.string() + ".unreadable-" + local_stamp(std::time(nullptr));
    // A blank pak is started after the old file has been moved. If the move fails, the file keeps
    // its name and the record stays unusable.
    fs::rename(record.file, aside, error);
    if (error) {
        notify("The Controller Pak file " + record.file.string() +
               " isn't a readable 32 KB pak image and couldn't be moved aside (" + error.message() +
               "). It was left untouched; saving is off this session.");
        return;
    }
    notify("The Controller Pak file wasn't a readable 32 KB pak image. It was kept as " + aside.filename().string() +
           " and a blank pak was started.");
    make_blank(record);
}

} // namespace

Pak& load(int port) {
    Module& state = module();
    Pak& record = state.paks[static_cast<size_t>(port)];
    if (record.tried)
        return record;
    // Set before any work, so a pak that failed to open isn't tried again, with its notices, on
    // each access. `start_new_run` clears it.
    record.tried = true;
    const fs::path folder = pak_folder();
    state.guard_on = savestate_services().advanced_mode();
    std::error_code error;
    // An error here isn't reported at once; without the folder, `make_blank` fails to write and
    // posts the notice.
    fs::create_directories(folder, error);
    record.file = folder / ("quarn2000_pak" + std::to_string(port + 1) + ".mpk");
    // Tied to the first port's file, so opening another port doesn't apply the import. It must
    // come before `open_file`, which reads whatever the import or the restore mark has put in
    // place.
    if (record.file.filename() == "quarn2000_pak1.mpk" &&
        savestate_services().savesync_apply_staged(folder, restore_through_mark) == 2)
        savestate_services().post_notice("Controller Pak: the saves you imported couldn't all be put in place. "
                                         "Velmor tries again at the next start.");
    apply_restore_mark(record.file);
    open_file(record);
    return record;
}

} // namespace quarn::pak
