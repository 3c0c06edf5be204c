// The log on this desktop: a pipe takes the place of standard output and
// standard error, and a pump thread copies what arrives both to the terminal
// and, up to 8 MB, into "quarn.log". Signal handlers append a crash report.
#include <detached_thread/start_detached.hpp>
#include <quarn/platform.hpp>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr uint64_t log_cap = 8u * 1024u * 1024u;
constexpr char cap_notice[] = "\n[log] quarn.log reached 8 MB; further output goes to the terminal only\n";
static_assert(sizeof(cap_notice) - 1 == 72);

int log_fd = -1;
int terminal_fd = -1;
int pipe_read_fd = -1;
std::atomic<uint64_t> written{0};
// Every byte the pump has taken out of the pipe and passed on, so that a
// fatal path can tell a slow pump from one that waits for more.
std::atomic<uint64_t> pumped{0};
std::atomic<bool> log_up{false};
std::atomic<quarn::CrashDetailsWriter> crash_details{nullptr};

// Set by the pump once it has copied the last bytes out of the pipe; read
// by the fatal paths, the crash handler among them, so a lock-free atomic.
std::atomic<bool> pump_done{false};
thread_local bool on_pump_thread = false;

// Writes all of `size` bytes unless the descriptor fails; a failure loses
// the rest of this chunk in this destination only.
void write_fully(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
}

void pump(int read_fd) {
    on_pump_thread = true;
    char chunk[4096];
    bool copying = true;
    for (;;) {
        const ssize_t n = ::read(read_fd, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        const size_t size = static_cast<size_t>(n);
        write_fully(terminal_fd, chunk, size);
        if (copying && written.load() + size <= log_cap) {
            write_fully(log_fd, chunk, size);
            written += size;
        } else if (copying) {
            write_fully(log_fd, cap_notice, sizeof(cap_notice) - 1);
            copying = false;
        }
        pumped += size;
    }
    ::close(read_fd);
    pump_done = true;
}

bool pipe_holds_bytes() {
    int queued = 0;
    return ::ioctl(pipe_read_fd, FIONREAD, &queued) == 0 && queued > 0;
}

// Gives descriptors 1 and 2 back to the terminal, which closes the pipe's
// last write ends: the pump copies what is still queued and ends. A program
// started from here may hold a write end, so that the pump never sees the
// end: the wait goes on while bytes are queued or the pump passes some on,
// and stops after two seconds without either. A pump that gets no processor
// for a while on a busy machine is waited for; one that cannot write at all
// (a stopped terminal) is given half a minute. Uses only calls that are safe
// in a signal handler.
void hand_back_and_wait_for_pump() {
    if (terminal_fd < 0 || on_pump_thread) {
        return;
    }
    ::dup2(terminal_fd, 1);
    ::dup2(terminal_fd, 2);
    const timespec step{0, 10 * 1000 * 1000};
    constexpr int idle_steps = 200;
    constexpr int most_steps = 3000;
    uint64_t seen = pumped.load();
    int idle = 0;
    for (int waited = 0; waited < most_steps && idle < idle_steps && !pump_done.load(); waited++) {
        ::nanosleep(&step, nullptr);
        const uint64_t now = pumped.load();
        idle = now != seen || pipe_holds_bytes() ? 0 : idle + 1;
        seen = now;
    }
}

void write_crash_report(int fd, const char* headline, void* const* frames, int frame_count) {
    write_fully(fd, headline, std::strlen(headline));
    backtrace_symbols_fd(frames, frame_count, fd);
    if (const quarn::CrashDetailsWriter details = crash_details.load())
        details(fd);
}

// Whatever was written before the fault ("terminate called ..." among it)
// reaches both places first, so the crash report is the last thing in them.
void on_crash(int signal_number) {
    hand_back_and_wait_for_pump();
    char headline[96];
    std::snprintf(headline, sizeof(headline), "\n[crash] signal %d (%s). Call stack:\n", signal_number,
                  strsignal(signal_number));
    void* frames[64];
    const int frame_count = backtrace(frames, 64);
    if (log_fd >= 0) {
        write_crash_report(log_fd, headline, frames, frame_count);
    }
    if (terminal_fd >= 0) {
        write_crash_report(terminal_fd, headline, frames, frame_count);
    }
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

} // namespace

void quarn::log_init(const fs::path& app_folder, const std::string& version) {
    if (std::getenv("QUARN_NO_LOG") != nullptr) {
        return;
    }
    std::error_code ignored;
    fs::create_directories(app_folder, ignored);
    fs::rename(app_folder / "quarn.log", app_folder / "quarn.prev.log", ignored);

    log_fd = ::open((app_folder / "quarn.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int pipe_fds[2];
    if (log_fd < 0 || ::pipe2(pipe_fds, O_CLOEXEC) != 0) {
        return;
    }

    std::fflush(stdout);
    std::fflush(stderr);
    terminal_fd = ::fcntl(2, F_DUPFD_CLOEXEC, 0);
    ::dup2(pipe_fds[1], 1);
    ::dup2(pipe_fds[1], 2);
    ::close(pipe_fds[1]);
    pipe_read_fd = pipe_fds[0];
    detached_thread::start_detached([fd = pipe_fds[0]] { pump(fd); });

    char started[64];
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(started, sizeof(started), "%Y-%m-%d %H:%M:%S", &local);
    std::fprintf(stderr, "[log] %s %s started %s\n", app_folder.filename().c_str(), version.c_str(), started);

    // The first backtrace loads the unwinder, which allocates; done here, the
    // handler's own call allocates nothing, so a crash inside the allocator
    // still gets its report.
    void* warm_up[1];
    backtrace(warm_up, 1);
    for (const int signal_number : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) {
        std::signal(signal_number, on_crash);
    }
    log_up = true;
}

void quarn::log_shutdown() {
    if (terminal_fd < 0) {
        return;
    }
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(terminal_fd, 1);
    ::dup2(terminal_fd, 2);
}

void quarn::log_drain() {
    std::fflush(stdout);
    std::fflush(stderr);
    if (log_up) {
        hand_back_and_wait_for_pump();
    }
}

bool quarn::log_is_up() { return log_up; }

void quarn::log_crash_details(CrashDetailsWriter writer) { crash_details = writer; }
