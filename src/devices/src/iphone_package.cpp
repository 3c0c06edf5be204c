// The iPhone app kit rewritten with the user's ROM and setup in the app's
// "setup" folder. The kit's own entries are copied as they are, compressed
// bytes and checksums unchanged, so only the added files cost time; the new
// archive replaces the last one only once it is complete.
#include "jobs.hpp"
#include "kits.hpp"
#include "phone_setup.hpp"
#include "readme_texts.hpp"
#include "send_jobs.hpp"

#include <devices/utf8_path.hpp>

#include <zip.h>

#include <cstdio>
#include <ctime>
#include <list>
#include <string>

namespace fs = std::filesystem;

namespace quarn::devices {
namespace {

// The app lives under "Payload/<name>.app/"; the first entry inside it
// names the prefix.
std::string app_prefix(zip_t* kit) {
    const zip_int64_t count = zip_get_num_entries(kit, 0);
    for (zip_int64_t index = 0; index < count; index++) {
        const char* name = zip_get_name(kit, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
        const std::string text = name != nullptr ? name : "";
        const size_t app = text.find(".app/");
        if (text.rfind("Payload/", 0) == 0 && app != std::string::npos) {
            return text.substr(0, app + 5);
        }
    }
    return {};
}

// Each entry keeps its method, checksum, time and file attributes (the
// app's program must stay executable).
bool copy_entry(zip_t* kit, zip_uint64_t index, zip_t* out) {
    zip_stat_t stat;
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_stat_index(kit, index, ZIP_FL_ENC_RAW, &stat) != 0 ||
        zip_file_get_external_attributes(kit, index, 0, &system, &attributes) != 0) {
        return false;
    }
    zip_source_t* source = zip_source_zip(out, kit, index, ZIP_FL_COMPRESSED, 0, -1);
    if (source == nullptr) {
        return false;
    }
    const zip_int64_t added = zip_file_add(out, stat.name, source, ZIP_FL_ENC_RAW);
    if (added < 0) {
        zip_source_free(source);
        return false;
    }
    const auto entry = static_cast<zip_uint64_t>(added);
    return zip_set_file_compression(out, entry, static_cast<zip_int32_t>(stat.comp_method), 0) == 0 &&
           zip_file_set_external_attributes(out, entry, 0, system, attributes) == 0 &&
           zip_file_set_mtime(out, entry, stat.mtime, 0) == 0;
}

bool copy_kit(zip_t* kit, zip_t* out, const std::string& dropped) {
    const zip_int64_t count = zip_get_num_entries(kit, 0);
    for (zip_int64_t index = 0; index < count; index++) {
        const char* name = zip_get_name(kit, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_RAW);
        if (name == nullptr) {
            return false;
        }
        if (std::string(name).rfind(dropped, 0) == 0) {
            continue;
        }
        if (!copy_entry(kit, static_cast<zip_uint64_t>(index), out)) {
            return false;
        }
    }
    return true;
}

// The ROM and the season pack are stored: they barely compress and are
// large. `kept` holds the bytes until the archive is written.
bool add_bytes(zip_t* out, const std::string& name, std::list<std::string>& kept, std::string bytes) {
    const std::string& data = kept.emplace_back(std::move(bytes));
    zip_source_t* source = zip_source_buffer(out, data.data(), data.size(), 0);
    if (source == nullptr) {
        return false;
    }
    const zip_int64_t added = zip_file_add(out, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (added < 0) {
        zip_source_free(source);
        return false;
    }
    const fs::path extension = fs::path(name).extension();
    const bool stored = extension == ".z64" || extension == ".qzpak";
    return zip_set_file_compression(out, static_cast<zip_uint64_t>(added), stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                    stored ? 0 : 6) == 0;
}

bool add_file(zip_t* out, const std::string& name, std::list<std::string>& kept, const fs::path& file) {
    std::string bytes = read_whole_file(file);
    return !bytes.empty() && add_bytes(out, name, kept, std::move(bytes));
}

// Every file the phone app takes in on its first start, under "setup/".
bool add_setup(zip_t* out, const std::string& setup, std::list<std::string>& kept) {
    bool ok = true;
    if (regular_file_exists(stored_rom_path())) {
        ok = add_file(out, setup + "quarn.z64", kept, stored_rom_path());
    }
    for (const fs::path& file : phone_files()) {
        ok = ok && add_file(out, setup + utf8_path(file.filename()), kept, file);
    }
    const std::string marker = "1 " + std::to_string(static_cast<long long>(std::time(nullptr))) + "\n";
    return ok && add_bytes(out, setup + "builder_done", kept, marker);
}

// Writes the new archive at `part`; false leaves no finished archive there.
bool write_package(zip_t* kit, const fs::path& part) {
    const std::string prefix = app_prefix(kit);
    if (prefix.empty()) {
        return false;
    }
    int error = 0;
    zip_t* out = zip_open(utf8_path(part).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (out == nullptr) {
        return false;
    }
    std::list<std::string> kept;
    const bool ok = copy_kit(kit, out, prefix + "setup/") && add_setup(out, prefix + "setup/", kept);
    if (!ok) {
        zip_discard(out);
        return false;
    }
    if (zip_close(out) != 0) {
        zip_discard(out);
        return false;
    }
    return true;
}

} // namespace

bool save_iphone_package() {
    if (!kit_present(iphone_kit())) {
        set_message("This build has no iPhone app");
        return false;
    }
    const fs::path base = export_base_folder();
    if (base.empty()) {
        set_message("Couldn't find your Downloads folder");
        return false;
    }
    const fs::path folder = base / "Velmor for iPhone";
    std::error_code error;
    fs::remove_all(folder / "Copy to the iPhone", error);
    error.clear();
    fs::create_directories(folder, error);
    if (error) {
        set_message("Couldn't make a folder in Downloads");
        return false;
    }
    int open_error = 0;
    zip_t* kit = zip_open(utf8_path(iphone_kit()).c_str(), ZIP_RDONLY, &open_error);
    if (kit == nullptr) {
        set_message("The iPhone app in this build can't be read");
        return false;
    }
    const fs::path part = folder / "Velmor.ipa.part";
    const fs::path package = folder / "Velmor.ipa";
    bool ok = write_package(kit, part);
    zip_discard(kit);
    if (ok) {
        fs::remove(package, error);
        error.clear();
        fs::rename(part, package, error);
        ok = !error;
    }
    if (!ok) {
        fs::remove(part, error);
        set_message("Couldn't make the iPhone app with your ROM inside");
        return false;
    }
    write_iphone_readme(folder / "README.txt");
    std::fprintf(stderr, "[send] iPhone app saved in %s (%s)\n", utf8_path(folder).c_str(),
                 regular_file_exists(stored_rom_path()) ? "with the ROM inside" : "no ROM stored");
    set_folder(folder);
    set_message("The iPhone app is in Downloads → Velmor for iPhone");
    if (const auto& reveal = device_send_setup().reveal_in_file_browser) {
        reveal(package);
    }
    return true;
}

} // namespace quarn::devices
