// Fuzz target for the settings loader, with the libFuzzer entry point. The
// input is the text of a settings file. It is loaded from disk by an
// application group and, as the "storage" of a mod's file, by a mod group
// that checks the file as the mod side does; each group has an option of
// every kind. Whatever a group loads must serialise again, or the next save
// would fail; the sanitizers catch any read out of bounds.
#include <dideve/config/config.hpp>
#include <dideve/config_path.hpp>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A folder of this process's own, emptied before each input (an unreadable
// input is set aside under a name of its own, which would pile up) and
// removed when the process ends.
struct FuzzFolder {
    fs::path path = fs::temp_directory_path() / ("velmor-config-fuzz-" + std::to_string(::getpid()));
    void empty() const {
        std::error_code ignored;
        fs::remove_all(path, ignored);
        fs::create_directories(path / "mod_config");
    }
    ~FuzzFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

void declare_options(dideve::config::Config& config) {
    config.add_bool_option("flag", "Flag", "", true);
    config.add_number_option("count", "Count", "", 0, 100, 1, 0, false, 5);
    config.add_number_option("ratio", "Ratio", "", 0, 100, 0.1, 1, false, 50);
    config.add_string_option("name", "Name", "", "player");
    config.add_enum_option("mode", "Mode", "", {{0u, "fast", "Fast"}, {1u, "slow", "Slow"}}, 0);
}

void write_file(const fs::path& path, const uint8_t* data, std::size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void require_serialisable(const dideve::config::Config& config) {
    try {
        (void)config.get_json_config().dump(4);
    } catch (const nlohmann::json::exception&) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const FuzzFolder folder;
    folder.empty();
    dideve::register_config_path(folder.path);
    write_file(folder.path / "fuzz.json", data, size);
    write_file(folder.path / "mod_config" / "fuzz.json", data, size);

    dideve::config::Config application("Fuzz", "fuzz", true);
    declare_options(application);
    application.load_config();
    require_serialisable(application);

    dideve::config::Config mod;
    mod.set_id("fuzz");
    declare_options(mod);
    // A stored id or storage of another kind is a file of no mod's, as the
    // mod side takes it, not an error.
    mod.load_config([](nlohmann::json& value) {
        if (!value.is_object())
            return false;
        const auto id = value.find("mod_id");
        const auto storage = value.find("storage");
        return id != value.end() && id->is_string() && *id == "fuzz" && storage != value.end() && storage->is_object();
    });
    require_serialisable(mod);
    return 0;
}
