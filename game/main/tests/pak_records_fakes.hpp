// Recording fakes of what the pak status dialog and the record saving
// screen call of the save file and of the front end and that is not built
// yet: the save file's creation and record writes answer scripted results,
// the pak chooser a scripted port, the record slot screen returns at once
// (the save file's fakes are a file of their own, save_file_fakes.cpp).
// Every test that uses them resets them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace pak_records_test {

struct PakRecordFakes {
    // Results of the next creations and record writes in turn (0 =
    // success); success once used up.
    std::deque<uint32_t> create_results;
    std::deque<uint32_t> write_results;
    // The port the chooser answers for each asking port.
    uint32_t chosen_port[4] = {0, 1, 2, 3};
    // In order: "create <port>", "write <record's name> <companion> <port>
    // <slot>",
    // "choose <port> <x> <y> <z>" (floats as integers), "slot screen <port>
    // <pak port> <mode>".
    std::vector<std::string> calls;
};

PakRecordFakes& records();
void reset_records();
// The next of the scripted results, 0 once they are used up.
uint32_t next_result(std::deque<uint32_t>& results);

} // namespace pak_records_test
