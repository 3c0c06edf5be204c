// The run's log: standard output and standard error go straight into
// "quarn.log" in the app folder, unbuffered, so that nothing written waits
// in a buffer when the process dies; the previous run's log is kept as
// "quarn.prev.log" for the crash report of the next start.
#include <quarn/platform.hpp>

#include "crash_capture.hpp"
#include "wide_text.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>

namespace quarn {

namespace {

bool log_up = false;

} // namespace

void log_init(const std::filesystem::path& folder, const std::string& version) {
    if (_wgetenv(L"QUARN_NO_LOG") != nullptr)
        return;
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    set_dumps_folder(folder / L"dumps");
    const std::filesystem::path log = folder / L"quarn.log";
    const std::filesystem::path previous = folder / L"quarn.prev.log";
    std::filesystem::remove(previous, ignored);
    std::filesystem::rename(log, previous, ignored);
    if (FILE* created = _wfopen(log.c_str(), L"w"))
        fclose(created);
    if (_wfreopen(log.c_str(), L"a", stderr) == nullptr)
        return;
    _wfreopen(log.c_str(), L"a", stdout);
    setvbuf(stderr, nullptr, _IONBF, 0);
    setvbuf(stdout, nullptr, _IONBF, 0);
    std::set_terminate(on_terminate);
    std::signal(SIGABRT, on_abort_signal);
    const std::time_t now = std::time(nullptr);
    char started[32] = {};
    std::strftime(started, sizeof(started), "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    fprintf(stderr, "[log] %s %s started %s\n", wide_to_utf8(folder.filename().wstring()).c_str(), version.c_str(),
            started);
    SetUnhandledExceptionFilter(crash_exception_filter);
    log_up = true;
}

// The standard streams write straight into the log, unbuffered: nothing
// waits to be handed back or drained.
void log_shutdown() { flush_log_streams(); }

void log_drain() { flush_log_streams(); }

bool log_is_up() { return log_up; }

void log_crash_details(CrashDetailsWriter writer) { set_crash_details(writer); }

} // namespace quarn
