// Recording fakes of the match routines the contact routines call: those
// that set the ball loose, the fumble notice, the
// knock-off check and two cue processes.
#pragma once

#include <cstdint>
#include <vector>

namespace contact_test {

struct Handed {
    uint32_t routine; // its console address
    uint32_t a0;
    uint32_t a1;
    uint32_t a2;
    uint32_t a3 = 0;
    bool operator==(const Handed&) const = default;
};

struct ContactFakes {
    std::vector<Handed> loose;
    // The match routines the handlers called, by console address.
    std::vector<uint32_t> called;
};

ContactFakes& contact_fakes();
void reset_contact_fakes();

} // namespace contact_test
