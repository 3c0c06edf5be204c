// The Android app saved with a folder of the user's ROM and setup beside
// it, for copying onto the device by hand.
#include "jobs.hpp"
#include "kits.hpp"
#include "phone_setup.hpp"
#include "readme_texts.hpp"
#include "send_jobs.hpp"

#include <devices/utf8_path.hpp>

#include <cstdio>
#include <fstream>

namespace fs = std::filesystem;

namespace quarn::devices {

// "Copy to the device" is emptied first, so that nothing of an earlier
// setup (a season pack since removed) lingers in it.
bool save_android_package() {
    if (!kit_present(android_kit())) {
        set_message("This build has no Android app");
        return false;
    }
    const fs::path base = export_base_folder();
    if (base.empty()) {
        set_message("Couldn't find your Downloads folder");
        return false;
    }
    const fs::path folder = base / "Velmor for Android";
    const fs::path copy_folder = folder / "Copy to the device";
    std::error_code error;
    fs::remove_all(copy_folder, error);
    if (!error) {
        fs::create_directories(copy_folder, error);
    }
    if (error) {
        set_message("Couldn't make a folder in Downloads");
        return false;
    }
    bool ok = copy_over(android_kit(), folder / "Velmor.apk");
    if (regular_file_exists(stored_rom_path())) {
        ok = copy_over(stored_rom_path(), copy_folder / "quarn.z64") && ok;
    }
    for (const fs::path& file : phone_files()) {
        ok = copy_over(file, copy_folder / file.filename()) && ok;
    }
    std::ofstream(copy_folder / "builder_done", std::ios::trunc) << "1\n";
    write_android_readme(folder / "README.txt");
    std::fprintf(stderr, "[send] Android app saved in %s\n", utf8_path(folder).c_str());
    set_folder(folder);
    set_message(ok ? "The Android app is in Downloads → Velmor for Android"
                   : "The Android app is in Downloads, but the ROM or setup didn't copy");
    return ok;
}

} // namespace quarn::devices
