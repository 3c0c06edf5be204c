// Fuzz target for the controls file loader, with the libFuzzer entry point.
// The input is the text of "controls.json", loaded from disk into the
// process's profile and controller tables. Loading must keep the two
// single-player profiles first, whatever the file holds; the sanitizers
// catch any read out of bounds.
#include <dideveinput/profiles.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace dideveinput;

namespace {

// A folder of this process's own, emptied before each input (an unreadable
// input is set aside under a name of its own, which would pile up) and
// removed when the process ends.
struct FuzzFolder {
    fs::path path = fs::temp_directory_path() / ("velmor-controls-fuzz-" + std::to_string(::getpid()));
    void empty() const {
        std::error_code ignored;
        fs::remove_all(path, ignored);
        fs::create_directories(path);
    }
    ~FuzzFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    folder.empty();
    const fs::path file = folder.path / "controls.json";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    profiles::load_controls_config(file.string());
    if (profiles::get_input_profile_key(profiles::get_sp_keyboard_profile_index()) != "keyboard_sp" ||
        profiles::get_input_profile_key(profiles::get_sp_controller_profile_index()) != "controller_sp") {
        std::abort();
    }
    return 0;
}
