// Where the video-interface pass puts the picture in the swap chain: the
// aspect-correct fit, the sub-rectangle and custom viewports, the edge trim
// and the tall view's split.
#include "lantern/vi/lantern_vi_renderer.hpp"

#include <algorithm>
#include <cmath>

namespace Lantern {

namespace {

// The nearest integer, halves away from zero.
int32_t nearestInt(float value) { return int32_t(std::lround(value)); }

int32_t rectWidth(const gpu::RenderRect& rect) { return rect.right - rect.left; }

int32_t rectHeight(const gpu::RenderRect& rect) { return rect.bottom - rect.top; }

// Stretches the chosen part of the picture over the whole target.
void applySubRect(const hlslpp::float4& subRect, float tw, float th, gpu::RenderViewport& viewport,
                  gpu::RenderRect& scissor) {
    // The vector holds top, bottom, left, right in that order, as fractions of the picture.
    const float top = subRect.x, bottom = subRect.y, left = subRect.z, right = subRect.w;
    const float sw = float(std::max(rectWidth(scissor), 1));
    const float sh = float(std::max(rectHeight(scissor), 1));
    // The scale makes the chosen part as wide as the target. With a target of 1280, a scissor 640
    // wide and the part from 0.5 to 1, kx is 1280 / 0.5 / 640 = 4. The floor of 0.01 keeps an
    // empty or reversed part from dividing by zero or less.
    const float kx = tw / std::max(right - left, 0.01f) / sw;
    const float ky = th / std::max(bottom - top, 0.01f) / sh;
    // Positions are taken relative to the old scissor corner, so the scissor may be replaced only
    // after these lines.
    viewport.x = kx * (viewport.x - float(scissor.left) - left * sw);
    viewport.y = ky * (viewport.y - float(scissor.top) - top * sh);
    viewport.width *= kx;
    viewport.height *= ky;
    scissor = {0, 0, int32_t(tw), int32_t(th)};
}

// A rectangle of the given width/height ratio centred in the target (or in
// the whole picture the sub-rectangle is part of); false when it is empty.
bool fitCustomAspect(const VIRenderer::RenderParams& params, float tw, float th, gpu::RenderViewport& viewport,
                     gpu::RenderRect& scissor) {
    // The ratio divides below, so it has to be positive; placement calls this only when it is.
    const float a = params.customAspectRatio;
    const float top = params.subRect.x, bottom = params.subRect.y, left = params.subRect.z, right = params.subRect.w;
    // With a sub-rectangle the target shows just a part, so the whole picture is larger: a target
    // 800 wide showing 0 to 0.5 belongs to a picture 1600 wide.
    const float aw = params.useSubRect ? tw / std::max(right - left, 0.01f) : tw;
    const float ah = params.useSubRect ? th / std::max(bottom - top, 0.01f) : th;
    // The largest fit is limited by height or by width. In 1600 x 1200 a ratio of 2 would need
    // 2400 pixels of width, so the width is 1600, the height 800 and y is 200.
    const float vw = std::min(ah * a, aw);
    const float vh = vw / a;
    const float x = (aw - vw) / 2.0f - (params.useSubRect ? aw * left : 0.0f);
    const float y = (ah - vh) / 2.0f - (params.useSubRect ? ah * top : 0.0f);
    viewport = {x, y, vw, vh, 0.0f, 1.0f};
    // Only the scissor is cut to the target. The viewport may reach past it, which keeps the
    // picture's scale when a part is shown.
    scissor = {nearestInt(std::max(x, 0.0f)), nearestInt(std::max(y, 0.0f)), nearestInt(std::min(x + vw, tw)),
               nearestInt(std::min(y + vh, th))};
    // The result is empty when, for example, the sub-rectangle covers nothing but the bars beside
    // the picture.
    return scissor.right > scissor.left && scissor.bottom > scissor.top;
}

// Widens the picture by t pixels on each side; a scissor edge within two
// pixels of the target's edge goes to the edge.
void applyEdgeTrim(float t, float tw, gpu::RenderViewport& viewport, gpu::RenderRect& scissor) {
    const float width = float(rectWidth(scissor));
    // Too narrow a picture is left alone. As t is positive here, this also keeps a width of zero
    // or less out of the division below.
    if (4.0f * t >= width) {
        return;
    }
    const float cx = float(scissor.left + scissor.right) / 2.0f;
    // The viewport grows about the scissor's centre: a width of 1000 and a t of 10 give 1.02, so
    // 1020 pixels. The scissor keeps its place apart from the snapping below, so it cuts off what
    // now lies outside.
    const float k = (width + 2.0f * t) / width;
    viewport.x = cx - (cx - viewport.x) * k;
    viewport.width *= k;
    if (scissor.left <= 2) {
        scissor.left = 0;
    }
    if (float(scissor.right) >= tw - 2.0f) {
        scissor.right = int32_t(tw);
    }
}

// A scissor starting left of or above the target is cut at its edge, where
// the device requires scissors to start.
gpu::RenderRect clampedToTarget(gpu::RenderRect scissor) {
    scissor.left = std::max(scissor.left, 0);
    scissor.top = std::max(scissor.top, 0);
    return scissor;
}

bool drawable(const gpu::RenderViewport& viewport, const gpu::RenderRect& scissor) {
    return viewport.width > 0.0f && viewport.height > 0.0f && scissor.right > scissor.left &&
           scissor.bottom > scissor.top;
}

} // namespace

void VIRenderer::getViewportAndScissor(const gpu::RenderSwapChain* swapChain, const VI& vi,
                                       hlslpp::float2 resolutionScale, uint32_t downsamplingScale, bool useVI,
                                       gpu::RenderViewport& viewport, gpu::RenderRect& scissor) {
    float fbW = 320.0f, fbH = 240.0f;
    if (useVI) {
        const VI::Size size = vi.fbSize();
        fbW = float(size.width);
        fbH = float(size.height);
    }
    const float downsampling = float(std::max(downsamplingScale, 1u));
    const float H = resolutionScale.y * fbH / downsampling;
    // With the VI in use the width follows from the height and the display aspect ratio, not from
    // the framebuffer width: 240 lines at scale 2 give H = 480 and, at 4:3, W = 640.
    const float W = useVI ? H * vi.displayAspectRatio() * resolutionScale.x / resolutionScale.y
                          : resolutionScale.x * fbW / downsampling;
    const float sw = float(swapChain->getWidth());
    const float sh = float(swapChain->getHeight());
    // A picture without size, or a swap chain without one, shows nothing.
    if (!(W > 0.0f && H > 0.0f && sw > 0.0f && sh > 0.0f)) {
        viewport = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
        scissor = {};
        return;
    }
    // The tighter side sets the scale. A 640 x 480 picture in 1920 x 1080 gets 1080 / 480 = 2.25
    // and spans 240 to 1680.
    const float I = (sw / sh > W / H) ? sh / H : sw / W;
    const hlslpp::float4 c = vi.cropRectangle();
    const float left = sw / 2.0f + (c.x * W - W / 2.0f) * I;
    const float right = sw / 2.0f + ((c.x + c.z) * W - W / 2.0f) * I;
    const float top = sh / 2.0f + (c.y * H - H / 2.0f) * I;
    const float bottom = sh / 2.0f + ((c.y + c.w) * H - H / 2.0f) * I;
    viewport = {left, top, right - left, bottom - top, 0.0f, 1.0f};
    scissor = {nearestInt(left), nearestInt(top), nearestInt(right), nearestInt(bottom)};
}

// The steps run in a fixed order, each working on the viewport and scissor the last one left: fit,
// sub-rectangle, custom viewport, edge trim, split, clamp. A custom viewport replaces the earlier
// results outright.
VIRenderer::Placement VIRenderer::placement(const RenderParams& params, int32_t edgeTrimPx, float tallAspectOn) {
    static const VI noVI;
    const VI& vi = params.vi != nullptr ? *params.vi : noVI;
    Placement p;
    getViewportAndScissor(params.swapChain, vi, params.resolutionScale, params.downsamplingScale, params.useVI,
                          p.viewport, p.scissor);
    const float sw = float(params.swapChain->getWidth());
    const float sh = float(params.swapChain->getHeight());
    // A target size of zero means the swap chain's own size.
    const float tw = params.targetWidth != 0 ? float(params.targetWidth) : sw;
    const float th = params.targetHeight != 0 ? float(params.targetHeight) : sh;
    if (params.useSubRect) {
        applySubRect(params.subRect, tw, th, p.viewport, p.scissor);
    }
    if (params.useCustomViewport) {
        if (params.customAspectRatio > 0.0f) {
            if (!fitCustomAspect(params, tw, th, p.viewport, p.scissor)) {
                p.empty = true;
                return p;
            }
        } else {
            const gpu::RenderRect& r = params.customViewport;
            p.scissor = r;
            p.viewport = {float(r.left), float(r.top), float(rectWidth(r)), float(rectHeight(r)), 0.0f, 1.0f};
        }
    }
    // The trim is in 1024ths of the target width, so a setting of 8 on a width of 1280 gives 10
    // pixels.
    const float t = tw * float(edgeTrimPx) / 1024.0f;
    if (t > 0.0f && !params.useCustomViewport) {
        applyEdgeTrim(t, tw, p.viewport, p.scissor);
        if (params.useSubRect && p.viewport.height > 8.0f * t) {
            p.viewport.height += t;
        }
    }
    // The split needs a swap chain taller than 1.5 times its width. At 1080 x 2400 the surplus is
    // 780, so each half moves by 390. A picture from 795 to 1605 is cut at 1200 and shown at 405
    // to 810 and at 1590 to 1995.
    const float extra = sh - 1.5f * sw;
    if (tallAspectOn != 0.0f && !params.useSubRect && !params.useCustomViewport && extra >= 1.0f) {
        const int32_t half = nearestInt(extra / 2.0f);
        const int32_t mid = (p.scissor.top + p.scissor.bottom) / 2;
        p.split = true;
        p.upperViewport = p.viewport;
        // Viewport and scissor move together, so each half keeps its scale and shows its own part
        // of the picture.
        p.upperViewport.y -= float(half);
        p.upperScissor = {p.scissor.left, p.scissor.top - half, p.scissor.right, mid - half};
        p.viewport.y += float(half);
        p.scissor = {p.scissor.left, mid + half, p.scissor.right, p.scissor.bottom + half};
    }
    // Clamping comes after the split, since moving the upper half can put its top above the
    // target. The viewports stay uncut, which keeps the picture in place.
    p.scissor = clampedToTarget(p.scissor);
    p.upperScissor = clampedToTarget(p.upperScissor);
    p.split = p.split && drawable(p.upperViewport, p.upperScissor);
    // This flag speaks only for the main rectangle; with a split, the upper half may still be
    // drawable.
    p.empty = !drawable(p.viewport, p.scissor);
    return p;
}

} // namespace Lantern
