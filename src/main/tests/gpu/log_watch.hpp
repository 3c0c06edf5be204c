// Reading the program's log as it grows: each wait looks only at what came
// after the text the last wait found.
#pragma once

#include <velmor_test/waits.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace quarn_test {

class LogWatch {
public:
    explicit LogWatch(std::filesystem::path log) : log_(std::move(log)) {}

    // Waits for the log to hold the text after what was seen. `input` is
    // given again every two seconds meanwhile: a press that lands while a
    // screen is being built acts on nothing.
    bool wait_for(const std::string& text, const std::function<void()>& input = {}) {
        auto next_input = std::chrono::steady_clock::now();
        return velmor_test::wait_until([&] {
            if (input && std::chrono::steady_clock::now() >= next_input) {
                input();
                next_input += std::chrono::seconds(2);
            }
            std::ifstream file(log_, std::ios::binary);
            file.seekg(static_cast<std::streamoff>(seen_));
            const std::string unread{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
            const size_t found = unread.find(text);
            if (found == std::string::npos)
                return false;
            seen_ += found + text.size();
            return true;
        });
    }

    // From the start of the log again, as a new run writes it.
    void restart() { seen_ = 0; }

private:
    std::filesystem::path log_;
    size_t seen_ = 0;
};

} // namespace quarn_test
