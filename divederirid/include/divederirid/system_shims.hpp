// Console-OS calls that have nothing to do on the host: start-up, caches and
// interrupt masks.
#pragma once

#include <divederirid/context.hpp>

extern "C" {
void osInitialize_dideve(uint8_t* rdram, dideve_context* ctx);
void __osInitialize_common_dideve(uint8_t* rdram, dideve_context* ctx);
void osInvalDCache_dideve(uint8_t* rdram, dideve_context* ctx);
void osInvalICache_dideve(uint8_t* rdram, dideve_context* ctx);
void osWritebackDCache_dideve(uint8_t* rdram, dideve_context* ctx);
void osWritebackDCacheAll_dideve(uint8_t* rdram, dideve_context* ctx);
void osSetIntMask_dideve(uint8_t* rdram, dideve_context* ctx);
void __osDisableInt_dideve(uint8_t* rdram, dideve_context* ctx);
void __osRestoreInt_dideve(uint8_t* rdram, dideve_context* ctx);
void __osSetFpcCsr_dideve(uint8_t* rdram, dideve_context* ctx);
}
