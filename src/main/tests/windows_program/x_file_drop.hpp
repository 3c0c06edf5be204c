// A file dragged from a file manager onto a window of the test's X display:
// the drag-and-drop protocol's source side, which hands the file over as a
// URI when the window asks for it.
#pragma once

#include <filesystem>

namespace velmor_test {

// Drops the file on the middle of the window; true once the window has
// taken the drop and said it is done with it.
bool drop_file_on(unsigned long window, const std::filesystem::path& file);

} // namespace velmor_test
