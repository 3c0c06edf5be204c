// The sequence commands that set up how a channel plays its notes: the
// instrument and envelope, note lengths and release, transposition and
// detune, vibrato, wobble, portamento, velocity, volume, pan and effect mix.
#include "sequence_commands.hpp"

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

// A byte field set to a constant; no operands.
void set_flag(uint8_t* rdram, dideve_context* ctx, uint32_t field, uint8_t value) {
    // The reader goes unused, so a command built on this takes nothing from the sequence.
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader&) { byte(rdram, channel + field) = value; });
}

// A byte field set to the operand byte.
void set_from_operand(uint8_t* rdram, dideve_context* ctx, uint32_t field) {
    // The operand is stored as read, without clamp or scale.
    run_command_body(rdram, ctx,
                     [&](uint32_t channel, SequenceReader& reader) { byte(rdram, channel + field) = reader.next(); });
}

// A halfword field set to a packed operand.
void set_packed(uint8_t* rdram, dideve_context* ctx, uint32_t field) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        // The cast keeps the low 16 bits of the unpacked value.
        half(rdram, channel + field) = static_cast<uint16_t>(reader.packed());
    });
}

// Vibrato: delay, rate (0 off) and depth, with the game's scales.
void set_vibrato(uint8_t* rdram, dideve_context* ctx, uint32_t rate_numerator, uint32_t depth_scale, double sign) {
    // The three reads must stay in this order, delay, rate, depth, because the sequence stores
    // them so.
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        byte(rdram, channel + ch::vibrato_delay) = reader.next();
        const uint8_t rate = reader.next();
        byte(rdram, channel + ch::vibrato_rate) = rate;
        // The step is inversely proportional to the rate: doubling the rate halves the step. At
        // rate 0 the quotient is not finite, but shape_voice tests vibrato_rate before it calls
        // vibrato_offset, so such a step is not used there.
        write_float(rdram, channel + ch::vibrato_step,
                    static_cast<float>(read_double(rdram, rate_numerator) / static_cast<double>(rate)));
        // The sign is applied before scaling: for an operand of 10, func_80009B50 scales 10 and
        // func_80009BC0 scales -10.
        write_float(rdram, channel + ch::vibrato_depth, scaled(rdram, depth_scale, sign * reader.next()));
    });
}

// A byte field set to a base plus a random offset in (-range, range).
void set_random(uint8_t* rdram, dideve_context* ctx, uint32_t field) {
    // The range comes first in the sequence, then the base. random_value yields at most half of
    // the range either way, so range 10 and base 60 store a value from 55 to 65.
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        const int32_t range = reader.next();
        const int32_t base = reader.next();
        // A bad read leaves both the field and the shared random seed as they were. The sum wraps
        // to a byte, so base 0 with an offset of -2 is stored as 254.
        if (!reader.bad)
            byte(rdram, channel + field) = static_cast<uint8_t>(base + random_value(rdram, range));
    });
}

} // namespace

extern "C" {

void func_800098B0(uint8_t* rdram, dideve_context* ctx) { set_packed(rdram, ctx, ch::instrument); }

void func_800098E0(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        const uint8_t time = reader.next();
        byte(rdram, channel + ch::portamento) = time;
        // The glide sets out from the pitch of the note now in the channel, copied as a raw word
        // with no conversion. Time 0 leaves the same portamento value as Fportoff and does not
        // touch glide_pitch.
        if (time != 0)
            word(rdram, channel + ch::glide_pitch) = word(rdram, channel + ch::note_pitch);
    });
}

void Fportoff(uint8_t* rdram, dideve_context* ctx) { set_flag(rdram, ctx, ch::portamento, 0); }

void func_8000990C(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        // load_envelope reads the record straight from memory and not through the reader, so the
        // whole record has to be checked here first. On failure the channel keeps its old
        // envelope.
        if (!in_bank_area(reader.at, envelope_size)) {
            reader.bad = true;
            return;
        }
        load_envelope(rdram, channel, reader.at, envelope_numerator);
        // load_envelope does not move the reader, so the record is stepped over by hand; otherwise
        // its bytes would be read as commands.
        reader.at += envelope_size;
    });
}

void func_80009B18(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        // Lead and point are two ways to place the release, and each command clears the other's
        // field. start_envelope prefers a nonzero point, so one left over here would override the
        // new lead. A lead of 4 puts the release 4 ticks, or 1024 clock units, before the next
        // event.
        half(rdram, channel + ch::release_lead) = reader.next();
        half(rdram, channel + ch::release_point) = 0;
    });
}

void func_80009B2C(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        // The point counts ticks from the start of the note. A point of 0 sends start_envelope to
        // its lead branch, where the cleared lead puts the release exactly at the next event.
        half(rdram, channel + ch::release_point) = static_cast<uint16_t>(reader.pair());
        half(rdram, channel + ch::release_lead) = 0;
    });
}

void func_80009B50(uint8_t* rdram, dideve_context* ctx) {
    set_vibrato(rdram, ctx, vibrato_rate_numerator, vibrato_depth_scale, 1.0);
}

void func_80009BC0(uint8_t* rdram, dideve_context* ctx) {
    set_vibrato(rdram, ctx, inverted_vibrato_rate_numerator, inverted_vibrato_depth_scale, -1.0);
}

