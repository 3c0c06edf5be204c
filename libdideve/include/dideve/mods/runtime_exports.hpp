// The configuration, version, save-file and path exports mods call by name.
#pragma once

#include <dideve/config/config_value.hpp>

#include <cstdint>
#include <string>

namespace dideve::mods {

void register_config_exports();

// A name a mod may use as one path component under the saves folder: not
// empty, not "." or "..", and without separators or a drive.
bool is_plain_file_name(const std::string& name);

// A copy of `text` in a new mod-heap block of whole 16 bytes (the NUL
// included); its console address, or 0 when the heap is exhausted.
uint32_t copy_string_to_mod_heap(uint8_t* rdram, const std::string& text);

// How a configuration value reads as a mod's u32 (a double truncated toward
// zero, saturating beyond the 32-bit range; a bool as 0 or 1; else 0) and as
// a double (a u32 as unsigned; a bool as 0.0 or 1.0; else 0.0).
uint32_t config_value_as_u32(const config::ConfigValueVariant& value);
double config_value_as_double(const config::ConfigValueVariant& value);

} // namespace dideve::mods
