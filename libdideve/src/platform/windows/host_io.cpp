/*
 * Gives the host_io functions their Windows form, on C runtime descriptors so that callers see the
 * same interface as on POSIX. Where a Win32 call is needed, the descriptor's handle is borrowed,
 * and read_at, write_at and hard_link turn the Win32 error into an errno value. Single reads and
 * writes are capped at 1 GiB and may move less than asked.
 */
#include <dideve/host_io.hpp>

#include <windows.h>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <io.h>
#include <random>
#include <string>
#include <sys/stat.h>

namespace dideve::host_io {

namespace {

// The handle still belongs to the descriptor and must not be closed on its own.
HANDLE handle_of(int descriptor) { return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor)); }

// One call moves at most what a DWORD counts; callers loop for the rest.
DWORD chunk(std::size_t count) { return static_cast<DWORD>(count > (1u << 30) ? (1u << 30) : count); }

// Splits the offset into two 32-bit halves: 0x100000010 becomes Offset 0x10 and OffsetHigh 1.
OVERLAPPED at_offset(std::uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

} // namespace

// Special files (devices, pipes) do not appear under the user's folders by
// name on Windows, and symbolic links need rights users seldom have: the
// no-follow and no-wait flags need nothing here.
int open(const std::filesystem::path& path, unsigned flags, unsigned permissions) {
    // Binary mode keeps the runtime from translating line ends, so byte counts and offsets match
    // the file. _O_NOINHERIT keeps the descriptor out of child processes.
    int mode = _O_BINARY | _O_NOINHERIT;
    mode |= (flags & read_write) ? _O_RDWR : (flags & write_only) ? _O_WRONLY : _O_RDONLY;
    if (flags & create)
        mode |= _O_CREAT;
    if (flags & exclusive)
        mode |= _O_EXCL;
    if (flags & truncate)
        mode |= _O_TRUNC;
    // Only the owner's write bit matters: 0600 creates a writable file, 0400 a read-only one.
    const int access = (permissions & 0200) ? (_S_IREAD | _S_IWRITE) : _S_IREAD;
    return _wopen(path.c_str(), mode, access);
}

long long read(int descriptor, void* bytes, std::size_t count) {
    return _read(descriptor, bytes, static_cast<unsigned>(chunk(count)));
}

long long write(int descriptor, const void* bytes, std::size_t count) {
    return _write(descriptor, bytes, static_cast<unsigned>(chunk(count)));
}

// Unlike pread, ReadFile on a synchronous handle also moves the file position, so do not count on
// that position in a later plain read or write.
long long read_at(int descriptor, void* bytes, std::size_t count, std::uint64_t offset) {
    OVERLAPPED position = at_offset(offset);
    DWORD done = 0;
    if (!ReadFile(handle_of(descriptor), bytes, chunk(count), &done, &position)) {
        // With an explicit offset, reading at or past the end is an error to ReadFile; it is
        // turned into the 0 that a POSIX read returns.
        if (GetLastError() == ERROR_HANDLE_EOF)
            return 0;
        errno = EIO;
        return -1;
    }
    return done;
}

long long write_at(int descriptor, const void* bytes, std::size_t count, std::uint64_t offset) {
    OVERLAPPED position = at_offset(offset);
    DWORD done = 0;
    if (!WriteFile(handle_of(descriptor), bytes, chunk(count), &done, &position)) {
        errno = EIO;
        return -1;
    }
    return done;
}

bool sync(int descriptor) { return _commit(descriptor) == 0; }

// Does no work and reports success, so shared callers need no Windows case.
bool sync_directory(const std::filesystem::path&) { return true; }

int close(int descriptor) { return _close(descriptor); }

std::FILE* open_stream(const std::filesystem::path& path, const char* mode) {
    // The modes are plain ASCII letters.
    const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
    return _wfopen(path.c_str(), wide_mode.c_str());
}

int descriptor_of(std::FILE* stream) { return _fileno(stream); }

bool status(int descriptor, Status& out) {
    // The 64-bit variant is used so that sizes over 2 GiB are reported whole.
    struct _stat64 info {};
    if (_fstat64(descriptor, &info) != 0)
        return false;
    out.regular = (info.st_mode & _S_IFMT) == _S_IFREG;
    out.size = static_cast<std::uint64_t>(info.st_size);
    out.owned_by_user = true;
    return true;
}

bool set_permissions(int, unsigned) { return true; }

bool hard_link(const std::filesystem::path& existing, const std::filesystem::path& name) {
    // CreateHardLinkW takes the new name first, the reverse of this function's order.
    if (CreateHardLinkW(name.c_str(), existing.c_str(), nullptr))
        return true;
    // A taken name keeps its own errno, so callers can tell it from other failures, which all
    // become EIO.
    errno = GetLastError() == ERROR_ALREADY_EXISTS ? EEXIST : EIO;
    return false;
}

std::tm local_time(std::time_t time) {
    std::tm local{};
    // Takes the result first, the opposite of POSIX localtime_r.
    localtime_s(&local, &time);
    return local;
}

// The user's folders carry the user's own rights; the name's ending comes
// from the system's entropy source.
std::filesystem::path make_unique_folder(const std::filesystem::path& parent, const std::string& prefix) {
    std::random_device source;
    // CreateDirectoryW both checks and claims the name in one step. Only a taken name is worth
    // another try; a missing parent, for example, returns an empty path at once.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::filesystem::path folder = parent / (prefix + std::to_string(source()) + std::to_string(source()));
        if (CreateDirectoryW(folder.c_str(), nullptr))
            return folder;
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            return {};
    }
    return {};
}

} // namespace dideve::host_io
