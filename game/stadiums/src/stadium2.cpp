// The second stadium overlay, which serves stadiums 0, 1, 2 and 3 and any
// stadium number out of range: seven images they share, then nine of one of
// three variants, chosen by the stadium and the weather.
#include "stadium_loads.hpp"

#include <resumable/resumable.hpp>

#include <array>

namespace {

using namespace stadiums;

constexpr ImageLoad shared_loads[] = {
    palette(0x0DD, 0x8033BA80, 0x8033BE80),
    palette(0x133, 0x8033C6A0, 0x8033CEA0),
    palette(0x57E, 0x8033DAC0, 0x8033DEC0),
    plain(0x09F, 0x8033E6E0),
    plain(0x3C8, 0x8033F6E0),
    plain(0x44F, 0x803406E0),
    plain(0x1FE, 0x80341F00),
};
constexpr size_t shared_count = std::size(shared_loads);
constexpr size_t variant_count = 9;
using Loads = std::array<ImageLoad, shared_count + variant_count>;

constexpr Loads with_shared(const std::array<ImageLoad, variant_count>& variant) {
    Loads loads{};
    for (size_t i = 0; i < shared_count; ++i)
        loads[i] = shared_loads[i];
    for (size_t i = 0; i < variant_count; ++i)
        loads[shared_count + i] = variant[i];
    return loads;
}

// Variant A, the clear stadium 0 (and any other); B, stadium 2 or the
// rainy one.
constexpr Loads variant_a = with_shared({{
    plain(0x1F3, 0x8033BEA0),
    plain(0x083, 0x8033DEE0),
    plain(0x1FD, 0x8033D2C0),
    palette(0x58A, 0x803416E0, 0x80341EE0),
    plain(0x50B, 0x8033CEC0),
    plain(0x5E0, 0x80342700),
    plain(0x5E1, 0x80343700),
    plain(0x5DE, 0x80344700),
    plain(0x5DF, 0x80345700),
}});
constexpr Loads variant_b = with_shared({{
    plain(0x59C, 0x8033BEA0),
    plain(0x588, 0x8033DEE0),
    plain(0x59D, 0x8033D2C0),
    palette(0x630, 0x803416E0, 0x80341EE0),
    plain(0x62F, 0x8033CEC0),
    plain(0x5E0, 0x80342700),
    plain(0x5E1, 0x80343700),
    plain(0x5DE, 0x80344700),
    plain(0x5DF, 0x80345700),
}});
// Variant C, stadium 1: the same places, 0x8033CEC0 loaded third.
constexpr Loads variant_c = with_shared({{
    plain(0x475, 0x8033BEA0),
    plain(0x452, 0x8033DEE0),
    plain(0x496, 0x8033CEC0),
    plain(0x476, 0x8033D2C0),
    palette(0x49F, 0x803416E0, 0x80341EE0),
    plain(0x4A2, 0x80342700),
    plain(0x4A3, 0x80343700),
    plain(0x4A0, 0x80344700),
    plain(0x4A1, 0x80345700),
}});

constexpr int32_t rainy = 2;

const Loads& loads(uint8_t* rdram) {
    const auto stadium = static_cast<int32_t>(dideve::memory::word(rdram, stadium_id));
    if (stadium == 2 || static_cast<int32_t>(dideve::memory::word(rdram, weather_kind)) == rainy)
        return variant_b;
    if (stadium == 1)
        return variant_c;
    return variant_a;
}

} // namespace

extern "C" void ovl_stadium2_func_80377D20(uint8_t* rdram, dideve_context* ctx) {
    QUARN_RESUMABLE(ovl_stadium2_func_80377D20, 0x80377D20) {
        main_segment::open_load_list(rdram, ctx);
        for (; main_segment::load_position(ctx) < loads(rdram).size(); ctx->r16 += 1) {
            if (set_up_listed_load(ctx, loads(rdram))) {
                QUARN_CALL(plain, func_80014AB4);
            } else {
                QUARN_CALL(palette, func_80014B54);
            }
        }
        main_segment::close_load_list(rdram, ctx);
    }
}
