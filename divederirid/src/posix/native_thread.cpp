#include <divederirid/native_thread.hpp>

#include <pthread.h>

#include <stdexcept>

namespace {
// Linux keeps 15 characters and the terminating NUL; a longer name is
// refused outright rather than cut, so it is cut here.
constexpr size_t name_limit = 15;
} // namespace

void divederirid::set_native_thread_name(const std::string& name) {
    pthread_setname_np(pthread_self(), name.substr(0, name_limit).c_str());
}

std::string divederirid::get_native_thread_name() {
    char name[name_limit + 1] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return name;
}

void divederirid::set_native_thread_priority(ThreadPriority priority) {
    if (static_cast<int>(priority) < 0 || static_cast<int>(priority) > static_cast<int>(ThreadPriority::Critical)) {
        throw std::runtime_error("Invalid thread priority!");
    }
}
