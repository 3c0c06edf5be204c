#include "lantern/common/lantern_thread.hpp"

#include <windows.h>

#include <iterator>

namespace Lantern {

namespace {

// The Windows priority of each level, lowest first; a level outside the
// table is normal.
constexpr int windowsPriorities[] = {
    THREAD_PRIORITY_IDLE,   THREAD_PRIORITY_LOWEST,       THREAD_PRIORITY_BELOW_NORMAL,
    THREAD_PRIORITY_NORMAL, THREAD_PRIORITY_ABOVE_NORMAL, THREAD_PRIORITY_HIGHEST,
};

int windowsPriority(Thread::Priority priority) {
    const auto level = static_cast<size_t>(priority);
    return level < std::size(windowsPriorities) ? windowsPriorities[level] : THREAD_PRIORITY_NORMAL;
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
