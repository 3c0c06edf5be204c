/*
 * Keeps the save memory as a byte buffer and copies it to a file from a background thread. The
 * write functions change the buffer under a mutex and then raise a semaphore; the thread gathers
 * these signals and writes the whole buffer. Switching files is a handshake over two more
 * semaphores, so the old file is complete before the new one is loaded. The save type has to be
 * set before init_saving, which sizes the buffer from it and starts the thread.
 */
#include <dideve/current_game.hpp>
#include <dideve/files.hpp>
#include <dideve/game_registry.hpp>
#include <dideve/save_memory.hpp>

#include <divederirid/error_handling.hpp>
#include <divederirid/exit_flag.hpp>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <mutex>
#include <string>
#include <optional>
#include <semaphore>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using dideve::SaveType;

namespace {

struct SaveContext {
    std::vector<uint8_t> buffer;
    fs::path path;
    std::thread saving_thread;
    // Guards both the buffer and the path.
    std::mutex buffer_mutex;
    // Counts write calls, not bytes; a signal is raised only after its change is in the buffer.
    std::counting_semaphore<> writes_pending{0};
    std::counting_semaphore<> file_swap_requested{0};
    std::counting_semaphore<> file_swapped{0};
};

SaveContext save_context;
std::atomic<SaveType> save_type{SaveType::None};

// A burst of changes is written once, this long after its last change.
constexpr auto write_delay = std::chrono::milliseconds(10);
// Bounds one gathering round. With changes less than 10 ms apart the wait would otherwise never
// end and nothing would reach the file.
constexpr int max_signals_per_write = 129;

fs::path save_file_path(const std::string& subfolder, const std::string& name) {
    fs::path path = dideve::get_config_path() / "saves";
    if (!subfolder.empty()) {
        path /= subfolder;
    }
    return path / (name + ".bin");
}

// The part of [offset, offset + count) that lies inside the buffer: a DMA
// beyond the save memory's end touches nothing outside it.
uint32_t clamped_count(uint32_t offset, uint32_t count) {
    // With 512 bytes, offset 500 and count 20 give 12, and offset 512 gives 0. The offset is
    // compared first so that the subtraction cannot wrap. Callers hold the buffer mutex.
    const std::size_t size = save_context.buffer.size();
    return offset >= size ? 0 : static_cast<uint32_t>(std::min<std::size_t>(count, size - offset));
}

// Loads a file into the buffer without resizing it, so a longer file is cut at the buffer's size.
// The folder is created first so that later writes can find it.
void read_save_file(const fs::path& path) {
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    std::ifstream stream = dideve::open_input_file_with_backup(path, std::ios::binary);
    std::lock_guard lock(save_context.buffer_mutex);
    save_context.path = path;
    // A file shorter than the buffer, or none, leaves zeros behind its
    // content, never what the previous file held.
    std::fill(save_context.buffer.begin(), save_context.buffer.end(), 0);
    if (!stream.is_open()) {
        return;
    }
    stream.read(reinterpret_cast<char*>(save_context.buffer.data()),
                static_cast<std::streamsize>(save_context.buffer.size()));
}

// Path and content are copied under the lock and the file is written without it, so a game thread
// calling save_write does not wait for the disk.
void update_save_file() {
    fs::path path;
    {
        std::lock_guard lock(save_context.buffer_mutex);
        path = save_context.path;
    }
    std::string bytes;
    {
        std::lock_guard lock(save_context.buffer_mutex);
        bytes.assign(reinterpret_cast<const char*>(save_context.buffer.data()), save_context.buffer.size());
    }
    if (dideve::save_file_with_backup(path, bytes)) {
        return;
    }
    divederirid::error_handling::message_box(
        "Failed to write to the save file. Check your file permissions and whether the save folder has been moved to "
        "Dropbox or similar, as this can cause issues.");
}

void saving_thread_func() {
    do {
        // The timeout also sets the pace at which swap requests and the exit flag are looked at
        // while no changes come in.
        if (save_context.writes_pending.try_acquire_for(write_delay)) {
            int taken = 1;
            // Each signal starts a new 10 ms wait: changes at 0, 4 and 8 ms end in one file write
            // at about 18 ms.
            while (taken < max_signals_per_write && save_context.writes_pending.try_acquire_for(write_delay)) {
                taken++;
            }
            update_save_file();
        }
        // Changes that arrived after this pass's wait still belong to the
        // old file: write them before handing over.
        if (save_context.file_swap_requested.try_acquire()) {
            if (save_context.writes_pending.try_acquire()) {
                // One write covers the whole buffer, so all signals are taken first. A change that
                // comes after this loop leaves its own signal for the next pass.
                while (save_context.writes_pending.try_acquire()) {
                }
                update_save_file();
            }
            // Lets change_save_file go on, which may now replace buffer and path.
            save_context.file_swapped.release();
        }
    } while (!divederirid::exited());
}

} // namespace

