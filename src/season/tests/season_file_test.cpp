// The Advanced season's own files: their bytes, names, generations, pruning
// and the checks a file that travelled between machines must pass.
#include "season_file.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <algorithm>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using quarn::season_file::Sidecar;
namespace files = quarn::season_file;

// The leading zero digits matter: file names must keep them to reach 16 hex digits.
constexpr uint64_t season = 0x00C0FFEE12345678ull;

// A fresh directory of the test's own, gone when the test ends.
struct Folder {
    fs::path path;
    Folder() {
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // pointer to a literal.
        char name[] = "/tmp/velmor-season-files-XXXXXX";
        path = ::mkdtemp(name);
    }
    ~Folder() {
        // The error_code overload reports failure without a filesystem exception, which would end
        // the program if it left a destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

// Leaves the generation at its default, since files::write assigns it; tests that call serialise
// directly set it themselves.
Sidecar sample(uint64_t id = season) {
    Sidecar sidecar;
    sidecar.id = id;
    sidecar.seed = 0x0102030405060708ull;
    sidecar.fingerprint = 0xA1B2C3D4E5F60718ull;
    // Slot 0 is "AT", slot 25 "ZT", slot 26 "AT" again and slot 31 "HOU", so both two- and
    // three-letter ids go through the four-byte name fields.
    for (size_t slot = 0; slot < 32; ++slot)
        sidecar.teams[slot] = slot == 31 ? "HOU" : std::string(1, static_cast<char>('A' + slot % 26)) + "T";
    for (size_t i = 0; i < sidecar.record.size(); ++i)
        sidecar.record[i] = static_cast<uint8_t>(i * 7 + 3);
    return sidecar;
}

// A file that can't be opened gives an empty vector, which callers see as a wrong size or wrong
// contents.
std::vector<uint8_t> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void put_bytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Builds the value byte by byte, low byte first, so neither host order nor alignment matters: 78
// 56 34 12 gives 0x12345678. Each byte is widened before the shift, as a promoted int could
// overflow at << 24. The caller must make sure that four bytes follow the offset.
uint32_t le32(const std::vector<uint8_t>& bytes, size_t offset) {
    return static_cast<uint32_t>(bytes[offset]) | static_cast<uint32_t>(bytes[offset + 1]) << 8 |
           static_cast<uint32_t>(bytes[offset + 2]) << 16 | static_cast<uint32_t>(bytes[offset + 3]) << 24;
}

uint64_t le64(const std::vector<uint8_t>& bytes, size_t offset) {
    // The high half is widened to 64 bits first, because shifting a 32-bit value by 32 is
    // undefined.
    return le32(bytes, offset) | static_cast<uint64_t>(le32(bytes, offset + 4)) << 32;
}

// CRC-32 as the file format defines it, bit by bit: reflected polynomial
// 0xEDB88320, initial value and final XOR 0xFFFFFFFF.
uint32_t reference_crc(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        // Each pass shifts out the lowest bit and applies the polynomial only if that bit was 1;
        // eight passes use up one input byte.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ ((crc & 1u) != 0 ? 0xEDB88320u : 0u);
    }
    return crc ^ 0xFFFFFFFFu;
}

// Anchors the reference to the published check value, so a mismatch in the layout test points at
// the file code and not at this helper.
TEST(SeasonFileCrc, ReferenceMatchesTheStandardCheckValue) {
    const char* text = "123456789";
    EXPECT_EQ(reference_crc(reinterpret_cast<const uint8_t*>(text), 9), 0xCBF43926u);
}

TEST(SeasonFile, BytesFollowTheFileLayout) {
    Sidecar sidecar = sample();
    sidecar.generation = 3;
    const std::vector<uint8_t> bytes = files::serialise(sidecar);
    // 44 bytes of header, 32 names of 4 bytes up to 172, the record length up to 176, 1908 record
    // bytes up to 2084 and the 4-byte CRC make 2088. A change to any field's size moves all that
    // follow it.
    ASSERT_EQ(bytes.size(), 2088u);
    // The explicit length 8 keeps the closing NUL in the comparison; a string built from the
    // literal alone would stop before it.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 8), std::string("QRNADV1\0", 8));
    EXPECT_EQ(le32(bytes, 8), 2u);
    EXPECT_EQ(le32(bytes, 12), 66u);
    EXPECT_EQ(le64(bytes, 16), season);
    EXPECT_EQ(le32(bytes, 24), 3u);
    EXPECT_EQ(le64(bytes, 28), 0x0102030405060708ull);
    EXPECT_EQ(le64(bytes, 36), 0xA1B2C3D4E5F60718ull);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[44]), 4), std::string("AT\0\0", 4));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[44 + 4 * 31]), 4), std::string("HOU\0", 4));
    EXPECT_EQ(le32(bytes, 172), 1908u);
    EXPECT_TRUE(std::equal(sidecar.record.begin(), sidecar.record.end(), bytes.begin() + 176));
    EXPECT_EQ(le32(bytes, 2084), reference_crc(bytes.data(), 2084));
    // serialise also stores the CRC in the sidecar it was given. The stub depends on that, since
    // it names a file by generation and CRC.
    EXPECT_EQ(sidecar.crc, le32(bytes, 2084));
}

