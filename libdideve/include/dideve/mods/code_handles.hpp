// A mod's code as the runtime runs it: native entry points for the mod's
// functions, with its imports, its calls into the game, its event index
// base and the addresses of its placed sections wired in. The code is either
// translated from the mod's MIPS code while the game starts, or a native
// library that holds it compiled ahead of time.
#pragma once

#include <dideve/mods/dynamic_library.hpp>
#include <dideve/mods/function_handle.hpp>
#include <dideve/mods/mod_types.hpp>

#include <D64Edorid/context.hpp>
#include <D64Edorid/live_generator.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace dideve::mods {

// What mod code reaches of the runtime. Each field bears the name of the
// compiled library's variable it is written to.
struct ModCodeHandleInputs {
    uint32_t base_event_index = 0;
    void (*dideve_trigger_event)(uint8_t* rdram, dideve_context* ctx, uint32_t event_index) = nullptr;
    dideve_func_t* (*get_function)(uint32_t vram) = nullptr;
    void (*cop0_status_write)(dideve_context* ctx, uint32_t value) = nullptr;
    uint32_t (*cop0_status_read)(dideve_context* ctx) = nullptr;
    void (*switch_error)(const char* function_name, uint32_t jump_vram, uint32_t table_vram) = nullptr;
    void (*do_break)(uint32_t vram) = nullptr;
    // The current load address of each section of the game.
    const int32_t* reference_section_addresses = nullptr;
    // Translated code only: a trap whose condition held, and what the
    // code's messages call the code ("mod" and the mod's name in quotes).
    void (*trap)(const char* module_name, const char* function_name, uint32_t vram, uint32_t code) = nullptr;
    std::string module_name;
};

// A trap in translated code: shows which code, function and instruction
// trapped (with what the code field says, 7 being division by zero and 6
// overflow) and ends the program.
[[noreturn]] void trap_in_translated_code(const char* module_name, const char* function_name, uint32_t vram,
                                          uint32_t code);

// The runtime's own entry points, for a mod whose events start at
// `base_event_index`; the code is called the game's own until its caller
// names it.
ModCodeHandleInputs runtime_code_inputs(uint32_t base_event_index);

// The parameter of ReferenceSymbolMissing: the game section's index and the
// function's offset in it, both in hexadecimal.
std::string reference_symbol_location(uint16_t section, uint32_t section_offset);

// The only version of the mod interface this runtime speaks.
inline constexpr uint32_t mod_api_version = 1;

// Good for version 1; ApiVersionMissing (parameter untouched) for a library
// that states none; ApiVersionUnsupported with the version as parameter for
// any other.
CodeModLoadError validate_api_version(uint32_t api_version, std::string& error_param);

class ModCodeHandle {
public:
    virtual ~ModCodeHandle() = default;
    virtual bool good() const = 0;
    virtual uint32_t get_api_version() const = 0;
    // False when a call site could not be rewritten.
    virtual bool set_imported_function(std::size_t import_index, const FunctionHandle& function) = 0;
    // Binds every call from the mod into a function of the game.
    virtual CodeModLoadError populate_reference_symbols(const D64Edorid::Context& context,
                                                        std::string& error_param) = 0;
    virtual uint32_t get_base_event_index() const = 0;
    virtual void set_local_section_address(std::size_t section_index, int32_t address) = 0;
    virtual FunctionHandle get_function_handle(std::size_t function_index) const = 0;
    // Called once every import and reference call is bound, before the code
    // first runs; false when the code cannot be made runnable.
    virtual bool make_executable() = 0;
};

class LiveDideveilerCodeHandle final : public ModCodeHandle {
public:
    // Translates every function of the context. Regenerated code (the
    // game's own functions translated again with hooks) finds its sections
    // in the runtime's table through `section_index_map` and keeps no
    // addresses of its own.
    LiveDideveilerCodeHandle(const D64Edorid::Context& context, const ModCodeHandleInputs& inputs,
                             std::unordered_map<std::size_t, std::size_t>&& entry_hooks,
                             std::unordered_map<std::size_t, std::size_t>&& return_hooks,
                             std::vector<std::size_t>&& section_index_map, bool regenerated);

    bool good() const override { return is_good; }
    uint32_t get_api_version() const override { return mod_api_version; }
    bool set_imported_function(std::size_t import_index, const FunctionHandle& function) override;
    CodeModLoadError populate_reference_symbols(const D64Edorid::Context& context, std::string& error_param) override;
    uint32_t get_base_event_index() const override { return base_event_index; }
    void set_local_section_address(std::size_t section_index, int32_t address) override;
    FunctionHandle get_function_handle(std::size_t function_index) const override;
    bool make_executable() override;

private:
    uint32_t base_event_index = 0;
    D64Edorid::LiveGeneratorOutput output;
    bool is_good = false;
    std::unique_ptr<int32_t[]> local_section_addresses;
};

class DynamicLibraryCodeHandle final : public ModCodeHandle {
public:
    DynamicLibraryCodeHandle(const std::filesystem::path& library_path, const D64Edorid::Context& context,
                             const ModCodeHandleInputs& inputs);

    bool good() const override { return library->good() && is_good; }
    uint32_t get_api_version() const override { return library->get_api_version(); }
    bool set_imported_function(std::size_t import_index, const FunctionHandle& function) override;
    CodeModLoadError populate_reference_symbols(const D64Edorid::Context& context, std::string& error_param) override;
    uint32_t get_base_event_index() const override;
    void set_local_section_address(std::size_t section_index, int32_t address) override;
    FunctionHandle get_function_handle(std::size_t function_index) const override;
    // The library's code is executable from the start.
    bool make_executable() override { return true; }
    void set_bad();

private:
    bool is_good = true;
    std::unique_ptr<DynamicLibrary> library;
    std::vector<dideve_func_t*> functions;
    dideve_func_t** imported_funcs = nullptr;
    dideve_func_t** reference_symbol_funcs = nullptr;
    uint32_t* base_event_index = nullptr;
    void** dideve_trigger_event = nullptr;
    void** get_function = nullptr;
    void** cop0_status_write = nullptr;
    void** cop0_status_read = nullptr;
    void** switch_error = nullptr;
    void** do_break = nullptr;
    const int32_t** reference_section_addresses = nullptr;
    int32_t* section_addresses = nullptr;
};

} // namespace dideve::mods
