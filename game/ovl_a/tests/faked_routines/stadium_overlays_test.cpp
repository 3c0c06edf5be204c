// Each stadium overlay's loader on crafted console RAM: every image it
// loads, in order, to its place, and the variants the stadium and the
// weather choose.
#include "backdrop_console.hpp"

#include <ovl_a/backdrop_names.hpp>

#include <gtest/gtest.h>

namespace {

using namespace backdrop_test;

// The loaders' tables.
const Loads stadium1_shared = {
    {0x0A000392, 0x80347080, 0x80347480},
    {0x0A00020F, 0x803474A0, 0x803478A0},
    {0x0A0004EE, 0x80344BE0, 0x80344FE0},
    {0x0A000473, 0x8033BA80},
    {0x0A0001F2, 0x8033C280, 0x8033C680},
    {0x0A000450, 0x8033C6A0, 0x8033CAA0},
    {0x0A0000A0, 0x8033CAC0},
    {0x0A0003C6, 0x8033DAC0},
    {0x0A000451, 0x8033EAC0, 0x8033F2C0},
    {0x0A000455, 0x8033F2E0, 0x8033FAE0},
    {0x0A0000A1, 0x8033FB00},
    {0x0A0001CE, 0x80342B80},
    {0x0A00058B, 0x80343B80, 0x80344380},
    {0x0A000316, 0x803443A0, 0x803447A0},
    {0x0A00016D, 0x803447C0, 0x80344BC0},
    {0x0A000133, 0x8033FF00, 0x80340700},
    {0x0A00048E, 0x80340B40},
    {0x0A000080, 0x80341B40, 0x80342340},
    {0x0A00016E, 0x80342360, 0x80342B60},
};
// Loads 20-27: of stadiums 4 and 6, and of stadium 5.
const Loads stadium1_others_own = {
    {0x0A00007E, 0x80346080},
    {0x0A0004C9, 0x803488C0},
    {0x0A0004B7, 0x80340720, 0x80340B20},
    {0x0A0005E4, 0x803478C0},
    {0x0A0005E2, 0x80345000, 0x80345400},
    {0x0A0005E3, 0x80345420, 0x80345820},
    {0x0A0005E5, 0x80345840, 0x80345C40},
    {0x0A0005E6, 0x80345C60, 0x80346060},
};
// The places and their order are the same as in the list above, and only the image ids differ: the
// first load is 0x0A000453 here and 0x0A00007E there, both to 0x80346080. A loader that took the
// wrong branch would therefore show only in the ids. The 5 is the value of stadium_id, which has
// nothing to do with the table stadium5 below.
const Loads stadium1_of_5_own = {
    {0x0A000453, 0x80346080},
    {0x0A000495, 0x803488C0},
    {0x0A000494, 0x80340720, 0x80340B20},
    {0x0A0004A6, 0x803478C0},
    {0x0A0004A4, 0x80345000, 0x80345400},
    {0x0A0004A5, 0x80345420, 0x80345820},
    {0x0A0004A7, 0x80345840, 0x80345C40},
    {0x0A0004A8, 0x80345C60, 0x80346060},
};
// These loads come first whatever the variant. Their places leave gaps that the variant fills:
// 0x8033BEA0, between the first two entries here, is where each of the three variants puts its
// first image.
const Loads stadium2_shared = {
    {0x0A0000DD, 0x8033BA80, 0x8033BE80},
    {0x0A000133, 0x8033C6A0, 0x8033CEA0},
    {0x0A00057E, 0x8033DAC0, 0x8033DEC0},
    {0x0A00009F, 0x8033E6E0},
    {0x0A0003C8, 0x8033F6E0},
    {0x0A00044F, 0x803406E0},
    {0x0A0001FE, 0x80341F00},
};
// Expected for stadiums 0 and 12 when the weather is not 2.
const Loads stadium2_a = {
    {0x0A0001F3, 0x8033BEA0}, {0x0A000083, 0x8033DEE0}, {0x0A0001FD, 0x8033D2C0}, {0x0A00058A, 0x803416E0, 0x80341EE0},
    {0x0A00050B, 0x8033CEC0}, {0x0A0005E0, 0x80342700}, {0x0A0005E1, 0x80343700}, {0x0A0005DE, 0x80344700},
    {0x0A0005DF, 0x80345700},
};
// The places and order are those of stadium2_a. The first five ids differ and the last four,
// 0x0A0005E0 to 0x80342700 and on, are the same, so only the first five loads tell the two
// variants apart.
const Loads stadium2_b = {
    {0x0A00059C, 0x8033BEA0}, {0x0A000588, 0x8033DEE0}, {0x0A00059D, 0x8033D2C0}, {0x0A000630, 0x803416E0, 0x80341EE0},
    {0x0A00062F, 0x8033CEC0}, {0x0A0005E0, 0x80342700}, {0x0A0005E1, 0x80343700}, {0x0A0005DE, 0x80344700},
    {0x0A0005DF, 0x80345700},
};
// Besides having other ids, this variant fills 0x8033CEC0 third, where the two above fill it
// fifth. The order of the entries is part of what is expected, so they must not be sorted to match
// the other lists.
const Loads stadium2_c = {
    {0x0A000475, 0x8033BEA0},
    {0x0A000452, 0x8033DEE0},
    {0x0A000496, 0x8033CEC0},
    {0x0A000476, 0x8033D2C0},
    {0x0A00049F, 0x803416E0, 0x80341EE0},
    {0x0A0004A2, 0x80342700},
    {0x0A0004A3, 0x80343700},
    {0x0A0004A0, 0x80344700},
    {0x0A0004A1, 0x80345700},
};
// The places rise without a gap. An entry with two values is followed 0x400, 0x800 or 0x1000
// further on; one with a third value is followed 0x20 past that value, as 0x8033C280 is by
// 0x8033C2A0. Changing the room one image takes moves every place after it.
const Loads stadium3 = {
    {0x0A000133, 0x8033BA80, 0x8033C280},
    {0x0A000749, 0x8033C2A0},
    {0x0A00074B, 0x8033D2A0},
    {0x0A000747, 0x8033E2A0},
    {0x0A000748, 0x8033F2A0},
    {0x0A00074A, 0x803402A0},
    {0x0A000746, 0x803412A0},
    {0x0A00057D, 0x803422A0},
    {0x0A00075A, 0x80342AA0},
    {0x0A000759, 0x80343AA0},
    {0x0A000580, 0x80344AA0},
    {0x0A00074C, 0x80345AA0},
    {0x0A000751, 0x80346AA0},
    {0x0A000750, 0x80347AA0},
    {0x0A000743, 0x80348AA0},
    {0x0A000740, 0x80349AA0},
    {0x0A00057F, 0x8034AAA0},
    {0x0A00075C, 0x8034B2A0, 0x8034B6A0},
    {0x0A00075B, 0x8034B6C0},
    {0x0A000758, 0x8034C6C0},
    {0x0A000756, 0x8034D6C0},
    {0x0A000757, 0x8034E6C0, 0x8034EAC0},
    {0x0A000744, 0x8034EAE0},
    {0x0A000742, 0x8034FAE0},
    {0x0A00073F, 0x80350AE0},
    {0x0A000315, 0x80351AE0, 0x80351EE0},
    {0x0A000394, 0x80351F00},
    {0x0A000393, 0x80352300},
    {0x0A000745, 0x80352700},
    {0x0A00074D, 0x80353700},
    {0x0A00074E, 0x80354700},
    {0x0A0001F9, 0x80355700},
    {0x0A000741, 0x80356700},
    {0x0A00074F, 0x80357700},
    {0x0A00009E, 0x80358700},
    {0x0A0004F4, 0x80359700, 0x80359B00},
    {0x0A000437, 0x80359B20},
    {0x0A000760, 0x8035A320},
    {0x0A000761, 0x8035B320},
    {0x0A000752, 0x8035C320},
    {0x0A00075E, 0x8035CB20},
    {0x0A00075F, 0x8035DB20},
    {0x0A000755, 0x8035EB20},
    {0x0A000754, 0x8035F320},
    {0x0A000753, 0x8035FB20},
    {0x0A00075D, 0x80360320},
    {0x0A0004A2, 0x80360B20},
    {0x0A0004A3, 0x80361B20},
    {0x0A0004A0, 0x80362B20},
    {0x0A0004A1, 0x80363B20},
};
// Many images appear twice in a row with the same id and place, first without the third value and
// then with it. Both entries are expected loads, so the pairs are not duplicates to be merged.
// Images without a third value, such as 0x0A000473, appear once.
const Loads stadium4 = {
    {0x0A0003B8, 0x8033BA80}, {0x0A0003B8, 0x8033BA80, 0x8033C280},
    {0x0A0003B6, 0x8033C2A0}, {0x0A0003B6, 0x8033C2A0, 0x8033C6A0},
    {0x0A0003B7, 0x8033C6C0}, {0x0A0003B7, 0x8033C6C0, 0x8033CAC0},
    {0x0A00012F, 0x8033CAE0}, {0x0A00012F, 0x8033CAE0, 0x8033CEE0},
    {0x0A0003C9, 0x8033CF00}, {0x0A0003C9, 0x8033CF00, 0x8033D300},
    {0x0A0001A0, 0x8033D320}, {0x0A0001A0, 0x8033D320, 0x8033D720},
    {0x0A00044E, 0x8033D740}, {0x0A00044E, 0x8033D740, 0x8033DB40},
    {0x0A0004EE, 0x8033DB60}, {0x0A0004EE, 0x8033DB60, 0x8033DF60},
    {0x0A000473, 0x8033DF80}, {0x0A0000A3, 0x8033E780},
    {0x0A0000A0, 0x8033F780}, {0x0A00048E, 0x80340780},
    {0x0A000134, 0x80341780}, {0x0A000134, 0x80341780, 0x80341F80},
    {0x0A0001FC, 0x80341FA0}, {0x0A0001FC, 0x80341FA0, 0x803427A0},
    {0x0A0001FB, 0x803427C0}, {0x0A0001FB, 0x803427C0, 0x80342BC0},
    {0x0A0001F6, 0x80342BE0}, {0x0A0001F9, 0x80343BE0},
    {0x0A0001F7, 0x80344BE0}, {0x0A0001F8, 0x80345BE0},
    {0x0A0004A2, 0x803463E0}, {0x0A0004A3, 0x803473E0},
    {0x0A0004A0, 0x803483E0}, {0x0A0004A1, 0x803493E0},
};
// Only 0x0A0003C9 is doubled here, in the manner of stadium 4's pairs. This is the list of the
// ovl_stadium5 loader, which the test runs with stadium_id 9; stadium_id 5 belongs to the first
// loader and stadium1_of_5.
const Loads stadium5 = {
    {0x0A000450, 0x8033BA80, 0x8033BE80},
    {0x0A000316, 0x8033BEA0, 0x8033C2A0},
    {0x0A0001F9, 0x8033C2C0},
    {0x0A00048E, 0x8033D2C0},
    {0x0A0001F2, 0x8033E2C0, 0x8033E6C0},
    {0x0A000451, 0x8033E6E0, 0x8033EEE0},
    {0x0A0003C9, 0x8033EF00},
    {0x0A0003C9, 0x8033EF00, 0x8033F300},
    {0x0A0000A3, 0x8033F320},
    {0x0A000080, 0x80340320, 0x80340B20},
    {0x0A0004EE, 0x80340B40, 0x80340F40},
    {0x0A000473, 0x80340F60},
    {0x0A00016E, 0x80341760, 0x80341F60},
    {0x0A0001FA, 0x80341F80},
    {0x0A0001F4, 0x80342780},
    {0x0A00005A, 0x80343380},
    {0x0A0005DB, 0x80344380},
    {0x0A0000B9, 0x80344B80},
    {0x0A0000B8, 0x80345780},
    {0x0A0000BA, 0x80346380},
    {0x0A000131, 0x80346F80},
    {0x0A000710, 0x80347F80},
    {0x0A000395, 0x80348F80},
    {0x0A000396, 0x80349380},
    {0x0A000130, 0x8034A380},
    {0x0A0004A2, 0x8034B380},
    {0x0A0004A3, 0x8034C380},
    {0x0A0004A0, 0x8034D380},
    {0x0A0004A1, 0x8034E380},
    {0x0A00020F, 0x8034F380, 0x8034F780},
    {0x0A0000A4, 0x8034F7A0},
    {0x0A0000C4, 0x803507A0},
};

// The argument order is the expected load order: all of the first list, then all of the second.
// Both arguments stay as they were, so a shared list can be joined with several variants.
Loads joined(const Loads& first, const Loads& second) {
    Loads loads = first;
    loads.insert(loads.end(), second.begin(), second.end());
    return loads;
}
// The 19 shared loads and the 8 of the variant make 27. Objects in one source file are initialised
// in the order they are defined, so the lists joined here have to stay above these two lines.
const Loads stadium1_others = joined(stadium1_shared, stadium1_others_own);
const Loads stadium1_of_5 = joined(stadium1_shared, stadium1_of_5_own);

class StadiumOverlays : public BackdropTest {
protected:
    void SetUp() override {
        // Together these lists hold every id the cases expect. Stadium 2's parts are passed singly
        // because its joined lists are built only inside the test. Ids repeat between lists,
        // 0x0A0004A2 for one being in stadium2_c, stadium3, stadium4 and stadium5.
        image_files({stadium1_others, stadium1_of_5, stadium2_shared, stadium2_a, stadium2_b, stadium2_c, stadium3,
                     stadium4, stadium5});
    }

