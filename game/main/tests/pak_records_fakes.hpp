// Recording fakes of what the record saving screen calls of the front end
// in the main segment's tests (overlay_fakes.cpp): the pak chooser answers
// a scripted port, the record slot screen returns at once. Every test that
// uses them resets them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pak_records_test {

struct PakRecordFakes {
    // The port the chooser answers for each asking port.
    uint32_t chosen_port[4] = {0, 1, 2, 3};
    // In order: "choose <port> <x> <y> <z>" (floats as integers), "slot
    // screen <port> <pak port> <mode>".
    std::vector<std::string> calls;
};

PakRecordFakes& records();
void reset_records();

} // namespace pak_records_test
