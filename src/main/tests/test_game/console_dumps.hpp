// Console RAM of a running program, as its development tools dump it on
// request: a "DUMP" line in its live command file writes the RAM to a file
// of its app folder and names the file in the program's output.
#pragma once

#include <velmor_test/waits.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace quarn_test {

class ConsoleDumps {
public:
    ConsoleDumps(std::filesystem::path live, std::filesystem::path terminal)
        : live_(std::move(live)), terminal_(std::move(terminal)) {}

    // The RAM as it lies in console memory (host-order words), or nothing
    // when the program did not write it within the patient bound.
    std::optional<std::vector<uint8_t>> take() {
        std::ofstream(live_, std::ios::app) << "DUMP\n";
        const std::string marker = "[mon] dumped RDRAM to ";
        std::string path;
        const bool written = velmor_test::wait_until([&] {
            std::ifstream file(terminal_, std::ios::binary);
            file.seekg(static_cast<std::streamoff>(seen_));
            const std::string unread{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            const size_t at = unread.find(marker);
            const size_t end = at == std::string::npos ? at : unread.find(" (dlist", at);
            if (end == std::string::npos)
                return false;
            path = unread.substr(at + marker.size(), end - at - marker.size());
            seen_ += end;
            return true;
        });
        if (!written)
            return std::nullopt;
        std::ifstream dump(path, std::ios::binary);
        std::vector<uint8_t> ram{std::istreambuf_iterator<char>(dump), std::istreambuf_iterator<char>()};
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        std::filesystem::remove(std::filesystem::path(path).replace_extension(".txt"), ignored);
        return ram;
    }

private:
    std::filesystem::path live_;
    std::filesystem::path terminal_;
    size_t seen_ = 0;
};

} // namespace quarn_test
