// The frame's rules as the compiler's tree shows them: every frame word is
// named (no bare number as its offset, added to the stack pointer or as a
// frame's size), read and written through frame_word (not by its address
// through the memory accessors), and frame_word has no second name (a
// helper whose one statement hands its own offset parameter on to a frame
// accessor).
#pragma once

#include <clang-c/Index.h>

#include <set>
#include <string>
#include <vector>

namespace gamecheck {

// The expression under implicit conversions, parentheses and casts.
CXCursor without_casts(CXCursor expression);

// Whether an expression is the stack pointer itself: ctx->r29, its low
// word, cast or not.
bool is_stack_pointer(CXCursor expression);

// Whether an expression computes from the stack pointer: it reads ctx->r29,
// or a local that holds a copy of it. A local that holds the address of a
// record in the frame is the record's, whose fields are read by address.
bool is_stack_derived(CXCursor expression, const std::set<std::string>& stack_copies);

// The stack pointer plus or minus a number.
bool is_bare_stack_offset(CXTranslationUnit unit, CXCursor binary_operator, const std::set<std::string>& stack_copies);

// A number as a frame word's offset or as a frame's size.
bool is_bare_frame_argument(const std::string& callee, const std::vector<CXCursor>& arguments);

// A word-sized memory accessor at an address computed from the stack pointer.
bool reads_frame_word_past_accessor(const std::string& callee, const std::vector<CXCursor>& arguments,
                                    const std::set<std::string>& stack_copies);

// The accessor a function's body only hands its parameter on to, or "".
std::string frame_helper_accessor(CXCursor body, const std::vector<std::string>& parameters);

} // namespace gamecheck
