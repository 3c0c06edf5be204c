/*
 * Makes the render interface on the first call and never deletes it.
 */
#include "ui_state_internal.hpp"

#include <dideveui/render_interface_lantern.hpp>

namespace dideveui {

RmlRenderInterface_Lantern& ui_render_interface() {
    static RmlRenderInterface_Lantern* instance = new RmlRenderInterface_Lantern;
    return *instance;
}

} // namespace dideveui
