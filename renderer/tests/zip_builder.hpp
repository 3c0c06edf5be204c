// Writes zip archives byte by byte, so that tests can give entries any
// method, size or damage a real archive could carry.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lantern_test {

// One archive member. Its fields are written as given and never checked against each other, so a
// test can make them disagree. The helpers below fill the first four by position, so their order
// matters.
struct ZipEntry {
    std::string name;
    std::vector<uint8_t> data; // the bytes as stored in the archive
    uint16_t method = 0;
    // Not derived from `data`: a test may claim a size here that the stored bytes do not unpack
    // to.
    uint32_t uncompressedSize = 0;
    uint32_t externalAttributes = 0;
    // Used for the local header only; the directory entry has its own fixed signature. The default
    // is stored as the bytes 50 4B 03 04.
    uint32_t localSignature = 0x04034B50;
    // Changes only the length the local header declares. With the name "a.txt" and 9 here, the
    // header says 9 while five name bytes follow, and the directory still says 5.
    uint16_t localNameBytes = 0xFFFF; // 0xFFFF: the name's length
};

// Raw deflate (no zlib header) of the bytes.
inline std::vector<uint8_t> deflateRaw(const std::vector<uint8_t>& bytes) {
    z_stream stream = {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives the largest size the output can reach, so one deflate call with Z_FINISH
    // completes the stream; the buffer is then cut to the bytes written.
    std::vector<uint8_t> out(deflateBound(&stream, uLong(bytes.size())));
    stream.next_in = const_cast<Bytef*>(bytes.data());
    stream.avail_in = uInt(bytes.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

inline ZipEntry storedEntry(const std::string& name, const std::vector<uint8_t>& bytes) {
    return {name, bytes, 0, uint32_t(bytes.size())};
}

// Method 8 is deflate. The size is that of the original bytes, since `data` holds the compressed
// ones.
inline ZipEntry deflatedEntry(const std::string& name, const std::vector<uint8_t>& bytes) {
    return {name, deflateRaw(bytes), 8, uint32_t(bytes.size())};
}

// Appends the archive to `out` in file order: local headers with their data, the central
// directory, the optional zip64 records and the end record. Offsets are read from the current
// length of `out`, so each must be taken just before its part is written.
class ZipBuilder {
public:
    // zip64 marks the end record's counts as stored in a zip64 end record.
    static std::vector<uint8_t> build(const std::vector<ZipEntry>& entries, bool zip64 = false) {
        ZipBuilder b;
        std::vector<uint32_t> offsets;
        for (const ZipEntry& e : entries) {
            offsets.push_back(uint32_t(b.out.size()));
            b.u32(e.localSignature);
            b.u16(20);
            b.u16(0);
            b.u16(e.method);
            b.u32(0);
            b.u32(crc32(0, e.data.data(), uInt(e.data.size())));
            b.u32(uint32_t(e.data.size()));
            b.u32(e.uncompressedSize);
            b.u16(e.localNameBytes == 0xFFFF ? uint16_t(e.name.size()) : e.localNameBytes);
            b.u16(0);
            b.bytes(e.name.data(), e.name.size());
            b.bytes(e.data.data(), e.data.size());
        }
        const uint64_t directoryOffset = b.out.size();
        for (size_t i = 0; i < entries.size(); i++) {
            const ZipEntry& e = entries[i];
            b.u32(0x02014B50);
            b.u16(20);
            b.u16(20);
            b.u16(0);
            b.u16(e.method);
            b.u32(0);
            b.u32(crc32(0, e.data.data(), uInt(e.data.size())));
            b.u32(uint32_t(e.data.size()));
            b.u32(e.uncompressedSize);
            b.u16(uint16_t(e.name.size()));
            b.u16(0);
            b.u16(0);
            b.u16(0);
            b.u16(0);
            b.u32(e.externalAttributes);
            // Points back to the entry's local header, noted in the first loop.
            b.u32(offsets[i]);
            b.bytes(e.name.data(), e.name.size());
        }
        const uint64_t directorySize = b.out.size() - directoryOffset;
        if (zip64) {
            const uint64_t record = b.out.size();
            b.u32(0x06064B50);
            // The record's size without its signature and this field: 2 + 2 + 4 + 4 + 4 * 8 = 44.
            b.u64(44);
            b.u16(45);
            b.u16(45);
            b.u32(0);
            b.u32(0);
            b.u64(entries.size());
            b.u64(entries.size());
            b.u64(directorySize);
            b.u64(directoryOffset);
            b.u32(0x07064B50);
            b.u32(0);
            // The locator carries the record's offset, which is how a reader gets from the end of
            // the file to the zip64 record.
            b.u64(record);
            b.u32(1);
        }
        b.u32(0x06054B50);
        b.u16(0);
        b.u16(0);
        // All ones mean that the real value is in the zip64 record, so even a two-entry archive
        // makes the reader go there.
        b.u16(zip64 ? 0xFFFF : uint16_t(entries.size()));
        b.u16(zip64 ? 0xFFFF : uint16_t(entries.size()));
        b.u32(zip64 ? 0xFFFFFFFF : uint32_t(directorySize));
        b.u32(zip64 ? 0xFFFFFFFF : uint32_t(directoryOffset));
        b.u16(0);
        return b.out;
    }

private:
    void u16(uint16_t v) { little(v, 2); }
    void u32(uint32_t v) { little(v, 4); }
    void u64(uint64_t v) { little(v, 8); }
    // Lowest byte first: 0x06054B50 becomes 50 4B 05 06.
    void little(uint64_t v, int count) {
        for (int i = 0; i < count; i++) {
            out.push_back(uint8_t(v >> (8 * i)));
        }
    }
    void bytes(const void* data, size_t size) {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        out.insert(out.end(), p, p + size);
    }

    std::vector<uint8_t> out;
};

} // namespace lantern_test
