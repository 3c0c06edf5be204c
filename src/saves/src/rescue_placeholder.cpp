#include <saves/rescue.hpp>

// Until the freeze rescue exists no stall is watched: nothing is kept, so
// there is nothing to write or to call off.
std::atomic<int32_t> quarn::rescue{0};
std::atomic<double> quarn::frames_away{0.0};

void quarn::rescue_write() {}
void quarn::rescue_clear(const char*) {}
