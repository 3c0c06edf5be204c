// Work started on a thread of its own that nobody joins: it ends when the
// work returns. Use this instead of detaching a std::thread. The Windows
// toolchain's thread library frees a detached thread's record while the
// thread may still start or end on it: now and then such a thread never ran
// its work, or crashed as it ended.
#pragma once

#include <memory>
#include <utility>

namespace detached_thread {

using Entry = void (*)(void* argument);

// Starts `entry(argument)` on a new thread; throws std::system_error, as
// std::thread does, when no thread could be made (and then never calls it).
void start_thread(Entry entry, void* argument);

// Starts `work()` on a new thread, which owns `work` (a move-only callable
// too) and destroys it there once it returned.
template <typename Work>
void start_detached(Work work) {
    auto owned = std::make_unique<Work>(std::move(work));
    start_thread(
        [](void* argument) {
            const std::unique_ptr<Work> running(static_cast<Work*>(argument));
            (*running)();
        },
        owned.get());
    owned.release();
}

} // namespace detached_thread
