// Save-state files: their folder and names, the crash-safe writer and the
// reader. A file is outside input (players copy them between machines), so
// the reader checks every count, size and place before a snapshot comes out
// of it.
#pragma once

#include <saves/snapshot.hpp>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <istream>
#include <string>

namespace quarn {

inline constexpr char file_magic[8] = {'Q', 'R', 'N', 'S', 'T', 'A', 'T', 'E'};
inline constexpr uint32_t file_version = 3;

// The folder "savestates" in the app folder.
std::filesystem::path state_folder();
// "quit.state" for slot 0, "slot<n>.state" for 1 to 99, "mark-<name>.state"
// from 100 on. Computing slot 1's name moves an older layout's single
// "quick.state" there when slot 1 has no file.
std::filesystem::path state_file(int32_t slot);
std::filesystem::path with_suffix(const std::filesystem::path& path, const std::string& suffix);
// Last-write time in seconds since the epoch, 0 when it cannot be read.
std::time_t file_time(const std::filesystem::path& path);

// True when the complete file is in place; otherwise the previous file is
// untouched and no temporary file is left.
bool write_file_to(const Snapshot& snapshot, const std::filesystem::path& path);
// Removes the temporary files of writers that were stopped mid-write (the
// app was killed) from the state folder.
void remove_stale_temporaries();

enum class StateFileError { none, cannot_open, not_readable, other_version };

struct StateFileRead {
    Snapshot snapshot; // valid when error is none; its slot is the caller's to set
    StateFileError error = StateFileError::none;
};

StateFileRead read_state_file(const std::filesystem::path& path);
// The same from a stream of `size` bytes.
StateFileRead read_state(std::istream& in, uint64_t size);
// The player's text for not_readable and other_version.
std::string state_file_error_text(StateFileError error);

bool image_sane(const resumable::ThreadImage& image);

} // namespace quarn
