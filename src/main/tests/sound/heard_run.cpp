#include "heard_run.hpp"

#include "heard_checks.hpp"
#include "player_channels.hpp"

#include "../match/save_and_resume.hpp"
#include "../match/scenario.hpp"

#include <quarn/audio_output.hpp>

#include <velmor_test/waits.hpp>

#include <algorithm>
#include <cstdio>

namespace sound_test {
namespace {

// The game's audio thread builds a buffer only while the device's queue
// holds no more than a video frame of sound beyond the buffer it queued
// last (the audio-interface hooks). Kept below one video frame at each
// read, the queue lets the thread build a buffer at every retrace, so that
// the music keeps to the game's frames; otherwise the game runs ahead of
// the device and its sound falls behind.
constexpr uint32_t paced_queue = sound::output_rate / 60;

// The program opens its output at 48000 Hz, and the dummy device plays at
// the rate asked for. The output puts the game's full scale at half of the
// dump's; a sample near it is clipped.
constexpr double dump_rate = 48000;
constexpr float clipping = 0.49f;

// The output time of a channel's first frame: the player's next frame,
// less the frames the channel has run, which its clock counts: the start
// tempo in the first, its own in the others.
int64_t first_frame(uint8_t* rdram, const Playing& channel, int64_t units_a_frame) {
    const int64_t start_units = tempo_units(120);
    const int64_t frames = channel.clock < start_units ? 0 : 1 + (channel.clock - start_units) / units_a_frame;
    return next_player_frame(rdram) - frame_samples * frames;
}

} // namespace

HeardRun::HeardRun(std::filesystem::path dump, std::function<bool(size_t)> listening, int64_t save_at,
                   std::function<Findings(const Heard&)> judge)
    : dump_(std::move(dump)), listening_(std::move(listening)), save_at_(save_at),
      judge_(std::move(judge)), hearing_{dump_, [this](uint8_t* rdram, size_t frames) { hear(rdram, frames); }} {}

void HeardRun::hear(uint8_t* rdram, size_t frames) {
    std::error_code missing;
    const auto size = std::filesystem::file_size(dump_, missing);
    std::lock_guard lock(log_mutex_);
    if (log_closed_)
        return;
    buffers_.push_back({synth_time(rdram), static_cast<int64_t>(frames), missing ? 0 : static_cast<int64_t>(size / 8)});
}

// A save state is taken and loaded at a point where the game's threads
// stand still between frames: a read held back for the device would keep
// the game from coming to it.
void HeardRun::every_read(uint8_t*) {
    const auto* scenario = dynamic_cast<const match_test::Scenario*>(steps_);
    if (scenario == nullptr || !listening_(scenario->steps_reached()) || match_test::save_state_under_way())
        return;
    if (!velmor_test::wait_until([] { return quarn::audio::pending_frames() < paced_queue; })) {
        std::fprintf(stderr, "[heard] the output device did not play its queue\n");
        kept_pace_ = false;
    }
}

void HeardRun::watch_channels(uint8_t* rdram) {
    const int64_t now = synth_time(rdram);
    for (const Playing& channel : playing(rdram)) {
        Started* known = nullptr;
        for (Started& started : started_)
            if (started.handle == channel.handle)
                known = &started;
        if (known != nullptr) {
            known->last_seen = std::max(known->last_seen, now);
            continue;
        }
        const int64_t units = tempo_units(channel.song != nullptr ? channel.song->tempo : 120);
        started_.push_back({channel.song, channel.effect, channel.handle, first_frame(rdram, channel, units), now});
    }
}

bool HeardRun::step(uint8_t* rdram, match_test::Pads& pads) {
    watch_channels(rdram);
    if (save_at_ != 0 && !saved_) {
        for (const Started& started : started_) {
            if (started.song == &sound::title_song && synth_time(rdram) >= started.first_frame + save_at_) {
                std::fprintf(stderr, "[heard] a save state asked for in the title song\n");
                match_test::save_and_resume();
                saved_ = true;
                break;
            }
        }
    }
    return steps_->step(rdram, pads);
}

bool HeardRun::finish() {
    std::vector<Buffer> buffers;
    {
        std::lock_guard lock(log_mutex_);
        log_closed_ = true;
        buffers = buffers_;
    }
    DumpedOutput dump(dump_, dump_rate);
    const HeardTimeline timeline(buffers, dump_rate, dump.frames());
    const Heard heard{std::move(dump), timeline, started_};
    std::error_code left;
    std::filesystem::remove(dump_, left);
    const Findings findings = judge_(heard);
    for (const std::string& difference : findings.differences)
        std::fprintf(stderr, "[heard] %s\n", difference.c_str());
    const float peak = heard.dump.peak();
    const bool clear = peak < clipping;
    if (!clear)
        std::fprintf(stderr, "[heard] the output reaches %.3f of full scale\n", 2 * peak);
    const bool as_the_data_says = findings.differences.empty() && clear && kept_pace_;
    if (as_the_data_says)
        std::fprintf(stderr, "[heard] %d notes of the songs and %d effects as the cartridge's data says\n",
                     findings.notes, findings.effects);
    return as_the_data_says;
}

} // namespace sound_test