TEST(SeasonFile, NameCarriesTheIdInHexAndTheGeneration) {
    // The id is padded to 16 upper-case hex digits, while the generation is plain decimal without
    // padding.
    EXPECT_EQ(files::file_path("/d", season, 3), fs::path("/d/season-00C0FFEE12345678-3.adv"));
    EXPECT_EQ(files::file_path("/d", 0xABCull, 0), fs::path("/d/season-0000000000000ABC-0.adv"));
}

TEST(SeasonFile, GenerationsCountUpAndReadBack) {
    Folder folder;
    for (uint32_t expected = 0; expected < 3; ++expected) {
        // A new sidecar each time, so the count 0, 1, 2 has to come from the files already in the
        // folder and not from the object.
        Sidecar sidecar = sample();
        sidecar.record[100] = static_cast<uint8_t>(expected);
        const std::optional<fs::path> path = files::write(folder.path, sidecar);
        ASSERT_TRUE(path);
        EXPECT_EQ(sidecar.generation, expected);
        EXPECT_EQ(*path, files::file_path(folder.path, season, expected));
        // write has filled in the generation and CRC by now, and read needs both to accept the
        // file.
        const std::optional<Sidecar> back = files::read(folder.path, season, expected, sidecar.crc);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->record, sidecar.record);
        EXPECT_EQ(back->teams, sidecar.teams);
        EXPECT_EQ(back->seed, sidecar.seed);
        EXPECT_EQ(back->fingerprint, sidecar.fingerprint);
        EXPECT_EQ(back->revision, 66u);
    }
    EXPECT_EQ(files::newest_gen(folder.path, season), 2);
    // -1 means no generation at all, which keeps it apart from generation 0. A missing directory
    // gives the same answer and no exception.
    EXPECT_EQ(files::newest_gen(folder.path, season + 1), -1);
    EXPECT_EQ(files::newest_gen(folder.path / "missing", season), -1);
}

TEST(SeasonFile, GenerationNames) {
    const std::string prefix = files::name_prefix(season);
    struct Case {
        std::string name;
        bool valid;
        uint32_t generation;
    };
    // 4294967295 is the largest 32-bit generation, and one more must be refused rather than wrap
    // to 0. Leading zeros are accepted, so "7" and "07" are two names for one generation. The last
    // name differs from the prefix only in the id's final digit.
    for (const Case& c : {
             Case{prefix + "7.adv", true, 7},
             Case{prefix + "07.adv", true, 7},
             Case{prefix + "4294967295.adv", true, 4294967295u},
             Case{prefix + "4294967296.adv", false, 0},
             Case{prefix + "99999999999.adv", false, 0},
             Case{prefix + ".adv", false, 0},
             Case{prefix + "7x.adv", false, 0},
             Case{prefix + "-1.adv", false, 0},
             Case{"season-00C0FFEE12345679-7.adv", false, 0},
         }) {
        uint32_t generation = 0;
        EXPECT_EQ(files::parse_gen(c.name, prefix, generation), c.valid) << c.name;
        // The output is checked only on success; the test promises nothing about its value after a
        // refusal.
        if (c.valid) {
            EXPECT_EQ(generation, c.generation) << c.name;
        }
    }
}

