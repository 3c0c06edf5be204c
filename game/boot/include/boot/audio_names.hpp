// Console addresses of the audio library's words, records and constants: the
// audio manager and its thread, the compact synthesizer the game runs, its
// effect unit, the classic synthesizer it carries unused and the music and
// sound-effect player. Constants and tables lie in the game's data, loaded
// from the ROM; the routines read them at each use.
#pragma once

#include <cstdint>

namespace boot {

// The audio manager.
inline constexpr uint32_t audio_sched_table = 0x8002B39C;     // address of the routine table
inline constexpr uint32_t audio_finished_buffer = 0x8002B3A0; // AudioOutBuffer to hand over next
inline constexpr uint32_t sample_count_memory = 0x8002B3B0;
inline constexpr uint32_t dma_in_use_head = 0x8003A460;
inline constexpr uint32_t dma_free_head = 0x8003A464;
inline constexpr uint32_t dma_buffer_records = 0x8003A468;
inline constexpr uint32_t dma_request_messages = 0x8003A46C;
inline constexpr uint32_t dma_reply_slots = 0x8003A470;
inline constexpr uint32_t dma_buffer_size = 0x8003A474;
inline constexpr uint32_t dma_request_count = 0x8003A478;
inline constexpr uint32_t dma_reply_queue = 0x8003A480;
inline constexpr uint32_t cartridge_handle = 0x8003A498;
inline constexpr uint32_t audio_scheduler = 0x8003A4A0;
inline constexpr uint32_t audio_sched_client = 0x8003A4A4;
inline constexpr uint32_t audio_thread_record = 0x8003A4B0;
inline constexpr uint32_t audio_thread_stack = 0x8003A660;
inline constexpr uint32_t audio_out_buffers = 0x8003A664;
inline constexpr uint32_t audio_command_list = 0x8003A668;
inline constexpr uint32_t audio_heap = 0x8003A670;
inline constexpr uint32_t frame_nominal = 0x8003A680;
inline constexpr uint32_t frame_smallest = 0x8003A684;
inline constexpr uint32_t frame_largest = 0x8003A688;
inline constexpr uint32_t frame_margin = 0x8003A68C;
inline constexpr uint32_t second_cartridge_handle = 0x8005DE88;
inline constexpr uint32_t audio_control_flags = 0x8005E5B4;

// The audio task's microcode in console RAM.
inline constexpr uint32_t audio_microcode_text = 0x8002A130;
inline constexpr uint32_t audio_microcode_data = 0x8002DB50;

// The compact synthesizer: its globals, which begin with the synthesizer
// record, and the words that point at them.
inline constexpr uint32_t synth_globals = 0x8005E7C8;
inline constexpr uint32_t synth_globals_word = 0x8002B660;
inline constexpr uint32_t synth_driver_word = 0x8002B664;
inline constexpr uint32_t synth_driver_copy = 0x8005E9D8;
inline constexpr uint32_t pan_gain_table = 0x8002B550; // 128 s16
inline constexpr uint32_t ramp_smallest_volume = 0x8002E4B8;
inline constexpr uint32_t ramp_samples_per_step = 0x8002E4C0;
inline constexpr uint32_t ramp_fraction_scale = 0x8002E4C8;
inline constexpr uint32_t ramp_unsigned_bound = 0x8002E4D0;
inline constexpr uint32_t pitch_limit = 0x8002E4E0;
inline constexpr uint32_t time_scale = 0x8002E530; // microseconds to samples
inline constexpr uint32_t time_offset = 0x8002E538;
inline constexpr uint32_t time_scale_rounded = 0x8002E540; // the same, to whole 16-sample steps
inline constexpr uint32_t time_offset_rounded = 0x8002E548;

// The compact synthesizer's effect unit.
inline constexpr uint32_t effect_start_table = 0x8002B1E8;
inline constexpr uint32_t effect_preset_list = 0x8002B374; // zero-terminated table addresses
inline constexpr uint32_t effect_delays = 0x8005E9E8;
inline constexpr uint32_t effect_delay_line = 0x8005E9EC;
inline constexpr uint32_t effect_chorus_resampler = 0x8005E9F0;
inline constexpr uint32_t effect_chorus_state = 0x8005E9F4;
inline constexpr uint32_t effect_low_pass = 0x8005E9F8;
inline constexpr uint32_t effect_low_pass_state = 0x8005E9FC;
inline constexpr uint32_t effect_unsigned_bias = 0x8002E430;
inline constexpr uint32_t effect_depth_scale = 0x8002E438;
inline constexpr uint32_t effect_parameter_depth_scale = 0x8002E518;
inline constexpr uint32_t chorus_base_ratio = 0x8002E520;
// The tables the unreferenced exact-size constructor picks by effect type 1-5
// and for any other type but 6.
inline constexpr uint32_t exact_effect_tables[5] = {0x8002B3C0, 0x8002B428, 0x8002B4D8, 0x8002B500, 0x8002B4B0};
inline constexpr uint32_t exact_effect_fallback = 0x8002B528;

// The classic synthesizer.
inline constexpr uint32_t classic_globals_word = 0x8002BB90;
inline constexpr uint32_t classic_pan_gain_table = 0x8002BA70; // 128 s16
inline constexpr uint32_t classic_time_scale = 0x8002EBB0;
inline constexpr uint32_t classic_time_offset = 0x8002EBB8;
inline constexpr uint32_t classic_time_scale_rounded = 0x8002EBC0;
inline constexpr uint32_t classic_time_offset_rounded = 0x8002EBC8;
inline constexpr uint32_t classic_pitch_limit = 0x8002EB30;
inline constexpr uint32_t classic_frexp_upper = 0x8002EA88;
inline constexpr uint32_t classic_frexp_factor = 0x8002EA90;
inline constexpr uint32_t classic_frexp_lower = 0x8002EA98;
inline constexpr uint32_t classic_rate_table = 0x8002EAA0; // 8 doubles
inline constexpr uint32_t classic_rate_smallest = 0x8002EAE0;
inline constexpr uint32_t classic_rate_steps = 0x8002EAE8;
inline constexpr uint32_t classic_rate_frexp_upper = 0x8002EAF0;
inline constexpr uint32_t classic_rate_frexp_factor = 0x8002EAF8;
inline constexpr uint32_t classic_rate_frexp_lower = 0x8002EB00;
inline constexpr uint32_t classic_rate_mantissa_scale = 0x8002EB08;
inline constexpr uint32_t classic_rate_log_scale = 0x8002EB10;
inline constexpr uint32_t classic_rate_log_divisor = 0x8002EB18;
inline constexpr uint32_t classic_rate_base = 0x8002EB20;
inline constexpr uint32_t classic_rate_fraction_scale = 0x8002EB28;
inline constexpr uint32_t low_pass_scale = 0x8002EA00;
inline constexpr uint32_t classic_low_pass_scale = 0x8002EA20;
inline constexpr uint32_t classic_depth_divisor = 0x8002EA28;
inline constexpr uint32_t classic_unsigned_bias = 0x8002EA30;
inline constexpr uint32_t classic_parameter_depth_divisor = 0x8002EB80;
inline constexpr uint32_t classic_parameter_unsigned_bias = 0x8002EB88;
inline constexpr uint32_t classic_chorus_base_ratio = 0x8002EB90;
inline constexpr uint32_t modulation_wrap_bound = 0x8002EB98;
inline constexpr uint32_t modulation_wrap = 0x8002EBA0;
inline constexpr uint32_t modulation_centre = 0x8002EBA8;
// Preset tables by effect type 1-5, and the one for any other type but 6.
inline constexpr uint32_t classic_effect_tables[5] = {0x8002B8E0, 0x8002B948, 0x8002B9F8, 0x8002BA20, 0x8002B9D0};
inline constexpr uint32_t classic_effect_fallback = 0x8002BA48;

// The music and sound-effect player's state.
inline constexpr uint32_t music_player = 0x8003A3F0; // its SynthPlayer record
inline constexpr uint32_t music_channel_count = 0x8003A404;
inline constexpr uint32_t music_voices = 0x8003A408;
inline constexpr uint32_t music_channels = 0x8003A40C;
inline constexpr uint32_t music_channel_four = 0x8003A410;
inline constexpr uint32_t music_frame_rate = 0x8003A414;
inline constexpr uint32_t music_frame_interval = 0x8003A418; // microseconds
inline constexpr uint32_t music_effects_volume = 0x8003A41C; // u16 master volume of effect channels
inline constexpr uint32_t music_songs_volume = 0x8003A41E;   // u16 master volume of song channels
inline constexpr uint32_t music_next_handle = 0x8003A420;
inline constexpr uint32_t music_random_seed = 0x8003A424;
inline constexpr uint32_t music_one_shot_pointer_bank = 0x8003A428;
inline constexpr uint32_t music_pointer_bank = 0x8003A42C;
inline constexpr uint32_t music_effect_change_switch = 0x8003A430;
inline constexpr uint32_t music_effect_type = 0x8003A434;
inline constexpr uint32_t music_default_effect_bank = 0x8003A438;
inline constexpr uint32_t music_one_shot_effect_bank = 0x8003A43C;
inline constexpr uint32_t music_marker_callback = 0x8003A440;
inline constexpr uint32_t music_queue_read = 0x8003A444;
inline constexpr uint32_t music_queue_write = 0x8003A448;
inline constexpr uint32_t music_queue_length = 0x8003A44C; // messages
inline constexpr uint32_t music_queue_buffer = 0x8003A450;
inline constexpr uint32_t custom_effect_count = 0x8002B370; // presets in effect_preset_list

// The music player's data in the game image: the sequence command table of
// 128 handler addresses, and its doubles.
inline constexpr uint32_t sequence_command_table = 0x8002B0C0;
inline constexpr uint32_t drum_envelope_numerator = 0x8002E358;
inline constexpr uint32_t semitone_exponent_scale = 0x8002E360;
inline constexpr uint32_t music_pitch_limit = 0x8002E368;
inline constexpr uint32_t bend_centre = 0x8002E370;
// The exponential: numerator and denominator coefficients of y, y², y³, y⁴,
// y⁵, y⁶ for negative arguments; coefficients of x⁰ … x⁶ for positive ones.
inline constexpr uint32_t exp_negative_numerator = 0x8002E398;
inline constexpr uint32_t exp_negative_coefficients[6] = {0x8002E378, 0x8002E380, 0x8002E388,
                                                          0x8002E390, 0x8002E3A0, 0x8002E3A8};
inline constexpr uint32_t exp_positive_coefficients[7] = {0x8002E3D0, 0x8002E3B0, 0x8002E3B8, 0x8002E3C0,
                                                          0x8002E3C8, 0x8002E3D8, 0x8002E3E0};
inline constexpr uint32_t fine_tune_scale = 0x8002E3E8;
inline constexpr uint32_t envelope_numerator = 0x8002E3F0;
inline constexpr uint32_t vibrato_rate_numerator = 0x8002E3F8;
inline constexpr uint32_t vibrato_depth_scale = 0x8002E400;
inline constexpr uint32_t inverted_vibrato_rate_numerator = 0x8002E408;
inline constexpr uint32_t inverted_vibrato_depth_scale = 0x8002E410;
inline constexpr uint32_t detune_scale = 0x8002E418;
inline constexpr uint32_t bend_range_scale = 0x8002E420;

// The classic synthesizer's records by their byte offsets in console RAM.
namespace audio::classic {
// The handlers the filters are built with.
inline constexpr uint32_t adpcm_pull = 0x80018590;
inline constexpr uint32_t raw16_pull = 0x800189D4;
inline constexpr uint32_t load_parameter = 0x80018D70;
inline constexpr uint32_t resample_pull = 0x80019FF0;
inline constexpr uint32_t resample_parameter = 0x8001A1DC;
inline constexpr uint32_t envmix_pull = 0x800191B0;
inline constexpr uint32_t envmix_parameter = 0x800196B0;
inline constexpr uint32_t aux_pull = 0x800190A0;
inline constexpr uint32_t aux_parameter = 0x8001917C;
inline constexpr uint32_t main_pull = 0x80019E80;
inline constexpr uint32_t main_parameter = 0x80019FC0;
inline constexpr uint32_t save_pull = 0x8001AE40;
inline constexpr uint32_t save_parameter = 0x8001AEE8;
inline constexpr uint32_t fx_pull = 0x8001A2A0;
inline constexpr uint32_t fx_parameter = 0x8001A614;
} // namespace audio::classic

// The compact synthesizer's records by their byte offsets in console RAM.
namespace audio {
// Routines stored in the records.
inline constexpr uint32_t mix_without_effect = 0x8000B610;
inline constexpr uint32_t mix_with_effect = 0x8000CEC0;
} // namespace audio

// Frame sizes.
inline constexpr uint32_t frame_sizes_trap = 0x8000B4E0;

// The audio manager's records by their byte offsets in console RAM.
namespace audio {
// Routines whose addresses the audio manager hands out.
inline constexpr uint32_t audio_thread_entry = 0x8000B218;
inline constexpr uint32_t dma_new_routine = 0x8000AD14;
inline constexpr uint32_t dma_routine = 0x8000AD20;
} // namespace audio

// The music player's records by their byte offsets in console RAM.
namespace audio::music::ptr_bank {
inline constexpr uint32_t relocated_bit = 0x80000000u;
} // namespace audio::music::ptr_bank

// The records that pass between the audio heap.
namespace audio {
// The effect unit's parameter routine, which both synthesizers install.
inline constexpr uint32_t fx_parameter_setter = 0x8001A628;
} // namespace audio

} // namespace boot
