// The texts the frame debugger shows for the recorded state: names of the
// console's formats and modes, and the lines of each section, built apart
// from their drawing so that every line reads the same wherever it shows.
#pragma once

#include "lantern/interop/interop_types.hpp"

#include <vector_math/vector_math.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace Lantern {

struct DrawData;
struct FramebufferOperation;
struct FramebufferPair;
struct GameCall;
struct LoadOperation;
struct LoadTile;
struct TransformGroup;
struct VI;

// One line and how many steps it is indented.
struct TextLine {
    uint32_t indent = 0;
    std::string text;

    friend bool operator==(const TextLine&, const TextLine&) = default;
};

using TextLines = std::vector<TextLine>;

// printf-style formatting into a string.
std::string formatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

std::string imageFormatName(uint32_t fmt);
std::string pixelSizeName(uint32_t siz);
const char* addressingName(uint32_t mode);

TextLines viLines(const VI& vi);
// The alpha, coverage and depth settings of the other mode's low word,
// then its blender.
TextLines otherModeLowLines(const interop::OtherMode& otherMode);
TextLines otherModeHighLines(uint32_t otherModeH);
TextLines geometryModeLines(uint32_t geometryMode, uint32_t cullMask, uint32_t smoothMask);
TextLines tileLines(const LoadTile& tile);
TextLines loadOperationLines(const LoadOperation& operation);
// The type's name, then the operation's fields.
TextLines framebufferOperationLines(const FramebufferOperation& operation);
// The colours, depth, conversion, key and scissor the call was drawn with;
// the fill colour read in the pair's pixel size.
TextLines callStateLines(const GameCall& call, const FramebufferPair& pair);
std::string matrixGroupLine(const TransformGroup& group);
// A matrix's four rows, indented one step.
TextLines matrixLines(const hlslpp::float4x4& matrix);
// One line per face index of a call drawn through the viewport: the
// vertex it names with everything recorded for it.
TextLines vertexContentsLines(const DrawData& drawData, uint32_t faceIndicesStart, uint32_t triangleCount);
// One line per screen-space vertex of a call drawn without the viewport.
TextLines triangleContentsLines(const DrawData& drawData, uint32_t firstVertex, uint32_t triangleCount);
// A world transform's addresses, group and matrix, each line led by which
// ("Min" or "Max"); none for a transform the frame does not hold.
TextLines worldMatrixLines(const DrawData& drawData, uint32_t transform, const char* which);

} // namespace Lantern
