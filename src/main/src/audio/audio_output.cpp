/*
 * Turns the game's 16-bit stereo buffers into sound on an SDL output device. queue_samples scales
 * them to float, passes them through an SDL stream that converts from the game's rate to the
 * device's, and queues the result; the amount still queued, converted back to the game's rate, is
 * what the game is told remains. reset opens the device and set_frequency changes the game's rate.
 * These three hold audio_mutex throughout, and the helpers that touch the device or the stream
 * rely on their caller holding it.
 */
#include <quarn/audio_output.hpp>
#include <quarn/ui_services.hpp>

#include <SDL.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Bounds how far sound may lag behind the picture: at 48000 Hz, 200 ms is 9600 frames or 76800
// bytes.
constexpr uint32_t queue_limit_ms = 200;
constexpr uint32_t reopen_spacing_ms = 1000;
// The drop count runs for the whole process, so the 1st, 61st and 121st dropped buffers are
// logged.
constexpr uint32_t drops_per_log_line = 60;
constexpr uint32_t bytes_per_frame = 8; // float stereo

std::mutex audio_mutex;
SDL_AudioDeviceID device = 0;
SDL_AudioStream* stream = nullptr;
// The game's rate, which the stream takes in; output_sample_rate is the device's, which it gives
// out. A change to either needs rebuild_stream.
std::atomic<uint32_t> sample_rate{48000};
std::atomic<uint32_t> output_sample_rate{48000};
std::atomic<uint32_t> last_frames{0};
std::atomic<bool> host_mute{false};
uint32_t dropped_buffers = 0;
uint32_t last_reopen_try = 0;
std::FILE* dump_file = nullptr;
std::vector<float> float_buffer;
std::vector<uint8_t> byte_buffer;

bool drop_test_read = false;
uint32_t drop_test_at_ms = 0;
bool drop_test_done = false;
bool mute_read = false;
bool env_mute = false;

// Returns 0 on failure and then leaves obtained_rate as it was. The spec sets no callback, which
// puts the device in SDL's queue mode, as SDL_QueueAudio needs.
SDL_AudioDeviceID open_default_device(uint32_t rate, uint32_t& obtained_rate) {
    SDL_AudioSpec wanted{};
    wanted.freq = static_cast<int>(rate);
    wanted.format = AUDIO_F32LSB;
    wanted.channels = 2;
    wanted.samples = 256;
    SDL_AudioSpec obtained{};
    // Only the frequency may differ from the request, so the format stays float stereo and
    // bytes_per_frame stays true.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id != 0) {
        obtained_rate = static_cast<uint32_t>(obtained.freq);
    }
    return id;
}

// Samples still inside the old stream are discarded with it. On failure stream is left null and an
// exception leaves through the caller.
void rebuild_stream() {
    if (stream != nullptr) {
        SDL_FreeAudioStream(stream);
    }
    stream = SDL_NewAudioStream(AUDIO_F32LSB, 2, static_cast<int>(sample_rate.load()), AUDIO_F32LSB, 2,
                                static_cast<int>(output_sample_rate.load()));
    if (stream == nullptr) {
        std::fprintf(stderr, "Error creating SDL audio stream: %s\n", SDL_GetError());
        throw std::runtime_error("Error creating SDL audio stream");
    }
}

void run_drop_test() {
    if (!drop_test_read) {
        drop_test_read = true;
        if (const char* seconds = std::getenv("QUARN_AUDIO_DROP_TEST")) {
            // The variable is in seconds: "2.5" closes the device at the first buffer after 2500
            // ticks.
            drop_test_at_ms = static_cast<uint32_t>(std::strtod(seconds, nullptr) * 1000.0);
        }
    }
    if (drop_test_at_ms == 0 || drop_test_done || SDL_GetTicks() < drop_test_at_ms) {
        return;
    }
    drop_test_done = true;
    std::fprintf(stderr, "[audio] drop test: closing the device\n");
    // The handle keeps its value, so ensure_device finds a stopped device and takes its reopening
    // path.
    SDL_CloseAudioDevice(device);
}

// Returns false when the device is gone and could not be reopened: the
// caller's buffer is then lost.
bool ensure_device() {
    const bool lost = device == 0 || SDL_GetAudioDeviceStatus(device) == SDL_AUDIO_STOPPED;
    const uint32_t now = SDL_GetTicks();
    // Between tries this returns true even with the device still lost, which is why queue_samples
    // tests device again. The unsigned difference stays right when the tick count wraps.
    if (!lost || now - last_reopen_try < reopen_spacing_ms) {
        return true;
    }
    last_reopen_try = now;
    if (device != 0) {
        std::fprintf(stderr, "[audio] output device lost; reopening the default device\n");
        SDL_CloseAudioDevice(device);
        device = 0;
    }
    // Asking for the rate already in use gives the stream a chance to survive, with the samples it
    // holds.
    const uint32_t previous_rate = output_sample_rate;
    uint32_t obtained_rate = 0;
    device = open_default_device(previous_rate, obtained_rate);
    if (device == 0) {
        return false;
    }
    output_sample_rate = obtained_rate;
    SDL_PauseAudioDevice(device, 0);
    if (obtained_rate != previous_rate) {
        rebuild_stream();
    }
    std::fprintf(stderr, "[audio] output reopened at %u Hz\n", obtained_rate);
    return true;
}