// Which generations one prune leaves, after the newest was just written.
TEST(SeasonFile, PruningKeepsTheNewestTwoAndNamedGenerations) {
    struct Case {
        const char* what;
        std::vector<uint32_t> on_disk;
        uint32_t newest;
        files::SeasonRefs keep;
        std::vector<uint32_t> left;
    };
    // "Newest two" goes by number, not by what is on disk: with 2, 5 and 9 present and 9 newest,
    // the kept numbers are 9 and 8, so 5 goes too. A kept pair counts only if its season id
    // matches as well.
    for (const Case& c : {
             Case{"first save", {0}, 0, {}, {0}},
             Case{"two saves", {0, 1}, 1, {}, {0, 1}},
             Case{"older ones go", {0, 1, 2, 3}, 3, {}, {2, 3}},
             Case{"a stub names one", {0, 1, 2, 3}, 3, {{season, 0}}, {0, 2, 3}},
             Case{"another season's pair protects nothing", {0, 1, 2, 3}, 3, {{season + 1, 0}}, {2, 3}},
             Case{"gaps", {2, 5, 9}, 9, {}, {9}},
         }) {
        Folder folder;
        for (uint32_t generation : c.on_disk)
            put_bytes(files::file_path(folder.path, season, generation), {1});
        // Three bystanders that prune must not touch: another season's file, a number too large
        // for a generation, and a name with the wrong extension.
        const fs::path other = files::file_path(folder.path, season + 1, 0);
        const fs::path odd = folder.path / (files::name_prefix(season) + "99999999999.adv");
        const fs::path padded = folder.path / (files::name_prefix(season) + "00.tmp");
        for (const fs::path& path : {other, odd, padded})
            put_bytes(path, {1});
        files::prune(folder.path, season, c.newest, c.keep);
        std::vector<uint32_t> left;
        for (const files::Generation& file : files::generations(folder.path, season))
            left.push_back(file.generation);
        // Directory order is unspecified, so the list is sorted before it is compared.
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left) << c.what;
        for (const fs::path& path : {other, odd, padded})
            EXPECT_TRUE(fs::exists(path)) << c.what << ": " << path;
    }
}

// "01.adv" parses as generation 1, but file_path would spell that "1.adv". Pruning therefore has
// to remove the path it found, not one rebuilt from the number.
TEST(SeasonFile, PruningFindsAGenerationWrittenWithLeadingZeros) {
    Folder folder;
    const fs::path padded = folder.path / (files::name_prefix(season) + "01.adv");
    put_bytes(padded, {1});
    files::prune(folder.path, season, 5, {});
    EXPECT_FALSE(fs::exists(padded));
}

// Every damage a file can take on its way between machines: never a match,
// and the file stays where it is.
TEST(SeasonFile, DamagedFilesNeverMatch) {
    Sidecar written = sample();
    // Has to be set before serialise, which puts it into the bytes and the CRC; the cases below
    // store the file under generation 4.
    written.generation = 4;
    const std::vector<uint8_t> good = files::serialise(written);
    Sidecar other_season = sample(season + 1);
    other_season.generation = 4;
    Sidecar other_generation = sample();
    other_generation.generation = 5;
    auto changed = [&](size_t offset, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[offset] = value;
        return bytes;
    };
    // A file whose fields are wrong but whose CRC is right for them.
    auto resealed = [&](size_t offset, uint8_t value) {
        std::vector<uint8_t> bytes = changed(offset, value);
        const uint32_t crc = reference_crc(bytes.data(), 2084);
        for (int i = 0; i < 4; ++i)
            bytes[2084 + static_cast<size_t>(i)] = static_cast<uint8_t>(crc >> (8 * i));
        return bytes;
    };
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        uint32_t stub_crc;
    };
    // Starts with a complete valid file followed by zeros, so reading only the first 2088 bytes
    // and ignoring the rest would wrongly accept it.
    std::vector<uint8_t> huge(10 * 1024 * 1024, 0);
    std::copy(good.begin(), good.end(), huge.begin());
    // The files of another season and another generation come with their own correct CRC, so only
    // the id or generation inside them can give them away. The last case is the reverse: an intact
    // file with a stub CRC that is one bit off.
    for (const Case& c : {
             Case{"empty", {}, written.crc},
             Case{"truncated", std::vector<uint8_t>(good.begin(), good.end() - 1), written.crc},
             Case{"one byte longer",
                  [&] {
                      auto b = good;
                      b.push_back(0);
                      return b;
                  }(),
                  written.crc},
             Case{"10 MB", huge, written.crc},
             Case{"one record byte changed", changed(1000, static_cast<uint8_t>(good[1000] ^ 1)), written.crc},
             Case{"wrong magic", resealed(0, 'X'), written.crc},
             Case{"wrong version", resealed(8, 3), written.crc},
             Case{"wrong record length", resealed(172, 0), written.crc},
             Case{"another season's file", files::serialise(other_season), other_season.crc},
             Case{"another generation's file", files::serialise(other_generation), other_generation.crc},
             Case{"stub names another CRC", good, written.crc ^ 1},
         }) {
        Folder folder;
        const fs::path path = files::file_path(folder.path, season, 4);
        put_bytes(path, c.bytes);
        EXPECT_FALSE(files::read(folder.path, season, 4, c.stub_crc)) << c.what;
        // read must neither repair nor delete a file it refuses.
        EXPECT_EQ(file_bytes(path), c.bytes) << c.what;
    }
    // The control: the untouched bytes are accepted under the same name, so the refusals above
    // come from the damage and not from the setup.
    Folder folder;
    put_bytes(files::file_path(folder.path, season, 4), good);
    EXPECT_TRUE(files::read(folder.path, season, 4, written.crc));
    EXPECT_FALSE(files::read(folder.path, season, 3, written.crc)) << "missing";
}

