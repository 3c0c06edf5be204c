/*
 * Supplies the sync core with paths, build details, callbacks and the server address. A configured
 * address passes through the trimming and the scheme checks before `sync_server` keeps it for the
 * rest of the run; the environment, hooks and stored state are put together again on each call.
 * The environment also carries a check for installed packs, which looks in the config folder first
 * and then in the content folders.
 */
#include "sync_environment.hpp"
#include "job_runner.hpp"

#include <sync/cloud_platform.hpp>
#include <sync/folders.hpp>

#include <content/content_dirs.hpp>
#include <saves/paks.hpp>

#include <dideve/config_path.hpp>
#include <dideveui/file.hpp>
#include <velmor/build_info.hpp>

#include <cctype>
#include <cstdlib>

namespace fs = std::filesystem;

namespace quarn::sync_screens {

namespace {

// The error_code overload turns a missing or unreadable path into false instead of an exception.
bool pack_file_in(const fs::path& root, const std::string& pack) {
    std::error_code error;
    return fs::is_regular_file(root / "packs" / pack / "pack.json", error);
}

bool has_pack(const fs::path& config, const std::string& pack) {
    // The id comes from another device's bundle and becomes part of a path.
    if (!savesync::valid_pack_id(pack))
        return false;
    if (pack_file_in(config, pack))
        return true;
    for (const fs::path& root : content_dirs_newest_first())
        if (pack_file_in(root, pack))
            return true;
    return false;
}

} // namespace

std::string trimmed(const std::string& text) {
    // The cast is needed: `isspace` is undefined for a negative value, which a byte above 127
    // becomes where char is signed.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && space(text[begin]))
        ++begin;
    while (end > begin && space(text[end - 1]))
        --end;
    // For " a b\n", begin is 1 and end is 4, which gives "a b"; for text that is all spaces the
    // two meet and the result is empty.
    return text.substr(begin, end - begin);
}

std::string server_address(const std::string& configured) {
    std::string address = trimmed(configured);
    // The sync code travels to this server: plain http only stays on this
    // machine.
    if (!address.starts_with("https://") && !address.starts_with("http://"))
        return {};
    if (!savesync::cloud::server_allowed(address))
        return {};
    if (!address.ends_with("/"))
        address += "/";
    return address;
}

std::string sync_server() {
    static const std::string server = [] {
        // A variable that is set wins even when its value is empty or refused; the file is read
        // only when there is no variable.
        if (const char* variable = std::getenv("QUARN_SYNC_SERVER"))
            return server_address(variable);
        const savesync::Bytes bytes = savesync::read_file(dideveui::file::get_program_path() / "sync" / "server");
        return server_address(std::string(bytes.begin(), bytes.end()));
    }();
    return server;
}

savesync::Env env() {
    savesync::Env environment;
    environment.config = dideve::get_config_path();
    environment.version = velmor::build::version;
    environment.build = velmor::build::number_text;
    environment.platform = velmor::build::platform;
    // The lambda holds its own copy of the path, so it stays valid after this local environment is
    // gone.
    environment.pack_installed = [config = environment.config](const std::string& pack) {
        return has_pack(config, pack);
    };
    return environment;
}

savesync::cloud::Http http() { return savesync::cloud::platform_http(); }

savesync::cloud::Hooks hooks(bool with_commit) {
    savesync::cloud::Hooks bound;
    bound.folder_open = pak_folder_open;
    bound.apply_now = pak_sync_apply;
    bound.busy = pak_busy;
    bound.secrets = secrets();
    if (with_commit)
        bound.commit = job_commit;
    return bound;
}

savesync::cloud::State state_with_code() {
    const savesync::cloud::Secrets store = secrets();
    // `store` ends with this function, so the returned state must not keep the pointer.
    return savesync::cloud::load_state(dideve::get_config_path(), &store);
}

fs::path export_folder() { return dideve::get_config_path() / "exports"; }

std::string utf8(const fs::path& path) {
    // In C++20 `u8string` holds char8_t, which doesn't convert to std::string, so the bytes are
    // copied across.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace quarn::sync_screens
