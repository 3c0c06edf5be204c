#include <detached_thread/start_detached.hpp>

#include <cerrno>
#include <system_error>

#ifdef _WIN32
#include <process.h>
#include <windows.h>
#else
#include <thread>
#endif

#ifdef _WIN32

namespace {

struct Start {
    detached_thread::Entry entry;
    void* argument;
};

unsigned __stdcall run(void* start) {
    const Start begun = *static_cast<Start*>(start);
    delete static_cast<Start*>(start);
    begun.entry(begun.argument);
    return 0;
}

} // namespace

// A system thread, whose handle is closed at once: the system keeps the
// thread's own record until the thread has ended.
void detached_thread::start_thread(Entry entry, void* argument) {
    auto* start = new Start{entry, argument};
    const uintptr_t thread = _beginthreadex(nullptr, 0, run, start, 0, nullptr);
    if (thread == 0) {
        const int error = errno;
        delete start;
        throw std::system_error(error, std::generic_category(), "no thread for detached work");
    }
    CloseHandle(reinterpret_cast<HANDLE>(thread));
}

#else

void detached_thread::start_thread(Entry entry, void* argument) {
    std::thread([entry, argument] { entry(argument); }).detach();
}

#endif
