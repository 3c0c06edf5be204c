// What a crash leaves behind. The filter runs on a thread whose state is
// unknown, perhaps inside the allocator: it formats into buffers on its own
// stack and writes with the runtime's plain descriptor writes, so that the
// report never waits on a lock the crashed code holds.
#include "crash_capture.hpp"

#include <dbghelp.h>
#include <io.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cwchar>

namespace quarn {
namespace {

constexpr int stack_frames = 40;
constexpr DWORD access_violation = 0xC0000005;

// Set once by log_init, before any crash can read it.
wchar_t dumps_folder[MAX_PATH * 4] = {};
// Goes from 0 to 1 at the first crash and is never reset, so a process writes one report at most.
std::atomic<int> crash_latch{0};

// `vsnprintf` returns the length the whole text would have had, which may exceed the buffer. A
// text of 1500 characters is cut to the 1023 that were stored.
void write_error(const char* format, ...) {
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    if (length <= 0)
        return;
    const int kept = length < static_cast<int>(sizeof(line)) ? length : static_cast<int>(sizeof(line)) - 1;
    _write(_fileno(stderr), line, static_cast<unsigned>(kept));
}

using StackWalk64Routine = decltype(&StackWalk64);
using FunctionTableAccessRoutine = decltype(&SymFunctionTableAccess64);
using ModuleBaseRoutine = decltype(&SymGetModuleBase64);
using SymInitializeRoutine = decltype(&SymInitialize);
using MiniDumpWriteDumpRoutine = decltype(&MiniDumpWriteDump);

// Looks routines up at run time, so the program does not need dbghelp.dll to start; the types
// above come from `decltype` and link nothing. The result is null when the library lacks the name,
// which callers must check. The step through `void*` avoids compiler warnings about casts between
// function types.
template <typename Routine>
Routine find_routine(HMODULE library, const char* name) {
    return reinterpret_cast<Routine>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

// Walks the stack from the registers at the fault, not from this function's own frames. The
// register names and the machine type tie it to x64.
void write_stack(HMODULE dbghelp, const CONTEXT& faulting) {
    const auto walk = find_routine<StackWalk64Routine>(dbghelp, "StackWalk64");
    const auto table = find_routine<FunctionTableAccessRoutine>(dbghelp, "SymFunctionTableAccess64");
    const auto base = find_routine<ModuleBaseRoutine>(dbghelp, "SymGetModuleBase64");
    const auto initialize = find_routine<SymInitializeRoutine>(dbghelp, "SymInitialize");
    if (walk == nullptr || table == nullptr || base == nullptr || initialize == nullptr)
        return;
    const HANDLE process = GetCurrentProcess();
    // TRUE loads the list of the process's modules, which the table and base routines need to
    // unwind through them.
    initialize(process, nullptr, TRUE);
    // The walk changes the context at each frame, and the original is still needed for the dump.
    CONTEXT context = faulting;
    STACKFRAME64 frame{};
    frame.AddrPC = {context.Rip, 0, AddrModeFlat};
    frame.AddrFrame = {context.Rbp, 0, AddrModeFlat};
    frame.AddrStack = {context.Rsp, 0, AddrModeFlat};
    write_error("[crash] stack:\n");
    // The limit keeps a damaged stack or a runaway recursion from filling the log; a zero return
    // address marks the end of the stack.
    for (int i = 0; i < stack_frames; ++i) {
        if (!walk(IMAGE_FILE_MACHINE_AMD64, process, GetCurrentThread(), &frame, &context, nullptr, table, base,
                  nullptr) ||
            frame.AddrPC.Offset == 0)
            break;
        char where[292];
        describe_address(reinterpret_cast<const void*>(frame.AddrPC.Offset), where, sizeof(where));
        write_error("  %2d %s\n", i, where);
    }
}

void write_dump(HMODULE dbghelp, EXCEPTION_POINTERS* exception) {
    const auto write = find_routine<MiniDumpWriteDumpRoutine>(dbghelp, "MiniDumpWriteDump");
    // An empty folder name means that no dumps are wanted or that the name did not fit.
    if (write == nullptr || dumps_folder[0] == L'\0')
        return;
    // Fails when the folder is already there, which is fine: opening the file below decides. Only
    // the last level of the path is created.
    CreateDirectoryW(dumps_folder, nullptr);
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // The name adds 26 characters to the folder, as in "\crash-20300102-030405.dmp", so 40 leave
    // room for it and the terminator.
    wchar_t path[MAX_PATH * 4 + 40];
    swprintf(path, sizeof(path) / sizeof(path[0]), L"%ls\\crash-%04u%02u%02u-%02u%02u%02u.dmp", dumps_folder, now.wYear,
             now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    const HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    // FALSE says that the exception pointers belong to this process's own memory.
    MINIDUMP_EXCEPTION_INFORMATION information{GetCurrentThreadId(), exception, FALSE};
    const BOOL written =
        write(GetCurrentProcess(), GetCurrentProcessId(), file, MiniDumpWithThreadInfo, &information, nullptr, nullptr);
    CloseHandle(file);
    char narrow[MAX_PATH * 4 * 3 + 40];
    const int length = WideCharToMultiByte(CP_UTF8, 0, path, -1, narrow, sizeof(narrow), nullptr, nullptr);
    if (length <= 0)
        narrow[0] = '\0';
    write_error("[crash] %s %s\n", written ? "dump written:" : "dump failed:", narrow);
}

} // namespace

void set_dumps_folder(const std::filesystem::path& folder) {
    const std::wstring& text = folder.native();
    // A folder too long for the buffer is dropped whole, not cut, since a cut path would name
    // another folder. The empty name then turns dumps off.
    const size_t kept = text.size() < std::size(dumps_folder) - 1 ? text.size() : 0;
    text.copy(dumps_folder, kept);
    // `copy` writes no terminator.
    dumps_folder[kept] = L'\0';
}

// Gives the module's file name and the offset from its load address, which stays the same between
// runs though modules load elsewhere. An address 0x5678 bytes into app.exe becomes
// "app.exe+0x5678"; one outside any module is written as a plain number.
void describe_address(const void* address, char* text, size_t capacity) {
    HMODULE module = nullptr;
    char name[MAX_PATH] = {};
    // The flags look the module up by an address inside it and leave its reference count alone, so
    // there is nothing to release.
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           static_cast<LPCWSTR>(address), &module) &&
        GetModuleFileNameA(module, name, sizeof(name)) > 0) {
        const char* last = strrchr(name, '\\');
        snprintf(text, capacity, "%s+0x%llx", last != nullptr ? last + 1 : name,
                 static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address) -
                                                 reinterpret_cast<uintptr_t>(module)));
        return;
    }
    snprintf(text, capacity, "0x%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(address)));
}

