/*
 * Implements the functions that mods call by name to read config values, their version, file paths
 * and dependency state, and to switch the save file. The exports take any arguments from the
 * registers in ctx, ask the runtime, and leave a result, where there is one, in r2, in f0 or in
 * console memory that the mod points to. Texts go through copy_string_to_mod_heap, so the mod is
 * handed a block of its own. The names can be found only after register_config_exports has put
 * them in the export tables.
 */
#include "whole_number.hpp"

#include <dideve/contract.hpp>
#include <dideve/mod_heap.hpp>
#include <dideve/mods/mod_runtime.hpp>
#include <dideve/mods/runtime_exports.hpp>
#include <dideve/overlays.hpp>
#include <dideve/save_memory.hpp>

#include <cstdio>
#include <variant>

namespace fs = std::filesystem;
using dideve::config::ConfigValueVariant;

// The size is rounded down to a multiple of 16 and then raised by 16, which leaves room for the
// closing zero at every length: 15 characters take 16 bytes, 16 characters take 32. Returns 0 when
// the heap gives no block; an empty text still gets a block, holding just the zero.
uint32_t dideve::mods::copy_string_to_mod_heap(uint8_t* rdram, const std::string& text) {
    const std::size_t block_size = (text.size() & ~std::size_t{15}) + 16;
    void* block = dideve::alloc(rdram, block_size);
    if (block == nullptr) {
        return 0;
    }
    const uint32_t address = dideve::console_address_of(rdram, block);
    for (std::size_t i = 0; i < text.size(); i++) {
        dideve::memory::byte(rdram, address + i) = static_cast<uint8_t>(text[i]);
    }
    dideve::memory::byte(rdram, address + text.size()) = 0;
    return address;
}

// A text, or any other kind not tested here, gives 0, so a mod cannot tell that case from a stored
// zero.
uint32_t dideve::mods::config_value_as_u32(const ConfigValueVariant& value) {
    if (const auto* number = std::get_if<uint32_t>(&value)) {
        return *number;
    }
    // The real passes through whole_number before the cast, because C++ leaves a direct cast
    // undefined when the value does not fit the integer type.
    if (const auto* real = std::get_if<double>(&value)) {
        return static_cast<uint32_t>(whole_number(*real));
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? 1 : 0;
    }
    return 0;
}

double dideve::mods::config_value_as_double(const ConfigValueVariant& value) {
    if (const auto* number = std::get_if<uint32_t>(&value)) {
        return static_cast<double>(*number);
    }
    if (const auto* real = std::get_if<double>(&value)) {
        return *real;
    }
    if (const auto* flag = std::get_if<bool>(&value)) {
        return *flag ? 1.0 : 0.0;
    }
    return 0.0;
}

