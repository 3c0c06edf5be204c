/*
 * Checks Lantern::Thread by reading back from Windows what it set. Each check runs on a
 * short-lived std::thread, so the test runner's own thread keeps its priority and name, and the
 * join makes the captured result ready to compare.
 */
#include "lantern/common/lantern_thread.hpp"

#include <gtest/gtest.h>

#include <windows.h>

#include <thread>

namespace {

using Lantern::Thread;

TEST(WindowsThread, EachLevelSetsItsWindowsPriority) {
    struct Case {
        int level;
        int priority;
    };
    const Case cases[] = {
        {0, THREAD_PRIORITY_IDLE},
        {1, THREAD_PRIORITY_LOWEST},
        {2, THREAD_PRIORITY_BELOW_NORMAL},
        {3, THREAD_PRIORITY_NORMAL},
        {4, THREAD_PRIORITY_ABOVE_NORMAL},
        {5, THREAD_PRIORITY_HIGHEST},
        // A level outside the table is normal.
        {7, THREAD_PRIORITY_NORMAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // No case expects -100, so a result that was never stored fails the comparison.
        int read_back = -100;
        std::thread([&] {
            // Start elsewhere, so that the normal cases show a change too.
            SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
            // For level 1 the starting priority would equal the expected one, so that case starts
            // from normal.
            if (c.priority == THREAD_PRIORITY_LOWEST)
                SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_NORMAL);
            Thread::setCurrentThreadPriority(static_cast<Thread::Priority>(c.level));
            read_back = GetThreadPriority(GetCurrentThread());
        }).join();
        EXPECT_EQ(read_back, c.priority);
    }
}

TEST(WindowsThread, TheNameIsTheThreadsDescription) {
    using GetThreadDescriptionRoutine = HRESULT(WINAPI*)(HANDLE thread, wchar_t * *description);
    // The routine is looked up at run time, so the test program does not need to import it.
    const auto get_description = reinterpret_cast<GetThreadDescriptionRoutine>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "GetThreadDescription")));
    ASSERT_NE(get_description, nullptr);
    std::wstring read_back;
    std::thread([&] {
        Thread::setCurrentThreadName("Lantern Stream Worker");
        wchar_t* description = nullptr;
        if (SUCCEEDED(get_description(GetCurrentThread(), &description)) && description != nullptr) {
            read_back = description;
            // Windows allocates the description and the caller must free it, after the text has
            // been copied.
            LocalFree(description);
        }
    }).join();
    EXPECT_EQ(read_back, L"Lantern Stream Worker");
}

} // namespace
