/*
 * Prints one status block: the counters, then threads, heaps, sound driver words and processes,
 * read straight from console RAM. print_status calls the other print methods in turn and flushes
 * once at the end, while describe_thread and walk_blocks do the reading they share. Nothing here
 * stops the game, so values can change between two reads; that is why list walks check each
 * pointer and have an upper limit.
 */
#include <quarn/dev_monitor.hpp>
#include <quarn/thread_hooks.hpp>

#include "console_words.hpp"

#include <boot/names.hpp>
#include <main_segment/names.hpp>

#include <algorithm>
#include <string>

namespace {

// Indexed by the number passed to Monitor::count, so the order must match the callers' numbers.
// Raising counter_count without adding a name here leaves a null pointer for the print.
constexpr const char* counter_names[quarn::Monitor::counter_count] = {
    "sc_wake", "sc_retrace", "audio_recv", "audio_retrace", "audio_ai_ok", "audio_paused", "audio_cmds", "audio_empty"};

struct HeapName {
    const char* name;
    // The address of the word that points to the heap record, not of the record itself.
    uint32_t pointer;
};
constexpr HeapName heaps[] = {{"default", boot::main_heap},
                              {"DF50", boot::arena_a_heap},
                              {"DF3C", boot::arena_b_heap},
                              {"DF00", boot::sound_arena_heap}};

// The game's heap record and block header, as far as the monitor reads them.
namespace heap {
constexpr uint32_t free_head = 0x04;
constexpr uint32_t used_head = 0x08;
constexpr uint32_t next = 0x08;
constexpr uint32_t size = 0x10;
constexpr uint32_t tags = 0x14;
constexpr uint32_t data = 0x20;
// Ends a walk over a list that runs in a circle, as a damaged or just changing one may.
constexpr uint32_t walk_limit = 100000;
constexpr uint32_t listed_blocks = 400;
// A heap this fragmented gets its used blocks listed once.
constexpr uint32_t fragmented_largest_free = 4095;
} // namespace heap

namespace thread {
constexpr uint32_t priority = 0x04;
constexpr uint32_t queue = 0x08;
constexpr uint32_t id = 0x14;
} // namespace thread

namespace queue {
constexpr uint32_t count = 0x08;
constexpr uint32_t capacity = 0x10;
} // namespace queue

constexpr uint32_t process_limit = 64;
constexpr uint32_t process_name_size = 16;
constexpr size_t description_size = 200;

const char* state_name(int32_t state) {
    switch (state) {
    case 1:
        return "STOPPED";
    case 2:
        return "RUNNABLE";
    case 4:
        return "RUNNING";
    case 8:
        return "WAITING";
    default:
        return "?";
    }
}

// A record the game keeps anywhere in its 8 MiB.
bool in_console_ram(uint32_t address, uint32_t size) {
    // Adds in 64 bits because a 32-bit sum could wrap: 0xFFFFFFFC plus 8 would become 4 and pass
    // as inside RAM.
    return address >= dideve::memory::console_base &&
           static_cast<uint64_t>(address) + size <=
               static_cast<uint64_t>(dideve::memory::console_base) + dideve::memory::console_memory_size;
}

// One piece of a line, printf-formatted.
template <typename... Values>
std::string piece(const char* format, Values... values) {
    // Longer text is cut to 199 characters. The values go to snprintf as they are, so their types
    // must match the format.
    char text[description_size];
    std::snprintf(text, sizeof(text), format, values...);
    return text;
}

std::string describe_thread(uint8_t* rdram, uint32_t address) {
    const quarn::ConsoleWords ram(rdram);
    const auto console_thread = static_cast<int32_t>(address);
    const int32_t state = quarn_libultra_thread_state(rdram, console_thread);
    std::string text = piece("thread %08X id=%-5d pri=%-3d %-8s", address, ram.signed_word(address + thread::id),
                             ram.signed_word(address + thread::priority), state_name(state));
    const uint32_t waited_queue = ram.word(address + thread::queue);
    // The queue is read only for a waiting thread and only if it lies wholly in RAM. Its last
    // field used here starts at 0x10 and takes 4 bytes, hence the size of 0x14.
    if (state == 8 && waited_queue != 0 && in_console_ram(waited_queue, queue::capacity + 4)) {
        text += piece(" on mq %08X (msgs %d/%d)", waited_queue, ram.signed_word(waited_queue + queue::count),
                      ram.signed_word(waited_queue + queue::capacity));
    }
    int32_t stopper = 0;
    // Asked only for a stopped thread; a return address of 0 leaves the stopper out of the line,
    // as does a thread that stopped itself.
    const uint32_t return_address = state == 1 ? quarn_thread_stopped_by(console_thread, &stopper) : 0;
    if (return_address != 0 && stopper != console_thread) {
        const auto stopper_address = static_cast<uint32_t>(stopper);
        // The stopper's address is checked before its id is read, and 0 stands in if the record is
        // not in RAM.
        const int32_t stopper_id =
            in_console_ram(stopper_address, thread::id + 4) ? ram.signed_word(stopper_address + thread::id) : 0;
        text += piece(" stopped by thread %08X (id %d) at ra %08X", stopper_address, stopper_id, return_address);
    }
    // Each piece is limited by itself, but several together could be longer, so the whole is cut
    // to 199 characters too.
    text.resize(std::min(text.size(), description_size - 1));
    return text;
}

struct BlockList {
    // 64 bits wide, since up to 100000 sizes are added and a circling list counts the same blocks
    // again and again.
    uint64_t total = 0;
    uint32_t count = 0;
    uint32_t largest = 0;
};

BlockList walk_blocks(const quarn::ConsoleWords& ram, uint32_t first) {
    BlockList list;
    // An invalid pointer ends the walk, so an empty list gives zeros throughout.
    for (uint32_t block = first; quarn::ConsoleWords::valid_pointer(block) && list.count < heap::walk_limit;
         block = ram.word(block + heap::next)) {
        const uint32_t size = ram.word(block + heap::size);
        list.total += size;
        list.count++;
        list.largest = std::max(list.largest, size);
    }
    return list;
}

} // namespace

