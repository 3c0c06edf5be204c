/*
 * Checks the book that ties console threads to the host threads running them. Registration records
 * a live entry with the context, site stack and host context; a stop copies that state into a
 * sleeper, a start marks it running again, and a destroy drops the notes. An image placed in
 * `pending_resume` makes the next registration of that thread resume instead of starting afresh.
 * The book is shared by the whole process, so tests touch it under threads_mutex() and clean up
 * after themselves.
 */
#include "fake_runtime.hpp"

#include <resumable/threads.hpp>

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstddef>
#include <cstring>
#include <thread>

namespace {

using fake_runtime::Console;

constexpr int32_t thread_a = static_cast<int32_t>(dideve::memory::console_base + 0x260000);
constexpr int32_t thread_b = static_cast<int32_t>(dideve::memory::console_base + 0x260100);
constexpr int32_t thread_c = static_cast<int32_t>(dideve::memory::console_base + 0x260200);

// Stores the host context at offset 0x20 of the thread record in console memory, where
// registration and fixed_threads look for it.
void set_host_context(Console& console, int32_t thread, uint64_t host) {
    std::memcpy(console.rdram() + dideve::memory::host_offset(static_cast<uint32_t>(thread) + 0x20), &host,
                sizeof(host));
}

class ThreadBookTest : public testing::Test {
protected:
    // The book and the main thread's site stack outlive the fixture, so leftovers would leak into
    // the next test.
    void TearDown() override {
        for (int32_t thread : {thread_a, thread_b, thread_c})
            quarn_ss_note_destroy(thread);
        *ss_current_stack() = {};
    }

    // Drops entries of ended host threads before looking, and returns a copy made under the lock;
    // a missing thread gives a default entry, whose `ctx` is null.
    static resumable::LiveThread live(int32_t thread) {
        std::lock_guard lock(resumable::threads_mutex());
        resumable::drop_exited();
        auto found = resumable::thread_book().live.find(thread);
        return found == resumable::thread_book().live.end() ? resumable::LiveThread{} : found->second;
    }

    // Throws when the thread has no sleeper entry, so a passing call also proves that one exists,
    // stopped or not.
    static resumable::Sleeper sleeper(int32_t thread) {
        std::lock_guard lock(resumable::threads_mutex());
        return resumable::thread_book().sleepers.at(thread);
    }

