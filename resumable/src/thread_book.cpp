#include <resumable/threads.hpp>

#include <divederirid/threads.hpp>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

namespace resumable {
namespace {

struct Exit {
    int32_t thread;
    uint64_t serial;
};

// Ending host threads report here without threads_mutex; drop_exited takes
// this lock inside threads_mutex, never the other way round.
struct ExitLog {
    std::mutex mutex;
    std::vector<Exit> exited;
};

// Never destroyed: host threads may still end while the process exits.
ExitLog& exit_log() {
    static ExitLog* log = new ExitLog;
    return *log;
}

// Which console thread the calling host thread last registered as; reports
// it to the exit log when the host thread ends.
struct Registration {
    int32_t thread = 0;
    uint64_t serial = 0;
    ~Registration() {
        if (thread == 0)
            return;
        ExitLog& log = exit_log();
        std::lock_guard lock(log.mutex);
        log.exited.push_back({thread, serial});
    }
};

thread_local Registration registration;

void copy_entries(SiteEntry* destination, const SiteEntry* source, uint32_t depth) {
    std::copy_n(source, std::min(depth, site_stack_capacity), destination);
}

// Whether the host thread that registered is still the one behind the
// record. The record names it by the host address of its context, which a
// context made later may reuse, so the runtime's number for it decides; a
// registration made on a host thread that carries no context of the
// runtime has only the address.
bool registration_current(const uint8_t* rdram, int32_t thread, const LiveThread& live) {
    const uint64_t host = thread_host_context(rdram, thread);
    if (host != live.host)
        return false;
    return live.host_serial == 0 ||
           divederirid::console_thread_serial(const_cast<uint8_t*>(rdram), thread) == live.host_serial;
}

// A sleeper that a restore made for a thread still to resume is the
// restore's, not the ended registration's.
void forget_registration(ThreadBook& book, int32_t thread) {
    book.live.erase(thread);
    if (!book.pending_resume.contains(thread))
        book.sleepers.erase(thread);
}

} // namespace

std::timed_mutex& threads_mutex() {
    static std::timed_mutex* mutex = new std::timed_mutex;
    return *mutex;
}

ThreadBook& thread_book() {
    static ThreadBook* book = new ThreadBook;
    return *book;
}

uint64_t thread_host_context(const uint8_t* rdram, int32_t thread) {
    uint64_t host;
    std::memcpy(&host, rdram + dideve::memory::host_offset(static_cast<uint32_t>(thread) + thread_record::host_context),
                sizeof(host));
    return host;
}

void set_thread_host_context(uint8_t* rdram, int32_t thread, uint64_t host) {
    std::memcpy(rdram + dideve::memory::host_offset(static_cast<uint32_t>(thread) + thread_record::host_context), &host,
                sizeof(host));
}

namespace {

uint64_t odd_pointer_offset(const ThreadImage& image) {
    uint64_t pointer;
    std::memcpy(&pointer, &image.ctx.f_odd, sizeof(pointer));
    return pointer - image.ctx_addr;
}

} // namespace

bool odd_pointer_offset_valid(const ThreadImage& image) {
    const uint64_t offset = odd_pointer_offset(image);
    return offset >= offsetof(dideve_context, f0) && offset <= offsetof(dideve_context, f31) + sizeof(uint32_t) &&
           offset % sizeof(uint32_t) == 0;
}

void copy_context(dideve_context* ctx, const ThreadImage& image) {
    const uint64_t offset = odd_pointer_offset(image);
    const bool valid = odd_pointer_offset_valid(image);
    std::memcpy(ctx, &image.ctx, sizeof(dideve_context));
    if (valid)
        ctx->f_odd = reinterpret_cast<uint32_t*>(reinterpret_cast<uintptr_t>(ctx) + offset);
    else
        dideve::set_fr_clear_position(*ctx);
}

void drop_exited() {
    std::vector<Exit> exited;
    {
        ExitLog& log = exit_log();
        std::lock_guard lock(log.mutex);
        exited.swap(log.exited);
    }
    ThreadBook& book = thread_book();
    for (const Exit& exit : exited) {
        auto found = book.live.find(exit.thread);
        if (found != book.live.end() && found->second.serial == exit.serial)
            forget_registration(book, exit.thread);
    }
}

void forget_ended(const uint8_t* rdram, std::span<const int32_t> threads) {
    ThreadBook& book = thread_book();
    for (int32_t thread : threads) {
        const auto live = book.live.find(thread);
        if (live != book.live.end() && !registration_current(rdram, thread, live->second))
            forget_registration(book, thread);
    }
}

dideve_func_t* register_thread(uint8_t* rdram, dideve_context* ctx, int32_t thread) {
    SiteStack* stack = ss_current_stack();
    std::unique_lock lock(threads_mutex());
    drop_exited();
    ThreadBook& book = thread_book();
    const uint64_t serial = ++book.next_serial;
    book.live[thread] = {ctx, stack, thread_host_context(rdram, thread), serial, divederirid::this_thread_serial()};
    registration.thread = thread;
    registration.serial = serial;
    book.sleepers[thread] = Sleeper{};

    auto pending = book.pending_resume.find(thread);
    if (pending == book.pending_resume.end())
        return nullptr;
    const ThreadImage& image = pending->second;
    copy_context(ctx, image);
    stack->depth = image.depth;
    stack->overflow = 0;
    copy_entries(stack->entries, image.entries, image.depth);
    stack->cursor = 0;
    stack->resuming = 1;
    const uint32_t outermost_site = image.entries[0].site;
    dideve_func_t* outermost = outermost_site <= ss_site_count ? ss_site_func[outermost_site] : nullptr;
    book.pending_resume.erase(pending);
    // An image without a usable outermost site cannot be re-entered; calling
    // through an empty row would crash without a word.
    if (outermost == nullptr)
        ss_resume_fail(ctx, 0, outermost_site);
    return outermost;
}

std::vector<int32_t> fixed_threads(const uint8_t* rdram, std::span<const int32_t> processes, int32_t self) {
    drop_exited();
    std::vector<int32_t> threads;
    for (const auto& [thread, record] : thread_book().live) {
        if (thread == self || record.host != thread_host_context(rdram, thread))
            continue;
        const bool is_process = std::any_of(processes.begin(), processes.end(), [id = thread](int32_t process) {
            return static_cast<uint32_t>(process) + process_thread_offset == static_cast<uint32_t>(id);
        });
        if (!is_process)
            threads.push_back(thread);
    }
    return threads;
}

} // namespace resumable

