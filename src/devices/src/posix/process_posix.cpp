// Programs started with posix_spawn and an argument vector; a run with a
// deadline waits on the process's own descriptor, so that it wakes when the
// program ends or output arrives, and kills the program's whole group at the
// deadline (adb, for one, starts helpers of its own).
#include <devices/process.hpp>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace quarn::devices {
namespace {

// This program's environment with the start's variables set over it.
std::vector<std::string> environment_for(const ProcessStart& start) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; entry++) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('='));
        bool replaced = false;
        for (const auto& [changed, value] : start.environment) {
            replaced = replaced || changed == name;
        }
        if (!replaced) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : start.environment) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

class SpawnSetup {
public:
    SpawnSetup() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawnattr_init(&attributes_);
    }
    ~SpawnSetup() {
        posix_spawn_file_actions_destroy(&actions_);
        posix_spawnattr_destroy(&attributes_);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

// The started program gets default signal handling and no blocked signals,
// whatever this program's threads set up for themselves.
int spawn(const ProcessStart& start, SpawnSetup& setup, bool own_group, pid_t& pid) {
    sigset_t none;
    sigemptyset(&none);
    sigset_t handled;
    sigemptyset(&handled);
    sigaddset(&handled, SIGPIPE);
    sigaddset(&handled, SIGINT);
    sigaddset(&handled, SIGTERM);
    short flags = POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF;
    if (own_group) {
        flags |= POSIX_SPAWN_SETPGROUP;
        posix_spawnattr_setpgroup(&setup.attributes_, 0);
    }
    posix_spawnattr_setsigmask(&setup.attributes_, &none);
    posix_spawnattr_setsigdefault(&setup.attributes_, &handled);
    posix_spawnattr_setflags(&setup.attributes_, flags);
    if (!start.working_folder.empty()) {
        posix_spawn_file_actions_addchdir_np(&setup.actions_, start.working_folder.c_str());
    }
    std::vector<std::string> arguments{start.program.string()};
    arguments.insert(arguments.end(), start.arguments.begin(), start.arguments.end());
    std::vector<std::string> environment = environment_for(start);
    const std::vector<char*> argv = pointers_to(arguments);
    const std::vector<char*> envp = pointers_to(environment);
    return posix_spawn(&pid, start.program.c_str(), &setup.actions_, &setup.attributes_, argv.data(), envp.data());
}

void read_available(int fd, std::string& output) {
    char chunk[4096];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        output.append(chunk, static_cast<size_t>(n));
    }
}

// Through the system call: this C library's header declares the wrapper
// without C linkage.
int open_process(long pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

int exit_code_of(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 1; }

// Waits for the program's end or the deadline, taking in output meanwhile.
// A program that closed its output but runs on is still waited for.
ProcessOutcome wait_for(pid_t pid, int output_fd, std::chrono::milliseconds deadline, ProcessOutcome outcome) {
    const int process_fd = open_process(pid);
    const auto end = std::chrono::steady_clock::now() + deadline;
    bool ended = false;
    while (process_fd >= 0 && !ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            break;
        }
        pollfd watched[2] = {{process_fd, POLLIN, 0}, {output_fd, POLLIN, 0}};
        const int count = ::poll(watched, output_fd >= 0 ? 2 : 1, static_cast<int>(left.count()));
        if (count < 0 && errno != EINTR) {
            break;
        }
        if (output_fd >= 0 && (watched[1].revents & (POLLIN | POLLHUP)) != 0) {
            read_available(output_fd, outcome.output);
            if ((watched[1].revents & POLLIN) == 0) {
                output_fd = -1;
            }
        }
        ended = (watched[0].revents & POLLIN) != 0;
    }
    if (!ended) {
        ::kill(-pid, SIGKILL);
        ::kill(pid, SIGKILL);
    }
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (output_fd >= 0) {
        read_available(output_fd, outcome.output);
    }
    if (process_fd >= 0) {
        ::close(process_fd);
    }
    outcome.end = ended ? ProcessEnd::Exited : ProcessEnd::Killed;
    outcome.exit_code = ended ? exit_code_of(status) : 1;
    return outcome;
}

} // namespace

const char* const process_start_call = "posix_spawn";

bool start_process(const ProcessStart& start, std::string& error) {
    SpawnSetup setup;
    pid_t pid = 0;
    const int result = spawn(start, setup, false, pid);
    if (result != 0) {
        error = std::strerror(result);
        return false;
    }
    return true;
}

ProcessOutcome run_process(const ProcessStart& start, std::chrono::milliseconds deadline, Output output) {
    ProcessOutcome outcome;
    int ends[2] = {-1, -1};
    SpawnSetup setup;
    if (output == Output::Capture) {
        if (::pipe2(ends, O_CLOEXEC) != 0) {
            outcome.error = std::strerror(errno);
            return outcome;
        }
        posix_spawn_file_actions_addopen(&setup.actions_, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(&setup.actions_, ends[1], 1);
        posix_spawn_file_actions_adddup2(&setup.actions_, ends[1], 2);
    }
    pid_t pid = 0;
    const int result = spawn(start, setup, true, pid);
    if (ends[1] >= 0) {
        ::close(ends[1]);
        ::fcntl(ends[0], F_SETFL, O_NONBLOCK);
    }
    if (result != 0) {
        outcome.error = std::strerror(result);
    } else {
        outcome = wait_for(pid, ends[0], deadline, std::move(outcome));
    }
    if (ends[0] >= 0) {
        ::close(ends[0]);
    }
    return outcome;
}

std::string own_process_id() { return std::to_string(::getpid()); }

fs::path own_program_file() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program;
}

void wait_for_process_in_environment(std::chrono::milliseconds limit) {
    const char* value = std::getenv("QUARN_WAIT_PID");
    if (value == nullptr || *value == '\0') {
        return;
    }
    const long pid = std::strtol(value, nullptr, 10);
    const int process_fd = pid > 0 ? open_process(pid) : -1;
    if (process_fd >= 0) {
        pollfd watched{process_fd, POLLIN, 0};
        while (::poll(&watched, 1, static_cast<int>(limit.count())) < 0 && errno == EINTR) {
        }
        ::close(process_fd);
    }
    ::unsetenv("QUARN_WAIT_PID");
}

} // namespace quarn::devices
