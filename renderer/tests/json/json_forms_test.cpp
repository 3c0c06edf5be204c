// The JSON forms of tile descriptors, texture images and vectors.
#include <lantern/json/lantern_hlsl_json.hpp>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace Lantern;

// The library's default object type sorts its keys, so the text does not depend on the order of
// the struct's fields.
TEST(JSONFormsTest, TileDescriptorsWriteEveryFieldInKeyOrder) {
    LoadTile tile{};
    tile.uls = 4;
    tile.lrs = 252;
    tile.palette = 7;
    const nlohmann::json written = tile;
    EXPECT_EQ(written.dump(), R"({"cms":0,"cmt":0,"fmt":0,"line":0,"lrs":252,"lrt":0,"masks":0,"maskt":0,)"
                              R"("palette":7,"shifts":0,"shiftt":0,"siz":0,"tmem":0,"uls":4,"ult":0})");
    EXPECT_EQ(written.get<LoadTile>(), tile);

    // The address is written as an unsigned decimal: 0x80001000 is 2147487744, not a negative
    // number.
    const nlohmann::json image = LoadTexture{0x80001000u, 2, 1, 320};
    EXPECT_EQ(image.dump(), R"({"address":2147487744,"fmt":2,"siz":1,"width":320})");
    EXPECT_EQ(nlohmann::json(LoadOperation::Type::TLUT), "TLUT");
    // A value that names no type is written as Tile.
    EXPECT_EQ(nlohmann::json(LoadOperation::Type(9)), "Tile");
}

// Missing keys read as zero and unknown ones are ignored. A fraction is cut, 3.9 to 3, and true
// reads as 1.
TEST(JSONFormsTest, ReadingDefaultsAndCutsToTheFieldWidth) {
    const LoadTile partial = nlohmann::json::parse(R"({"fmt": 2, "line": 70000, "uls": 3.9, "cms": true,
                                                      "other": "x"})")
                                 .get<LoadTile>();
    EXPECT_EQ(partial.fmt, 2u);
    // The field holds 16 bits, so 70000 - 65536 = 4464 remains.
    EXPECT_EQ(partial.line, 4464u);
    EXPECT_EQ(partial.uls, 3u);
    EXPECT_EQ(partial.cms, 1u);
    EXPECT_EQ(partial.tmem, 0u);
    // A key that is present with a string or null is an error, unlike a missing key.
    EXPECT_THROW((void)nlohmann::json::parse(R"({"fmt": "two"})").get<LoadTile>(), nlohmann::json::type_error);
    EXPECT_THROW((void)nlohmann::json::parse(R"({"width": null})").get<LoadTexture>(), nlohmann::json::type_error);
}

TEST(JSONFormsTest, VectorsAreArrays) {
    const nlohmann::json vector = interop::float3{1.0f, 0.5f, -2.0f};
    EXPECT_EQ(vector.dump(), "[1.0,0.5,-2.0]");
    // Elements past the vector's size are ignored, while too few of them throw, as does a value
    // that is no array.
    EXPECT_EQ(nlohmann::json::parse("[1, 2, true, 4]").get<interop::float3>(), (interop::float3{1.0f, 2.0f, 1.0f}));
    EXPECT_EQ(nlohmann::json::parse("[1, 2, 3, 4]").get<interop::float4>(), (interop::float4{1, 2, 3, 4}));
    EXPECT_THROW((void)nlohmann::json::parse("[1, 2]").get<interop::float3>(), nlohmann::json::out_of_range);
    EXPECT_THROW((void)nlohmann::json::parse("{}").get<interop::float3>(), nlohmann::json::type_error);
}