void Fviboff(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader&) {
        // A zero rate is what makes shape_voice skip the vibrato. Delay, step and depth keep their
        // old values, which the next vibrato command overwrites; last_vibrato is cleared so that
        // no offset from the old vibrato stays behind.
        byte(rdram, channel + ch::vibrato_rate) = 0;
        write_float(rdram, channel + ch::last_vibrato, 0.0f);
    });
}

// Flength0 puts this field back to 0.
void func_80009C44(uint8_t* rdram, dideve_context* ctx) { set_packed(rdram, ctx, ch::fixed_length); }
void func_80009C74(uint8_t* rdram, dideve_context* ctx) { set_flag(rdram, ctx, ch::explicit_length, 1); }
void func_80009C84(uint8_t* rdram, dideve_context* ctx) { set_from_operand(rdram, ctx, ch::transpose); }
void func_80009C94(uint8_t* rdram, dideve_context* ctx) { set_flag(rdram, ctx, ch::transpose_ignored, 1); }

void func_80009CA4(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        // The operand is signed: 0xFF detunes by -1 unit before scaling.
        const float detune = scaled(rdram, detune_scale, static_cast<int8_t>(reader.next()));
        // pitch_offset is a sum, so the previous detune is taken out before the new one goes in;
        // repeated commands then replace each other and do not pile up. With an offset of 2.0 that
        // holds a detune of 0.5, a new detune of 0.25 gives 1.75. The detune field must be updated
        // after this line, which still needs its old value.
        write_float(rdram, channel + ch::pitch_offset,
                    read_float(rdram, channel + ch::pitch_offset) - read_float(rdram, channel + ch::detune) + detune);
        write_float(rdram, channel + ch::detune, detune);
    });
}

void func_80009CFC(uint8_t* rdram, dideve_context* ctx) { set_flag(rdram, ctx, ch::envelope_held, 1); }
// The stored flag has the opposite sense to this command: 1 means held, so Fenvon writes 0.
void Fenvon(uint8_t* rdram, dideve_context* ctx) { set_flag(rdram, ctx, ch::envelope_held, 0); }
void func_80009D18(uint8_t* rdram, dideve_context* ctx) { set_flag(rdram, ctx, ch::legato, 1); }
void Ftron(uint8_t* rdram, dideve_context* ctx) { set_flag(rdram, ctx, ch::legato, 0); }

void func_80009E3C(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        byte(rdram, channel + ch::wobble_amount) = reader.next();
        // wobble_on doubles as the switch: shape_voice adds a wobble when it is nonzero.
        // Fwobbleoff therefore clears this one field and leaves the other two.
        byte(rdram, channel + ch::wobble_on) = reader.next();
        byte(rdram, channel + ch::wobble_off) = reader.next();
    });
}

void Fwobbleoff(uint8_t* rdram, dideve_context* ctx) { set_flag(rdram, ctx, ch::wobble_on, 0); }
void func_80009E70(uint8_t* rdram, dideve_context* ctx) { set_flag(rdram, ctx, ch::note_velocity, 1); }
void Fveloff(uint8_t* rdram, dideve_context* ctx) { set_flag(rdram, ctx, ch::note_velocity, 0); }

void func_80009E8C(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        // The flag is cleared as Fveloff does, so one command both leaves note velocities and sets
        // the default that replaces them.
        byte(rdram, channel + ch::note_velocity) = 0;
        byte(rdram, channel + ch::default_velocity) = reader.next();
    });
}

void func_80009EA0(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        // The operand spans 0 to 255 and the field 0 to 127, so 128 becomes 64, the centre that
        // reset_channel also stores.
        byte(rdram, channel + ch::pan) = static_cast<uint8_t>((reader.next() >> 1) & 0x7F);
    });
}

void func_80009F88(uint8_t* rdram, dideve_context* ctx) { set_from_operand(rdram, ctx, ch::effect_mix); }
void func_80009F98(uint8_t* rdram, dideve_context* ctx) { set_random(rdram, ctx, ch::transpose); }
void func_80009FE8(uint8_t* rdram, dideve_context* ctx) { set_random(rdram, ctx, ch::volume); }
// Base and range are not halved as in func_80009EA0; here a base of 64 is already the centre.
void func_8000A038(uint8_t* rdram, dideve_context* ctx) { set_random(rdram, ctx, ch::pan); }
void func_8000A088(uint8_t* rdram, dideve_context* ctx) { set_from_operand(rdram, ctx, ch::volume); }

void func_8000A168(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx, [&](uint32_t channel, SequenceReader& reader) {
        const float range = scaled(rdram, bend_range_scale, reader.next());
        write_float(rdram, channel + ch::bend_range, range);
        // The offset is rebuilt from the kept bend value, so a bend already in force follows the
        // new range at once and does not wait for the next bend event.
        write_float(rdram, channel + ch::bend_offset, read_float(rdram, channel + ch::bend_value) * range);
    });
}

void func_8000A1A4(uint8_t* rdram, dideve_context* ctx) { set_from_operand(rdram, ctx, ch::sweep_speed); }
void Flength0(uint8_t* rdram, dideve_context* ctx) {
    run_command_body(rdram, ctx,
                     [&](uint32_t channel, SequenceReader&) { half(rdram, channel + ch::fixed_length) = 0; });
}
}
