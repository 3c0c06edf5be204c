// Stands in for frame recording until the framebuffer renderer lands: an
// output frame records nothing, so the present thread shows what console
// memory holds at the screen's address.
#include "lantern/frames/lantern_workload_queue.hpp"

namespace Lantern {

void WorkloadQueue::threadRenderFrame(const RenderFrameParams&) {}

} // namespace Lantern
