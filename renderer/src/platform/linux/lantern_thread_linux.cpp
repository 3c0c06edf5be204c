#include "lantern/common/lantern_thread.hpp"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace Lantern {

void Thread::setCurrentThreadName(const std::string& name) {
    // Linux keeps 15 characters of a thread name.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

void Thread::setCurrentThreadPriority(Priority priority) {
    // Linux gives each thread its own nice value.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), priority == Priority::Low ? 10 : 0);
}

} // namespace Lantern
