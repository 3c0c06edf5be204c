// The present thread's side of the presented-picture requests: it serves
// them while it runs, copies the swap chain's image into a buffer the CPU
// reads while it draws one, and hands the pixels over once that image's
// commands have run.
#pragma once

#include "lantern/frames/lantern_presented_picture.hpp"

#include <gpu/render_interface.hpp>

namespace Lantern {

// The present thread starts and stops serving; stopping answers every
// request still waiting with an empty picture.
void presentedPicturesServe(bool serving);
// Whether a request waits: an image is then presented even when the UI
// over the last picture has not changed.
bool presentedPictureWanted();
// Records the copy of `image` (B8G8R8A8, in the colour-write layout) for
// the requests waiting now; nothing when none waits. The image is left in
// the copy-source layout.
void presentedPictureCopy(gpu::RenderDevice* device, gpu::RenderCommandList* list, gpu::RenderTexture* image,
                          uint32_t width, uint32_t height);
// Once the GPU has run the list: hands the copied pixels to the requests
// the copy was recorded for.
void presentedPictureDeliver();

} // namespace Lantern
