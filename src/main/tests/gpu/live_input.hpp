// Drives a running program through its live command file and follows its
// log: keys and virtual controller buttons go in, and a wait reads the log
// on from where the last wait stopped.
#pragma once

#include <velmor_test/waits.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace quarn_test {

class LiveInput {
public:
    LiveInput(std::filesystem::path live, std::filesystem::path log) : live_(std::move(live)), log_(std::move(log)) {}

    // A new run: its command file starts empty and its log anew, so that
    // no wait reads the last run's log.
    void start() {
        std::ofstream(live_) << "";
        std::error_code ignored;
        std::filesystem::remove(log_, ignored);
        seen_ = 0;
    }

    // The program started itself again and keeps the log of the run before
    // as its previous log: waits read the new log from its start.
    void follow_restart() { seen_ = 0; }

    void send(const std::string& command) const { std::ofstream(live_, std::ios::app) << command << "\n"; }

    // Waits for the log to hold the text after what was seen, for as long as
    // the log grows. `input` is given again every ten seconds meanwhile: a
    // press that lands while the screen is being rebuilt acts on nothing.
    // Not sooner: on a loaded machine a screen may take seconds to answer,
    // and a second press would act on the screen that comes next. What the
    // program logs of the input again is no sign of progress: with input the
    // patient bound holds instead.
    testing::AssertionResult wait_for(const std::string& text, const std::function<void()>& input = {}) {
        auto next_input = std::chrono::steady_clock::now();
        std::vector<velmor_test::Progress> progress;
        if (!input)
            progress.push_back(velmor_test::log_growth(log_));
        return velmor_test::wait_until(
            [&] {
                if (input && std::chrono::steady_clock::now() >= next_input) {
                    input();
                    next_input += std::chrono::seconds(10);
                }
                std::ifstream file(log_, std::ios::binary);
                file.seekg(static_cast<std::streamoff>(seen_));
                const std::string unread{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
                const size_t found = unread.find(text);
                if (found == std::string::npos)
                    return false;
                seen_ += found + text.size();
                return true;
            },
            progress);
    }

    // A keyboard key, or a button of the SDL virtual controller held for a
    // moment (the console's B is the controller's Back).
    std::function<void()> key(const std::string& name) const {
        return [this, name] { send("KEY " + name); };
    }
    std::function<void()> keys(const std::string& first, const std::string& second) const {
        return [this, first, second] { send("KEY " + first + "\nKEY " + second); };
    }
    std::function<void()> pad(const std::string& button) const {
        return [this, button] { send(button + " 0.15"); };
    }

private:
    std::filesystem::path live_;
    std::filesystem::path log_;
    size_t seen_ = 0;
};

} // namespace quarn_test
