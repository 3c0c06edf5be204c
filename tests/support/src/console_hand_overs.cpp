// The console's progress for a wait, apart from the waits themselves, which
// test programs without the console runtime compile as well.
#include <velmor_test/waits.hpp>

#include <divederirid/threads.hpp>

namespace velmor_test {

Progress console_hand_overs() { return {"console thread hand-overs", divederirid::hand_overs}; }

} // namespace velmor_test
