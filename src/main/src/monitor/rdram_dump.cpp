/*
 * Writes a snapshot of console RAM to a .bin file and a one-line text file on the last graphics
 * task beside it. dump_now works out the seconds since process start and passes them to dump,
 * which builds the file names from them, writes both files through write_file and reports the
 * outcome on the monitor's output. With no RAM attached, nothing is written or printed.
 */
#include <dideve/host_io.hpp>
#include <quarn/dev_monitor.hpp>

#include <dideve/config_path.hpp>
#include <divederirid/context.hpp>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

bool write_file(const fs::path& path, const void* data, size_t size) {
    std::FILE* file = dideve::host_io::open_stream(path, "wb");
    if (file == nullptr) {
        return false;
    }
    // A short write is remembered rather than returned at once, so the stream is closed on that
    // path too. fclose flushes buffered bytes and can fail by itself, so both results count.
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written;
}

} // namespace

void quarn::Monitor::dump_now() {
    if (rdram_ == nullptr) {
        return;
    }
    dump(std::chrono::duration<double>(clock_.now() - process_start_).count());
}

// The dump holds console RAM as it lies in memory (host-order words), and
// beside it the last graphics task, so a display list can be found in it.
void quarn::Monitor::dump(double seconds) {
    const uint8_t* const rdram = rdram_;
    if (rdram == nullptr) {
        return;
    }
    const fs::path folder = dideve::get_config_path() / "dumps";
    std::error_code error;
    // A failure here isn't reported by itself; it shows when the writes below fail.
    fs::create_directories(folder, error);
    // The name counts whole tenths of a second: 12.34 gives rdram_123. A second dump within the
    // same tenth overwrites the first.
    const std::string base = (folder / ("rdram_" + std::to_string(static_cast<long long>(seconds * 10)))).string();
    // Read once, so the text file and the log line name the same display list.
    const uint32_t dlist = last_gfx_dlist_;
    char text[128];
    const int length = std::snprintf(text, sizeof(text), "t=%.2f dlist=%08X size=%u ucode=%08X\n", seconds, dlist,
                                     last_gfx_size_.load(), last_gfx_ucode_.load());
    // The text file is tried only after the RAM file succeeded.
    if (!write_file(base + ".bin", rdram, dideve::memory::console_memory_size) ||
        !write_file(base + ".txt", text, static_cast<size_t>(length))) {
        std::fprintf(out_, "[mon] can't write the RDRAM dump %s: %s\n", base.c_str(), std::strerror(errno));
        std::fflush(out_);
        return;
    }
    std::fprintf(out_, "[mon] dumped RDRAM to %s.bin (dlist %08X)\n", base.c_str(), dlist);
    std::fflush(out_);
}
