// A stand-in zenity found first on the search path while it lives: it
// writes its arguments one a line, holds while a "hold" file exists, then
// prints the answer file and exits with the status file's number.
#pragma once

#include "environment_override.hpp"
#include "temp_directory.hpp"

#include <sys/stat.h>

#include <string>

namespace lantern_test {

class FakeZenity {
public:
    FakeZenity() {
        writeFile(folder / "zenity", "#!/bin/sh\n"
                                     "dir=$(dirname \"$0\")\n"
                                     "printf '%s\\n' \"$@\" > \"$dir/arguments\"\n"
                                     "while [ -e \"$dir/hold\" ]; do sleep 0.01; done\n"
                                     "cat \"$dir/answer\"\n"
                                     "exit $(cat \"$dir/status\")\n");
        ::chmod((folder / "zenity").c_str(), 0755);
        answer("", 0);
    }

    void answer(const std::string& path, int status) {
        writeFile(folder / "answer", path);
        writeFile(folder / "status", std::to_string(status));
    }

    // The path chosen, as zenity prints it.
    void choose(const std::filesystem::path& path) { answer(path.string() + "\n", 0); }

    std::string arguments() const { return readText(folder / "arguments"); }

    TempDirectory folder;

private:
    EnvironmentOverride path{"PATH", (folder.path.string() + ":/usr/bin:/bin").c_str()};
};

} // namespace lantern_test
