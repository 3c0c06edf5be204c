// The Controller Pak in the first port as the test program has it: put in
// with an image of 32 KB, or taken out. The main segment's programs keep it
// in the boot segment's stand-in for the product's pak hooks; a program that
// runs the product's own pak code keeps it in that code's file.
#pragma once

#include <cstdint>
#include <span>

namespace pak_slot {

void put_in(std::span<const uint8_t> image);
void take_out();
// While set, every block write fails as a pak that no longer takes writes
// does; a pak that cannot be made to fail says so in the test.
void fail_writes(bool fail);

} // namespace pak_slot
