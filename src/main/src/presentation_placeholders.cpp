#include <quarn/log.hpp>

#include <unistd.h>

// Until the presentation extras read game state for crash reports, a
// report says that there is none to read.
extern "C" void quarn_crash_details(int fd) {
    static constexpr char line[] = "[crash] no game memory yet\n";
    [[maybe_unused]] const ssize_t ignored = ::write(fd, line, sizeof(line) - 1);
}
