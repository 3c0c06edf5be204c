// Sync over Wi-Fi between two programs on two devices: two network
// namespaces joined by a veth pair, a sender in one and a receiver in the
// other, with documentation addresses in different /16s so that the
// receiver's first guess from the code finds nobody and the sender is
// found by a broadcast on the link. Nothing leaves the two namespaces. Only
// root may make namespaces; elsewhere the test says so and is skipped.
#include <velmor_test/waits.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Handed to posix_spawnp so that the children get this program's environment, including the PATH
// in which "ip" is found.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* sender_address = "203.0.113.1";
constexpr const char* receiver_address = "198.51.100.2";

// The child's output goes to `output` (a descriptor, or -1 for nothing) and
// its errors to `errors`.
pid_t start(std::vector<std::string> arguments, int output, const fs::path& errors) {
    // posix_spawnp wants writable, null-terminated strings and a null pointer after the last. The
    // pointers lead into the arguments, which this function holds by value until the child has
    // started.
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output >= 0)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // The log is emptied at each start, so after a failed step it holds the errors of that step
    // alone.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = -1;
    // posix_spawnp returns an error number and needn't set the pid, so -1 is stored for the
    // callers, who test for a pid above 0.
    if (::posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    return child;
}

// Waits without a time limit, so a child that may not end by itself has to be killed first. A
// child ended by a signal gives -1, which no exit status can be.
int finish(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool run(const std::vector<std::string>& arguments, const fs::path& errors) {
    const pid_t child = start(arguments, -1, errors);
    // A failed start must not reach finish: waitpid with -1 would wait for any child at all.
    return child > 0 && finish(child) == 0;
}

std::string read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A line from the pipe, waiting at most the patient bound for it.
std::string read_line(int pipe) {
    std::string line;
    // The deadline is fixed once for the whole line, so a sender that writes slowly can't extend
    // it with each byte.
    const auto until = std::chrono::steady_clock::now() + velmor_test::patient_timeout;
    while (line.empty() || line.back() != '\n') {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        pollfd waiting{pipe, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&waiting, 1, static_cast<int>(left.count())) != 1)
            return {};
        char byte = 0;
        // One byte at a time, so nothing after the line break is taken from the pipe. At the end
        // of the pipe read returns 0, and the half-read line is given up as empty.
        if (::read(pipe, &byte, 1) != 1)
            return {};
        line += byte;
    }
    line.pop_back();
    return line;
}