void quarn::Monitor::print_status() {
    uint8_t* const rdram = rdram_;
    const double seconds = std::chrono::duration<double>(clock_.now() - monitor_start_).count();
    std::fprintf(out_, "[mon %.1fs] ---", seconds);
    for (int i = 0; i < counter_count; i++) {
        // Copies the counter once, so the value tested is the value printed even if the game
        // counts on meanwhile.
        if (const uint32_t value = counters_[i]; value != 0) {
            std::fprintf(out_, " %s=%u", counter_names[i], value);
        }
    }
    std::fprintf(out_, "\n");
    // Until a RAM pointer is known, the block consists of the counter line alone.
    if (rdram != nullptr) {
        print_threads();
        for (const HeapName& named : heaps) {
            print_heap(named.name, named.pointer);
        }
        print_synthesizer();
        print_processes();
    }
    std::fflush(out_);
}

void quarn::Monitor::print_threads() {
    if (!settings_.describe_threads) {
        return;
    }
    // Held for the whole listing, so a thread that registers meanwhile waits until it is printed.
    std::lock_guard lock(threads_mutex_);
    for (const uint32_t thread : threads_) {
        std::fprintf(out_, "[mon]   %s\n", describe_thread(rdram_, thread).c_str());
    }
}

void quarn::Monitor::print_heap(const char* name, uint32_t pointer_address) {
    const ConsoleWords ram(rdram_);
    const uint32_t record = ram.word(pointer_address);
    // A heap whose pointer word holds no valid address, such as one not yet set up, gets no line.
    if (!ConsoleWords::valid_pointer(record)) {
        return;
    }
    const BlockList free = walk_blocks(ram, ram.word(record + heap::free_head));
    const BlockList used = walk_blocks(ram, ram.word(record + heap::used_head));
    std::fprintf(out_,
                 "[mon]   heap %-7s %08X used %7llu in %4u blocks (largest %6u)  free %7llu in %3u (largest %6u)\n",
                 name, record, static_cast<unsigned long long>(used.total), used.count, used.largest,
                 static_cast<unsigned long long>(free.total), free.count, free.largest);
    // The used blocks are listed when no free block is larger than 4095 bytes, which includes an
    // empty free list, whose largest is 0. A free block of 4096 prevents it.
    if (free.largest > heap::fragmented_largest_free ||
        std::find(dumped_heaps_.begin(), dumped_heaps_.end(), record) != dumped_heaps_.end()) {
        return;
    }
    // Remembers the record's address, so each heap is listed once and not in every block of the
    // status.
    dumped_heaps_.push_back(record);
    uint32_t listed = 0;
    // Walks the list anew from the head, and stops after 400 blocks to keep the log readable.
    for (uint32_t block = ram.word(record + heap::used_head);
         ConsoleWords::valid_pointer(block) && listed < heap::listed_blocks; block = ram.word(block + heap::next)) {
        std::fprintf(out_, "[heap] %08X size %6u tag %08X %08X data %08X %08X %08X %08X\n", block,
                     ram.word(block + heap::size), ram.word(block + heap::tags), ram.word(block + heap::tags + 4),
                     ram.word(block + heap::data), ram.word(block + heap::data + 4), ram.word(block + heap::data + 8),
                     ram.word(block + heap::data + 12));
        listed++;
    }
}