using namespace resumable;

extern "C" void quarn_ss_note_stop(uint8_t*, int32_t thread) {
    SiteStack* stack = ss_current_stack();
    std::lock_guard lock(threads_mutex());
    ThreadBook& book = thread_book();
    Sleeper& sleeper = book.sleepers[thread];
    sleeper.stopped = 1;
    sleeper.depth = stack->depth;
    sleeper.overflow = stack->overflow;
    copy_entries(sleeper.entries, stack->entries, stack->depth);
    auto live = book.live.find(thread);
    if (live != book.live.end() && live->second.stack == stack) {
        sleeper.ctx = live->second.ctx;
        sleeper.stopped = sleeper.ctx != nullptr;
        return;
    }
    // Another host thread holds this id's registration: its context is not
    // the one parked here, so there is nothing a snapshot could copy.
    sleeper.ctx = nullptr;
    sleeper.stopped = 0;
}

extern "C" void quarn_ss_note_start(int32_t thread) {
    std::lock_guard lock(threads_mutex());
    thread_book().sleepers[thread].stopped = 0;
}

extern "C" void quarn_ss_note_destroy(int32_t thread) {
    std::lock_guard lock(threads_mutex());
    ThreadBook& book = thread_book();
    book.sleepers.erase(thread);
    book.live.erase(thread);
    book.pending_resume.erase(thread);
}
