// The controller page in a real browser: headless Chromium loads it from
// the program's server on loopback, its script joins with the game id in
// its address, shows the player it became, and its touches move that
// player's controller. Chromium is driven through its debugging protocol
// on a pair of pipes.
#include "phone_fixture.hpp"
#include "phone_server.hpp"

#include <input/port_input.hpp>

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

using json = nlohmann::json;
using phone_test::PhoneServer;

namespace {

// How long the browser and the page may take to answer or to show a change:
// generous, since other tests load the machine at the same time.
constexpr int answer_seconds = 30;

class Chromium {
public:
    explicit Chromium(const std::filesystem::path& profile) {
        int commands[2];
        int answers[2];
        if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0)
            return;
        const std::string user_data = "--user-data-dir=" + profile.string();
        const std::string log = (profile / "chromium.log").string();
        child_ = ::fork();
        if (child_ == 0) {
            // The browser and the helpers it starts form a group of their
            // own, so that they all end together.
            ::setpgid(0, 0);
            // The protocol reads commands on fd 3 and answers on fd 4.
            ::dup2(commands[0], 3);
            ::dup2(answers[1], 4);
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
    ~Chromium() {
        if (child_ > 0) {
            ::kill(-child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        ::close(to_browser_);
        ::close(from_browser_);
    }

    // Sends a command and waits for its answer, running `between` while it
    // waits; null after thirty seconds (a browser starting on a loaded
    // machine may take many).
    json call(const std::string& method, const json& params, const std::string& session,
              const std::function<void()>& between) {
        json command = {{"id", ++last_id_}, {"method", method}, {"params", params}};
        if (!session.empty())
            command["sessionId"] = session;
        const std::string text = command.dump() + '\0';
        if (::write(to_browser_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            return nullptr;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(answer_seconds);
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

private:
    pid_t child_ = -1;
    int to_browser_ = -1;
    int from_browser_ = -1;
    int last_id_ = 0;
    std::string pending_;
};

struct Read {
    uint16_t buttons = 0;
    float x = 0;
};

Read read_port_0() {
    Read read;
    float y = 0;
    quarn::port_input(0, &read.buttons, &read.x, &y);
    return read;
}

class BrowserPage : public PhoneServer {
protected:
    void SetUp() override {
        PhoneServer::SetUp();
        profile_ = std::filesystem::temp_directory_path() / ("velmor-chromium-" + std::to_string(::getpid()));
        std::filesystem::remove_all(profile_);
        std::filesystem::create_directories(profile_);
        browser_ = std::make_unique<Chromium>(profile_);
        const json target = browser_->call("Target.createTarget", {{"url", "about:blank"}}, "", phone_test::tick);
        ASSERT_TRUE(target.is_object()) << "Chromium answers on its pipe";
        const json attached = browser_->call(
            "Target.attachToTarget", {{"targetId", target["targetId"]}, {"flatten", true}}, "", phone_test::tick);
        ASSERT_TRUE(attached.is_object());
        session_ = attached["sessionId"];
        // A phone held sideways.
        page("Emulation.setDeviceMetricsOverride",
             {{"width", 844}, {"height", 390}, {"deviceScaleFactor", 1}, {"mobile", true}});
        page("Emulation.setTouchEmulationEnabled", {{"enabled", true}, {"maxTouchPoints", 5}});
    }
    void TearDown() override {
        browser_.reset();
        // A helper of the browser may still be ending and writing into its
        // profile while the folder is removed; the removal is tried again
        // until the folder is gone.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(answer_seconds);
        std::error_code error;
        while (std::filesystem::remove_all(profile_, error) == static_cast<std::uintmax_t>(-1) &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(std::filesystem::exists(profile_)) << error.message();
        PhoneServer::TearDown();
    }

    json page(const std::string& method, const json& params) {
        return browser_->call(method, params, session_, phone_test::tick);
    }
    json evaluate(const std::string& expression) {
        const json result = page("Runtime.evaluate", {{"expression", expression}, {"returnByValue", true}});
        return result.is_object() ? result["result"].value("value", json(nullptr)) : json(nullptr);
    }
    // Waits, with the UI tick running, until the expression gives `expected`.
    bool page_shows(const std::string& expression, const json& expected) {
        return phone_test::tick_until([&] { return evaluate(expression) == expected; }, answer_seconds);
    }
    void touch(const std::string& type, const json& points) {
        page("Input.dispatchTouchEvent", {{"type", type}, {"touchPoints", points}});
    }
    json centre_of(const std::string& id) {
        return evaluate("(() => { const r = document.getElementById('" + id +
                        "').getBoundingClientRect(); return {x: r.x + r.width / 2, y: r.y + r.height / 2}; })()");
    }

    std::filesystem::path profile_;
    std::unique_ptr<Chromium> browser_;
    std::string session_;
};

} // namespace

TEST_F(BrowserPage, JoinsAsAPlayerAndItsTouchesMoveTheController) {
    const std::string address = "http://127.0.0.1:" + std::to_string(port) + page_path();
    page("Page.navigate", {{"url", address}});
    ASSERT_TRUE(page_shows("document.getElementById('who').textContent", "Player 1"));
    EXPECT_EQ(evaluate("document.getElementById('chip').textContent"), "1");
    EXPECT_EQ(evaluate("getComputedStyle(document.documentElement).getPropertyValue('--me').trim()"), "#3A7BFF");
    EXPECT_EQ(evaluate("document.querySelector('#pass .label').textContent"), "OK") << "the menu moment's label";

    neighbours.play_mode = 2;
    neighbours.port_side[0] = 0;
    neighbours.offense_side = 1;
    EXPECT_TRUE(page_shows("document.getElementById('mode').textContent", "Defense"));
    EXPECT_EQ(evaluate("document.querySelector('#pass .label').textContent"), "SWITCH");
    EXPECT_EQ(evaluate("document.getElementById('pass').getAttribute('aria-label')"), "SWITCH player");

    // Pass held with one finger while another drags the stick 120 pixels
    // right: full tilt, as 60 pixels would be.
    const json pass = centre_of("pass");
    const json stick = centre_of("stick");
    const json finger_on_pass = {{"x", pass["x"]}, {"y", pass["y"]}, {"id", 1}};
    touch("touchStart", json::array({finger_on_pass}));
    touch("touchStart", json::array({finger_on_pass, {{"x", stick["x"]}, {"y", stick["y"]}, {"id", 2}}}));
    touch("touchMove", json::array({finger_on_pass,
                                    {{"x", stick["x"].get<double>() + 120}, {"y", stick["y"]}, {"id", 2}}}));
    Read read;
    EXPECT_TRUE(phone_test::tick_until([&] {
        read = read_port_0();
        return read.buttons == 0x8000 && read.x > 0.99f;
    }, answer_seconds)) << "buttons " << read.buttons << ", x " << read.x;
    touch("touchEnd", json::array());
    EXPECT_TRUE(phone_test::tick_until([&] {
        read = read_port_0();
        return read.buttons == 0 && read.x == 0;
    }, answer_seconds));
}
