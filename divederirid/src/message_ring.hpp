// Placing a message into a console queue's ring, shared by sends and by the
// delivery of external messages.
#pragma once

#include <cstdint>

namespace divederirid {

// False when the ring is full. Otherwise the message goes to the back, or to
// the front when jammed, and the first waiting receiver becomes runnable.
bool try_place_message(uint8_t* rdram, int32_t mq, uint32_t mesg, bool jam);

} // namespace divederirid
