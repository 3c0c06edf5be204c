// The two halves of a save state for tests that freeze console threads and
// bring them back: a thread's image (register file and call-site stack), and
// the bookkeeping that lets a thread created anew resume through its sites.
// Header only: the tests that use it link the save states.
#pragma once

#include <resumable/threads.hpp>

#include <algorithm>
#include <cstring>

namespace velmor_test {

inline resumable::ThreadImage thread_image(int32_t thread, const dideve_context* ctx, uint32_t depth, uint32_t overflow,
                                           const SiteEntry* entries) {
    resumable::ThreadImage image{};
    image.id = thread;
    std::memcpy(&image.ctx, ctx, sizeof(dideve_context));
    image.ctx_addr = reinterpret_cast<uintptr_t>(ctx);
    image.depth = depth;
    image.overflow = overflow;
    std::copy_n(entries, std::min(depth, site_stack_capacity), image.entries);
    return image;
}

// The thread `image.id` was created anew: when it is started it resumes
// through its recorded sites, and until then a snapshot sees it parked.
inline void resume_when_started(const resumable::ThreadImage& image) {
    std::lock_guard lock(resumable::threads_mutex());
    resumable::thread_book().pending_resume[image.id] = image;
    resumable::Sleeper& sleeper = resumable::thread_book().sleepers[image.id];
    sleeper = {.stopped = 1, .depth = image.depth, .overflow = image.overflow, .entries = {}, .ctx = nullptr};
    std::copy_n(image.entries, site_stack_capacity, sleeper.entries);
}

} // namespace velmor_test
