// Files through the system's own descriptors, for the code that must sync
// what it wrote, read at offsets or refuse special files: the POSIX calls on
// Linux, the C runtime's and Win32's on Windows (one body each). Paths may
// hold any characters; descriptors are binary and never inherited by child
// processes. Failures answer -1 (or false) with errno set.
#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

namespace dideve::host_io {

enum OpenFlag : unsigned {
    read_only = 0,
    write_only = 1u << 0,
    read_write = 1u << 1,
    create = 1u << 2,
    exclusive = 1u << 3, // with create: fail when the file exists
    truncate = 1u << 4,
    no_follow = 1u << 5, // refuse a symbolic link as the file itself
    no_wait = 1u << 6,   // a FIFO under the name does not wait for a writer
};

int open(const std::filesystem::path& path, unsigned flags, unsigned permissions = 0644);
// A file made anew under `path`, open for writing: whatever held the name
// (a file a stopped writer left, or a link someone planted at the name) is
// removed first, and the file is then created exclusively without following
// a link, so that what is written can land nowhere but in this new file.
// Every writer of a temporary file opens it this way.
int create_new(const std::filesystem::path& path, unsigned permissions = 0644);
long long read(int descriptor, void* bytes, std::size_t count);
long long write(int descriptor, const void* bytes, std::size_t count);
// Reads and writes at an offset (the file position afterwards is left
// unspecified).
long long read_at(int descriptor, void* bytes, std::size_t count, std::uint64_t offset);
long long write_at(int descriptor, const void* bytes, std::size_t count, std::uint64_t offset);
// Until the data is on the disk.
bool sync(int descriptor);
// Until the folder's entries (a rename in it) are on the disk; Windows'
// file system keeps its entries durable by itself.
bool sync_directory(const std::filesystem::path& folder);
int close(int descriptor);
// A C stream on a file by its path; null with errno set on failure.
std::FILE* open_stream(const std::filesystem::path& path, const char* mode);
// The descriptor behind a C stream.
int descriptor_of(std::FILE* stream);

struct Status {
    bool regular = false;
    std::uint64_t size = 0;
    // Whether this program's user owns the file (always so on Windows, where
    // the user's folders are the user's alone).
    bool owned_by_user = false;
    // Whether users other than the owner may write it (never so on Windows).
    bool others_may_write = false;
};
bool status(int descriptor, Status& out);
// Access bits of a file (ignored on Windows, whose folders carry the user's
// own rights).
bool set_permissions(int descriptor, unsigned permissions);

// A second name for a file that fails when the name exists: a rename that
// never replaces.
bool hard_link(const std::filesystem::path& existing, const std::filesystem::path& name);

std::tm local_time(std::time_t time);

// A new folder in `parent` under `prefix` and an unpredictable ending,
// made exclusively (never one that was there before) and entered only by
// this user; empty when none could be made.
std::filesystem::path make_unique_folder(const std::filesystem::path& parent, const std::string& prefix);

} // namespace dideve::host_io
