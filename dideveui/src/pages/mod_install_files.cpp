/*
 * Creates, copies and checks files for the installer, reporting file errors through return values
 * instead of exceptions. Copied bytes reach the disk through zip_write_func, which has the form of
 * an extraction callback but serves the plain copy too. An OutputFile remembers its first failure,
 * so that later writes to it are refused as well.
 */
#include "mod_install_files.hpp"

#include <dideve/host_io.hpp>
#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace dideveui {

bool path_exists(const fs::path& path) {
    std::error_code error;
    fs::file_status status = fs::status(path, error);
    return !error && fs::exists(status);
}

fs::path with_suffix(const fs::path& path, std::string_view suffix) {
    fs::path result = path;
    result += suffix;
    return result;
}

void remove_quietly(const fs::path& path) {
    std::error_code ignored;
    fs::remove(path, ignored);
}

bool stays_inside(const fs::path& path, const fs::path& folder) {
    fs::path name = path.filename();
    if (name.empty() || name == "." || name == "..")
        return false;
    std::error_code error;
    fs::path parent = fs::weakly_canonical(path.parent_path(), error);
    if (error)
        return false;
    fs::path root = fs::weakly_canonical(folder, error);
    if (error)
        return false;
    // The comparison goes by whole path components. For the folder "/x/mods", a parent "/x/mods/a"
    // matches it to its end and is inside, while "/x/mods2" differs in the last component, though
    // a plain text prefix test would accept it.
    auto root_end = std::mismatch(root.begin(), root.end(), parent.begin(), parent.end()).first;
    return root_end == root.end();
}

bool is_device_name(std::string_view file_name) {
    // The device is named by the part before the first dot, trailing
    // spaces left out.
    std::string stem(file_name.substr(0, file_name.find('.')));
    while (!stem.empty() && stem.back() == ' ')
        stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    static constexpr std::array<std::string_view, 6> plain = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    if (std::find(plain.begin(), plain.end(), stem) != plain.end())
        return true;
    // "com1 .dll" is reduced to "COM1" and matches; "COM0" and "COM10" do not.
    bool numbered = stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT"));
    return numbered && stem[3] >= '1' && stem[3] <= '9';
}

OutputFile::~OutputFile() { close(); }

bool OutputFile::create(const fs::path& path) {
    namespace host_io = dideve::host_io;
    fd = host_io::open(path, host_io::write_only | host_io::create | host_io::exclusive | host_io::no_follow);
    return fd >= 0;
}

bool OutputFile::close() {
    if (fd < 0)
        return true;
    // The descriptor is reset whatever the outcome, so the destructor does nothing after an
    // explicit close. The destructor drops the result, so a caller that needs to know of an error
    // has to call this itself.
    bool closed = dideve::host_io::close(fd) == 0;
    fd = -1;
    return closed;
}

std::size_t zip_write_func(void* opaque, uint64_t offset, const void* bytes, std::size_t count) {
    auto& file = *static_cast<OutputFile*>(opaque);
    // The offset is compared first so that the subtraction cannot wrap around. With a limit of
    // 100, 20 bytes at offset 90 exceed the 10 left, and none of them is written.
    if (file.fd < 0 || offset > file.limit || count > file.limit - offset)
        file.bad = true;
    const auto* next = static_cast<const char*>(bytes);
    std::size_t left = file.bad ? 0 : count;
    while (left > 0) {
        // A write may take only part of the bytes: if 4 of 10 are written, the next round puts the
        // other 6 at offset + 4.
        long long wrote = dideve::host_io::write_at(file.fd, next, left, offset + (count - left));
        if (wrote < 0 && errno == EINTR)
            continue;
        // Zero bytes written counts as a failure too, as the loop might otherwise never end.
        if (wrote <= 0) {
            file.bad = true;
            break;
        }
        next += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
    if (file.bad)
        return 0;
    file.size = std::max(file.size, offset + count);
    return count;
}

bool copy_to_new_file(const fs::path& from, const fs::path& to) {
    int source = dideve::host_io::open(from, dideve::host_io::read_only);
    if (source < 0)
        return false;
    OutputFile target;
    if (!target.create(to)) {
        // Whatever already stands at the target was not made here, so it is left alone.
        dideve::host_io::close(source);
        return false;
    }
    std::array<char, 65536> buffer;
    uint64_t offset = 0;
    bool good = true;
    while (good) {
        long long got = dideve::host_io::read(source, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            good = got == 0;
            break;
        }
        auto count = static_cast<std::size_t>(got);
        good = zip_write_func(&target, offset, buffer.data(), count) == count;
        offset += count;
    }
    dideve::host_io::close(source);
    // The close comes first in the condition, so the target is closed before it is removed, and an
    // error reported only on closing also fails the copy.
    if (!target.close() || !good) {
        remove_quietly(to);
        return false;
    }
    return true;
}

} // namespace dideveui
