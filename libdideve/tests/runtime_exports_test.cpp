/*
 * Checks what mods get from the runtime: config values turned into numbers, file names accepted
 * for saves, strings placed in the mod heap, and exports called by name. The first two groups call
 * plain functions. The others share a fixture that sets up the heap in console RAM and registers
 * the exports, then passes the argument in r4 and takes the result from r2. Strings travel as
 * console addresses, so a test writes a name into RAM before the call and reads returned text from
 * there.
 */
#include <dideve/config_path.hpp>
#include <dideve/mod_heap.hpp>
#include <dideve/mods/runtime_exports.hpp>
#include <dideve/overlays.hpp>

#include <velmor_test/console_ram.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <unistd.h>

namespace fs = std::filesystem;
using dideve::config::ConfigValueVariant;

TEST(RuntimeExports, ConfigValuesAsModNumbers) {
    // Doubles are cut toward zero and held to the signed 32-bit range, so -2.9 gives 0xFFFFFFFE
    // and 1e12 gives 0x7FFFFFFF. A stored uint32_t passes unchanged, even above that range. Text
    // is not parsed: "12" gives 0.
    const struct {
        ConfigValueVariant value;
        uint32_t as_u32;
        double as_double;
    } cases[] = {
        {2.9, 2, 2.9},
        {-2.9, static_cast<uint32_t>(-2), -2.9},
        {uint32_t{0xFFFFFFFF}, 0xFFFFFFFF, 4294967295.0},
        {true, 1, 1.0},
        {false, 0, 0.0},
        {std::string("12"), 0, 0.0},
        {std::monostate{}, 0, 0.0},
        {1e12, 0x7FFFFFFF, 1e12},
        {-1e12, 0x80000000, -1e12},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(dideve::mods::config_value_as_u32(test.value), test.as_u32) << test.value.index();
        EXPECT_EQ(dideve::mods::config_value_as_double(test.value), test.as_double) << test.value.index();
    }
    // NaN stays out of the table because it compares unequal to itself, so the check of the double
    // could not pass.
    EXPECT_EQ(dideve::mods::config_value_as_u32(std::numeric_limits<double>::quiet_NaN()), 0u);
}

// A mod's id and the name it asks for become a folder and a file under
// "saves": nothing may climb out of it or name another drive.
TEST(RuntimeExports, SaveFileNamesStayInsideTheSavesFolder) {
    for (const char* name : {"slot1", "my.mod", "save-2", ".hidden", "a..b"}) {
        EXPECT_TRUE(dideve::mods::is_plain_file_name(name)) << name;
    }
    for (const char* name :
         {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b", "..\\x", "C:", "C:x", "c:\\x", "\\\\server\\share"}) {
        EXPECT_FALSE(dideve::mods::is_plain_file_name(name)) << name;
    }
    // The length is given because the constructor would otherwise stop at the zero byte and test
    // the plain name "a".
    EXPECT_FALSE(dideve::mods::is_plain_file_name(std::string("a\0b", 3)));
}

namespace {

class ModExports : public testing::Test {
protected:
    void SetUp() override {
        testing::internal::CaptureStdout();
        ASSERT_TRUE(dideve::init_heap(ram_.rdram(), 0x81000000));
        testing::internal::GetCapturedStdout();
        dideve::mods::register_config_exports();
    }

    // Looks for an extended export first, which takes a mod index as well (0 here), and falls back
    // to a base export.
    uint32_t call(const char* name, uint32_t a0 = 0) {
        ctx_.r4 = dideve::sign_extend(a0);
        // A value no test expects, so an export that leaves r2 alone cannot pass for one that
        // returned 0 or 1.
        ctx_.r2 = 0xDEAD;
        if (auto* ext = dideve::overlays::get_ext_base_export(name)) {
            ext(ram_.rdram(), &ctx_, 0);
        } else {
            dideve::overlays::get_base_export(name)(ram_.rdram(), &ctx_);
        }
        return static_cast<uint32_t>(ctx_.r2);
    }

    velmor_test::ReservedConsoleRam ram_;
    dideve_context ctx_{};
};

} // namespace

TEST_F(ModExports, StringsComeAsHeapBlocksOfWhole16Bytes) {
    // Blocks carry a 16-byte record and come in powers of two: a 16-byte
    // block takes 32 bytes of the heap, a 32-byte block 64.
    const uint32_t fifteen = dideve::mods::copy_string_to_mod_heap(ram_.rdram(), std::string(15, 'a'));
    // With its end mark this text takes 17 bytes, which no longer fit a 16-byte block.
    const uint32_t sixteen = dideve::mods::copy_string_to_mod_heap(ram_.rdram(), std::string(16, 'b'));
    // Allocated only to measure the block before it by the distance between the two.
    const uint32_t after = dideve::mods::copy_string_to_mod_heap(ram_.rdram(), "c");
    EXPECT_EQ(sixteen - fifteen, 32u);
    EXPECT_EQ(after - sixteen, 64u);
    EXPECT_EQ(ram_.read_string(fifteen), std::string(15, 'a'));
    EXPECT_EQ(ram_.read_string(sixteen), std::string(16, 'b'));
}

TEST_F(ModExports, PathsAndAnswersOfAModThatIsNotLoaded) {
    const fs::path dir = fs::temp_directory_path() / ("velmor-exports-" + std::to_string(::getpid()));
    dideve::register_config_path(dir);
    const uint32_t folder = call("dideve_get_mod_folder_path");
    ASSERT_NE(folder, 0u);
    EXPECT_EQ(ram_.read_string(folder), (dir / "mods").string());
    call("dideve_free_config_string", folder);

    ram_.write_string(0x80100000, "option");
    EXPECT_EQ(call("dideve_get_config_string", 0x80100000), 0u);
    EXPECT_EQ(call("dideve_get_config_u32", 0x80100000), 0u);
    // Address 0 is what a missing string option returned above, and the free call has to accept
    // it.
    call("dideve_free_config_string", 0);
    ram_.write_string(0x80100000, "other.mod");
    EXPECT_EQ(call("dideve_is_dependency_met", 0x80100000), 1u);

    // A mod index that names no opened mod has no id, so no save folder.
    ram_.write_string(0x80100000, "slot");
    testing::internal::CaptureStderr();
    call("dideve_change_save_file", 0x80100000);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("[mods] save file name refused"), std::string::npos);
}
