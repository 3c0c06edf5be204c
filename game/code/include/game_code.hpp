// What every translated function of every game section uses, the same way in
// each: console RAM and the register file as the console's calling convention
// lays them out, the function's frame on the console stack and the arguments
// that travel on it, calls made with their arguments, signed word arithmetic
// and the console FPU's conversion to a word as the console does them, and
// the game's debug print and halt.
#pragma once

#include <divederirid/context.hpp>
#include <divederirid/thread_calls.hpp>

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <span>

// How a section's header declares its translated functions, each with C
// linkage and the game's calling convention.
#define GAME_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

// The game's debug print, which the product layer carries out.
extern "C" void quarn_debug_printf(uint8_t* rdram, dideve_context* ctx);

namespace game_code {

using dideve::sign_extend;
using dideve::memory::byte;
using dideve::memory::half;
using dideve::memory::single;
using dideve::memory::word;

// A function of a section's function list, at its console address.
struct SectionFunction {
    uint32_t vram;
    dideve_func_t* func;
};

// Where a section lies in the ROM and in console RAM, and its function list,
// ascending by console address.
struct Section {
    uint32_t rom;
    uint32_t ram;
    uint32_t size;
    std::span<const SectionFunction> functions;
};

// A register's 32-bit value.
inline uint32_t low(uint64_t value) { return static_cast<uint32_t>(value); }

// Words compare as the console's signed instructions do; the arithmetic itself
// stays on unsigned words, which wrap as the console's do.
inline int32_t as_signed(uint32_t value) { return static_cast<int32_t>(value); }
inline int32_t signed_half(uint8_t* rdram, uint32_t address) { return static_cast<int16_t>(half(rdram, address)); }

// Signed 32-bit arithmetic as the console's instructions do it: a sum,
// difference or product wraps (signed overflow is undefined in C++), and a
// quotient truncates toward zero, the one a word cannot hold (-2^31 over
// -1) wrapping too. A zero divisor is the caller's to rule out: the console
// traps on it.
inline int32_t wrapping_add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapping_subtract(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapping_multiply(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
inline int32_t wrapping_divide(int32_t a, int32_t b) { return b == -1 ? wrapping_subtract(0, a) : a / b; }

// Floats travel as their bit patterns in integer registers and words.
inline uint32_t float_bits(float value) { return std::bit_cast<uint32_t>(value); }
inline float bits_float(uint32_t bits) { return std::bit_cast<float>(bits); }
inline float read_float(uint8_t* rdram, uint32_t address) { return bits_float(word(rdram, address)); }
inline void write_float(uint8_t* rdram, uint32_t address, float value) { word(rdram, address) = float_bits(value); }

// Doubles in console memory: two big-endian words, the high one first.
inline double read_double(uint8_t* rdram, uint32_t address) {
    return std::bit_cast<double>(dideve::memory::read_double_word(rdram, address));
}
inline void write_double(uint8_t* rdram, uint32_t address, double value) {
    dideve::memory::write_double_word(rdram, address, std::bit_cast<uint64_t>(value));
}

// trunc.w.s and trunc.w.d: toward zero. A value the word cannot hold, an
// infinity or a not-a-number is an invalid operation, whose result the
// console's FPU gives as 0x7FFFFFFF while that exception is masked, as the
// game runs it.
inline constexpr int32_t invalid_conversion = 0x7FFFFFFF;
// The bounds are compared in double precision, which holds every single.
template <typename Real>
int32_t truncate_to_word(Real value) {
    const double wide = value;
    if (!(wide > -2147483649.0 && wide < 2147483648.0))
        return invalid_conversion;
    return static_cast<int32_t>(value);
}

// The function's frame: sp lowered by `size` on entry and raised again before
// it returns.
inline void open_frame(dideve_context* ctx, uint32_t size) { ctx->r29 = sign_extend(low(ctx->r29) - size); }
inline void close_frame(dideve_context* ctx, uint32_t size) { ctx->r29 = sign_extend(low(ctx->r29) + size); }
inline uint32_t& frame_word(uint8_t* rdram, dideve_context* ctx, uint32_t offset) {
    return word(rdram, low(ctx->r29) + offset);
}

// The frame of a routine that makes no recorded call and leaves it by more
// than one way (the console libraries' error returns): opened for the length
// of a C++ scope, so that the stack pointer comes back on every path. Its
// words are read with frame_word and its buffers lie at low(ctx->r29) plus
// their offsets. A function that makes recorded calls opens and closes its
// frame itself: a resume jumps into its body past any scope.
class FrameScope {
public:
    FrameScope(dideve_context* ctx, uint32_t size) : ctx_(ctx), size_(size) { open_frame(ctx, size); }
    ~FrameScope() { close_frame(ctx_, size_); }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    dideve_context* ctx_;
    uint32_t size_;
};

inline void set_arguments(dideve_context* ctx, uint32_t a0, uint32_t a1 = 0, uint32_t a2 = 0, uint32_t a3 = 0) {
    ctx->r4 = sign_extend(a0);
    ctx->r5 = sign_extend(a1);
    ctx->r6 = sign_extend(a2);
    ctx->r7 = sign_extend(a3);
}
inline void set_result(dideve_context* ctx, uint32_t value) { ctx->r2 = sign_extend(value); }

// Arguments after a3 travel on the stack: the argument with index n (the
// fifth has index 4) is the word at sp + 4n of the caller, whose first 16
// bytes are the home slots of the four register arguments. Both accessors
// count in these indices, so a slot is named by the argument it carries.
enum StackArgument : uint32_t {
    first_argument,
    second_argument,
    third_argument,
    fourth_argument,
    fifth_argument,
    sixth_argument,
    seventh_argument,
    eighth_argument,
    ninth_argument,
    tenth_argument,
    eleventh_argument,
    twelfth_argument,
    thirteenth_argument,
    fourteenth_argument,
};
inline constexpr uint32_t stack_slot(StackArgument argument) { return 4 * static_cast<uint32_t>(argument); }

// The words from sp + 0x10 of a function's frame carry the stack arguments of
// the calls it makes; its own words lie above them, from `outgoing_area` on,
// where no call with more than four arguments overwrites them. This is also
// the smallest frame of a function that passes stack arguments.
inline constexpr uint32_t outgoing_area = 0x20;

// A stack argument of the calls this function makes, in its own frame.
inline uint32_t& outgoing_argument(uint8_t* rdram, dideve_context* ctx, StackArgument argument) {
    return frame_word(rdram, ctx, stack_slot(argument));
}
// Words of the calls this function makes, from `first` on.
inline void set_stack_arguments(uint8_t* rdram, dideve_context* ctx, std::initializer_list<uint32_t> values,
                                StackArgument first = fifth_argument) {
    uint32_t slot = stack_slot(first);
    for (uint32_t value : values) {
        frame_word(rdram, ctx, slot) = value;
        slot += 4;
    }
}
// A stack argument this function was given: in its caller's frame, above
// this function's own when it has opened one of `frame_size` bytes.
inline uint32_t& incoming_argument(uint8_t* rdram, dideve_context* ctx, StackArgument argument,
                                   uint32_t frame_size = 0) {
    return frame_word(rdram, ctx, frame_size + stack_slot(argument));
}

// A call that takes its arguments in a0-a3 only and cannot block; v0 after it.
inline uint32_t call_with(uint8_t* rdram, dideve_context* ctx, dideve_func_t* function, uint32_t a0 = 0,
                          uint32_t a1 = 0, uint32_t a2 = 0, uint32_t a3 = 0) {
    set_arguments(ctx, a0, a1, a2, a3);
    function(rdram, ctx);
    return low(ctx->r2);
}

// Bytes of console memory, one at a time from the lowest address upward, as
// the console lays them out.
inline void fill_bytes(uint8_t* rdram, uint32_t address, uint8_t value, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        byte(rdram, address + i) = value;
}
inline void clear_bytes(uint8_t* rdram, uint32_t address, uint32_t count) { fill_bytes(rdram, address, 0, count); }
inline void copy_bytes(uint8_t* rdram, uint32_t destination, uint32_t source, uint32_t count) {
    for (uint32_t i = 0; i < count; ++i)
        byte(rdram, destination + i) = byte(rdram, source + i);
}

// The game's debug print of a format from its image with up to three
// arguments.
inline void print_debug(uint8_t* rdram, dideve_context* ctx, uint32_t format, uint32_t a1 = 0, uint32_t a2 = 0,
                        uint32_t a3 = 0) {
    call_with(rdram, ctx, quarn_debug_printf, format, a1, a2, a3);
}

// Where the console code jumps to itself for good, or waits in a loop: the
// runtime keeps the thread idle, delivering events and letting others run.
// Each is the one-line adapter a recorded call hands on.
inline void halt_for_good(uint8_t* rdram, dideve_context*) { pause_self(rdram); }
inline void idle_briefly(uint8_t* rdram, dideve_context*) { yield_self_1ms(rdram); }

} // namespace game_code
