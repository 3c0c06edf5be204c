// The small text companions of the save states ("quit.txt", "rescue.txt",
// the resume guard's marker). They lie where a user or another program may
// put something else under their names, so they are read only as regular
// files: a FIFO or a device would block the thread that reads them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quarn {

// The first `count` lines of the file without their "\n"; lines that are
// missing, or the whole file when it is not a readable regular file, read
// as empty.
std::vector<std::string> text_lines(const std::filesystem::path& path, size_t count);

} // namespace quarn
