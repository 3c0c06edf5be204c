/*
 * Makes zip archives for tests in two ways. Ordinary ones are written to a file by libzip, and
 * make_zip reads such a file back into memory. Forged ones are put together field by field around
 * a single entry, whose declared uncompressed size may differ from its content while the CRC and
 * the compressed size are taken from the real data.
 */
#include <velmor_test/zip_writer.hpp>

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <unistd.h>

namespace velmor_test {

namespace {

// 2000-01-01 00:00:00 UTC.
constexpr time_t fixed_time = 946684800;

// Zip fields are little-endian, so the low byte goes first. Bits above the sixteenth are dropped:
// 0x12345 is written as 45 23.
void put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

void put64(std::vector<uint8_t>& out, uint64_t value) {
    put32(out, static_cast<uint32_t>(value));
    put32(out, static_cast<uint32_t>(value >> 32));
}

// One deflate call is enough, as deflateBound sizes the buffer for the worst case. The negative
// window bits give a bare deflate stream without the zlib header and trailer, which is the form a
// zip entry holds.
std::vector<uint8_t> raw_deflate(const std::vector<uint8_t>& content) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(content.size())));
    stream.next_in = const_cast<Bytef*>(content.data());
    stream.avail_in = static_cast<uInt>(content.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

} // namespace

