// Code mods built with the MIPS cross tools, loaded into a test game:
// placement from the load address with the sections' alignment and gap,
// relocated data, exports, imports (of the runtime, of the mod itself, of its
// native library and of another mod), events, hooks (a hooked game function
// rebuilt with its hooks), replacements patched and restored, a call into an
// absent optional dependency, native libraries and offline mods, and the
// code failures each with its text.
#include "mod_test_files.hpp"
#include "mod_test_game.hpp"

#include "mods/runtime_mod_context.hpp"

#include <dideve/mods/mod_events.hpp>

#include <velmor_test/mod_code_fixture.hpp>

#include <cstring>

namespace {

using dideve::mods::ModLoadError;
using dideve::mods::ModLoadErrorDetails;
using mod_test::DataFolder;
using mod_test::manifest_json;
using velmor_test::ZipEntry;
namespace fs = std::filesystem;

constexpr velmor_test::GameSection game_section{mod_test::game_rom, mod_test::game_vram, mod_test::game_size};

velmor_test::MipsElf fixture_elf(const std::string& name) {
    return velmor_test::MipsElf(std::string(MIPS_FIXTURES) + "/" + name + ".elf");
}

// Alpha: exports "triple", replaces game_scale, hooks game_add's entry and
// return, listens to its own "counted" and to beta's "beta_done", and calls
// the runtime, its native library and an export of the runtime bound to it.
velmor_test::ModCodeFixture alpha_code() {
    velmor_test::ModCodeFixture alpha(fixture_elf("alpha_mod"), std::span(&game_section, 1));
    alpha.add_import("*", "didevehook_get_return_s32");
    alpha.add_import(".", "add_seven");
    alpha.add_import("*", "test_mod_index");
    alpha.add_event("counted");
    alpha.export_function("alpha_triple", "triple");
    alpha.add_replacement("alpha_replacement", mod_test::game_rom, mod_test::game_vram + mod_test::game_scale_offset);
    alpha.add_hook("alpha_entry_hook", mod_test::game_rom, mod_test::game_vram + mod_test::game_add_offset, false);
    alpha.add_hook("alpha_return_hook", mod_test::game_rom, mod_test::game_vram + mod_test::game_add_offset, true);
    alpha.add_callback(".", "counted", "alpha_on_counted");
    alpha.add_callback("beta", "beta_done", "alpha_on_counted");
    return alpha;
}

velmor_test::ModCodeFixture beta_code() {
    velmor_test::ModCodeFixture beta(fixture_elf("beta_mod"), std::span(&game_section, 1));
    beta.add_import("alpha", "triple");
    beta.add_import("gamma", "absent");
    beta.add_event("beta_done");
    beta.export_function("beta_call_triple", "beta_call");
    beta.add_hook("beta_entry_hook", mod_test::game_rom, mod_test::game_vram + mod_test::game_add_offset, false);
    beta.add_callback("alpha", "counted", "beta_on_counted");
    return beta;
}

std::vector<ZipEntry> code_files(const velmor_test::ModCodeFixture& code) {
    return {{"mod_syms.bin", code.symbol_file()}, {"mod_binary.bin", code.binary()}};
}

const std::string alpha_manifest =
    manifest_json("alpha", R"("optional_dependencies": ["beta"], "native_libraries": {"alpha_native": ["add_seven"]})");
const std::string beta_manifest =
    manifest_json("beta", R"("dependencies": ["alpha"], "optional_dependencies": ["gamma"])");

// Where the load puts each section of a fixture: one after another from
// `address`, each at the end of the one before (zero-filled bytes included)
// rounded up to 16 bytes, plus 0x400.
std::vector<uint32_t> expected_placement(const velmor_test::ModCodeFixture& code, uint32_t& address) {
    std::vector<uint32_t> placed;
    for (const D64Edorid::Section& section : code.context().sections) {
        placed.push_back(address);
        address = ((address + section.size + section.bss_size + 15) & ~15u) + 0x400;
    }
    return placed;
}

std::string describe(const std::vector<ModLoadErrorDetails>& errors) {
    std::string text;
    for (const ModLoadErrorDetails& error : errors) {
        text += error.mod_id + ": " + dideve::mods::error_to_string(error.error) + " (" + error.error_param + ")\n";
    }
    return text;
}

class CodeMods : public testing::Test {
protected:
    CodeMods() { context.register_game(mod_test::game_id); }
    ~CodeMods() override {
        context.unload_mods();
        context.close_mods();
    }

