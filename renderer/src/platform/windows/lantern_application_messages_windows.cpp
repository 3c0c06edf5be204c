// The window messages the developer tools take on Windows: nothing while a
// file dialog is open (the dialog owns the input then), and the F1 to F4
// key presses as the developer shortcuts. Everything else goes on to SDL.
#include "lantern/application/lantern_application.hpp"
#include "lantern/inspector/lantern_file_dialog.hpp"

#include <windows.h>

namespace Lantern {

bool Application::windowMessageFilter(uint32_t message, uintptr_t wParam, intptr_t) {
    if (FileDialog::isOpen || message != WM_KEYDOWN || wParam < VK_F1 || wParam > VK_F4) {
        return false;
    }
    processDeveloperShortcut(static_cast<DeveloperShortcut>(wParam - VK_F1));
    return true;
}

} // namespace Lantern
