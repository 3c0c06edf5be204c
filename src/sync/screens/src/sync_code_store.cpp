// The sync code lives in the platform's secret store when it has one, else
// in a file in the app folder that only this user can read; never in both.
#include "sync_environment.hpp"

#include <quarn/platform.hpp>

#include <dideve/config_path.hpp>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace quarn::sync_screens {

namespace {

std::mutex secret_mutex;
// The code once read or stored in this run, and the app folder it belongs
// to; empty when not known.
std::string secret_cached;
std::filesystem::path secret_cached_for;

void remember(const std::string& code) {
    secret_cached = code;
    secret_cached_for = dideve::get_config_path();
}

} // namespace

savesync::cloud::Secrets secrets() {
    const savesync::cloud::Secrets fallback = savesync::cloud::file_secrets(dideve::get_config_path() / code_key);
    savesync::cloud::Secrets store;
    const char* kind = secure_kind();
    store.where = std::strcmp(kind, "none") == 0 ? fallback.where : std::string(kind);
    store.put = [fallback](const std::string& code) {
        std::lock_guard lock(secret_mutex);
        if (secure_put(code_key, code)) {
            fallback.erase();
            remember(code);
            std::fprintf(stderr, "[cloud] the sync code is kept in %s\n", secure_kind());
            return true;
        }
        if (!fallback.put(code))
            return false;
        remember(code);
        std::fprintf(stderr,
                     "[cloud] no secure storage here: the sync code is kept in a file only this user can read\n");
        return true;
    };
    store.get = [fallback](std::string& code) {
        std::lock_guard lock(secret_mutex);
        if (!secret_cached.empty() && secret_cached_for == dideve::get_config_path()) {
            code = secret_cached;
            return true;
        }
        std::string read;
        if (!secure_get(code_key, read) || read.empty()) {
            if (!fallback.get(read))
                return false;
        }
        remember(read);
        code = read;
        return true;
    };
    store.erase = [fallback] {
        std::lock_guard lock(secret_mutex);
        secure_erase(code_key);
        fallback.erase();
        secret_cached.clear();
    };
    return store;
}

} // namespace quarn::sync_screens
