// The runtime's entry points as mod code calls them, and the one API version
// native mod libraries may state.
#include <dideve/contract.hpp>
#include <dideve/mods/code_handles.hpp>
#include <dideve/mods/mod_events.hpp>
#include <dideve/overlays.hpp>

namespace dideve::mods {

namespace {

// The runtime's own functions take the address signed and the status
// register as 64 bits; mod code passes and expects 32 bits.
dideve_func_t* lookup_function(uint32_t vram) { return ::get_function(static_cast<int32_t>(vram)); }
void write_status_register(dideve_context* ctx, uint32_t value) { cop0_status_write(ctx, value); }
uint32_t read_status_register(dideve_context* ctx) { return static_cast<uint32_t>(cop0_status_read(ctx)); }

} // namespace

ModCodeHandleInputs runtime_code_inputs(uint32_t base_event_index) {
    ModCodeHandleInputs inputs;
    inputs.base_event_index = base_event_index;
    inputs.dideve_trigger_event = dideve_trigger_event;
    inputs.get_function = lookup_function;
    inputs.cop0_status_write = write_status_register;
    inputs.cop0_status_read = read_status_register;
    inputs.switch_error = switch_error;
    inputs.do_break = do_break;
    inputs.reference_section_addresses = overlays::get_section_addresses();
    inputs.trap = trap_in_translated_code;
    inputs.module_name = "the game's code";
    return inputs;
}

CodeModLoadError validate_api_version(uint32_t api_version, std::string& error_param) {
    if (api_version == mod_api_version) {
        return CodeModLoadError::Good;
    }
    if (api_version == DynamicLibrary::no_api_version) {
        return CodeModLoadError::ApiVersionMissing;
    }
    error_param = std::to_string(api_version);
    return CodeModLoadError::ApiVersionUnsupported;
}

} // namespace dideve::mods
