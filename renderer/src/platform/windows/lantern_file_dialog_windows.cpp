// On Windows the dialogs are the system's common item dialogs, through COM.
// Each call starts COM on its own thread (apartment-threaded, as the
// dialogs need) unless the thread already runs it, and stops it again only
// if it started it.
#include "lantern/inspector/lantern_file_dialog.hpp"

#include <windows.h>

#include <shobjidl.h>

namespace Lantern {

// True while runDialog is at work. Application::windowMessageFilter reads it to leave key presses
// to the dialog.
std::atomic<bool> FileDialog::isOpen{false};

namespace {

std::wstring widen(const std::string& text) {
    if (text.empty()) {
        return {};
    }
    // The first call only measures, the second one fills the buffer. With an explicit input size
    // no terminator is counted, so "png" gives 3. An input size of 0 is an error for this
    // function, hence the early return above.
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

std::string narrow(const wchar_t* text) {
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // With -1 as input size the length includes the terminator: "abc" gives 4 and a string of 3. A
    // length of 1 is an empty text and 0 a failure.
    if (length <= 1) {
        return {};
    }
    std::string result(static_cast<size_t>(length - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, result.data(), length, nullptr, nullptr);
    return result;
}

// "dds,png" becomes "*.dds;*.png", the dialog's specification.
std::wstring specification(const std::string& extensions) {
    std::wstring spec;
    size_t start = 0;
    while (start <= extensions.size()) {
        size_t end = extensions.find(',', start);
        if (end == std::string::npos) {
            end = extensions.size();
        }
        // Empty entries are skipped, so "dds,,png" and a trailing comma add no stray pattern.
        if (end > start) {
            spec += (spec.empty() ? L"*." : L";*.") + widen(extensions.substr(start, end - start));
        }
        start = end + 1;
    }
    return spec;
}

enum class Kind { Open, Save, Folder };

// Blocks until the dialog is closed. An empty result stands for a cancelled dialog as well as for
// a COM call that failed.
std::string runDialog(Kind kind, const std::vector<FileFilter>& filters) {
    FileDialog::isOpen = true;
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::string chosen;
    IFileDialog* dialog = nullptr;
    // Folder picking has no class of its own; it is the open dialog with FOS_PICKFOLDERS set
    // further down.
    const CLSID kindClass = kind == Kind::Save ? CLSID_FileSaveDialog : CLSID_FileOpenDialog;
    const IID kindInterface = kind == Kind::Save ? IID_IFileSaveDialog : IID_IFileOpenDialog;
    if ((SUCCEEDED(started) || started == RPC_E_CHANGED_MODE) &&
        SUCCEEDED(CoCreateInstance(kindClass, nullptr, CLSCTX_INPROC_SERVER, kindInterface,
                                   reinterpret_cast<void**>(&dialog)))) {
        std::vector<std::wstring> texts;
        // The specs below keep raw pointers into these strings. Without room for two texts per
        // filter up front, a growing vector would move the strings and leave earlier pointers
        // dangling.
        texts.reserve(filters.size() * 2);
        std::vector<COMDLG_FILTERSPEC> specs;
        for (const FileFilter& filter : filters) {
            texts.push_back(widen(filter.description));
            texts.push_back(specification(filter.extensions));
            specs.push_back({texts[texts.size() - 2].c_str(), texts.back().c_str()});
        }
        if (!specs.empty()) {
            dialog->SetFileTypes(static_cast<UINT>(specs.size()), specs.data());
        }
        if (kind == Kind::Folder) {
            FILEOPENDIALOGOPTIONS options = 0;
            // The current options are read first so that the folder flag is added to the defaults
            // instead of replacing them.
            dialog->GetOptions(&options);
            dialog->SetOptions(options | FOS_PICKFOLDERS);
        }
        IShellItem* item = nullptr;
        if (SUCCEEDED(dialog->Show(nullptr)) && SUCCEEDED(dialog->GetResult(&item))) {
            wchar_t* path = nullptr;
            if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
                chosen = narrow(path);
                // The shell allocates the path with COM's task allocator and leaves freeing it to
                // the caller.
                CoTaskMemFree(path);
            }
            item->Release();
        }
        dialog->Release();
    }
    // S_FALSE, meaning COM was already running in this mode, also counts as success and needs its
    // matching CoUninitialize. RPC_E_CHANGED_MODE is a failure code and must not be balanced.
    if (SUCCEEDED(started)) {
        CoUninitialize();
    }
    FileDialog::isOpen = false;
    return chosen;
}

} // namespace

std::string FileDialog::getOpenFilename(const std::vector<FileFilter>& filters) {
    return runDialog(Kind::Open, filters);
}

std::string FileDialog::getSaveFilename(const std::vector<FileFilter>& filters) {
    return runDialog(Kind::Save, filters);
}

std::string FileDialog::getDirectoryPath() { return runDialog(Kind::Folder, {}); }

} // namespace Lantern