TEST(SeasonFile, WriteIntoAnUnwritableDirectoryFails) {
    Folder folder;
    // A regular file stands where a directory is needed, so creating anything below it fails even
    // for root, which permission bits would not ensure.
    put_bytes(folder.path / "file", {1});
    Sidecar sidecar = sample();
    EXPECT_FALSE(files::write(folder.path / "file" / "season", sidecar));
}

// The pak's stub for the test: the generation and CRC of the file it names,
// put in place by rename as the pak's own write does.
void write_stub(const fs::path& dir, uint32_t generation, uint32_t crc) {
    const uint32_t fields[2] = {generation, crc};
    {
        // The inner block closes the stream, and so flushes it, before the rename makes the file
        // visible as the stub.
        std::ofstream out(dir / "stub.tmp", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(fields), sizeof fields);
    }
    // rename replaces the old stub in one step, so a kill leaves either the old eight bytes or the
    // new ones, never a part.
    fs::rename(dir / "stub.tmp", dir / "stub");
}

// The child saves as the game does, file first, then the stub, then the
// prune, until it is killed; it tells the parent after each whole save.
[[noreturn]] void save_forever(const fs::path& dir, int ready) {
    // The order keeps the stub valid at every moment. A stub written before its file could name
    // one that isn't there yet, and a prune before the new stub could remove the file the old stub
    // still names.
    for (;;) {
        Sidecar sidecar = sample();
        // _exit skips the exit handlers and buffered output that the forked child inherited from
        // the test program.
        if (!files::write(dir, sidecar))
            ::_exit(1);
        write_stub(dir, sidecar.generation, sidecar.crc);
        files::prune(dir, season, sidecar.generation, {{season, sidecar.generation}});
        const char done = 1;
        if (::write(ready, &done, 1) != 1)
            ::_exit(1);
    }
}

TEST(SeasonFile, KilledWriterLeavesTheStubsFileReadable) {
    // One folder for all rounds, so each new child carries on from whatever the last kill left
    // behind.
    Folder folder;
    for (int round = 0; round < 30; ++round) {
        int pipe_ends[2];
        ASSERT_EQ(::pipe(pipe_ends), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_ends[0]);
            // Never returns, so the child can't run on into the parent's half of the test.
            save_forever(folder.path, pipe_ends[1]);
        }
        ::close(pipe_ends[1]);
        // Each round lets the child finish a different number of saves, so
        // the kill lands at another point of the next one.
        for (int save = 0; save < round % 7 + 1; ++save) {
            // The parent has closed its write end, so if the child dies early this read returns 0
            // and fails the test instead of waiting forever. Round 0 waits for one save, round 6
            // for seven and round 7 for one again.
            char done = 0;
            ASSERT_EQ(::read(pipe_ends[0], &done, 1), 1);
        }
        ::kill(child, SIGKILL);
        int status = 0;
        // Waits until the child is gone, so nothing changes in the folder during the checks.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(pipe_ends[0]);
        const std::vector<uint8_t> stub = file_bytes(folder.path / "stub");
        // At least one whole save was reported before the kill, so a stub must exist: generation
        // in bytes 0 to 3, CRC in bytes 4 to 7.
        ASSERT_EQ(stub.size(), 8u) << "round " << round;
        EXPECT_TRUE(files::read(folder.path, season, le32(stub, 0), le32(stub, 4)))
            << "round " << round << ", generation " << le32(stub, 0);
    }
}

} // namespace
