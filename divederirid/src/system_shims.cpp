#include <divederirid/system_shims.hpp>

// Host memory is coherent and only one console thread runs at a time, so
// caches and interrupt masks have nothing to guard.
extern "C" void osInitialize_dideve(uint8_t*, dideve_context*) {}
extern "C" void __osInitialize_common_dideve(uint8_t*, dideve_context*) {}
extern "C" void osInvalDCache_dideve(uint8_t*, dideve_context*) {}
extern "C" void osInvalICache_dideve(uint8_t*, dideve_context*) {}
extern "C" void osWritebackDCache_dideve(uint8_t*, dideve_context*) {}
extern "C" void osWritebackDCacheAll_dideve(uint8_t*, dideve_context*) {}
extern "C" void osSetIntMask_dideve(uint8_t*, dideve_context*) {}
extern "C" void __osDisableInt_dideve(uint8_t*, dideve_context*) {}
extern "C" void __osRestoreInt_dideve(uint8_t*, dideve_context*) {}
extern "C" void __osSetFpcCsr_dideve(uint8_t*, dideve_context* ctx) { ctx->r2 = 0; }
