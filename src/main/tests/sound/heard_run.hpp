// A headless run as a listener hears it: the program's output dumped to
// its file, each buffer the game hands the output logged with the
// synthesizer's time at its end and the dump's length after it, and the
// songs and effects the game starts seen in the music player's channels at
// every controller read. The game's audio thread keeps to the output
// device's pace by itself, while the headless game runs as fast as the host
// lets it: its sound falls behind its frames. While a step listens, the run
// keeps to the device's pace too, so that the music keeps to the frames.
#pragma once

#include "player_rules.hpp"

#include "../match/flow.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <vector>

namespace sound_test {

// A buffer the output took: the synthesizer's output time at its end (all
// times here are that clock's), its frames, and the dump's frames after
// it. A save state loaded sends the clock back: the buffers after it make a
// segment of their own.
struct Buffer {
    int64_t end;
    int64_t frames;
    int64_t dumped;
};

// A song or an effect the game started, as the player's channels show it:
// which, the output time of the channel's first frame, and the latest time
// a controller read saw it still playing.
struct Started {
    const sound::Song* song = nullptr;
    const sound::Effect* effect = nullptr;
    uint32_t handle = 0;
    int64_t first_frame = 0;
    int64_t last_seen = 0;
};

struct Heard;
struct Findings;

class HeardRun : public match_test::Watch {
public:
    // `listening` says for each step of the run, by its index, whether the
    // run keeps to the device's pace while the game makes its way to it;
    // `save_at` is how long after its start the title song is saved and
    // resumed (0: never); at the run's end `judge` checks what was heard.
    HeardRun(std::filesystem::path dump, std::function<bool(size_t step)> listening, int64_t save_at,
             std::function<Findings(const Heard&)> judge);

    const match_test::Hearing& hearing() const { return hearing_; }
    bool step(uint8_t* rdram, match_test::Pads& pads) override;
    void every_read(uint8_t* rdram) override;
    bool finish() override;

private:
    void hear(uint8_t* rdram, size_t frames);
    void watch_channels(uint8_t* rdram);

    std::filesystem::path dump_;
    std::function<bool(size_t)> listening_;
    int64_t save_at_;
    std::function<Findings(const Heard&)> judge_;
    match_test::Hearing hearing_;
    // The audio thread adds to the log while the run goes on, and may still
    // do so after it, while the checks read it.
    std::mutex log_mutex_;
    std::vector<Buffer> buffers_;
    bool log_closed_ = false;
    std::vector<Started> started_;
    bool saved_ = false;
    bool kept_pace_ = true;
};

} // namespace sound_test
