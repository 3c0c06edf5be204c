// The frame debugger's dumps: bytes written to a file the developer names
// in the desktop's save dialog.
#pragma once

#include <string>

namespace Lantern {

// Writes the contents to the file chosen with one filter, in binary or
// text mode; nothing when the dialog is cancelled. Returns the path of a
// file that could not be written, else empty.
std::string saveDumpBytes(const std::string& contents, const char* filterDescription, const char* filterExtensions,
                          bool binary);

} // namespace Lantern