SaveType dideve::get_save_type() { return save_type.load(); }

void dideve::set_save_type(SaveType type) { save_type.store(type); }

bool dideve::eeprom_allowed() {
    const SaveType type = get_save_type();
    return type == SaveType::Eep4k || type == SaveType::Eep16k || type == SaveType::AllowAll;
}

bool dideve::sram_allowed() {
    const SaveType type = get_save_type();
    return type == SaveType::Sram || type == SaveType::AllowAll;
}

bool dideve::flashram_allowed() {
    const SaveType type = get_save_type();
    return type == SaveType::Flashram || type == SaveType::AllowAll;
}

// Sizes are in bytes: 512 is 4 Kibit and 2048 is 16 Kibit. AllowAll gets the largest size, so
// offsets of every type fit; None gets 0, which makes every access clamp to nothing.
std::size_t dideve::get_save_size(SaveType type) {
    switch (type) {
    case SaveType::Eep4k:
        return 512;
    case SaveType::Eep16k:
        return 2048;
    case SaveType::Sram:
        return 32768;
    case SaveType::Flashram:
    case SaveType::AllowAll:
        return 0x20000;
    case SaveType::None:
        break;
    }
    return 0;
}

void dideve::save_write(uint8_t* rdram, uint32_t address, uint32_t offset, uint32_t count) {
    {
        std::lock_guard lock(save_context.buffer_mutex);
        const uint32_t inside = clamped_count(offset, count);
        for (uint32_t i = 0; i < inside; i++) {
            save_context.buffer[offset + i] = memory::byte(rdram, address + i);
        }
    }
    // Raised outside the lock, and also when no byte was inside the buffer; that costs only a file
    // write.
    save_context.writes_pending.release();
}

void dideve::save_write_ptr(const void* bytes, uint32_t offset, uint32_t count) {
    {
        std::lock_guard lock(save_context.buffer_mutex);
        const uint32_t inside = clamped_count(offset, count);
        // With nothing inside, the offset may lie past the end, where even forming the pointer
        // would be undefined.
        if (inside != 0) {
            std::copy_n(static_cast<const uint8_t*>(bytes), inside, save_context.buffer.data() + offset);
        }
    }
    save_context.writes_pending.release();
}

// Fills all of the requested bytes: with a 512-byte buffer, offset 510 and count 4 give two saved
// bytes and two zeros.
void dideve::save_read(uint8_t* rdram, uint32_t address, uint32_t offset, uint32_t count) {
    std::lock_guard lock(save_context.buffer_mutex);
    const uint32_t inside = clamped_count(offset, count);
    for (uint32_t i = 0; i < count; i++) {
        memory::byte(rdram, address + i) = i < inside ? save_context.buffer[offset + i] : 0;
    }
}

void dideve::save_clear(uint32_t offset, uint32_t count, uint8_t value) {
    {
        std::lock_guard lock(save_context.buffer_mutex);
        const uint32_t inside = clamped_count(offset, count);
        if (inside != 0) {
            std::fill_n(save_context.buffer.data() + offset, inside, value);
        }
    }
    save_context.writes_pending.release();
}

void divederirid::init_saving(uint8_t*) {
    // A quit clears the current game; a start it interrupts has no save
    // file to open.
    std::optional<std::string> game_id;
    {
        std::lock_guard lock(dideve::current_game_mutex);
        game_id = dideve::current_game;
    }
    if (!game_id) {
        return;
    }
    {
        std::lock_guard lock(save_context.buffer_mutex);
        save_context.buffer.assign(dideve::get_save_size(dideve::get_save_type()), 0);
    }
    read_save_file(save_file_path("", *game_id));
    // A later call keeps the running thread; assigning over a joinable std::thread would terminate
    // the process.
    if (!save_context.saving_thread.joinable()) {
        save_context.saving_thread = std::thread(saving_thread_func);
    }
}

// Needs the saving thread to be running, since the acquire blocks until that thread has answered
// the request.
void divederirid::change_save_file(const std::string& subfolder, const std::string& name) {
    save_context.file_swap_requested.release();
    save_context.file_swapped.acquire();
    read_save_file(save_file_path(subfolder, name));
}

fs::path divederirid::get_save_file_path() {
    std::lock_guard lock(save_context.buffer_mutex);
    return save_context.path;
}

void divederirid::join_saving_thread() {
    // No thread exists if init_saving never got past its check for a current game.
    if (save_context.saving_thread.joinable()) {
        save_context.saving_thread.join();
    }
}