    // Both words must be in place before the loader starts, as it chooses its variant from them.
    void run(dideve_func_t* loader, int32_t stadium, int32_t weather) {
        word(ovl_a::stadium_id) = static_cast<uint32_t>(stadium);
        word(ovl_a::weather_kind) = static_cast<uint32_t>(weather);
        // The cases share one console, so the loads of the case before are dropped here; otherwise
        // they would be counted with this one's.
        forget_loads();
        console.call_on_console_thread(loader);
    }
};

TEST_F(StadiumOverlays, EachLoadsItsImagesInOrderByStadiumAndWeather) {
    struct Case {
        dideve_func_t* loader;
        int32_t stadium;
        int32_t weather;
        Loads loads;
    };
    // For the second loader, weather 2 gives stadium2_b even at stadium 1, which otherwise has
    // stadium2_c; stadium 2 gives stadium2_b without it. For the first loader only the stadium
    // matters in these rows: 6 in weather 2 expects the same list as 4 in weather 0.
    const Case cases[] = {
        {ovl_stadium1_func_80377D20, 4, 0, stadium1_others},
        {ovl_stadium1_func_80377D20, 6, 2, stadium1_others},
        {ovl_stadium1_func_80377D20, 5, 0, stadium1_of_5},
        {ovl_stadium2_func_80377D20, 0, 0, joined(stadium2_shared, stadium2_a)},
        {ovl_stadium2_func_80377D20, 0, 1, joined(stadium2_shared, stadium2_a)}, // only weather 2 counts
        {ovl_stadium2_func_80377D20, 12, 0, joined(stadium2_shared, stadium2_a)},
        {ovl_stadium2_func_80377D20, 2, 0, joined(stadium2_shared, stadium2_b)},
        {ovl_stadium2_func_80377D20, 0, 2, joined(stadium2_shared, stadium2_b)},
        {ovl_stadium2_func_80377D20, 1, 2, joined(stadium2_shared, stadium2_b)}, // the weather wins over stadium 1
        {ovl_stadium2_func_80377D20, 1, 0, joined(stadium2_shared, stadium2_c)},
        {ovl_stadium3_func_80377D20, 7, 2, stadium3},
        {ovl_stadium4_func_80377D20, 8, 0, stadium4},
        {ovl_stadium5_func_80377D20, 9, 1, stadium5},
    };
    for (const Case& c : cases) {
        // No two rows share both numbers, so the trace names the failing row without the loader.
        SCOPED_TRACE(testing::Message() << "stadium " << c.stadium << ", weather " << c.weather);
        run(c.loader, c.stadium, c.weather);
        expect_loads(c.loads);
    }
}

} // namespace
