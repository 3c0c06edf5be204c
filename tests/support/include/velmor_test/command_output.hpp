// What a shell command prints, for tests that read another program's answer.
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace velmor_test {

// What the command printed on its standard output; empty when it could not
// be started.
inline std::string command_output(const std::string& command) {
    std::string output;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return output;
    std::array<char, 4096> buffer{};
    while (size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe.get()))
        output.append(buffer.data(), read);
    return output;
}

} // namespace velmor_test