namespace {

void return_string(uint8_t* rdram, dideve_context* ctx, const std::string& text) {
    ctx->r2 = dideve::sign_extend(dideve::mods::copy_string_to_mod_heap(rdram, text));
}

void get_config_u32_export(uint8_t* rdram, dideve_context* ctx, size_t mod_index) {
    const ConfigValueVariant value = dideve::mods::get_mod_config_value(mod_index, dideve::_arg_string<0>(rdram, ctx));
    ctx->r2 = dideve::sign_extend(dideve::mods::config_value_as_u32(value));
}

void get_config_double_export(uint8_t* rdram, dideve_context* ctx, size_t mod_index) {
    const ConfigValueVariant value = dideve::mods::get_mod_config_value(mod_index, dideve::_arg_string<0>(rdram, ctx));
    ctx->f0.d = dideve::mods::config_value_as_double(value);
}

// Returns 0 both when the value is not a text and when the heap is full. Otherwise the block
// belongs to the mod, which gives it back through dideve_free_config_string.
void get_config_string_export(uint8_t* rdram, dideve_context* ctx, size_t mod_index) {
    const ConfigValueVariant value = dideve::mods::get_mod_config_value(mod_index, dideve::_arg_string<0>(rdram, ctx));
    const auto* text = std::get_if<std::string>(&value);
    ctx->r2 = text == nullptr ? 0 : dideve::sign_extend(dideve::mods::copy_string_to_mod_heap(rdram, *text));
}

void free_config_string_export(uint8_t* rdram, dideve_context* ctx) { dideve::heap_free_export(rdram, ctx); }

// The three parts go out through the pointers in r4, r5 and r6; r2 is left as it was.
void get_mod_version_export(uint8_t* rdram, dideve_context* ctx, size_t mod_index) {
    const dideve::Version version = dideve::mods::get_mod_version(mod_index);
    dideve::memory::word(rdram, ctx->r4) = version.major;
    dideve::memory::word(rdram, ctx->r5) = version.minor;
    dideve::memory::word(rdram, ctx->r6) = version.patch;
}

// The mod id and the name become folder and file under "saves": neither may
// lead out of it.
void change_save_file_export(uint8_t* rdram, dideve_context* ctx, size_t mod_index) {
    const std::string name = dideve::_arg_string<0>(rdram, ctx);
    const std::string mod_id = dideve::mods::get_mod_id(mod_index);
    // Both names are checked before the save file is touched. A refusal leaves the current save
    // file in place and shows only on stderr, as the mod gets no result.
    if (!dideve::mods::is_plain_file_name(mod_id) || !dideve::mods::is_plain_file_name(name)) {
        std::fprintf(stderr, "[mods] save file name refused: %s / %s\n", mod_id.c_str(), name.c_str());
        return;
    }
    divederirid::change_save_file(mod_id, name);
}

void get_save_file_path_export(uint8_t* rdram, dideve_context* ctx) {
    return_string(rdram, ctx, fs::absolute(divederirid::get_save_file_path()).string());
}

void get_mod_folder_path_export(uint8_t* rdram, dideve_context* ctx) {
    return_string(rdram, ctx, fs::absolute(dideve::mods::get_mods_directory()).string());
}

void get_mod_file_path_export(uint8_t* rdram, dideve_context* ctx, size_t mod_index) {
    return_string(rdram, ctx, fs::absolute(dideve::mods::get_mod_path(mod_index)).string());
}

void is_dependency_met_export(uint8_t* rdram, dideve_context* ctx, size_t mod_index) {
    const auto status = dideve::mods::is_dependency_met(mod_index, dideve::_arg_string<0>(rdram, ctx));
    // The status reaches the mod as its bare number, so renumbering that enum would change what
    // existing mods read.
    ctx->r2 = dideve::sign_extend(static_cast<uint32_t>(status));
}

} // namespace

bool dideve::mods::is_plain_file_name(const std::string& name) {
    if (name.empty() || name == "." || name == "..") {
        return false;
    }
    // The length of 4 is given so that the zero byte counts as one of the forbidden characters;
    // without it the set would end after the colon. "a..b" passes, "a/b" does not.
    return name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

// The ext variants are for functions that also need the calling mod's index; the plain ones
// receive just rdram and ctx. These strings are what mods link against, so a changed name breaks
// them.
void dideve::mods::register_config_exports() {
    using dideve::overlays::register_base_export;
    using dideve::overlays::register_ext_base_export;
    register_ext_base_export("dideve_get_config_u32", get_config_u32_export);
    register_ext_base_export("dideve_get_config_double", get_config_double_export);
    register_ext_base_export("dideve_get_config_string", get_config_string_export);
    register_base_export("dideve_free_config_string", free_config_string_export);
    register_ext_base_export("dideve_get_mod_version", get_mod_version_export);
    register_ext_base_export("dideve_change_save_file", change_save_file_export);
    register_base_export("dideve_get_save_file_path", get_save_file_path_export);
    register_base_export("dideve_get_mod_folder_path", get_mod_folder_path_export);
    register_ext_base_export("dideve_get_mod_file_path", get_mod_file_path_export);
    register_ext_base_export("dideve_is_dependency_met", is_dependency_met_export);
}
