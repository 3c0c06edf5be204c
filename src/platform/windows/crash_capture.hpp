// The crash capture of the Windows log: what a crash appends to "quarn.log"
// and the minidump it leaves in the "dumps" folder.
#pragma once

#include <windows.h>

#include <cstddef>
#include <filesystem>

namespace quarn {

// Where the next crash's dump goes; until it is set no dump is written.
void set_dumps_folder(const std::filesystem::path& folder);

// The process's unhandled-exception filter. Only the first crash reports;
// it always lets the system end the process.
LONG WINAPI crash_exception_filter(EXCEPTION_POINTERS* exception);

// "module+0xoffset" for an address inside a loaded module, "0xaddress"
// otherwise, written into `text` (at most 292 bytes with the terminator).
void describe_address(const void* address, char* text, size_t capacity);

void on_abort_signal(int signal);
void on_terminate();

// What a crash report adds after its call stack (log_crash_details).
void set_crash_details(void (*writer)(int fd));

// Flushes standard output, then standard error.
void flush_log_streams();

} // namespace quarn
