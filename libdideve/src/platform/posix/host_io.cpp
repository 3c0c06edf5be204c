/*
 * Gives the host_io functions their POSIX form, mostly one system call each. Failures come back as
 * the call's own -1, null, false or an empty path, with errno left for the caller. Reads and
 * writes may move fewer bytes than asked, so callers have to loop.
 */
#include <dideve/host_io.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dideve::host_io {

int open(const std::filesystem::path& path, unsigned flags, unsigned permissions) {
    int mode = O_CLOEXEC;
    // read_write wins over write_only if both are set, and neither means read-only.
    mode |= (flags & read_write) ? O_RDWR : (flags & write_only) ? O_WRONLY : O_RDONLY;
    if (flags & create)
        mode |= O_CREAT;
    if (flags & exclusive)
        mode |= O_EXCL;
    if (flags & truncate)
        mode |= O_TRUNC;
    if (flags & no_follow)
        mode |= O_NOFOLLOW;
    if (flags & no_wait)
        mode |= O_NONBLOCK;
    // Permissions count only when the file is created, and the umask still narrows them.
    const int descriptor = ::open(path.c_str(), mode, static_cast<mode_t>(permissions));
    // Waiting was refused for opening only; reads and writes block as usual.
    if (descriptor >= 0 && (flags & no_wait))
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return descriptor;
}

long long read(int descriptor, void* bytes, std::size_t count) { return ::read(descriptor, bytes, count); }

long long write(int descriptor, const void* bytes, std::size_t count) { return ::write(descriptor, bytes, count); }

// Leaves the descriptor's file position alone, so it can be mixed with read and write.
long long read_at(int descriptor, void* bytes, std::size_t count, std::uint64_t offset) {
    return ::pread(descriptor, bytes, count, static_cast<off_t>(offset));
}

long long write_at(int descriptor, const void* bytes, std::size_t count, std::uint64_t offset) {
    return ::pwrite(descriptor, bytes, count, static_cast<off_t>(offset));
}

bool sync(int descriptor) { return ::fsync(descriptor) == 0; }

// Makes new or renamed entries in the folder durable, which syncing the file alone does not
// promise. An empty path means the current folder, as parent_path() gives for a bare file name.
bool sync_directory(const std::filesystem::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

int close(int descriptor) { return ::close(descriptor); }

std::FILE* open_stream(const std::filesystem::path& path, const char* mode) { return std::fopen(path.c_str(), mode); }

// The stream still owns the descriptor, so it must not be closed separately.
int descriptor_of(std::FILE* stream) { return ::fileno(stream); }

// Asks about the open descriptor, not a path, so the answer holds for the very file opened. `out`
// is untouched on failure.
bool status(int descriptor, Status& out) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0)
        return false;
    out.regular = S_ISREG(info.st_mode);
    out.size = static_cast<std::uint64_t>(info.st_size);
    out.owned_by_user = info.st_uid == ::geteuid();
    // Mode 0664 gives true through its group write bit; 0644 gives false.
    out.others_may_write = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return true;
}

bool set_permissions(int descriptor, unsigned permissions) {
    return ::fchmod(descriptor, static_cast<mode_t>(permissions)) == 0;
}

// Fails with EEXIST if `name` is taken, and so never replaces a file.
bool hard_link(const std::filesystem::path& existing, const std::filesystem::path& name) {
    return ::link(existing.c_str(), name.c_str()) == 0;
}

std::tm local_time(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return local;
}

// mkdtemp overwrites the six X characters in place, which is why the pattern is a mutable string.
// The folder is created with mode 0700.
std::filesystem::path make_unique_folder(const std::filesystem::path& parent, const std::string& prefix) {
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    return ::mkdtemp(pattern.data()) != nullptr ? std::filesystem::path(pattern) : std::filesystem::path();
}

} // namespace dideve::host_io
