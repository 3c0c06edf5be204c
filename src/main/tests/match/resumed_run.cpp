/*
 * Runs a match again while states are saved and resumed in it, and holds it frame by frame against
 * a recorded uninterrupted run. The reads at which to save are drawn from the recording and a seed
 * when the run is constructed. Each step records and compares a frame before it passes control on
 * to the scripted steps, then asks for a save if one is due; finish gives the verdict on the whole
 * run.
 */
#include "resumed_run.hpp"

#include "save_and_resume.hpp"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <unistd.h>

namespace match_test {
namespace {

constexpr int32_t plays_between_saves = 10;

// One read of each tenth play, each read of the play as likely as another.
// A play that the run ends in is left out: a save asked for in its last
// frames would have no frames left to be resumed in.
std::vector<long> draw_save_reads(const std::vector<Frame>& frames, uint64_t seed) {
    // The same seed and the same recording draw the same reads, so a failing run can be repeated.
    std::mt19937_64 draw(seed);
    std::vector<long> reads;
    for (size_t first = 0; first < frames.size();) {
        size_t end = first;
        while (end < frames.size() && frames[end].play == frames[first].play)
            ++end;
        if (frames[first].play > 0 && frames[first].play % plays_between_saves == 0 && end < frames.size()) {
            // Reads count from 1 and frames from 0: a play in frames 100 to 149 has first 100 and
            // end 150, and draws from reads 101 to 150.
            std::uniform_int_distribution<long> within(static_cast<long>(first) + 1, static_cast<long>(end));
            reads.push_back(within(draw));
        }
        first = end;
    }
    return reads;
}

// The first caller's value goes into the environment, which child processes inherit. A child thus
// takes the value kept there over its own, which would differ by process id or random seed.
std::string shared(const char* variable, const std::string& first) {
    if (const char* kept = std::getenv(variable))
        return kept;
    ::setenv(variable, first.c_str(), 1);
    return first;
}

} // namespace

ResumeShare resume_share(const char* name) {
    const std::string frames = (std::filesystem::temp_directory_path() /
                                (std::string("velmor-") + name + "-frames-" + std::to_string(::getpid())))
                                   .string();
    const std::string seed = std::to_string(std::random_device{}());
    return {shared("VELMOR_MATCH_FRAMES", frames), std::stoull(shared("VELMOR_RESUME_SEED", seed))};
}

// The reads are drawn from the recording already loaded, so uninterrupted_ has to be declared
// before save_reads_.
ResumedRun::ResumedRun(const std::filesystem::path& uninterrupted, uint64_t seed)
    : FrameRecorder({}), uninterrupted_(read_frames(uninterrupted)),
      save_reads_(draw_save_reads(uninterrupted_, seed)) {}

bool ResumedRun::step(uint8_t* rdram, Pads& pads) {
    const Frame frame = take(rdram);
    frames_.push_back(frame);
    const long read = static_cast<long>(frames_.size());
    // Comes before the comparison because the recording has no frame to index past its end.
    if (frames_.size() > uninterrupted_.size()) {
        std::fprintf(stderr, "[headless] stopped: the run goes on past the uninterrupted run's %zu frames\n",
                     uninterrupted_.size());
        differed_ = true;
        return false;
    }
    const Frame& expected = uninterrupted_[frames_.size() - 1];
    if (frame.digest != expected.digest || frame.play != expected.play) {
        std::fprintf(stderr,
                     "[headless] stopped: frame %ld (play %d) differs from the uninterrupted run's (play %d) in %s, "
                     "after %d states resumed\n",
                     read, frame.play, expected.play, frame.whole != 0 ? "console RAM" : "the match's words",
                     states_resumed());
        differed_ = true;
        return false;
    }
    if (!steps_->step(rdram, pads))
        return false;
    // A read that comes due while an earlier save is still under way is not lost: with >= it is
    // asked for at the first later read that is free.
    if (next_save_ < save_reads_.size() && read >= save_reads_[next_save_] && !save_state_under_way()) {
        std::fprintf(stderr, "[headless] a save state asked for at controller read %ld\n", read);
        save_and_resume();
        ++next_save_;
    }
    return true;
}

// A run that drew no reads fails even when its frames all match, since it resumed nothing. A
// difference already reported by step is not reported again as a wrong frame count.
bool ResumedRun::finish() {
    const bool all_frames = !differed_ && frames_.size() == uninterrupted_.size();
    if (!differed_ && !all_frames)
        std::fprintf(stderr, "[headless] stopped: %zu frames, the uninterrupted run had %zu\n", frames_.size(),
                     uninterrupted_.size());
    if (save_reads_.empty())
        std::fprintf(stderr, "[headless] stopped: the uninterrupted run has no tenth play\n");
    const bool all_resumed = states_resumed() == static_cast<int>(save_reads_.size());
    if (!all_resumed)
        std::fprintf(stderr, "[headless] stopped: %d of %zu states resumed\n", states_resumed(), save_reads_.size());
    if (all_frames && all_resumed)
        std::fprintf(stderr, "[headless] %d states resumed, every frame the uninterrupted run's\n", states_resumed());
    return all_frames && all_resumed && !save_reads_.empty();
}

} // namespace match_test
