// What both label processes share: the label's text and the way it follows
// its player on the screen.
#include "labels.hpp"

#include <ovl_a/label_names.hpp>

#include <cmath>
#include <limits>

namespace ovl_a {

namespace {

constexpr uint32_t label_font = 3;
constexpr uint32_t label_colour = 0xFFFFFF00;
constexpr float screen_scale = -1.5f;
constexpr float screen_base = 384.0f;

// Rounded toward zero to a whole screen place. A player projected far off
// the screen (or not at all) saturates at the word's ends, 0 for no number,
// instead of the console's one invalid value that would put a label far off
// to the right whichever side he is on.
float whole(float value) {
    constexpr float word_end = 2147483648.0f;
    if (std::isnan(value))
        return 0.0f;
    if (value >= word_end)
        return static_cast<float>(std::numeric_limits<int32_t>::max());
    if (value < -word_end)
        return static_cast<float>(std::numeric_limits<int32_t>::min());
    return static_cast<float>(truncate_to_word(value));
}

} // namespace

void set_label_print(uint8_t* rdram, dideve_context* ctx, uint32_t record) {
    call_with(rdram, ctx, func_802796A4, label_font);
    call_with(rdram, ctx, func_80279748, label_owner);
    const uint32_t number = shirt_number(rdram, record);
    const uint32_t name = roster_of(rdram, record) + roster_name;
    if (!two_digits(number)) {
        set_arguments(ctx, one_digit_format, label_colour, number, name);
        return;
    }
    set_arguments(ctx, two_digit_format, label_colour, number >> 4, number & 0xF);
    set_stack_arguments(rdram, ctx, {name});
}

bool label_moves(uint8_t* rdram, uint32_t record, uint32_t speed_threshold, uint32_t camera_threshold) {
    const double speed = read_double(rdram, speed_threshold);
    for (uint32_t axis : {player::vel_x, player::vel_y, player::vel_z})
        if (std::fabs(static_cast<double>(real(rdram, record, axis))) > speed)
            return true;
    return std::fabs(static_cast<double>(read_float(rdram, camera_distance_speed))) >
           read_double(rdram, camera_threshold);
}

void place_label(uint8_t* rdram, uint32_t draw, uint32_t record, float offset, bool reposition) {
    if (reposition) {
        write_float(rdram, draw + label::wanted_x, whole(real(rdram, record, player::screen_x)));
        write_float(rdram, draw + label::wanted_y,
                    whole((offset + real(rdram, record, player::screen_y)) * screen_scale + screen_base));
    }
    for (const auto& [drawn, wanted] :
         {std::pair{label::drawn_x, label::wanted_x}, std::pair{label::drawn_y, label::wanted_y}})
        if (word(rdram, draw + drawn) != word(rdram, draw + wanted))
            word(rdram, draw + drawn) = word(rdram, draw + wanted);
}

} // namespace ovl_a
