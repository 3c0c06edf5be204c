// Headless Chromium driven through its debugging protocol on a pair of
// pipes: tests load pages of the program's own servers in a real browser.
#pragma once

#include <nlohmann/json.hpp>

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace velmor_test {

class Chromium {
public:
    explicit Chromium(const std::filesystem::path& profile);
    ~Chromium();
    Chromium(const Chromium&) = delete;
    Chromium& operator=(const Chromium&) = delete;

    // Sends a command and waits for its answer, running `between` while it
    // waits; null after the patient bound (a browser starting on a loaded
    // machine may take many seconds; only a hung one takes minutes).
    nlohmann::json call(const std::string& method, const nlohmann::json& params, const std::string& session,
                        const std::function<void()>& between);

private:
    pid_t child_ = -1;
    int to_browser_ = -1;
    int from_browser_ = -1;
    int last_id_ = 0;
    std::string pending_;
};

// A browser with a profile folder of its own and one page attached, for a
// test's lifetime.
class BrowserTab {
public:
    // `between` runs while the test waits for the browser (a UI tick, say).
    explicit BrowserTab(std::function<void()> between = [] {});
    ~BrowserTab();

    bool ready() const { return !session_.empty(); }
    nlohmann::json page(const std::string& method, const nlohmann::json& params);
    // The expression's value, or null.
    nlohmann::json evaluate(const std::string& expression);
    // Waits until the expression gives `expected`.
    bool shows(const std::string& expression, const nlohmann::json& expected);

private:
    std::function<void()> between_;
    std::filesystem::path profile_;
    std::unique_ptr<Chromium> browser_;
    std::string session_;
};

} // namespace velmor_test
