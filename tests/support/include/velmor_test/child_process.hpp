// What a test's child process does first after the fork.
#pragma once

#include <csignal>
#include <cstdlib>
#include <sys/prctl.h>
#include <unistd.h>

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

} // namespace velmor_test
