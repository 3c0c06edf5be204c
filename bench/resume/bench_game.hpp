#pragma once

#include <divederirid/context.hpp>

extern "C" {
void func_80110000(uint8_t* rdram, dideve_context* ctx); // adds a0 to v0
void func_80110100(uint8_t* rdram, dideve_context* ctx); // calls it through a recorded site
void func_80110200(uint8_t* rdram, dideve_context* ctx); // calls it plainly
}