void write_zip_file(const std::filesystem::path& path, const std::vector<ZipEntry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw std::runtime_error("cannot create " + path.string());
    }
    for (const ZipEntry& entry : entries) {
        zip_int64_t index = -1;
        // A name that ends in a slash makes a directory entry, and the entry's bytes are then
        // ignored.
        if (!entry.name.empty() && entry.name.back() == '/') {
            index = zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // The final 0 leaves the bytes owned by the caller: libzip keeps only the pointer and
            // reads through it in zip_close, so the entries must stay alive and unchanged until
            // then.
            zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
            index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        }
        // The same entries give the same bytes whenever they are written, so
        // a test may build an archive again to compare it with a stored one.
        if (index >= 0) {
            zip_file_set_mtime(archive, zip_uint64_t(index), fixed_time, 0);
        }
    }
    // libzip reads the sources and writes the archive only here, so most write errors show up at
    // this call.
    if (zip_close(archive) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::vector<uint8_t> make_zip(const std::vector<ZipEntry>& entries) {
    // The process id keeps parallel test programs apart, and the address of the entries keeps
    // apart calls that run at once on different vectors.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("velmor-zip-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(reinterpret_cast<uintptr_t>(&entries)) + ".zip");
    write_zip_file(path, entries);
    std::ifstream stream(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

namespace {

// Zeros deflated a chunk at a time, so that a stream of any length is made
// without holding it.
std::vector<uint8_t> deflated_zeros(uint64_t count, uint32_t& crc) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        throw std::runtime_error("deflateInit2 failed");
    }
    const std::vector<uint8_t> zeros(1 << 20);
    std::vector<uint8_t> out;
    std::vector<uint8_t> chunk(1 << 16);
    crc = static_cast<uint32_t>(crc32(0, nullptr, 0));
    uint64_t left = count;
    int result = Z_OK;
    // Each round feeds at most 1 MiB from the same zero buffer, and the round that brings left to
    // 0 asks deflate to finish. 2,500,000 zeros go in as 1,048,576 twice and then 402,848. A count
    // of 0 finishes in the first round with an empty but valid stream.
    while (result != Z_STREAM_END) {
        const uInt take = static_cast<uInt>(std::min<uint64_t>(left, zeros.size()));
        crc = static_cast<uint32_t>(crc32(crc, zeros.data(), take));
        left -= take;
        stream.next_in = const_cast<Bytef*>(zeros.data());
        stream.avail_in = take;
        // A full output buffer means deflate may hold more, so it runs again until it leaves room.
        // Only then has it taken all of the input, and next_in can be set anew.
        do {
            stream.next_out = chunk.data();
            stream.avail_out = static_cast<uInt>(chunk.size());
            result = deflate(&stream, left == 0 ? Z_FINISH : Z_NO_FLUSH);
            out.insert(out.end(), chunk.data(), chunk.data() + (chunk.size() - stream.avail_out));
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return out;
}

// A declared size past 32 bits is written as zip64 does it: the 32-bit
// fields hold 0xFFFFFFFF and an extra field holds the sizes, both of them in
// the local header, only the one that overflowed in the central one.
std::vector<uint8_t> forged_zip(const std::string& name, const std::vector<uint8_t>& data, uint32_t crc,
                                uint32_t method, uint64_t declared_size) {
    const bool zip64 = declared_size > 0xFFFFFFFFu;
    const uint32_t declared_field = zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(declared_size);
    std::vector<uint8_t> out;
    // Local file header.
    put32(out, 0x04034B50);
    put16(out, zip64 ? 45 : 20);
    put16(out, 0);
    put16(out, method);
    put32(out, 0); // time and date
    put32(out, crc);
    put32(out, zip64 ? 0xFFFFFFFFu : static_cast<uint32_t>(data.size()));
    put32(out, declared_field);
    put16(out, static_cast<uint32_t>(name.size()));
    // The extra field's length: 4 bytes for its id and length, then two sizes of 8 bytes.
    put16(out, zip64 ? 20 : 0);
    out.insert(out.end(), name.begin(), name.end());
    if (zip64) {
        put16(out, 1);
        put16(out, 16);
        // The format fixes this order: the uncompressed size comes first, then the compressed one.
        put64(out, declared_size);
        put64(out, data.size());
    }
    out.insert(out.end(), data.begin(), data.end());
    // Measured before the first directory byte. The fixed part of the local header is 30 bytes, so
    // a 5-character name and 10 bytes of data put the directory at 45, or at 65 with the zip64
    // field.
    const uint32_t directory_offset = static_cast<uint32_t>(out.size());
    // Central directory header.
    put32(out, 0x02014B50);
    put16(out, zip64 ? 45 : 20);
    put16(out, zip64 ? 45 : 20);
    put16(out, 0);
    put16(out, method);
    put32(out, 0);
    put32(out, crc);
    put32(out, static_cast<uint32_t>(data.size()));
    put32(out, declared_field);
    put16(out, static_cast<uint32_t>(name.size()));
    // 4 bytes of id and length and one 8-byte size. The compressed size stands in its own 32-bit
    // field above, so it must not be repeated here.
    put16(out, zip64 ? 12 : 0);
    put16(out, 0);
    put16(out, 0);
    put16(out, 0);
    put32(out, 0);
    put32(out, 0); // local header offset
    out.insert(out.end(), name.begin(), name.end());
    if (zip64) {
        put16(out, 1);
        put16(out, 8);
        put64(out, declared_size);
    }
    const uint32_t directory_size = static_cast<uint32_t>(out.size()) - directory_offset;
    // End of central directory.
    put32(out, 0x06054B50);
    put16(out, 0);
    put16(out, 0);
    put16(out, 1);
    put16(out, 1);
    put32(out, directory_size);
    put32(out, directory_offset);
    put16(out, 0);
    return out;
}

} // namespace

// The CRC covers the content before compression, as readers check it against the unpacked bytes.
// That leaves the declared size as the one field that can disagree with the data.
std::vector<uint8_t> make_forged_zip(const std::string& name, const std::vector<uint8_t>& content,
                                     uint64_t declared_size, bool deflated) {
    const std::vector<uint8_t> data = deflated ? raw_deflate(content) : content;
    const uint32_t crc = static_cast<uint32_t>(crc32(0, content.data(), static_cast<uInt>(content.size())));
    return forged_zip(name, data, crc, deflated ? 8 : 0, declared_size);
}

// deflated_zeros fills crc as it goes, so it has to run before forged_zip is given the value. The
// declared size has 32 bits here, so this archive never takes the zip64 form.
std::vector<uint8_t> make_forged_zero_zip(const std::string& name, uint64_t zero_count, uint32_t declared_size) {
    uint32_t crc = 0;
    const std::vector<uint8_t> data = deflated_zeros(zero_count, crc);
    return forged_zip(name, data, crc, 8, declared_size);
}

std::vector<uint8_t> text_bytes(const std::string& text) { return {text.begin(), text.end()}; }

} // namespace velmor_test