std::atomic<void (*)(int)> crash_details{nullptr};

// A fault inside this filter, or in a second thread, meets the latch and
// goes straight to the system's handling: the report never recurses.
LONG WINAPI crash_exception_filter(EXCEPTION_POINTERS* exception) {
    // `exchange` sets the latch and reads its old value in one step, so of two threads crashing
    // together just one gets 0 and reports.
    if (crash_latch.exchange(1) == 1)
        return EXCEPTION_CONTINUE_SEARCH;
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    char where[292];
    describe_address(record.ExceptionAddress, where, sizeof(where));
    write_error("\n[crash] exception 0x%08lX at %s\n", static_cast<unsigned long>(record.ExceptionCode), where);
    if (record.ExceptionCode == access_violation && record.NumberParameters >= 2)
        write_error("[crash] %s address 0x%llx\n", record.ExceptionInformation[0] != 0 ? "writing" : "reading",
                    static_cast<unsigned long long>(record.ExceptionInformation[1]));
    // From here on the steps are riskier. The exception line is already written, so a failure in
    // the stack walk, the details or the dump costs only what comes after it.
    const HMODULE dbghelp = LoadLibraryW(L"dbghelp.dll");
    if (dbghelp != nullptr)
        write_stack(dbghelp, *exception->ContextRecord);
    // Loaded once into a local, so that the pointer tested is the one called even if another
    // thread replaces it. The writer gets a descriptor, not a stream.
    if (const auto writer = crash_details.load())
        writer(_fileno(stderr));
    if (dbghelp != nullptr)
        write_dump(dbghelp, exception);
    fflush(stderr);
    // Passes the exception on, so the system's own crash handling still takes place.
    return EXCEPTION_CONTINUE_SEARCH;
}

void set_crash_details(void (*writer)(int fd)) { crash_details = writer; }

// Returning is enough: `abort` ends the process once its signal handler comes back.
void on_abort_signal(int) {
    write_error("\n[crash] abort\n");
    fflush(stderr);
}

void on_terminate() {
    write_error("\n[crash] std::terminate (an uncaught exception)\n");
    fflush(stderr);
    // A terminate handler must not return. `abort` raises SIGABRT, so with `on_abort_signal`
    // installed its line follows this one.
    abort();
}

void flush_log_streams() {
    fflush(stdout);
    fflush(stderr);
}

} // namespace quarn
