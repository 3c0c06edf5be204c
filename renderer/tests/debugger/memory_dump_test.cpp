// The developer's dump of console memory.
#include "offline_renderer.hpp"
#include "temp_directory.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

namespace lantern_test {
namespace {

// The dump holds console memory as the renderer keeps it, less the last
// byte of the 8 MiB; a smaller memory is written whole; a path that cannot
// be opened writes nothing.
TEST(MemoryDump, WritesConsoleMemoryLessItsLastByte) {
    const TempDirectory directory;
    struct Case {
        uint64_t memoryBytes;
        uint64_t dumpedBytes;
    };
    for (const Case& c : {Case{8 * 1024 * 1024, 8388607}, Case{4096, 4096}}) {
        std::vector<uint8_t> memory(c.memoryBytes);
        for (size_t i = 0; i < memory.size(); i++) {
            memory[i] = uint8_t(i * 13);
        }
        OfflineRenderer renderer(memory.data(), memory.size());
        const std::filesystem::path path = directory / "rdram.bin";
        renderer.state.dumpRDRAM(path);
        const std::vector<uint8_t> dumped = readFile(path);
        ASSERT_EQ(dumped.size(), c.dumpedBytes);
        EXPECT_TRUE(std::equal(dumped.begin(), dumped.end(), memory.begin()));

        const std::filesystem::path unopenable = directory / "missing" / "rdram.bin";
        renderer.state.dumpRDRAM(unopenable);
        EXPECT_FALSE(std::filesystem::exists(unopenable));
    }
}

} // namespace
} // namespace lantern_test
