// The user's known folders and Explorer.
#include <quarn/platform.hpp>

#include "file_browser_failed.hpp"
#include "known_folders.hpp"

#include <shellapi.h>

#include <cstdlib>

namespace quarn {

// Any failure comes back as an empty path, never an exception or error code, so callers need to
// test for empty before appending a file name.
std::filesystem::path known_folder(REFKNOWNFOLDERID id) {
    wchar_t* found = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &found);
    std::filesystem::path folder;
    if (SUCCEEDED(result) && found != nullptr)
        folder = found;
    // The buffer is the caller's to free even when the call failed.
    CoTaskMemFree(found);
    return folder;
}

std::filesystem::path downloads_folder() { return known_folder(FOLDERID_Downloads); }

// The environment variable wins and is returned as given, without checking that the folder exists;
// set but empty, it counts as unset.
std::filesystem::path documents_folder() {
    const wchar_t* chosen = _wgetenv(L"QUARN_DOCUMENTS_DIR");
    if (chosen != nullptr && *chosen != L'\0')
        return chosen;
    return known_folder(FOLDERID_Documents);
}

std::filesystem::path rom_drop_folder() { return {}; }

std::filesystem::path pictures_folder() { return known_folder(FOLDERID_Pictures); }

// ShellExecute answers a value above 32 when it started the program.
bool shell_started(HINSTANCE answer) { return reinterpret_cast<INT_PTR>(answer) > 32; }

void open_in_file_browser(const std::filesystem::path& path) {
    if (!shell_started(ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL)))
        report_file_browser_failed(path);
}

// Runs Explorer itself with the file as an argument, since opening the file would launch its
// associated program.
void reveal_in_file_browser(const std::filesystem::path& file) {
    // The quotes keep a path with spaces or commas in one piece; Windows file names cannot contain
    // a quote, so none needs escaping.
    const std::wstring parameters = L"/select,\"" + file.wstring() + L"\"";
    if (!shell_started(ShellExecuteW(nullptr, nullptr, L"explorer.exe", parameters.c_str(), nullptr, SW_SHOWNORMAL)))
        report_file_browser_failed(file.parent_path());
}

} // namespace quarn