    Console console;
};

// Runs `work` on a host thread of its own and keeps that thread alive until
// `finish` is called, so that a test decides when it ends.
class HostThread {
public:
    // Returns only once `work` has run, so two of these built in a row register in that order.
    template <typename Work>
    explicit HostThread(Work work)
        : thread_([this, work] {
              work();
              std::unique_lock lock(mutex_);
              ready_ = true;
              changed_.notify_all();
              changed_.wait(lock, [this] { return finish_; });
          }) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return ready_; });
    }
    // Must be called exactly once: destroying a joinable std::thread terminates the program, and a
    // second join throws. The lock is released before the join because the waiting thread needs
    // the mutex to wake up.
    void finish() {
        {
            std::lock_guard lock(mutex_);
            finish_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool ready_ = false;
    bool finish_ = false;
    // Declared last so that the mutex, condition variable and flags exist before the thread starts
    // using them.
    std::thread thread_;
};

TEST_F(ThreadBookTest, RegistrationRecordsContextStackHostAndANewSerial) {
    set_host_context(console, thread_a, 0x1122334455667788ull);
    dideve_context ctx{};
    EXPECT_EQ(resumable::register_thread(console.rdram(), &ctx, thread_a), nullptr);
    const resumable::LiveThread first = live(thread_a);
    EXPECT_EQ(first.ctx, &ctx);
    EXPECT_EQ(first.stack, ss_current_stack());
    EXPECT_EQ(first.host, 0x1122334455667788ull);
    EXPECT_EQ(resumable::register_thread(console.rdram(), &ctx, thread_a), nullptr);
    EXPECT_EQ(live(thread_a).serial, first.serial + 1);
    EXPECT_EQ(sleeper(thread_a).stopped, 0);
}

TEST_F(ThreadBookTest, AnEndedHostThreadIsForgottenButAReusedThreadRecordSurvivesIt) {
    dideve_context old_ctx{}, new_ctx{};
    HostThread old_thread([&] { resumable::register_thread(console.rdram(), &old_ctx, thread_a); });
    HostThread new_thread([&] { resumable::register_thread(console.rdram(), &new_ctx, thread_a); });
    // The older host thread ends while the newer one holds the same thread record, so clean-up has
    // to go by the registration, not by the record's address alone.
    old_thread.finish();
    EXPECT_EQ(live(thread_a).ctx, &new_ctx) << "the old thread's exit must not drop the newer registration";
    new_thread.finish();
    EXPECT_EQ(live(thread_a).ctx, nullptr);
}

TEST_F(ThreadBookTest, StopCopiesTheCallerStackAndContextAndStartClearsOnlyTheStop) {
    dideve_context ctx{};
    resumable::register_thread(console.rdram(), &ctx, thread_a);
    SiteStack* stack = ss_current_stack();
    resumable::site_push(stack, 69, 0);
    resumable::site_push(stack, 71, 0x80100500);
    quarn_ss_note_stop(console.rdram(), thread_a);
    resumable::Sleeper parked = sleeper(thread_a);
    EXPECT_EQ(parked.stopped, 1);
    EXPECT_EQ(parked.ctx, &ctx);
    EXPECT_EQ(parked.depth, 2u);
    EXPECT_EQ(parked.entries[1].site, 71u);
    EXPECT_EQ(parked.entries[1].target, 0x80100500u);

    quarn_ss_note_start(thread_a);
    parked = sleeper(thread_a);
    EXPECT_EQ(parked.stopped, 0);
    EXPECT_EQ(parked.depth, 2u);
    EXPECT_EQ(parked.ctx, &ctx);
}

TEST_F(ThreadBookTest, StopByAThreadWhoseRecordBelongsToAnotherHostThreadKeepsNoContext) {
    dideve_context ctx{};
    HostThread owner([&] { resumable::register_thread(console.rdram(), &ctx, thread_a); });
    // The main thread calls this while `owner` still holds the registration, so the main thread's
    // stack must not be noted as thread_a's.
    quarn_ss_note_stop(console.rdram(), thread_a);
    EXPECT_EQ(sleeper(thread_a).stopped, 0);
    EXPECT_EQ(sleeper(thread_a).ctx, nullptr);
    quarn_ss_note_stop(console.rdram(), thread_b); // never registered
    EXPECT_EQ(sleeper(thread_b).stopped, 0);
    owner.finish();
}

TEST_F(ThreadBookTest, ResumedContextPointsIntoItselfAndADamagedPointerFallsBackToTheStartPosition) {
    struct Case {
        const char* name;
        ptrdiff_t odd_offset; // of the copied pointer, from the copied context
        ptrdiff_t expected;   // from the new context
    };
    const ptrdiff_t f1 = offsetof(dideve_context, f1);
    const ptrdiff_t clear = offsetof(dideve_context, f0) + 4;
    // `f_odd` is an absolute address inside the old context, so resuming has to move it by its
    // offset. An offset of f1 stays f1 from the new context; 0x10000, -8 and 8 hit no usable odd
    // register and become four bytes into f0.
    const Case cases[] = {{"odd registers of their own", f1, f1},
                          {"beyond the context", 0x10000, clear},
                          {"before the context", -8, clear},
                          {"on a general register", 8, clear}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        resumable::ThreadImage image{};
        image.id = thread_a;
        image.depth = 1;
        image.entries[0] = {68, 0};
        image.ctx_addr = 0x7000'0000'0000;
        image.ctx.f_odd = reinterpret_cast<uint32_t*>(image.ctx_addr + test.odd_offset);
        {
            std::lock_guard lock(resumable::threads_mutex());
            resumable::thread_book().pending_resume[thread_a] = image;
        }
        dideve_context ctx{};
        EXPECT_NE(resumable::register_thread(console.rdram(), &ctx, thread_a), nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(ctx.f_odd) - reinterpret_cast<uintptr_t>(&ctx),
                  static_cast<uintptr_t>(test.expected));
        // Registration with a pending image leaves the caller's stack resuming, so it is cleared
        // before the next case.
        EXPECT_EQ(ss_current_stack()->resuming, 1u);
        *ss_current_stack() = {};
    }
}

TEST_F(ThreadBookTest, DestroyForgetsEveryNote) {
    dideve_context ctx{};
    resumable::register_thread(console.rdram(), &ctx, thread_a);
    quarn_ss_note_stop(console.rdram(), thread_a);
    {
        std::lock_guard lock(resumable::threads_mutex());
        resumable::thread_book().pending_resume[thread_a] = {};
    }
    quarn_ss_note_destroy(thread_a);
    std::lock_guard lock(resumable::threads_mutex());
    const resumable::ThreadBook& book = resumable::thread_book();
    EXPECT_FALSE(book.live.contains(thread_a));
    EXPECT_FALSE(book.sleepers.contains(thread_a));
    EXPECT_FALSE(book.pending_resume.contains(thread_a));
}

TEST_F(ThreadBookTest, FixedThreadsAreTheOthersStillOnTheirHostContextThatRunNoProcess) {
    dideve_context ctx{};
    for (int32_t thread : {thread_c, thread_a, thread_b}) {
        set_host_context(console, thread, 0x5000u + static_cast<uint32_t>(thread));
        resumable::register_thread(console.rdram(), &ctx, thread);
    }
    const int32_t self = static_cast<int32_t>(dideve::memory::console_base + 0x270000);
    set_host_context(console, self, 1);
    resumable::register_thread(console.rdram(), &ctx, self);
    // A process holds its thread record at offset 0x30, so listing this address rules out
    // thread_c.
    const int32_t process_of_c = thread_c - 0x30;

    std::lock_guard lock(resumable::threads_mutex());
    // The result runs a, b, c although registration went c, a, b, and `self` is left out.
    EXPECT_EQ(resumable::fixed_threads(console.rdram(), {}, self),
              (std::vector<int32_t>{thread_a, thread_b, thread_c}));
    const int32_t processes[] = {process_of_c};
    EXPECT_EQ(resumable::fixed_threads(console.rdram(), processes, self), (std::vector<int32_t>{thread_a, thread_b}));
    // A thread record whose host context changed was re-created since.
    set_host_context(console, thread_b, 99);
    EXPECT_EQ(resumable::fixed_threads(console.rdram(), processes, self), (std::vector<int32_t>{thread_a}));
    // TearDown handles just the three shared threads, so this entry, which points at the local
    // `ctx`, is erased here under the lock taken above.
    resumable::thread_book().live.erase(self);
}

} // namespace
