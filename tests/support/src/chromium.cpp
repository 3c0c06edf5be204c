#include <velmor_test/chromium.hpp>
#include <velmor_test/waits.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using json = nlohmann::json;

namespace velmor_test {

Chromium::Chromium(const std::filesystem::path& profile) {
    int commands[2];
    int answers[2];
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0)
        return;
    const std::string user_data = "--user-data-dir=" + profile.string();
    const std::string log = (profile / "chromium.log").string();
    child_ = ::fork();
    if (child_ == 0) {
        // The browser and the helpers it starts form a group of their own,
        // so that they all end together.
        ::setpgid(0, 0);
        // The protocol reads commands on fd 3 and answers on fd 4. The pipes
        // may already lie there, so they move out of the way first: dup2 onto
        // itself would leave the close-on-exec mark.
        const int read_end = ::fcntl(commands[0], F_DUPFD_CLOEXEC, 10);
        const int write_end = ::fcntl(answers[1], F_DUPFD_CLOEXEC, 10);
        ::dup2(read_end, 3);
        ::dup2(write_end, 4);
        const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(out, 2);
        const char* arguments[] = {"chromium",
                                   "--headless",
                                   "--no-sandbox",
                                   "--disable-gpu",
                                   "--no-first-run",
                                   "--disable-background-networking",
                                   "--disable-component-update",
                                   "--disable-sync",
                                   user_data.c_str(),
                                   "--remote-debugging-pipe",
                                   "about:blank",
                                   nullptr};
        ::execvp("chromium", const_cast<char* const*>(arguments));
        std::_Exit(127);
    }
    // Set on both sides: the group exists whichever runs first.
    ::setpgid(child_, child_);
    ::close(commands[0]);
    ::close(answers[1]);
    to_browser_ = commands[1];
    from_browser_ = answers[0];
}

Chromium::~Chromium() {
    if (child_ > 0) {
        ::kill(-child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    ::close(to_browser_);
    ::close(from_browser_);
}

json Chromium::call(const std::string& method, const json& params, const std::string& session,
                    const std::function<void()>& between) {
    json command = {{"id", ++last_id_}, {"method", method}, {"params", params}};
    if (!session.empty())
        command["sessionId"] = session;
    const std::string text = command.dump() + '\0';
    if (::write(to_browser_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return nullptr;
    const auto deadline = std::chrono::steady_clock::now() + patient_timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        for (size_t end = pending_.find('\0'); end != std::string::npos; end = pending_.find('\0')) {
            const json message = json::parse(pending_.substr(0, end), nullptr, false);
            pending_.erase(0, end + 1);
            if (message.is_object() && message.value("id", -1) == last_id_)
                return message.contains("result") ? message["result"] : json(nullptr);
        }
        between();
        pollfd waiting{from_browser_, POLLIN, 0};
        if (::poll(&waiting, 1, 10) <= 0)
            continue;
        char bytes[65536];
        const ssize_t received = ::read(from_browser_, bytes, sizeof(bytes));
        if (received <= 0)
            return nullptr;
        pending_.append(bytes, static_cast<size_t>(received));
    }
    return nullptr;
}

BrowserTab::BrowserTab(std::function<void()> between) : between_(std::move(between)) {
    profile_ = std::filesystem::temp_directory_path() / ("velmor-chromium-" + std::to_string(::getpid()) + "-" +
                                                         std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(profile_);
    std::filesystem::create_directories(profile_);
    browser_ = std::make_unique<Chromium>(profile_);
    const json target = browser_->call("Target.createTarget", {{"url", "about:blank"}}, "", between_);
    if (!target.is_object())
        return;
    const json attached =
        browser_->call("Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}}, "", between_);
    if (attached.is_object())
        session_ = attached["sessionId"];
}

BrowserTab::~BrowserTab() {
    browser_.reset();
    // A helper of the browser may still be ending and writing into its
    // profile while the folder is removed; the removal is tried again until
    // the folder is gone.
    const auto deadline = std::chrono::steady_clock::now() + patient_timeout;
    std::error_code error;
    while (std::filesystem::remove_all(profile_, error) == static_cast<std::uintmax_t>(-1) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

json BrowserTab::page(const std::string& method, const json& params) {
    return browser_->call(method, params, session_, between_);
}

json BrowserTab::evaluate(const std::string& expression) {
    const json result = page("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}});
    return result.is_object() ? result["result"].value("value", json(nullptr)) : json(nullptr);
}

bool BrowserTab::shows(const std::string& expression, const json& expected) {
    const auto deadline = std::chrono::steady_clock::now() + patient_timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (evaluate(expression) == expected)
            return true;
        between_();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

} // namespace velmor_test
