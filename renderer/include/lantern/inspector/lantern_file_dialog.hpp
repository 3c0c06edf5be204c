// The desktop's file dialogs for the developer tools. Each call blocks
// until the developer chooses or cancels; an empty path means nothing was
// chosen. While one is shown, the overlay receives no input.
#pragma once

#include <atomic>
#include <string>
#include <vector>

namespace Lantern {

struct FileFilter {
    std::string description;
    // Comma-separated extensions without dots, such as "dds,png".
    std::string extensions;
};

class FileDialog {
public:
    static std::atomic<bool> isOpen;

    static std::string getOpenFilename(const std::vector<FileFilter>& filters);
    static std::string getSaveFilename(const std::vector<FileFilter>& filters);
    static std::string getDirectoryPath();
};

} // namespace Lantern
