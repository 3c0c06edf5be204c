#include "lantern/common/lantern_thread.hpp"

#include <pthread.h>

namespace Lantern {

void Thread::setCurrentThreadName(const std::string& name) {
    // Linux keeps 15 characters of a thread name.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
}

} // namespace Lantern
