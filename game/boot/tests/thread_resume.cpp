/*
 * Captures a waiting thread's image, recreates the thread under the same record, and leaves the
 * image in the shared thread book before starting it.
 */
#include "thread_resume.hpp"

#include <divederirid/threads.hpp>
#include <velmor_test/thread_images.hpp>

#include <mutex>

namespace boot_test {

resumable::ThreadImage resume_console_thread(uint8_t* rdram, const ThreadCreation& thread) {
    resumable::ThreadImage image;
    {
        std::lock_guard lock(resumable::threads_mutex());
        // This refers into the shared book, so the image is built while the lock is held and
        // before the thread is destroyed.
        const resumable::LiveThread& live = resumable::thread_book().live.at(thread.record);
        image = velmor_test::thread_image(thread.record, live.ctx, live.stack->depth, live.stack->overflow,
                                          live.stack->entries);
    }
    quarn_ss_note_destroy(thread.record);
    osDestroyThread(rdram, thread.record);
    osCreateThread(rdram, thread.record, thread.id, static_cast<int32_t>(thread.entry), 0,
                   static_cast<int32_t>(thread.stack_top), thread.priority);
    {
        std::lock_guard lock(resumable::threads_mutex());
        // Must precede the start: the thread runs at once, before a later store could reach it.
        resumable::thread_book().pending_resume[thread.record] = image;
    }
    // It outranks the caller: it resumes and waits again before this goes on.
    osStartThread(rdram, thread.record);
    return image;
}

} // namespace boot_test
