#include "lantern/common/lantern_thread.hpp"

#include <windows.h>

namespace Lantern {

namespace {

int windowsPriority(Thread::Priority priority) {
    switch (priority) {
    case Thread::Priority::Low:
        return THREAD_PRIORITY_IDLE;
    case Thread::Priority::Lowest:
        return THREAD_PRIORITY_LOWEST;
    case Thread::Priority::BelowNormal:
        return THREAD_PRIORITY_BELOW_NORMAL;
    case Thread::Priority::Normal:
        return THREAD_PRIORITY_NORMAL;
    case Thread::Priority::AboveNormal:
        return THREAD_PRIORITY_ABOVE_NORMAL;
    case Thread::Priority::Highest:
        return THREAD_PRIORITY_HIGHEST;
    }
    return THREAD_PRIORITY_NORMAL;
}

using SetThreadDescriptionRoutine = HRESULT(WINAPI*)(HANDLE thread, const wchar_t* description);

// The MinGW headers do not declare it, and Windows before 10 (1607) lacks
// it: there the thread stays unnamed.
SetThreadDescriptionRoutine findSetThreadDescription() {
    static const auto routine = reinterpret_cast<SetThreadDescriptionRoutine>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
    return routine;
}

} // namespace

// The names are short ASCII texts, so a plain conversion serves.
void Thread::setCurrentThreadName(const std::string& name) {
    const SetThreadDescriptionRoutine setDescription = findSetThreadDescription();
    if (setDescription == nullptr) {
        return;
    }
    const std::wstring wide(name.begin(), name.end());
    setDescription(GetCurrentThread(), wide.c_str());
}

void Thread::setCurrentThreadPriority(Priority priority) {
    SetThreadPriority(GetCurrentThread(), windowsPriority(priority));
}

} // namespace Lantern