class TwoDevices : public testing::Test {
protected:
    void SetUp() override {
        // The skip leaves SetUp, but TearDown still runs; made_ is false then, so it deletes no
        // namespaces.
        if (::geteuid() != 0)
            GTEST_SKIP() << "two devices need two network namespaces, which only root may make";
        fs::create_directories(folder_);
        const fs::path log = folder_ / "setup.log";
        if (!run({"ip", "netns", "add", sender_}, log) || !run({"ip", "netns", "add", receiver_}, log)) {
            // The first namespace may have been made before the second failed, so TearDown has to
            // try both; deleting one that doesn't exist fails without harm.
            made_ = true;
            GTEST_SKIP() << "this machine makes no network namespaces: " << read_text(log);
        }
        made_ = true;
        // Linux allows 15 characters in an interface name, so these are two letters and the
        // process id and not the longer namespace names.
        const std::string sender_link = "vs" + std::to_string(::getpid());
        const std::string receiver_link = "vr" + std::to_string(::getpid());
        // The order counts: the pair must exist before its ends get addresses, and each link must
        // be up before a route can use it. The default routes name the link and no gateway, so
        // each device looks for the other directly on the link although their /24 networks differ.
        const std::vector<std::vector<std::string>> steps = {
            {"ip", "link", "add", sender_link, "netns", sender_, "type", "veth", "peer", "name", receiver_link, "netns",
             receiver_},
            {"ip", "-n", sender_, "link", "set", "lo", "up"},
            {"ip", "-n", sender_, "addr", "add", std::string(sender_address) + "/24", "dev", sender_link},
            {"ip", "-n", sender_, "link", "set", sender_link, "up"},
            {"ip", "-n", sender_, "route", "add", "default", "dev", sender_link},
            {"ip", "-n", receiver_, "link", "set", "lo", "up"},
            {"ip", "-n", receiver_, "addr", "add", std::string(receiver_address) + "/24", "dev", receiver_link},
            {"ip", "-n", receiver_, "link", "set", receiver_link, "up"},
            {"ip", "-n", receiver_, "route", "add", "default", "dev", receiver_link},
        };
        for (const std::vector<std::string>& step : steps)
            ASSERT_TRUE(run(step, log)) << step[3] << " " << step[4] << ": " << read_text(log);
    }
    void TearDown() override {
        if (made_) {
            // The veth pair needs no step of its own: it goes when the namespace holding one of
            // its ends goes.
            run({"ip", "netns", "del", sender_}, folder_ / "teardown.log");
            run({"ip", "netns", "del", receiver_}, folder_ / "teardown.log");
        }
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // The process id keeps the names of test programs running at once apart, since namespaces are
    // shared by the whole machine.
    const std::string sender_ = "velmor-send-" + std::to_string(::getpid());
    const std::string receiver_ = "velmor-receive-" + std::to_string(::getpid());
    const fs::path folder_ = fs::temp_directory_path() / ("velmor-two-devices-" + std::to_string(::getpid()));
    bool made_ = false;
};

TEST_F(TwoDevices, TheSavesCrossTheLinkAfterABroadcastFindsTheSender) {
    std::string bundle;
    // The pattern repeats every 251 bytes, a prime, so a block of a usual size such as 1024 or
    // 4096 that was lost, doubled or swapped would change the bytes received.
    for (int i = 0; i < 40000; ++i)
        bundle += static_cast<char>(i * 7 % 251);
    std::ofstream(folder_ / "sent.qzsave", std::ios::binary) << bundle;

    int ends[2];
    // Closing on exec keeps the children from inheriting stray ends of the pipe; the copy made for
    // the sender's standard output stays open.
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    const pid_t sender = start(
        {"ip", "netns", "exec", sender_, WIFI_SYNC_PEER, "send", sender_address, (folder_ / "sent.qzsave").string()},
        ends[1], folder_ / "sender.log");
    ::close(ends[1]);
    ASSERT_GT(sender, 0);
    // This program's own writing end is already closed, so if the sender dies the pipe ends and
    // read_line returns at once instead of waiting out its bound.
    const std::string announced = read_line(ends[0]);
    ::close(ends[0]);
    // The prefix is five characters long, and substr(5) below passes on what follows it. Without a
    // code nobody can fetch the bundle, so the sender is killed before it is waited for.
    if (!announced.starts_with("code ")) {
        ::kill(sender, SIGKILL);
        finish(sender);
        FAIL() << "the sender showed no code: " << announced << read_text(folder_ / "sender.log");
    }

    // The receiver ends by its own bounds (connect, discovery and answer
    // times), and the sender once fetched or after its five minutes.
    const pid_t receiver = start({"ip", "netns", "exec", receiver_, WIFI_SYNC_PEER, "receive", receiver_address,
                                  announced.substr(5), (folder_ / "got.qzsave").string()},
                                 -1, folder_ / "receiver.log");
    ASSERT_GT(receiver, 0);
    // The receiver is waited for first, because its result decides whether the sender can be
    // expected to end soon.
    const int received = finish(receiver);
    // After a failed receive the sender would go on offering the bundle until its own time ran
    // out, and finish would wait with it.
    if (received != 0)
        ::kill(sender, SIGKILL);
    const int sent = finish(sender);
    // Read once both programs have ended, so the log is complete.
    const std::string receiver_log = read_text(folder_ / "receiver.log");
    ASSERT_EQ(received, 0) << receiver_log;
    EXPECT_EQ(sent, 0) << read_text(folder_ / "sender.log");
    EXPECT_EQ(read_text(folder_ / "got.qzsave"), bundle);
    // The right bytes alone wouldn't show how the sender was found; this line in the log shows
    // that discovery gave its address.
    EXPECT_NE(receiver_log.find("[wifi sync] found the other device at " + std::string(sender_address)),
              std::string::npos)
        << receiver_log;
}

} // namespace
