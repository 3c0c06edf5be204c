// The game's two image loaders, watched: each console thread notes the file
// it opens, and a file that will not open is reported with the loader's
// caller and a look at the loader's working memory.
#include <presentation/play_log.hpp>

#include <boot/names.hpp>
#include <divederirid/context.hpp>
#include <main_segment/names.hpp>

#include <cstdio>

namespace {

// The file table's address word, and the two places the loaders work in.
using boot::fs_header;
constexpr uint32_t file_table_count = 0xC;
constexpr uint32_t first_image_file = 0x0A000001;
constexpr uint32_t dumped[2] = {main_segment::home_uniforms, main_segment::second_uniforms};
constexpr int dumped_words = 10;

// Each console thread runs on a host thread of its own.
thread_local uint32_t loading_file = 0;
thread_local uint32_t loading_caller = 0;

uint32_t file_count(uint8_t* rdram) {
    const uint32_t table = dideve::memory::word(rdram, fs_header);
    // Only a word-aligned table whose count lies inside console RAM is read.
    const uint64_t count_at = static_cast<uint64_t>(table) + file_table_count;
    if (table < dideve::memory::console_base || table % 4 != 0 ||
        count_at + 4 > dideve::memory::console_base + dideve::memory::console_memory_size) {
        return 0;
    }
    return dideve::memory::word(rdram, count_at);
}

} // namespace

uint32_t quarn::play_log::loading_id() { return loading_file; }

extern "C" void quarn_loader_enter(uint32_t identifier, uint32_t caller) {
    loading_file = identifier;
    loading_caller = caller;
}

// Identifiers begin at the first image file. A thread that names none has
// nothing to tell: either the game asked for no file, or the thread is one
// a save state brought back into the middle of its load, past the loader's
// start where the name is noted.
extern "C" void quarn_loader_opened(uint8_t* rdram, uint32_t result) {
    if (result != 0 || loading_file < first_image_file) {
        return;
    }
    std::fprintf(stderr, "[loader] file %08X won't open (index %d of %u, called from %08X)\n", loading_file,
                 static_cast<int32_t>(loading_file - first_image_file), file_count(rdram), loading_caller);
    for (const uint32_t address : dumped) {
        std::fprintf(stderr, "[loader] %08X:", address);
        for (int i = 0; i < dumped_words; ++i) {
            std::fprintf(stderr, " %08X", dideve::memory::word(rdram, address + 4u * static_cast<uint32_t>(i)));
        }
        std::fprintf(stderr, "\n");
    }
    std::fflush(stderr);
}
