// Secrets as files protected with DPAPI for the current user, one file per
// key under LOCALAPPDATA\Velmor\secrets. Only the same Windows account can
// read them back; none of these calls logs anything.
#include <quarn/platform.hpp>

#include "secret_files.hpp"
#include "wide_text.hpp"

#include <windows.h>
#include <dpapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace quarn {
namespace {

// Keys become file names: anything but a plain identifier could leave the
// folder ("..\") or name a device ("con").
bool plain_key(const std::string& key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

struct LocalBuffer {
    DATA_BLOB blob{};
    ~LocalBuffer() { LocalFree(blob.pbData); }
};

bool write_whole(const std::filesystem::path& path, const DATA_BLOB& data) {
    FILE* file = _wfopen(path.c_str(), L"wb");
    if (file == nullptr)
        return false;
    const bool written = fwrite(data.pbData, 1, data.cbData, file) == data.cbData;
    return fclose(file) == 0 && written;
}

std::string read_whole(const std::filesystem::path& path) {
    std::string bytes;
    FILE* file = _wfopen(path.c_str(), L"rb");
    if (file == nullptr)
        return bytes;
    char piece[4096];
    size_t count = 0;
    while ((count = fread(piece, 1, sizeof(piece), file)) > 0)
        bytes.append(piece, count);
    fclose(file);
    return bytes;
}

} // namespace

std::filesystem::path secret_file_path(const std::string& key) {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (local == nullptr || *local == L'\0')
        return {};
    return std::filesystem::path(local) / L"Velmor" / L"secrets" / (utf8_to_wide(key) + L".dpapi");
}

// The protected bytes go to a temporary file beside the secret, which then
// replaces it in one step: a write cut short leaves the earlier secret whole.
bool secure_put(const std::string& key, const std::string& value) {
    if (!plain_key(key))
        return false;
    const std::filesystem::path path = secret_file_path(key);
    if (path.empty())
        return false;
    DATA_BLOB plain{static_cast<DWORD>(value.size()), reinterpret_cast<BYTE*>(const_cast<char*>(value.data()))};
    LocalBuffer protected_bytes;
    if (!CryptProtectData(&plain, L"Velmor", nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &protected_bytes.blob))
        return false;
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::filesystem::path temporary = path;
    temporary += L".new";
    if (!write_whole(temporary, protected_bytes.blob)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    if (!MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

bool secure_get(const std::string& key, std::string& value) {
    value.clear();
    if (!plain_key(key))
        return false;
    const std::filesystem::path path = secret_file_path(key);
    if (path.empty())
        return false;
    std::string stored = read_whole(path);
    if (stored.empty())
        return false;
    DATA_BLOB sealed{static_cast<DWORD>(stored.size()), reinterpret_cast<BYTE*>(stored.data())};
    LocalBuffer plain;
    if (!CryptUnprotectData(&sealed, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &plain.blob))
        return false;
    value.assign(reinterpret_cast<const char*>(plain.blob.pbData), plain.blob.cbData);
    SecureZeroMemory(plain.blob.pbData, plain.blob.cbData);
    return !value.empty();
}

void secure_erase(const std::string& key) {
    if (!plain_key(key))
        return;
    const std::filesystem::path path = secret_file_path(key);
    if (!path.empty())
        DeleteFileW(path.c_str());
}

const char* secure_kind() { return "Windows' DPAPI"; }

} // namespace quarn