    void copy_library(const char* built, const std::string& as) const {
        fs::copy_file(fs::path(MOD_LIBRARIES) / (std::string(built) + ".so"), data.mods() / (as + ".so"),
                      fs::copy_options::overwrite_existing);
    }

    // Scans the mods folder and enables every mod there.
    void scan_and_enable() {
        testing::internal::CaptureStdout();
        context.scan_mod_folder(data.mods());
        testing::internal::GetCapturedStdout();
        for (std::size_t i = 0; i < context.num_opened_mods(); i++) {
            context.enable_mod(context.get_mod_id(i), true, false);
        }
    }

    // Alpha (with its native library) and beta in the mods folder, enabled.
    void add_alpha_and_beta() {
        data.add_folder_mod("alpha", alpha_manifest, code_files(alpha));
        data.add_folder_mod("beta", beta_manifest, code_files(beta));
        copy_library("alpha_native", "alpha_native");
        scan_and_enable();
    }

    // Where beta's code starts: after alpha's when alpha was opened first.
    uint32_t beta_code_address() const {
        uint32_t address = mod_test::mod_load_address;
        if (context.get_mod_id(0) == "alpha") {
            expected_placement(alpha, address);
        }
        return address;
    }

    std::vector<ModLoadErrorDetails> load(uint32_t& ram_used, bool code_compressed = false) {
        testing::internal::CaptureStdout();
        auto errors = game.load_mods(context, ram_used, "", code_compressed);
        testing::internal::GetCapturedStdout();
        return errors;
    }

