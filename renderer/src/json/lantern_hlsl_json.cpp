/*
 * Converts tiles, textures and vectors to and from JSON, and load types to JSON, through overloads
 * that nlohmann::json finds by argument-dependent lookup. Because of that lookup, their names,
 * signatures and namespaces matter. Tiles and textures become objects whose missing members read
 * as 0, while vectors become plain arrays that must be complete.
 */
#include "lantern/json/lantern_hlsl_json.hpp"

#include "lantern/json/lantern_json_numbers.hpp"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace Lantern {

namespace {

// A member read as a 32-bit integer, 0 when missing, cut to the field's
// width by the assignment.
template <typename Field>
void readField(const nlohmann::json& j, const char* key, Field& field) {
    // A 32-bit unsigned field keeps its top bit: 0x80000000 is written as 2147483648, read as
    // -2147483648 and cast back to the same bits.
    field = Field(jsonInt32Member(j, key, 0));
}

} // namespace

void to_json(nlohmann::json& j, const LoadTile& tile) {
    j["fmt"] = tile.fmt;
    j["siz"] = tile.siz;
    j["line"] = tile.line;
    j["tmem"] = tile.tmem;
    j["palette"] = tile.palette;
    j["cms"] = tile.cms;
    j["cmt"] = tile.cmt;
    j["masks"] = tile.masks;
    j["maskt"] = tile.maskt;
    j["shifts"] = tile.shifts;
    j["shiftt"] = tile.shiftt;
    j["uls"] = tile.uls;
    j["ult"] = tile.ult;
    j["lrs"] = tile.lrs;
    j["lrt"] = tile.lrt;
}

// Keys must match those of to_json exactly: a misspelt one raises no error and just reads as 0.
void from_json(const nlohmann::json& j, LoadTile& tile) {
    readField(j, "fmt", tile.fmt);
    readField(j, "siz", tile.siz);
    readField(j, "line", tile.line);
    readField(j, "tmem", tile.tmem);
    readField(j, "palette", tile.palette);
    readField(j, "cms", tile.cms);
    readField(j, "cmt", tile.cmt);
    readField(j, "masks", tile.masks);
    readField(j, "maskt", tile.maskt);
    readField(j, "shifts", tile.shifts);
    readField(j, "shiftt", tile.shiftt);
    readField(j, "uls", tile.uls);
    readField(j, "ult", tile.ult);
    readField(j, "lrs", tile.lrs);
    readField(j, "lrt", tile.lrt);
}

void to_json(nlohmann::json& j, const LoadTexture& texture) {
    j["address"] = texture.address;
    j["fmt"] = texture.fmt;
    j["siz"] = texture.siz;
    j["width"] = texture.width;
}

void from_json(const nlohmann::json& j, LoadTexture& texture) {
    readField(j, "address", texture.address);
    readField(j, "fmt", texture.fmt);
    readField(j, "siz", texture.siz);
    readField(j, "width", texture.width);
}

void to_json(nlohmann::json& j, const LoadOperation::Type& type) {
    switch (type) {
    case LoadOperation::Type::Block:
        j = "Block";
        break;
    case LoadOperation::Type::TLUT:
        j = "TLUT";
        break;
    // Every value other than Block and TLUT is written as Tile.
    default:
        j = "Tile";
        break;
    }
}

} // namespace Lantern

namespace interop {

void to_json(nlohmann::json& j, const float3& value) { j = nlohmann::json::array({value.x, value.y, value.z}); }

void from_json(const nlohmann::json& j, float3& value) {
    // at throws when an element is missing, before value is assigned, so a short array leaves
    // value untouched; extra elements are ignored.
    value = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()};
}

void to_json(nlohmann::json& j, const float4& value) {
    j = nlohmann::json::array({value.x, value.y, value.z, value.w});
}

void from_json(const nlohmann::json& j, float4& value) {
    value = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()};
}

} // namespace interop
