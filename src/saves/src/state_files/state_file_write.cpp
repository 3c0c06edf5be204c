#include <saves/state_file.hpp>

#include <dideve/files.hpp>

#include <bit>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <mutex>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace quarn {
namespace {

// Numbers go to the file in little-endian order, which is the host's: the
// images are written as their raw bytes.
static_assert(std::endian::native == std::endian::little);

template <typename Value>
void put(std::ostream& out, const Value& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof(Value));
}

template <typename Element>
void put_vector(std::ostream& out, const std::vector<Element>& elements) {
    put(out, static_cast<uint32_t>(elements.size()));
    out.write(reinterpret_cast<const char*>(elements.data()),
              static_cast<std::streamsize>(elements.size() * sizeof(Element)));
}

void put_snapshot(std::ostream& out, const Snapshot& snapshot) {
    out.write(file_magic, sizeof(file_magic));
    put(out, file_version);
    put(out, ss_build_tag);
    put_vector(out, snapshot.ram);
    put(out, snapshot.self);
    put_vector(out, snapshot.procs);
    put_vector(out, snapshot.threads);
    put_vector(out, snapshot.run_queue);
    put(out, snapshot.overlay);
    put(out, snapshot.stadium);
    put(out, static_cast<uint32_t>(snapshot.modules.size()));
    for (const ModuleBlock& block : snapshot.modules) {
        put(out, static_cast<uint32_t>(block.name.size()));
        out.write(block.name.data(), static_cast<std::streamsize>(block.name.size()));
        put_vector(out, block.data);
    }
}

// A rename can fail for a moment while another program (a virus scanner,
// a sync client) holds the target open.
bool rename_with_retries(const fs::path& from, const fs::path& to) {
    constexpr int more_tries = 10;
    for (int attempt = 0;; ++attempt) {
        std::error_code error;
        fs::rename(from, to, error);
        if (!error)
            return true;
        if (attempt == more_tries)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::mutex& write_mutex() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

// The new file is complete and on disk before a rename makes it the
// state, so a kill at any moment leaves either the old file or the new one.
bool write_file_to(const Snapshot& snapshot, const fs::path& path) {
    std::lock_guard lock(write_mutex());
    std::error_code ignored;
    fs::create_directories(path.parent_path(), ignored);
    const fs::path temporary = with_suffix(path, ".tmp");
    // Laid out in memory first, so that the file is written through the one
    // way of making a temporary file anew (never through a link at its name).
    std::ostringstream out(std::ios::binary);
    put_snapshot(out, snapshot);
    if (!out || !dideve::write_new_file(temporary, out.view(), true))
        return false;
    if (!rename_with_retries(temporary, path)) {
        fs::remove(temporary, ignored);
        return false;
    }
    dideve::sync_directory_of(path);
    return true;
}

// Under the writers' lock no writer is between opening its temporary file
// and renaming it, so every temporary file left is a stopped writer's.
void remove_stale_temporaries() {
    std::lock_guard lock(write_mutex());
    std::error_code error;
    for (fs::directory_iterator entry(state_folder(), error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (entry->path().extension() == ".tmp" && entry->is_regular_file(ignored) &&
            fs::remove(entry->path(), ignored))
            std::fprintf(stderr, "[savestate] removed %s, left by a save that was stopped\n",
                         entry->path().filename().string().c_str());
    }
}

} // namespace quarn
