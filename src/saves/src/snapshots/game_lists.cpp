/*
 * Walks the game's linked lists in console RAM and returns the addresses found. Each record is
 * checked before its link is read, and each walk has a length limit, so a damaged or circular list
 * ends instead of running on.
 */
#include "game_lists.hpp"

#include "console_bounds.hpp"
#include "game_words.hpp"

#include <resumable/threads.hpp>

#include <divederirid/threads.hpp>

namespace quarn {

using dideve::memory::word;

std::vector<int32_t> process_list(uint8_t* rdram) {
    std::vector<int32_t> processes;
    for (uint32_t process = word(rdram, game::process_list); process != 0 && processes.size() < max_processes;
         process = word(rdram, process + game::process::next)) {
        // The whole record is checked, embedded thread included, so process_threads can add its
        // offset to these addresses without another check.
        if (!record_in_ram(process, process_record_size))
            break;
        processes.push_back(static_cast<int32_t>(process));
    }
    return processes;
}

std::vector<int32_t> process_threads(const uint8_t* rdram, const std::vector<int32_t>& processes) {
    std::vector<int32_t> threads;
    // One thread is added per process, so both lists share their indexes.
    for (int32_t process : processes)
        threads.push_back(process + static_cast<int32_t>(resumable::process_thread_offset));
    resumable::drop_exited();
    resumable::forget_ended(rdram, threads);
    return threads;
}

std::vector<int32_t> run_queue(uint8_t* rdram) {
    std::vector<int32_t> threads;
    for (int32_t thread = divederirid::thread_queue_peek(rdram, divederirid::running_queue);
         thread != 0 && threads.size() < max_run_queue; thread = divederirid::thread_record(rdram, thread)->next) {
        // The check has to come before the loop's step, which reads next from this record.
        if (!thread_in_ram(thread))
            break;
        threads.push_back(thread);
    }
    return threads;
}

} // namespace quarn
