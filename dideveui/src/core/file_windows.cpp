// The Windows bodies of the app-folder, resource and dialog functions: the
// folders as the system gives them, and its common item dialog through COM.
#include "file_platform.hpp"

#include <dideveui/file.hpp>

#include <windows.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace dideveui::file {

// The system's dialog keeps what it remembers in the user's own profile,
// which answers with no warnings.
void keep_dialog_settings_in_memory() {}

fs::path program_folder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return fs::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

// Read as the system keeps the variable: the C runtime's narrow copy is in
// the ANSI code page, which cannot hold every folder name and is not the
// UTF-8 a path is made from.
fs::path environment_folder(const char* name) {
    const wchar_t* value = _wgetenv(fs::path(name).wstring().c_str());
    return value != nullptr ? fs::path(value) : fs::path();
}

fs::path user_data_folder() {
    wchar_t* folder = nullptr;
    fs::path path;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &folder)))
        path = folder;
    CoTaskMemFree(folder);
    return path;
}

// COM runs apartment-threaded on the dialog thread. A dialog that could not
// be made answers nothing; one the user cancelled, no paths.
std::optional<std::vector<fs::path>> run_file_chooser(const FileChooserRequest& request) {
    const bool multiple = request.multiple;
    std::optional<std::vector<fs::path>> chosen;
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    IFileOpenDialog* dialog = nullptr;
    if (SUCCEEDED(started) && SUCCEEDED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                                                         IID_IFileOpenDialog, reinterpret_cast<void**>(&dialog)))) {
        std::vector<fs::path>& paths = chosen.emplace();
        dialog->SetTitle(fs::path(request.title).wstring().c_str());
        if (!request.patterns.empty()) {
            std::wstring offered;
            for (const std::string& pattern : request.patterns)
                offered += (offered.empty() ? L"" : L";") + fs::path(pattern).wstring();
            const std::wstring name = fs::path(request.filter_name).wstring();
            const COMDLG_FILTERSPEC filters[] = {{name.c_str(), offered.c_str()}, {L"All files", L"*.*"}};
            dialog->SetFileTypes(2, filters);
        }
        FILEOPENDIALOGOPTIONS options = 0;
        dialog->GetOptions(&options);
        dialog->SetOptions(options | FOS_FORCEFILESYSTEM | FOS_FILEMUSTEXIST |
                           (multiple ? FILEOPENDIALOGOPTIONS(FOS_ALLOWMULTISELECT) : FILEOPENDIALOGOPTIONS(0)));
        IShellItemArray* items = nullptr;
        if (SUCCEEDED(dialog->Show(nullptr)) && SUCCEEDED(dialog->GetResults(&items))) {
            DWORD count = 0;
            items->GetCount(&count);
            for (DWORD i = 0; i < count; ++i) {
                IShellItem* item = nullptr;
                wchar_t* path = nullptr;
                if (SUCCEEDED(items->GetItemAt(i, &item)) &&
                    SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                    paths.emplace_back(path);
                    CoTaskMemFree(path);
                }
                if (item != nullptr)
                    item->Release();
            }
            items->Release();
        }
        dialog->Release();
    }
    if (SUCCEEDED(started))
        CoUninitialize();
    return chosen;
}

} // namespace dideveui::file
