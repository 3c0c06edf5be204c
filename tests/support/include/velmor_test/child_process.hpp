// A test's child process, between its fork and its exec. Another thread of
// the test (a server on loopback, a log writer) may hold the allocator's or
// the environment's lock at the moment of the fork, and a child that then
// allocates or sets a variable waits for that lock for good: the child only
// makes system calls, and what it needs is made before the fork.
#pragma once

#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <sys/prctl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace velmor_test {

// The child is killed when the test program that forked it ends, however
// it ends: a test program that CTest's time-out or a signal stops would
// otherwise leave a running game behind, which slows every test after it.
// `parent` is the test program's id, taken before the fork: a parent that
// ended before the request was made is noticed here.
inline void end_with_parent(pid_t parent) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) {
        std::_Exit(127);
    }
}

// This process's environment with `settings` set in it (of two settings of
// one name, the later), for execve.
class ChildEnvironment {
public:
    explicit ChildEnvironment(const std::vector<std::pair<std::string, std::string>>& settings) {
        std::map<std::string, std::string> set;
        for (const auto& [name, value] : settings) {
            set[name] = value;
        }
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string text = *entry;
            if (set.count(text.substr(0, text.find('='))) == 0) {
                entries_.push_back(text);
            }
        }
        for (const auto& [name, value] : set) {
            entries_.push_back(name + "=" + value);
        }
        for (std::string& entry : entries_) {
            pointers_.push_back(entry.data());
        }
        pointers_.push_back(nullptr);
    }

    ChildEnvironment(const ChildEnvironment&) = delete;
    ChildEnvironment& operator=(const ChildEnvironment&) = delete;

    char* const* get() const { return pointers_.data(); }

private:
    std::vector<std::string> entries_;
    std::vector<char*> pointers_;
};

} // namespace velmor_test
