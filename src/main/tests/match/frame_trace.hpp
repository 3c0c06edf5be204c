// A headless run's frames as digests, one at every controller read the
// script sees, with the number of the play the match was in: written to a
// file by one run and compared with another's, frame for frame.
#pragma once

#include "flow.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace match_test {

struct Frame {
    uint64_t digest;
    // The snaps so far: a play runs from its snap to the next one's.
    int32_t play;
    // 1 when the digest covers the whole of console RAM, 0 the match's words only.
    uint32_t whole;
};

// The digest of console RAM at the `read`-th controller read: the match's
// words at every read and, at every 64th, the whole of console RAM but for
// what is another run's in another process: the host pointers that the
// runtime keeps in thread records and the host clock's readings in the
// scheduler's task records.
Frame frame_at(uint8_t* rdram, long read, int32_t play);

bool write_frames(const std::filesystem::path& file, const std::vector<Frame>& frames);
std::vector<Frame> read_frames(const std::filesystem::path& file);

// Counts the snaps and records each frame; at the run's end writes the
// frames to `file`.
class FrameRecorder : public Watch {
public:
    explicit FrameRecorder(std::filesystem::path file) : file_(std::move(file)) {}
    bool step(uint8_t* rdram, Pads& pads) override;
    bool finish() override;

protected:
    // The frame of this read, and the play it is in.
    Frame take(uint8_t* rdram);
    std::vector<Frame> frames_;

private:
    std::filesystem::path file_;
    int32_t play_ = 0;
    bool live_ = false;
};

} // namespace match_test