void quarn::Monitor::print_synthesizer() {
    const ConsoleWords ram(rdram_);
    const uint32_t synthesizer = ram.word(synth_driver_word);
    // The fields behind the pointer are read only if it is valid, and print as 0 otherwise; the
    // frame sizes have fixed addresses and need no such check.
    const bool valid = ConsoleWords::valid_pointer(synthesizer);
    std::fprintf(out_, "[mon]   n_syn=%08X head=%08X  frame sizes 8003A680..8C: %d %d %d %d  syn+0x1C/0x20: %d %d\n",
                 synthesizer, valid ? ram.word(synthesizer) : 0, ram.signed_word(frame_nominal),
                 ram.signed_word(frame_smallest), ram.signed_word(frame_largest), ram.signed_word(frame_margin),
                 valid ? ram.signed_word(synthesizer + 0x1C) : 0, valid ? ram.signed_word(synthesizer + 0x20) : 0);
}

void quarn::Monitor::print_processes() {
    namespace process = main_segment::process;
    const ConsoleWords ram(rdram_);
    const uint32_t running = ram.word(main_segment::process_current);
    uint32_t current = ram.word(main_segment::process_list);
    // Stops after 64 processes or at the first invalid pointer, so a list that loops cannot hold
    // up the status thread.
    for (uint32_t n = 0; n < process_limit && ConsoleWords::valid_pointer(current); n++) {
        std::string name;
        for (uint32_t i = 0; i < process_name_size; i++) {
            const uint8_t c = ram.byte(current + process::name + i);
            // The name ends at the first byte outside printable ASCII, a zero included, or after
            // 16 bytes, so it needs no terminator in RAM.
            if (c < 32 || c > 126) {
                break;
            }
            name.push_back(static_cast<char>(c));
        }
        // An asterisk marks the process that is current. The thread record lies inside the process
        // record, so its address is the record's plus an offset, with no pointer to follow.
        std::fprintf(out_, "[mon]   proc %08X%s name='%s' sleep=%d basepri=%d [+18]=%08X  %s\n", current,
                     current == running ? "*" : " ", name.c_str(), ram.signed_half(current + process::sleep),
                     ram.signed_word(current + process::priority), ram.word(current + process::id),
                     describe_thread(rdram_, current + process::thread).c_str());
        current = ram.word(current + process::next);
    }
}
