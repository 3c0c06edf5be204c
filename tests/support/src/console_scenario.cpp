#include <velmor_test/console_scenario.hpp>
#include <velmor_test/synthetic_sections.hpp>
#include <velmor_test/test_game.hpp>

#include <divederirid/message_queues.hpp>
#include <divederirid/threads.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <thread>

namespace velmor_test {

struct ConsoleScenario::Resources {
    ConsoleRam ram;
    SyntheticSections sections;
    std::vector<dideve_func_t*> functions;
    std::optional<TestGame> game;
};

namespace {

constexpr uint32_t function_spacing = 0x20;

ConsoleScenario* current_scenario = nullptr;

void idle_entry(uint8_t* rdram, dideve_context*) { pause_self(rdram); }

} // namespace

ConsoleScenario::ConsoleScenario(std::vector<dideve_func_t*> functions, dideve_func_t* on_thread_start)
    : resources_(std::make_unique<Resources>()) {
    divederirid::discard_external_messages();
    resources_->functions = std::move(functions);
    resources_->functions.push_back(idle_entry);
    std::vector<SyntheticFunction> entries;
    for (size_t i = 0; i < resources_->functions.size(); ++i) {
        entries.push_back({static_cast<uint32_t>(i) * function_spacing, resources_->functions[i]});
    }
    const uint32_t code_size = static_cast<uint32_t>(entries.size()) * function_spacing;
    resources_->sections.add_section(code_rom, code_base, code_size, std::move(entries));
    resources_->sections.install();
    resources_->sections.load(code_rom, code_base, code_size);
    resources_->game.emplace(on_thread_start);
    current_scenario = this;
}

ConsoleScenario::~ConsoleScenario() {
    end_threads();
    resources_->game.reset();
    current_scenario = nullptr;
}

void ConsoleScenario::end_threads() {
    if (!started_) {
        // Created threads wait for their first start; destroying them lets
        // their host threads end.
        for (int32_t thread : threads_) {
            osDestroyThread(rdram(), thread);
        }
        services_.wait_for_console_threads_to_end();
        return;
    }
    if (gave_up_ || !wait_until_finished()) {
        services_.stop_naming_threads_still_running("the console scenario did not finish");
    }
    services_.wait_for_console_threads_to_end();
}

ConsoleScenario& ConsoleScenario::current() {
    if (current_scenario == nullptr) {
        throw std::logic_error("no console scenario is running");
    }
    return *current_scenario;
}

uint8_t* ConsoleScenario::rdram() const { return resources_->ram.rdram(); }

ConsoleView& ConsoleScenario::ram() { return resources_->ram; }

int32_t ConsoleScenario::address_of(dideve_func_t* function) const {
    const auto& functions = resources_->functions;
    const auto found = std::ranges::find(functions, function);
    if (found == functions.end()) {
        throw std::invalid_argument("function is not part of the scenario");
    }
    return static_cast<int32_t>(code_base + static_cast<uint32_t>(found - functions.begin()) * function_spacing);
}

int32_t ConsoleScenario::allocate(uint32_t size, uint32_t alignment) {
    std::lock_guard lock(mutex_);
    next_free_ = (next_free_ + alignment - 1) & ~(alignment - 1);
    const uint32_t address = next_free_;
    next_free_ += size;
    return static_cast<int32_t>(address);
}

int32_t ConsoleScenario::new_thread_record() {
    const int32_t record = allocate(sizeof(OSThread_t) + 0x200);
    std::lock_guard lock(mutex_);
    threads_.push_back(record);
    return record;
}

int32_t ConsoleScenario::new_stack(uint32_t size) { return allocate(size, 16) + static_cast<int32_t>(size); }

int32_t ConsoleScenario::new_queue(int32_t capacity) {
    const int32_t queue = allocate(sizeof(OSMesgQueue));
    const int32_t ring = allocate(4 * static_cast<uint32_t>(capacity));
    osCreateMesgQueue(rdram(), queue, ring, capacity);
    return queue;
}

int32_t ConsoleScenario::create_thread(int32_t id, dideve_func_t* entry, int32_t priority, int32_t arg) {
    const int32_t record = new_thread_record();
    osCreateThread(rdram(), record, id, address_of(entry), arg, new_stack(), priority);
    return record;
}

int32_t ConsoleScenario::create_idle_thread() {
    idle_thread_ = create_thread(0, idle_entry, 0);
    return idle_thread_;
}

// No console thread runs yet, so the host thread may still touch the run queue.
void ConsoleScenario::start(int32_t thread) {
    started_ = true;
    if (idle_thread_ != 0) {
        divederirid::schedule_running_thread(rdram(), idle_thread_);
    }
    osStartThread(rdram(), thread);
}

testing::AssertionResult ConsoleScenario::wait_until_finished() {
    Watchdog watchdog({console_hand_overs()});
    std::unique_lock lock(mutex_);
    if (wait_watched(
            finished_changed_, lock, [&] { return finished_; }, watchdog)) {
        return testing::AssertionSuccess();
    }
    gave_up_ = true;
    return testing::AssertionFailure() << "the console scenario did not finish: " << watchdog.report();
}

void ConsoleScenario::finish(uint8_t* rdram) {
    const int32_t self = divederirid::this_thread();
    std::vector<int32_t> threads;
    {
        std::lock_guard lock(mutex_);
        threads = threads_;
    }
    for (int32_t thread : threads) {
        if (thread != self) {
            osDestroyThread(rdram, thread);
        }
    }
    // With its context gone, the caller's host thread ends without looking
    // for a next thread to run: there is none left.
    std::fill(std::begin(divederirid::thread_record(rdram, self)->context),
              std::end(divederirid::thread_record(rdram, self)->context), 0);
    {
        // Notified under the lock: the test may destroy the scenario as soon
        // as it sees the flag.
        std::lock_guard lock(mutex_);
        finished_ = true;
        finished_changed_.notify_all();
    }
    throw divederirid::thread_terminated();
}

} // namespace velmor_test
