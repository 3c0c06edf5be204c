// Linked into every program that has the start-up hooks: an ending
// thread's thread_local objects are destroyed before their storage is
// freed (see thread_exit_order.cpp).
#pragma once

namespace quarn {

// Does nothing; calling it keeps the ordering's initialiser in the program.
void order_thread_exit();

} // namespace quarn
