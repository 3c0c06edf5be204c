#include "lantern/inspector/lantern_file_dialog.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

using Lantern::FileDialog;
using Lantern::FileFilter;

std::atomic<int> dialogs_shown = 0;

// Told as each window of the dialog's thread is activated: the first is the
// dialog, which is closed as a user would close it.
LRESULT CALLBACK on_window(int code, WPARAM window, LPARAM detail) {
    if (code == HCBT_ACTIVATE) {
        ++dialogs_shown;
        PostMessageW(reinterpret_cast<HWND>(window), WM_CLOSE, 0, 0);
    }
    return CallNextHookEx(nullptr, code, window, detail);
}

// Runs `show` on a thread of its own, as the developer tools do, with the
// hook that closes the dialog it opens.
std::string cancelled(std::string (*show)()) {
    std::string chosen = "not returned";
    dialogs_shown = 0;
    std::thread dialog([&] {
        const HHOOK hook = SetWindowsHookExW(WH_CBT, on_window, nullptr, GetCurrentThreadId());
        chosen = show();
        UnhookWindowsHookEx(hook);
    });
    dialog.join();
    return chosen;
}

std::string open_file() { return FileDialog::getOpenFilename({FileFilter{"Textures", "dds,png"}}); }
std::string save_file() { return FileDialog::getSaveFilename({FileFilter{"Pictures", "png"}}); }
std::string folder() { return FileDialog::getDirectoryPath(); }

TEST(WindowsFileDialog, EachDialogClosedWithoutAChoiceAnswersAnEmptyPath) {
    for (auto show : {open_file, save_file, folder}) {
        EXPECT_EQ(cancelled(show), "");
        EXPECT_GT(dialogs_shown, 0);
        EXPECT_FALSE(FileDialog::isOpen);
    }
}

} // namespace
