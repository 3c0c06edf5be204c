/*
 * Fills the emulated memory with the constant tables that the boot segment's C library, printf and
 * matrix routines read, and builds call contexts for running those routines. Each plant function
 * covers one group of routines and writes to the addresses named by the boot constants, so a test
 * has to call the matching one before it runs a routine of that group. Floating-point values cross
 * between host and emulated memory as bit patterns, without numeric conversion.
 */
#include "library_data.hpp"

#include <boot/console_library_names.hpp>

#include <velmor_test/registers.hpp>

#include <bit>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

namespace boot_test {

using dideve::memory::byte;
using dideve::memory::word;

namespace {

// Adds the terminating zero, so the area written is one byte longer than the text: the 32 spaces
// for printf take 33.
void write_text(uint8_t* rdram, uint32_t address, std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i)
        byte(rdram, address + static_cast<uint32_t>(i)) = static_cast<uint8_t>(text[i]);
    byte(rdram, address + static_cast<uint32_t>(text.size())) = 0;
}

} // namespace

// The pattern goes through the double-word helper, which keeps the two halves in the order the
// emulated code expects.
void write_double(uint8_t* rdram, uint32_t address, double value) {
    dideve::memory::write_double_word(rdram, address, std::bit_cast<uint64_t>(value));
}

void write_float(uint8_t* rdram, uint32_t address, float value) {
    word(rdram, address) = std::bit_cast<uint32_t>(value);
}

float read_float(uint8_t* rdram, uint32_t address) { return std::bit_cast<float>(word(rdram, address)); }

double read_double(uint8_t* rdram, uint32_t address) {
    return std::bit_cast<double>(dideve::memory::read_double_word(rdram, address));
}

// Gives the word a float has in a register or in memory: 1.0f becomes 0x3F800000.
uint32_t float_bits(float value) { return std::bit_cast<uint32_t>(value); }

// Gives each code at most one class. Tab to carriage return (9 to 13) count as space like the
// blank itself, while punctuation, other control codes and everything from 128 up get 0.
void plant_character_classes(uint8_t* rdram) {
    for (uint32_t c = 0; c < 256; ++c) {
        uint8_t classes = 0;
        if (c == ' ' || (c >= '\t' && c <= '\r'))
            classes = boot::class_space;
        else if (c >= 'A' && c <= 'Z')
            classes = boot::class_upper;
        else if (c >= 'a' && c <= 'z')
            classes = boot::class_lower;
        else if (c >= '0' && c <= '9')
            classes = boot::class_digit;
        byte(rdram, boot::character_classes + c) = classes;
    }
}

void plant_printf_tables(uint8_t* rdram) {
    write_text(rdram, boot::printf_flag_characters, " +-#0");
    // The bits pair with the flag characters by position: blank is 0x1, plus 0x2, minus 0x4, # 0x8
    // and 0 0x10. The sixth entry, 0, lines up with the text's terminator.
    const uint32_t bits[6] = {0x1, 0x2, 0x4, 0x8, 0x10, 0};
    for (uint32_t i = 0; i < 6; ++i)
        word(rdram, boot::printf_flag_bits + 4 * i) = bits[i];
    write_text(rdram, boot::printf_qualifier_characters, "hlL");
    write_text(rdram, boot::printf_spaces, std::string(32, ' '));
    write_text(rdram, boot::printf_zeros, std::string(32, '0'));
    write_text(rdram, boot::printf_lower_digits, "0123456789abcdef");
    write_text(rdram, boot::printf_upper_digits, "0123456789ABCDEF");
    // Entry i is 10 to the power 2^i, so a decimal exponent is reached by multiplying the entries
    // for its set bits: 10^13 is 1e8 * 1e4 * 1e1, since 13 = 8 + 4 + 1.
    const double powers[9] = {1e1, 1e2, 1e4, 1e8, 1e16, 1e32, 1e64, 1e128, 1e256};
    for (uint32_t i = 0; i < 9; ++i)
        write_double(rdram, boot::printf_powers_of_ten + 8 * i, powers[i]);
    write_text(rdram, boot::printf_not_a_number_text, "NaN");
    write_text(rdram, boot::printf_infinity_text, "Inf");
    write_double(rdram, boot::printf_one, 1.0);
    write_double(rdram, boot::printf_group_scale, 1e8);
    write_text(rdram, boot::printf_zero_text, "0");
}

