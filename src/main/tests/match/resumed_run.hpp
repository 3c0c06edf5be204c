// The same run again with save states: in every tenth play of the
// uninterrupted run's frames, at a controller read drawn from the seed, the
// game is saved, written to its file and loaded back from it, and each
// frame the script sees must be the uninterrupted run's.
#pragma once

#include "frame_trace.hpp"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace match_test {

// What a test shares with the processes of its runs, which run the test's
// body again: the file of the uninterrupted run's frames and the seed of
// the saves' reads, kept in the test's environment. A seed given there
// already is taken, so that a failing draw can be run again.
struct ResumeShare {
    std::filesystem::path frames;
    uint64_t seed;
};
ResumeShare resume_share(const char* name);

class ResumedRun : public FrameRecorder {
public:
    ResumedRun(const std::filesystem::path& uninterrupted, uint64_t seed);
    bool step(uint8_t* rdram, Pads& pads) override;
    bool finish() override;

    // The controller reads, counted from 1, at which the saves are asked for.
    const std::vector<long>& save_reads() const { return save_reads_; }

private:
    std::vector<Frame> uninterrupted_;
    std::vector<long> save_reads_;
    size_t next_save_ = 0;
    bool differed_ = false;
};

} // namespace match_test
