// Makes the test the parent of every process its children leave behind, so
// that a program that started itself again can be waited for; one still
// running when the keeper goes is ended, as only the test's own descendants
// can be.
#pragma once

#include <velmor_test/waits.hpp>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <vector>

namespace quarn_test {

class OrphanKeeper {
public:
    OrphanKeeper() { ::prctl(PR_SET_CHILD_SUBREAPER, 1); }
    ~OrphanKeeper() {
        for (const pid_t child : children()) {
            ::kill(child, SIGKILL);
            ::waitpid(child, nullptr, 0);
        }
        ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    }
    OrphanKeeper(const OrphanKeeper&) = delete;
    OrphanKeeper& operator=(const OrphanKeeper&) = delete;

    // The wait status of the next child to end.
    std::optional<int> wait_for_a_child() const {
        std::optional<int> ended;
        velmor_test::wait_until([&] {
            int status = 0;
            if (::waitpid(-1, &status, WNOHANG) > 0) {
                ended = status;
            }
            return ended.has_value();
        });
        return ended;
    }

private:
    static std::vector<pid_t> children() {
        std::vector<pid_t> found;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
            std::ifstream list(task.path() / "children");
            for (pid_t child = 0; list >> child;) {
                found.push_back(child);
            }
        }
        return found;
    }
};

} // namespace quarn_test