void plant_trigonometry_constants(uint8_t* rdram) {
    constexpr double pi = std::numbers::pi;
    const float degrees = static_cast<float>(pi / 180.0);
    write_float(rdram, boot::position_degrees_to_radians, degrees);
    write_float(rdram, boot::rotate_degrees_to_radians, degrees);
    // The odd polynomial of both: the sine's Taylor terms up to x^9.
    const double coefficients[4] = {-1.0 / 6.0, 1.0 / 120.0, -1.0 / 5040.0, 1.0 / 362880.0};
    // Sine and cosine each have their own copy of the constants at separate addresses, so both
    // sets must be filled.
    for (const boot::ReducedArgumentConstants& constants : {boot::sine_constants, boot::cosine_constants}) {
        for (uint32_t i = 0; i < 4; ++i)
            write_double(rdram, constants.coefficients + 8 * i, coefficients[i]);
        write_double(rdram, constants.reciprocal_pi, 1.0 / pi);
        // Pi is split in two so that a multiple of it can be subtracted in two steps, which loses
        // fewer low bits than one rounded product.
        write_double(rdram, constants.pi_high, pi_high);
        write_double(rdram, constants.pi_low, pi_low);
        write_float(rdram, constants.out_of_range, 0.0f);
        write_double(rdram, constants.half_added, 0.5);
        write_double(rdram, constants.half_subtracted, 0.5);
    }
    // A NaN pattern: all exponent bits set and a nonzero fraction. Storing it as a word keeps the
    // exact bits.
    word(rdram, boot::trigonometry_not_a_number) = 0x7FC00000;
    for (const boot::LookAtConstants& constants : {boot::look_at_float_constants, boot::look_at_fixed_constants}) {
        write_double(rdram, constants.k1, -1.0);
        write_double(rdram, constants.k2, 1.0);
    }
    for (const boot::PerspectiveConstants& constants :
         {boot::perspective_float_constants, boot::perspective_fixed_constants}) {
        write_double(rdram, constants.degrees_to_radians, pi / 180.0);
        write_double(rdram, constants.normaliser_bound, 2.0);
        // 131072 over the bound of 2 is 65536, one more than 16 bits can hold.
        write_double(rdram, constants.normaliser_numerator, 131072.0);
        // 2^31, the first value beyond the signed 32-bit range.
        write_double(rdram, constants.unsigned_bias, 2147483648.0);
    }
}

void plant_math_constants(uint8_t* rdram) {
    constexpr double pi = std::numbers::pi;
    // Angles are held as 64-bit integers with 60 fraction bits. Pi / 2 comes to about 1.81e18,
    // well under the signed limit of about 9.22e18.
    constexpr double fixed_one = 1152921504606846976.0; // 2^60
    write_double(rdram, boot::arc_sine_upper_bound, 1.0);
    write_double(rdram, boot::arc_sine_lower_bound, -1.0);
    write_double(rdram, boot::arc_sine_one, 1.0);
    write_double(rdram, boot::arc_cosine_upper_bound, 1.0);
    write_double(rdram, boot::arc_cosine_lower_bound, -1.0);
    write_double(rdram, boot::arc_cosine_quarter_turn, pi / 2);
    write_double(rdram, boot::arc_tangent_small_bound, 1e-9);
    write_double(rdram, boot::arc_tangent_one, 1.0);
    write_double(rdram, boot::arc_tangent_reciprocal_scale, fixed_one);
    write_double(rdram, boot::arc_tangent_scale, fixed_one);
    write_double(rdram, boot::arc_tangent2_minus_quarter_turn, -pi / 2);
    write_double(rdram, boot::arc_tangent2_quarter_turn, pi / 2);
    write_double(rdram, boot::arc_tangent2_half_turn_on_axis, pi);
    write_double(rdram, boot::arc_tangent2_half_turn_below, pi);
    write_double(rdram, boot::arc_tangent2_half_turn_above, pi);
    write_double(rdram, boot::cordic_angle_divisor, fixed_one);
    for (uint32_t i = 0; i < 52; ++i) {
        // Entry i is the angle whose tangent is 2^-i: entry 0 is pi / 4, and entry 51 has shrunk
        // to about 2^60 / 2^51 = 512 units. The cast drops the fraction.
        const auto angle = static_cast<int64_t>(std::atan(std::ldexp(1.0, -static_cast<int>(i))) * fixed_one);
        dideve::memory::write_double_word(rdram, boot::cordic_angles + 8 * i, static_cast<uint64_t>(angle));
    }
    write_double(rdram, boot::ceiling_one, 1.0);
    write_double(rdram, boot::floor_one, 1.0);
    // The square root's first estimate: lines through the scaled argument.
    write_double(rdram, boot::square_root_odd_offset, 0.4267766952966369);
    write_double(rdram, boot::square_root_even_offset, 0.28125);
}

// Prepares a call without making it. Up to four arguments go in registers; the fifth and later
// ones belong in stack_words, which are stored from 16 bytes above the stack pointer, so the fifth
// is at 16 and the sixth at 20.
dideve_context library_call(uint8_t* rdram, std::initializer_list<uint32_t> arguments,
                            std::initializer_list<uint32_t> stack_words) {
    dideve_context ctx = velmor_test::make_call_context(arguments, test_stack_top);
    uint32_t at = test_stack_top + 16;
    for (uint32_t value : stack_words) {
        word(rdram, at) = value;
        at += 4;
    }
    return ctx;
}

} // namespace boot_test
