// One field of an effect unit's delay sections, set by parameter number.
#include "effects.hpp"
#include "records.hpp"

using namespace boot;
using namespace boot::audio;

// Splits a parameter number into a delay section and a field of it, then writes that field in the
// section's record. Numbers follow the preset's word order, with two leading words and then eight
// per section: 13 gives p = 11, so section 1, field 3, the feed-forward. Numbers 0 and 1 give a
// negative field and change nothing. Chorus rate and depth go through the setters the caller
// supplies.
void boot::audio::set_section_parameter(uint8_t* rdram, uint32_t unit, int32_t number, uint32_t value,
                                        const ChorusSetters& chorus) {
    const int32_t p = number - 2;
    const int32_t section = p / 8;
    const int32_t field = p - 8 * section;
    const uint32_t delay = word(rdram, unit + fx_unit::delays) + fx_delay::size * static_cast<uint32_t>(section);
    switch (field) {
    case preset::input:
        // Rounded down to a multiple of 8: 0x145 is stored as 0x140.
        word(rdram, delay + fx_delay::input) = value & ~7u;
        break;
    case preset::output:
        word(rdram, delay + fx_delay::output) = value & ~7u;
        break;
    case preset::feedback:
        write_s16(rdram, delay + fx_delay::feedback, static_cast<int32_t>(value));
        break;
    case preset::feed_forward:
        write_s16(rdram, delay + fx_delay::feed_forward, static_cast<int32_t>(value));
        break;
    case preset::gain:
        write_s16(rdram, delay + fx_delay::gain, static_cast<int32_t>(value));
        break;
    case preset::chorus_rate:
        chorus.rate(rdram, delay, value);
        break;
    case preset::chorus_depth:
        chorus.depth(rdram, delay, value);
        break;
    case preset::cutoff: {
        const uint32_t filter = word(rdram, delay + fx_delay::low_pass);
        // A section whose low-pass pointer is 0 has no filter to set, so the cutoff is ignored.
        if (filter == 0)
            break;
        // The cutoff goes in first because init_low_pass is given only the filter record to work
        // from.
        write_s16(rdram, filter + low_pass::cutoff, static_cast<int32_t>(value));
        init_low_pass(rdram, filter, low_pass_scale);
        break;
    }
    default:
        break;
    }
}
