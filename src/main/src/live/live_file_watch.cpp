/*
 * Follows a growing text file and runs each finished line as a live command. A detached thread
 * polls it every 10 ms: each pass reopens the file through open_checked, reads what lies past
 * offset_ into carry_, and hands complete lines to live_command. Reopening by path lets a file
 * appear late or be replaced.
 */
#include <dideve/host_io.hpp>
#include <quarn/live_commands.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

namespace host_io = dideve::host_io;

constexpr auto pass_interval = std::chrono::milliseconds(10);

// Closes the file on every way out of a scope; copying is forbidden because two owners would close
// the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) {
            host_io::close(fd_);
        }
    }
    int get() const { return fd_; }

private:
    int fd_;
};

} // namespace

quarn::LiveCommandFile::LiveCommandFile(std::string path, bool from_end, LiveCommands& commands)
    : path_(std::move(path)), commands_(commands) {
    if (!from_end) {
        return;
    }
    const Descriptor file(open_checked());
    host_io::Status status;
    if (file.get() >= 0 && host_io::status(file.get(), status)) {
        // Lines already in the file are skipped, and line numbers then count from this point.
        offset_ = status.size;
    }
}

void quarn::LiveCommandFile::refuse(const std::string& reason) {
    // Each pass would meet the same problem again, so a reason is logged only when it changes.
    if (reason == refusal_) {
        return;
    }
    refusal_ = reason;
    std::fprintf(stderr, "[input] live command file %s refused: %s\n", path_.c_str(), reason.c_str());
}

// The link is not followed and the checks are made on the open file itself,
// so nothing can be swapped in between the check and the read. A pipe opens
// without waiting for a writer and is then refused.
int quarn::LiveCommandFile::open_checked() {
    const int fd = host_io::open(path_, host_io::read_only | host_io::no_follow | host_io::no_wait);
    if (fd < 0) {
        // Other failures to open, such as a file that doesn't exist yet, stay silent.
        if (errno == ELOOP) {
            refuse("it is a symbolic link");
        }
        return -1;
    }
    host_io::Status status;
    const char* reason = nullptr;
    if (!host_io::status(fd, status)) {
        reason = "its status can't be read";
    } else if (!status.regular) {
        reason = "it is not a regular file";
    } else if (!status.owned_by_user) {
        reason = "it belongs to another user";
    } else if (status.others_may_write) {
        reason = "its group or other users may write it";
    }
    if (reason != nullptr) {
        host_io::close(fd);
        refuse(reason);
        return -1;
    }
    // Forgetting the old reason lets the same problem be reported again if it returns.
    refusal_.clear();
    return fd;
}

void quarn::LiveCommandFile::pass() {
    {
        // The inner block closes the file before any command runs.
        const Descriptor file(open_checked());
        host_io::Status status;
        if (file.get() < 0 || !host_io::status(file.get(), status)) {
            return;
        }
        const uint64_t size = status.size;
        // A shorter file was truncated or replaced: it is read from the start.
        if (size < offset_) {
            offset_ = 0;
            carry_.clear();
            lines_ = 0;
        }
        char buffer[4096];
        while (offset_ < size) {
            const long long got = host_io::read_at(file.get(), buffer, sizeof(buffer), offset_);
            if (got <= 0) {
                break;
            }
            carry_.append(buffer, static_cast<size_t>(got));
            offset_ += static_cast<uint64_t>(got);
        }
    }
    size_t begin = 0;
    // An unfinished line waits in carry_: "QUIT\nHO" runs "QUIT" and keeps "HO" for the next pass.
    // The views point into carry_, so it is trimmed only after the loop.
    for (size_t newline = carry_.find('\n'); newline != std::string::npos; newline = carry_.find('\n', begin)) {
        commands_.live_command(std::string_view(carry_).substr(begin, newline - begin), ++lines_);
        begin = newline + 1;
    }
    carry_.erase(0, begin);
}

void quarn::LiveCommandFile::run(DevClock& clock) {
    for (;;) {
        clock.sleep_for(pass_interval);
        pass();
    }
}

void quarn::start_live_file_watcher(const std::string& path) {
    // Only the variable's presence counts; a value of "0" also starts from the end.
    const bool from_end = std::getenv("QUARN_INPUT_LIVE_FROM_END") != nullptr;
    start_detached([path, from_end] {
        LiveCommands commands{dev_input(), monitor(), program_neighbours()};
        LiveCommandFile file(path, from_end, commands);
        file.run(steady_dev_clock());
    });
}
