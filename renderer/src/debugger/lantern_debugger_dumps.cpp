/*
 * Asks for a file name and writes a dump there. An empty return value means success or a cancelled
 * dialog; a failure returns the path, which the inspector keeps as its error text.
 */
#include "lantern/debugger/lantern_dump_file.hpp"

#include "lantern/inspector/lantern_file_dialog.hpp"

#include <cstdio>
#include <fstream>

namespace Lantern {

std::string saveDumpBytes(const std::string& contents, const char* filterDescription, const char* filterExtensions,
                          bool binary) {
    const std::string path = FileDialog::getSaveFilename({{filterDescription, filterExtensions}});
    if (path.empty()) {
        return {};
    }
    std::ofstream file(path, binary ? std::ios::binary | std::ios::trunc : std::ios::trunc);
    file.write(contents.data(), std::streamsize(contents.size()));
    // Closing before the test flushes the buffer, so late write errors are caught along with a
    // failed open.
    file.close();
    if (file.fail()) {
        std::fprintf(stderr, "[lantern] Unable to write %s\n", path.c_str());
        return path;
    }
    return {};
}

} // namespace Lantern