uint32_t queued_device_frames() { return device == 0 ? 0 : SDL_GetQueuedAudioSize(device) / bytes_per_frame; }

float current_gain() {
    if (!mute_read) {
        mute_read = true;
        const char* mute = std::getenv("QUARN_MUTE");
        env_mute = mute != nullptr && mute[0] == '1';
    }
    // Muting zeroes the samples but still queues them, so the queue length the game reads goes on
    // behaving as usual.
    if (env_mute || host_mute) {
        return 0.0f;
    }
    return static_cast<float>(dideveui::config::sound::get_main_volume() / 100.0);
}

} // namespace

// The rate here is the one asked of the device; the game's own rate stays as it was.
bool quarn::audio::reset(uint32_t rate) {
    std::lock_guard lock(audio_mutex);
    uint32_t obtained_rate = 0;
    device = open_default_device(rate, obtained_rate);
    if (device == 0) {
        const std::string text =
            std::string("No audio device could be found.\nError opening audio device: ") + SDL_GetError();
        dideveui::message_box(text.c_str());
        return false;
    }
    output_sample_rate = obtained_rate;
    SDL_PauseAudioDevice(device, 0);
    rebuild_stream();
    // The dump is raw samples without a header, after gain and resampling, so it plays back at the
    // device's rate.
    if (const char* dump_path = std::getenv("QUARN_AUDIO_DUMP")) {
        if (dump_file != nullptr) {
            std::fclose(dump_file);
        }
        dump_file = std::fopen(dump_path, "wb");
        std::fprintf(stderr, "[audio] dumping output (f32 stereo %u Hz) to %s\n", obtained_rate, dump_path);
    }
    return true;
}

void quarn::audio::set_frequency(uint32_t rate) {
    std::lock_guard lock(audio_mutex);
    sample_rate = rate;
    rebuild_stream();
}

// count is in 16-bit samples, two to a frame.
void quarn::audio::queue_samples(const int16_t* samples, size_t count) {
    std::lock_guard lock(audio_mutex);
    // Set ahead of every early return, so a dropped buffer still counts as the game's latest.
    last_frames = static_cast<uint32_t>(count / 2);
    // Runs before ensure_device so that the closed device is noticed within the same call.
    run_drop_test();
    if (!ensure_device()) {
        return;
    }
    if (device != 0 && output_sample_rate != 0) {
        const uint32_t queued_ms = static_cast<uint32_t>(uint64_t{queued_device_frames()} * 1000u / output_sample_rate);
        if (queued_ms > queue_limit_ms) {
            // Whole buffers are dropped: a partial one would click.
            if (dropped_buffers++ % drops_per_log_line == 0) {
                std::fprintf(stderr, "[audio] host queue over %u ms, dropping buffers (%u so far)\n", queue_limit_ms,
                             dropped_buffers);
            }
            return;
        }
    }

    // Console RAM holds host-order words, so each frame's two 16-bit
    // halves arrive exchanged; dividing by 65536 leaves full-scale game
    // samples at half of float full scale.
    const float gain = current_gain();
    float_buffer.resize(count);
    for (size_t i = 0; i + 1 < count; i += 2) {
        float_buffer[i] = gain * static_cast<float>(samples[i + 1]) / 65536.0f;
        float_buffer[i + 1] = gain * static_cast<float>(samples[i]) / 65536.0f;
    }
    if (count < 2 || stream == nullptr) {
        return;
    }
    // An odd last sample is left out: a count of 5 gives 2 frames, 4 floats, 16 bytes.
    const int put_bytes = static_cast<int>((count / 2) * 2 * sizeof(float));
    if (SDL_AudioStreamPut(stream, float_buffer.data(), put_bytes) != 0) {
        std::fprintf(stderr, "[audio] SDL_AudioStreamPut: %s\n", SDL_GetError());
        return;
    }
    // The resampler may hold back input until more arrives, so nothing being ready is normal; a
    // later call collects it.
    const int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0) {
        return;
    }
    byte_buffer.resize(static_cast<size_t>(available));
    const int got = SDL_AudioStreamGet(stream, byte_buffer.data(), available);
    if (got <= 0) {
        return;
    }
    if (device != 0) {
        SDL_QueueAudio(device, byte_buffer.data(), static_cast<uint32_t>(got));
    }
    if (dump_file != nullptr) {
        std::fwrite(byte_buffer.data(), 1, static_cast<size_t>(got), dump_file);
        std::fflush(dump_file);
    }
}

uint32_t quarn::audio::get_frames_remaining() {
    const uint32_t output_rate = output_sample_rate;
    if (device == 0 || output_rate == 0) {
        return 0;
    }
    // With 4800 frames queued at 48000 Hz and a game rate of 32000, the game is told 3200. The
    // product is taken in 64 bits because it can pass 32.
    return static_cast<uint32_t>(uint64_t{queued_device_frames()} * sample_rate / output_rate);
}

uint32_t quarn::audio::pending_frames() { return get_frames_remaining(); }
uint32_t quarn::audio::last_buffer_frames() { return last_frames; }
uint32_t quarn::audio::game_rate() { return sample_rate; }
void quarn::audio::set_mute(bool mute) { host_mute = mute; }
