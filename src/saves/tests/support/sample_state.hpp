// A small but complete state for the file tests, the fuzz seeds and the
// benchmark: two processes of the tests' game (one parked two calls deep,
// one that never ran), one other thread waiting in its receive, a run queue,
// overlays and four module blocks, over console RAM that holds only the
// game's process list.
#pragma once

#include <divederirid/context.hpp>
#include <saves/snapshot.hpp>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace saves_test {

inline constexpr uint32_t sample_parked_process = dideve::memory::console_base + 0x200000;
inline constexpr uint32_t sample_fresh_process = dideve::memory::console_base + 0x200100;
inline constexpr int32_t sample_self = static_cast<int32_t>(dideve::memory::console_base + 0x210000);
inline constexpr int32_t sample_receiver = static_cast<int32_t>(dideve::memory::console_base + 0x210100);

quarn::Snapshot sample_snapshot();

// Where the fields of the sample's file lie.
struct SampleLayout {
    static constexpr size_t magic = 0;
    static constexpr size_t version = 8;
    static constexpr size_t build_tag = 12;
    static constexpr size_t ram_length = 20;
    static constexpr size_t ram = 24;
    static constexpr size_t self = ram + quarn::snapshot_ram_size;
    static constexpr size_t process_count = self + sizeof(resumable::ThreadImage);
    static constexpr size_t processes = process_count + 4;
    static constexpr size_t thread_count = processes + 2 * sizeof(quarn::ProcessImage);
    static constexpr size_t threads = thread_count + 4;
    static constexpr size_t run_queue_count = threads + sizeof(resumable::ThreadImage);
    static constexpr size_t run_queue = run_queue_count + 4;
    static constexpr size_t overlay = run_queue + 4;
    static constexpr size_t module_count = overlay + 8;
    static constexpr size_t modules = module_count + 4;
};

std::vector<uint8_t> read_bytes(const std::filesystem::path& path);
void write_bytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// A state file in the form the reader's fuzz target takes (see
// fuzz/state_file_fuzz.cpp): RAM given by its non-zero words.
std::vector<uint8_t> fuzz_input(const std::vector<uint8_t>& file);

} // namespace saves_test
