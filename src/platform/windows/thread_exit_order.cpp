// The order in which an ending thread tears down its thread_local objects.
//
// With MinGW's threads, thread_local variables live in storage that the
// compiler's run time hands out per thread and frees from a thread-exit
// callback of its own; the standard library runs the objects' destructors
// from another such callback. The callbacks run in the order they were
// registered, and the storage's is registered at the first access to any
// thread_local, which comes before the first object with a destructor: so
// every ending thread frees the storage first and then destroys the
// objects in it, handing freed memory to the allocator again. An ending
// thread corrupted the heap that way, and the program crashed when its
// render threads ended at quitting.
//
// Asking the standard library for a thread-exit destructor before any
// thread_local is touched registers its callback first: the destructors
// then run while their storage is still there.
#include "thread_exit_order.hpp"

extern "C" int __cxa_thread_atexit(void (*destructor)(void*), void* object, void* module);

namespace quarn {

namespace {

void nothing(void*) {}

// Before any other static initialiser of the program, some of which may
// use a thread_local.
[[gnu::constructor(101)]] void destructors_before_storage() { __cxa_thread_atexit(nothing, nullptr, nullptr); }

} // namespace

void order_thread_exit() {}

} // namespace quarn
