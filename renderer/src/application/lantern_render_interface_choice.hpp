// The render interface of a resolved graphics API, made as this platform
// makes it: one body per platform under src/platform/.
#pragma once

#include "lantern/application/lantern_application.hpp"

namespace Lantern {

// Fills `renderInterface` with the interface of `graphicsAPI` (left empty
// when the interface cannot start) and answers Success; an API this
// platform has no interface for, or whose libraries are missing, is printed
// and answered as its set-up failure.
Application::SetupResult createRenderInterface(UserConfiguration::GraphicsAPI graphicsAPI,
                                               std::unique_ptr<gpu::RenderInterface>& renderInterface);

} // namespace Lantern
