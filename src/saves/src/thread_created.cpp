#include <saves/threads.hpp>

#include <divederirid/threads.hpp>

extern "C" void quarn_thread_created(uint8_t* rdram, dideve_context* ctx) {
    dideve_func_t* outermost = quarn::register_thread(rdram, ctx, divederirid::this_thread());
    if (outermost == nullptr)
        return;
    outermost(rdram, ctx);
    // The resumed chain has returned from its outermost function; the entry
    // function must not run after it.
    throw divederirid::thread_terminated();
}
