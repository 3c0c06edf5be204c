// Console addresses of the words, tables and constants of the boot segment's
// console libraries: matrices and trigonometry, double-precision math, the C
// library, formatted output and the Controller Pak file system. The
// constants and tables lie in the game's data, loaded from the ROM; the
// routines read them at each use.
#pragma once

#include <cstdint>

namespace boot {

// Matrices and trigonometry.
inline constexpr uint32_t position_degrees_to_radians = 0x8002BBB0; // float
inline constexpr uint32_t gu_random_state = 0x8002BBC0;
inline constexpr uint32_t rotate_degrees_to_radians = 0x8002BBD0; // float

struct ReducedArgumentConstants {
    uint32_t coefficients; // four doubles: the odd polynomial's P1-P4
    uint32_t reciprocal_pi;
    uint32_t pi_high;
    uint32_t pi_low;
    uint32_t out_of_range;    // float
    uint32_t half_added;      // double
    uint32_t half_subtracted; // double
};
inline constexpr ReducedArgumentConstants cosine_constants{0x8002EBD8, 0x8002EBF8, 0x8002EC00, 0x8002EC08,
                                                           0x8002EC10, 0x8002EC18, 0x8002EC20};
inline constexpr ReducedArgumentConstants sine_constants{0x8002EC98, 0x8002ECB8, 0x8002ECC0, 0x8002ECC8,
                                                         0x8002ECD0, 0x8002ECD8, 0x8002ECE0};
inline constexpr uint32_t trigonometry_not_a_number = 0x8002ED50; // float

struct LookAtConstants {
    uint32_t k1; // double
    uint32_t k2; // double
};
inline constexpr LookAtConstants look_at_float_constants{0x8002EC30, 0x8002EC38};
inline constexpr LookAtConstants look_at_fixed_constants{0x8002EC40, 0x8002EC48};

struct PerspectiveConstants {
    uint32_t degrees_to_radians;   // double
    uint32_t normaliser_bound;     // double
    uint32_t normaliser_numerator; // double
    uint32_t unsigned_bias;        // double
};
inline constexpr PerspectiveConstants perspective_float_constants{0x8002EC50, 0x8002EC58, 0x8002EC60, 0x8002EC68};
inline constexpr PerspectiveConstants perspective_fixed_constants{0x8002EC70, 0x8002EC78, 0x8002EC80, 0x8002EC88};

// Double-precision math.
inline constexpr uint32_t math_error_code = 0x8005BDF0; // s32, 33 domain or 34 range
inline constexpr uint32_t cordic_angles = 0x8002D020;   // 52 signed 64-bit entries
inline constexpr uint32_t cordic_angle_divisor = 0x8002EF90;
inline constexpr uint32_t name_arc_sine = 0x8002EF50;
inline constexpr uint32_t arc_sine_upper_bound = 0x8002EF58;
inline constexpr uint32_t arc_sine_lower_bound = 0x8002EF60;
inline constexpr uint32_t arc_sine_one = 0x8002EF68;
inline constexpr uint32_t name_arc_cosine = 0x8002EF70;
inline constexpr uint32_t arc_cosine_upper_bound = 0x8002EF78;
inline constexpr uint32_t arc_cosine_lower_bound = 0x8002EF80;
inline constexpr uint32_t arc_cosine_quarter_turn = 0x8002EF88;
inline constexpr uint32_t arc_tangent_small_bound = 0x8002EF98;
inline constexpr uint32_t arc_tangent_one = 0x8002EFA0;
inline constexpr uint32_t arc_tangent_reciprocal_scale = 0x8002EFA8;
inline constexpr uint32_t arc_tangent_scale = 0x8002EFB0;
inline constexpr uint32_t name_arc_tangent2 = 0x8002EFB8;
inline constexpr uint32_t arc_tangent2_minus_quarter_turn = 0x8002EFC0;
inline constexpr uint32_t arc_tangent2_quarter_turn = 0x8002EFC8;
inline constexpr uint32_t arc_tangent2_half_turn_on_axis = 0x8002EFD0;
inline constexpr uint32_t arc_tangent2_half_turn_below = 0x8002EFD8;
inline constexpr uint32_t arc_tangent2_half_turn_above = 0x8002EFE0;
inline constexpr uint32_t ceiling_one = 0x8002EFF0;
inline constexpr uint32_t floor_one = 0x8002EFF8;
inline constexpr uint32_t name_square_root = 0x8002F000;
inline constexpr uint32_t square_root_odd_offset = 0x8002F008;
inline constexpr uint32_t square_root_even_offset = 0x8002F010;

// The C library.
inline constexpr uint32_t character_classes = 0x8002D220; // 256 bytes
inline constexpr uint8_t class_space = 1;
inline constexpr uint8_t class_upper = 2;
inline constexpr uint8_t class_lower = 4;
inline constexpr uint8_t class_digit = 8;
inline constexpr uint32_t rand_state = 0x8005BAF0;

// Formatted output.
inline constexpr uint32_t printf_flag_characters = 0x8002ED60;
inline constexpr uint32_t printf_flag_bits = 0x8002ED68;
inline constexpr uint32_t printf_qualifier_characters = 0x8002ED80;
inline constexpr uint32_t printf_spaces = 0x8002CE40;
inline constexpr uint32_t printf_zeros = 0x8002CE64;
inline constexpr uint32_t printf_lower_digits = 0x8002CFF0;
inline constexpr uint32_t printf_upper_digits = 0x8002D004;
inline constexpr uint32_t printf_powers_of_ten = 0x8002EEE0; // entry i is 10^(2^i)
inline constexpr uint32_t printf_not_a_number_text = 0x8002EF28;
inline constexpr uint32_t printf_infinity_text = 0x8002EF2C;
inline constexpr uint32_t printf_one = 0x8002EF30;
inline constexpr uint32_t printf_group_scale = 0x8002EF38; // 10^8
inline constexpr uint32_t printf_zero_text = 0x8002EF40;

// The Controller Pak file system.
inline constexpr uint32_t inode_cache = 0x8005E850;         // 256 bytes
inline constexpr uint32_t inode_cache_channel = 0x8002CDD0; // s32
inline constexpr uint32_t inode_cache_bank = 0x8002CDD4;    // u8, 250 = empty
inline constexpr uint8_t inode_cache_empty = 250;
inline constexpr uint32_t si_access_queue = 0x8005EAA8;
inline constexpr uint32_t si_access_message = 0x8005A7C0;
inline constexpr uint32_t si_access_queue_created = 0x8002BBF0;

// The compiler's 64-bit division and remainder routines.
// The break instruction the kernel for 32-bit divisors reaches on a zero.
inline constexpr uint32_t division_by_zero_trap = 0x80027680;

// Ldiv and lldiv.
// ldiv's divide instruction traps on a zero divisor and on the one quotient
// a word cannot hold; the break is the routine's.
inline constexpr uint32_t ldiv_trap = 0x80025E90;

// Sprintf.
inline constexpr uint32_t prout_sprintf_address = 0x8001DBE8;

} // namespace boot
