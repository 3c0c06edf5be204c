// The content files people write by hand or a download brings, read from
// bytes nobody checked: the input is read as a pack's "pack.json", as the
// 32nd team's "houston.json" and as an announcer script.
#include "announcer_ticks.hpp"
#include "houston_file.hpp"
#include "pack_document.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)quarn::pack::read_pack_text(text);
    (void)quarn::houston_of(text);
    (void)quarn::effect_ticks(std::span<const uint8_t>(data, size));
    return 0;
}
