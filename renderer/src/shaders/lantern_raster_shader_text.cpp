/*
 * Writes the source text of the vertex and pixel entry points for one shader description. Both
 * stages start with the same prelude, whose getRenderParams returns the description as literal
 * numbers, and then call RasterVS and RasterPS, which are declared here without a body and must
 * come from the library they are linked with. Smooth or flat shading changes the parameters passed
 * between the stages, so both texts have to be built from the same flag.
 */
#include "lantern/shaders/lantern_raster_shader.hpp"

namespace Lantern {

namespace {

// The render-parameters record and the helpers the raster shader library
// expects before it.
constexpr const char* RenderParamsText = "uint select_uint(bool cond, uint val1, uint val2) {\n"
                                         "    return select(cond, val1, val2);\n"
                                         "}\n"
                                         "int select_int(bool cond, int val1, int val2) {\n"
                                         "    return select(cond, val1, val2);\n"
                                         "}\n"
                                         " typedef uint RenderFlags;\n"
                                         "    struct RenderParams {\n"
                                         "        uint ccL;\n"
                                         "        uint ccH;\n"
                                         "        uint omL;\n"
                                         "        uint omH;\n"
                                         "        RenderFlags flags;\n"
                                         "    };\n"
                                         "\n";

// Bit 3, value 8: flags of 10 (8 + 2) mean smooth shading, flags of 7 mean flat.
constexpr uint32_t smoothShadingFlag = 1u << 3;

} // namespace

RasterShaderText RasterShader::generateShaderText(const ShaderDescription& description, bool) {
    const bool smooth = (description.flags & smoothShadingFlag) != 0;
    // toShader declares rp and fills it but leaves the function open; the return and the closing
    // brace are added here.
    const std::string prelude =
        std::string(RenderParamsText) + "RenderParams getRenderParams() {" + description.toShader() + "; return rp; }";

    RasterShaderText text;
    text.vertexShader = prelude +
                        "void RasterVS(const RenderParams, in float4, in float2, in float4, out float4, out float2, "
                        "out float4, out float4);[shader(\"vertex\")]void VSMain(   in float4 iPosition : POSITION,"
                        "   in float2 iUV : TEXCOORD,   in float4 iColor : COLOR,   out float4 oPosition : "
                        "SV_POSITION,   out float2 oUV : TEXCOORD,   out float4 oSmoothColor : COLOR0";
    // Closes the parameter list left open above. RasterVS writes a flat colour in either case:
    // with smooth shading it lands in a local and is dropped, otherwise it leaves the stage as
    // COLOR1.
    text.vertexShader += smooth ? ") { float4 oFlatColor;" : ", out float4 oFlatColor : COLOR1) {";
    text.vertexShader += "   RasterVS(getRenderParams(), iPosition, iUV, iColor, oPosition, oUV, oSmoothColor, "
                         "oFlatColor);}";

    text.pixelShader = prelude +
                       "bool RasterPS(const RenderParams, float4, float2, float4, float4, bool, out float4, out "
                       "float4);[shader(\"pixel\")]void PSMain(  in float4 vertexPosition : SV_POSITION, in float2 "
                       "vertexUV : TEXCOORD, in float4 vertexSmoothColor : COLOR0";
    // Must mirror the vertex stage, which outputs COLOR1 for flat shading alone. nointerpolation
    // keeps one vertex's colour across the whole triangle.
    if (!smooth) {
        text.pixelShader += ", nointerpolation in float4 vertexFlatColor : COLOR1";
    }
    text.pixelShader += ", out float4 pixelColor : SV_TARGET0, out float4 pixelAlpha : SV_TARGET1) {";
    if (smooth) {
        // A local with the parameter's name, so that the call below is the same text in both
        // cases.
        text.pixelShader += "float4 vertexFlatColor = vertexSmoothColor;";
    }
    // RasterPS returns false for a pixel to be dropped, and the outputs are then left unwritten.
    text.pixelShader += "   float4 resultColor;   float4 resultAlpha;   if (!RasterPS(getRenderParams(), "
                        "vertexPosition, vertexUV, vertexSmoothColor, vertexFlatColor, false, resultColor, "
                        "resultAlpha)) discard;   pixelColor = resultColor;   pixelAlpha = resultAlpha;}";
    return text;
}

} // namespace Lantern
