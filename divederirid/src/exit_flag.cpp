/*
 * Holds one atomic stop flag, which thread loops such as the graphics thread's poll.
 */
#include <divederirid/exit_flag.hpp>

#include <atomic>

namespace {
std::atomic<bool> exited_flag{false};
}

bool divederirid::exited() { return exited_flag.load(); }

void divederirid::set_exited() { exited_flag.store(true); }

void divederirid::clear_exited() { exited_flag.store(false); }