    const velmor_test::ModCodeFixture alpha = alpha_code();
    const velmor_test::ModCodeFixture beta = beta_code();
    DataFolder data;
    mod_test::TestGame game;
    // The runtime's own context: the handler of an absent optional
    // dependency asks it about the calling mod.
    dideve::mods::ModContext& context = dideve::mods::mod_context;
};

TEST_F(CodeMods, TwoModsArePlacedRelocatedLinkedAndUndone) {
    add_alpha_and_beta();
    const bool alpha_first = context.get_mod_id(0) == "alpha";

    uint8_t scale_code[16];
    void* scale = reinterpret_cast<void*>(&mod_test::native_game_scale);
    std::memcpy(scale_code, scale, sizeof(scale_code));

    uint32_t ram_used = 0;
    const auto errors = load(ram_used);
    ASSERT_TRUE(errors.empty()) << describe(errors);
    ASSERT_TRUE(context.get_active_game());

    // Mods are placed in opened order; each section at the place the
    // alignment and gap rule gives.
    uint32_t address = mod_test::mod_load_address;
    const std::vector<uint32_t> first = expected_placement(alpha_first ? alpha : beta, address);
    const std::vector<uint32_t> second = expected_placement(alpha_first ? beta : alpha, address);
    EXPECT_EQ(ram_used, address - mod_test::mod_load_address);
    const std::vector<uint32_t>& alpha_at = alpha_first ? first : second;
    const std::vector<uint32_t>& beta_at = alpha_first ? second : first;
    const auto alpha_function = [&](const std::string& name) {
        return alpha_at[0] + fixture_elf("alpha_mod").symbol(name)->value - 0x80800000;
    };
    const auto beta_function = [&](const std::string& name) {
        return beta_at[0] + fixture_elf("beta_mod").symbol(name)->value - 0x80800000;
    };

    // The data words point into the placed sections.
    const uint32_t table = game.call_at(alpha_function("alpha_table"), {});
    EXPECT_EQ(table, alpha_at[1]) << "the table is alpha's read-only data";
    const uint32_t hook_count = game.ram().read_word(table);
    const uint32_t last_return = game.ram().read_word(table + 4);
    const uint32_t event_total = game.ram().read_word(table + 8);
    EXPECT_EQ(hook_count, alpha_at[2]);
    EXPECT_EQ(event_total, alpha_at[2] + 8);
    EXPECT_EQ(game.ram().read_word(table + 12), alpha_at[3]) << "the zero-filled words";

    // Exports and imports: of another mod, of the mod's native library, of
    // the runtime (bound to the calling mod's index).
    EXPECT_EQ(game.call_at(beta_function("beta_call_triple"), {4}), 13u);
    EXPECT_EQ(game.call_at(alpha_function("alpha_native_seven"), {5}), 12u);
    EXPECT_EQ(game.call_at(alpha_function("alpha_mod_index"), {}), alpha_first ? 0u : 1u);

    // Events: alpha's own, beta's (the second mod's events follow the
    // first's, after the base events).
    const std::size_t base_events = dideve::overlays::num_base_events();
    EXPECT_EQ(context.get_num_events(), base_events + 2);
    const uint32_t beta_total = game.call_at(beta_function("beta_table"), {});
    game.call_at(alpha_function("alpha_count"), {3});
    EXPECT_EQ(game.ram().read_word(event_total), 3u);
    EXPECT_EQ(game.ram().read_word(beta_total), 6u);
    game.call_at(beta_function("beta_done"), {5});
    EXPECT_EQ(game.ram().read_word(event_total), 8u);
    dideve_context ctx = velmor_test::make_call_context({7}, mod_test::stack_top);
    dideve_trigger_event(game.rdram(), &ctx, static_cast<uint32_t>(base_events + (alpha_first ? 1 : 0)));
    EXPECT_EQ(game.ram().read_word(event_total), 15u) << "beta's event index";

    // A hooked game function, rebuilt from its MIPS code, runs both mods'
    // entry hooks and alpha's return hook; the two entry hooks share a slot.
    EXPECT_EQ(context.get_hook_slots().size(), 2u);
    EXPECT_EQ(game.call_game(mod_test::game_add_offset, {20, 22}), 42u);
    EXPECT_EQ(game.ram().read_word(hook_count), 1u);
    EXPECT_EQ(game.ram().read_word(last_return), 42u);
    EXPECT_EQ(game.call_game(mod_test::game_add_ten_offset, {5}), 16u) << "game code calling the hooked function";
    EXPECT_EQ(game.ram().read_word(hook_count), 2u);
    const uint32_t beta_hooks = beta_total + 4;
    EXPECT_EQ(game.ram().read_word(beta_hooks), 2u);

    // The replaced game function runs alpha's code.
    EXPECT_EQ(game.call_game(mod_test::game_scale_offset, {3, 4}), 304u);

    // Unloading gives the game its own code back.
    context.unload_mods();
    EXPECT_EQ(std::memcmp(scale, scale_code, sizeof(scale_code)), 0);
    EXPECT_EQ(game.call_game(mod_test::game_scale_offset, {3, 4}), 10u);
    EXPECT_EQ(game.call_game(mod_test::game_add_offset, {20, 22}), 42u);
    EXPECT_EQ(game.ram().read_word(hook_count), 2u) << "no hook runs any more";
    EXPECT_FALSE(context.get_active_game());
}

// A mod that loads an import's argument in the call's delay slot through a
// %lo: its symbol file lists the %hi's relocation after the call's, and both
// halves of the address must still reach the placed data.
TEST_F(CodeMods, ALoadInTheDelaySlotOfAnImportCallReadsThePlacedData) {
    velmor_test::ModCodeFixture code(fixture_elf("delay_slot_mod"), std::span(&game_section, 1));
    code.add_import(".", "echo");
    code.export_function("delay_slot_echo", "echo");
    data.add_folder_mod("delay", manifest_json("delay"), code_files(code));
    scan_and_enable();
    uint32_t ram_used = 0;
    const auto errors = load(ram_used);
    ASSERT_TRUE(errors.empty()) << describe(errors);
    uint32_t address = mod_test::mod_load_address;
    const uint32_t text = expected_placement(code, address)[0];
    const uint32_t load = text + fixture_elf("delay_slot_mod").symbol("delay_slot_load")->value - 0x80800000;
    EXPECT_EQ(game.call_at(load, {}), 0x12345678u);
}

using CodeModsDeathTest = CodeMods;

TEST_F(CodeModsDeathTest, CallingIntoAnAbsentOptionalDependencyEndsTheProgramWithAMessage) {
    add_alpha_and_beta();
    uint32_t ram_used = 0;
    ASSERT_TRUE(load(ram_used).empty());
    const uint32_t beta_unmet = beta_code_address() + fixture_elf("beta_mod").symbol("beta_unmet")->value - 0x80800000;
    EXPECT_EXIT(
        game.call_at(beta_unmet, {}), testing::ExitedWithCode(1),
        "Fatal error in mod \"Mod beta\": Called function \"absent\" in unmet optional dependency \"gamma\"\\.");
}

// A mod's own library lies beside the mod in the mods folder and states the
// API version it was built for.
TEST_F(CodeMods, NativeLibrariesLoadThroughTheirProtocol) {
    struct Case {
        std::string libraries;
        const char* built;
        std::string error;
    };
    const Case cases[] = {
        {R"({"alpha_native": ["add_seven"]})", nullptr, "Failed to load mod library:alpha_native.so"},
        {R"({"alpha_native": ["add_seven"]})", "no_version", "Mod DLL does not specify an API version:alpha_native.so"},
        {R"({"alpha_native": ["add_seven"]})", "version_two",
         "Mod DLL has an unsupported API version:alpha_native.so:2"},
        {R"({"alpha_native": ["add_seven", "add_eight"]})", "alpha_native",
         "Failed to find native export:alpha_native:add_eight"},
        {R"({"alpha_native": ["add_seven", "add_seven"]})", "alpha_native", "Duplicate exports in mod:add_seven"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.libraries);
        fs::remove_all(data.mods());
        data.add_folder_mod(
            "alpha", manifest_json("alpha", R"("optional_dependencies": ["beta"], "native_libraries": )" + c.libraries),
            code_files(alpha));
        if (c.built != nullptr) {
            copy_library(c.built, "alpha_native");
        }
        scan_and_enable();
        uint32_t ram_used = 0;
        const auto errors = load(ram_used);
        ASSERT_EQ(errors.size(), 1u) << describe(errors);
        EXPECT_EQ(errors[0].mod_id, "alpha");
        EXPECT_EQ(errors[0].error, ModLoadError::CodeLoadFailed);
        EXPECT_EQ(errors[0].error_param, c.error);
        EXPECT_FALSE(context.get_active_game());
    }
}

// An offline mod's code comes from the library beside it, bound by name.
TEST_F(CodeMods, AnOfflineModBindsItsCompiledLibrary) {
    data.add_folder_mod("alpha", alpha_manifest, code_files(alpha));
    copy_library("alpha_native", "alpha_native");
    std::vector<ZipEntry> beta_files = code_files(beta);
    beta_files.push_back({"mod.json", velmor_test::text_bytes(beta_manifest)});
    data.add_zip_mod("beta.offline.dvm", beta_files);

    copy_library("beta_offline_incomplete", "beta.offline");
    scan_and_enable();
    uint32_t ram_used = 0;
    auto errors = load(ram_used);
    ASSERT_EQ(errors.size(), 1u) << describe(errors);
    EXPECT_EQ(errors[0].error_param,
              "Failed to load offline mod library:" + (data.mods() / "beta.offline.so").string());

    copy_library("beta_offline", "beta.offline");
    scan_and_enable();
    errors = load(ram_used);
    ASSERT_TRUE(errors.empty()) << describe(errors);
    const uint32_t address = beta_code_address();
    EXPECT_EQ(game.call_at(address, {4}), 13u) << "beta_call, bound by its export name, calls alpha's triple";
    const uint32_t beta_table_offset = fixture_elf("beta_mod").symbol("beta_table")->value - 0x80800000;
    const std::size_t base_events = dideve::overlays::num_base_events();
    EXPECT_EQ(game.call_at(address + beta_table_offset, {}), base_events + (context.get_mod_id(0) == "alpha" ? 1 : 0))
        << "mod_func_5 reads the base event index the runtime wrote";
}

TEST_F(CodeMods, CodeFailuresNameWhatFailed) {
    const auto with_change = [&](auto change) {
        velmor_test::ModCodeFixture changed = beta_code();
        change(changed);
        return code_files(changed);
    };
    const std::string location = "section: 0x1000 func: 0x80100044";
    struct Case {
        const char* what;
        std::vector<ZipEntry> files;
        std::string manifest;
        std::string error;
        // Failures of the rebuild of hooked game functions belong to no mod.
        std::string mod_id = "beta";
    };
    const Case cases[] = {
        {"symbols without code",
         {{"mod_syms.bin", beta.symbol_file()}},
         beta_manifest,
         "Failed to load mod code (Mod has a symbol file but no binary file)"},
        {"damaged symbols",
         {{"mod_syms.bin", {'N', '6', '4'}}, {"mod_binary.bin", beta.binary()}},
         beta_manifest,
         "Failed to load mod code (Failed to parse mod symbol file)"},
        {"undeclared dependency", code_files(beta), manifest_json("beta", R"("dependencies": ["alpha"])"),
         "Failed to load mod code (Dependency is present in mod symbols but not in the manifest)"},
        {"missing import", with_change([](auto& code) { code.add_import("*", "no_such_export"); }), beta_manifest,
         "Failed to load mod code (Imported function not found:*:no_such_export)"},
        {"missing event", with_change([](auto& code) { code.add_callback("*", "no_such_event", "beta_table"); }),
         beta_manifest, "Failed to load mod code (Event for callback not found:*:no_such_event)"},
        {"replaced function missing",
         with_change([](auto& code) { code.add_replacement("beta_table", mod_test::game_rom, 0x80100044); }),
         beta_manifest, "Failed to load mod code (Function to be replaced does not exist:" + location + ")"},
        {"hooked function missing",
         with_change([](auto& code) { code.add_hook("beta_table", mod_test::game_rom, 0x80100044, false); }),
         beta_manifest, "Failed to load mod code (Function to be hooked does not exist:" + location + ")", ""},
        {"native function hooked", with_change([](auto& code) {
             code.add_hook("beta_table", mod_test::game_rom, mod_test::game_vram + mod_test::native_only_offset, true);
         }),
         beta_manifest, "Failed to load mod code (Function is not hookable:section: 0x1000 func: 0x801000c0)", ""},
        {"both replace game_scale", with_change([](auto& code) {
             code.add_replacement("beta_table", mod_test::game_rom, mod_test::game_vram + mod_test::game_scale_offset);
         }),
         beta_manifest, "Failed to load mod code (Conflicts with other mod:alpha)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data.mods());
        data.add_folder_mod("alpha", alpha_manifest, code_files(alpha));
        copy_library("alpha_native", "alpha_native");
        data.add_folder_mod("beta", c.manifest, c.files);
        scan_and_enable();
        uint8_t scale_code[16];
        std::memcpy(scale_code, reinterpret_cast<void*>(&mod_test::native_game_scale), sizeof(scale_code));
        uint32_t ram_used = 0;
        const auto errors = load(ram_used);
        // Load order follows the folder listing: alpha's replacement may come
        // second and is then the one refused.
        ASSERT_EQ(errors.size(), 1u) << describe(errors);
        const std::string text = dideve::mods::error_to_string(errors[0].error) + " (" + errors[0].error_param + ")";
        if (std::string(c.what) == "both replace game_scale" && errors[0].mod_id == "alpha") {
            EXPECT_EQ(text, "Failed to load mod code (Conflicts with other mod:beta)");
        } else {
            EXPECT_EQ(errors[0].mod_id, c.mod_id);
            EXPECT_EQ(text, c.error);
        }
        // The failed load is undone: the game runs its own code.
        EXPECT_FALSE(context.get_active_game());
        EXPECT_EQ(std::memcmp(reinterpret_cast<void*>(&mod_test::native_game_scale), scale_code, sizeof(scale_code)),
                  0);
        EXPECT_EQ(game.call_game(mod_test::game_scale_offset, {3, 4}), 10u);
        EXPECT_EQ(context.get_num_events(), dideve::overlays::num_base_events());
    }
}

// The symbol file is outside input: what it says is checked before the
// mod's sections are placed or its functions used.
TEST_F(CodeMods, ASymbolFileCannotPlaceOrReachOutsideTheMod) {
    const auto damaged = [](auto damage) {
        velmor_test::ModCodeFixture code = beta_code();
        damage(code.context());
        return code_files(code);
    };
    const std::vector<ZipEntry> cases[] = {
        // Zero-filled bytes that would run past the end of console RAM.
        damaged([](D64Edorid::Context& context) { context.sections.back().bss_size = 0x1F000000; }),
        // A hook by a function the file does not have.
        damaged([](D64Edorid::Context& context) { context.hooks.back().func_index = 99; }),
    };
    for (const std::vector<ZipEntry>& files : cases) {
        fs::remove_all(data.mods());
        data.add_folder_mod("alpha", manifest_json("alpha"), {});
        data.add_folder_mod("beta", beta_manifest, files);
        scan_and_enable();
        uint32_t ram_used = 0;
        const auto errors = load(ram_used);
        ASSERT_EQ(errors.size(), 1u) << describe(errors);
        EXPECT_EQ(errors[0].error_param, "Failed to parse mod symbol file");
    }
}

// With no code image to rebuild game functions from, hooks cannot be
// offered; replacements still work.
TEST_F(CodeMods, HooksNeedTheGamesCode) {
    velmor_test::ModCodeFixture replacing(fixture_elf("beta_mod"), std::span(&game_section, 1));
    replacing.add_import("*", "didevehook_get_return_s32");
    replacing.add_import("*", "test_mod_index");
    replacing.add_event("beta_done");
    replacing.add_replacement("beta_table", mod_test::game_rom, mod_test::game_vram + mod_test::game_scale_offset);
    for (const bool hooks : {true, false}) {
        fs::remove_all(data.mods());
        data.add_folder_mod("alpha", manifest_json("alpha"), {});
        data.add_folder_mod("beta", beta_manifest, code_files(hooks ? beta : replacing));
        scan_and_enable();
        uint32_t ram_used = 0;
        const auto errors = load(ram_used, true);
        if (hooks) {
            ASSERT_EQ(errors.size(), 1u) << describe(errors);
            EXPECT_EQ(errors[0].error_param, "Function hooks are currently unavailable in this project");
        } else {
            EXPECT_TRUE(errors.empty()) << describe(errors);
            EXPECT_EQ(game.call_game(mod_test::game_scale_offset, {3, 4}),
                      game.call_at(mod_test::mod_load_address + fixture_elf("beta_mod").symbol("beta_table")->value -
                                       0x80800000,
                                   {}));
        }
    }
}

} // namespace
