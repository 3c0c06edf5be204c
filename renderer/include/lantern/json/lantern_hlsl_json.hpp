// JSON forms of renderer records that other files embed: the tile
// descriptor and texture image of a load (texture dumps) and the vector
// types of the shader records (preset files).
#pragma once

#include "lantern/interop/interop_types.hpp"
#include "lantern/rdp/lantern_texture_load.hpp"

#include <nlohmann/json_fwd.hpp>

namespace Lantern {

void to_json(nlohmann::json& j, const LoadTile& tile);
void from_json(const nlohmann::json& j, LoadTile& tile);
void to_json(nlohmann::json& j, const LoadTexture& texture);
void from_json(const nlohmann::json& j, LoadTexture& texture);
// "Tile", "Block" or "TLUT"; a value outside the table is written as "Tile".
void to_json(nlohmann::json& j, const LoadOperation::Type& type);

} // namespace Lantern

namespace interop {

// Arrays of the components in order. Reading takes elements 0-2 (0-3) with
// checked access: a shorter array or another kind of value raises the JSON
// library's exception. Numbers of any kind and booleans are accepted.
void to_json(nlohmann::json& j, const float3& value);
void from_json(const nlohmann::json& j, float3& value);
void to_json(nlohmann::json& j, const float4& value);
void from_json(const nlohmann::json& j, float4& value);

} // namespace interop

// The vector types are aliases of the math library's, so the JSON library
// finds their forms through its serializer rather than by argument lookup.
namespace nlohmann {

template <>
struct adl_serializer<interop::float3> {
    static void to_json(json& j, const interop::float3& value) { interop::to_json(j, value); }
    static void from_json(const json& j, interop::float3& value) { interop::from_json(j, value); }
};

template <>
struct adl_serializer<interop::float4> {
    static void to_json(json& j, const interop::float4& value) { interop::to_json(j, value); }
    static void from_json(const json& j, interop::float4& value) { interop::from_json(j, value); }
};

} // namespace nlohmann
