#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_prompt.hpp>

#include <mutex>
#include <utility>

namespace dideveui {

namespace {

std::mutex decorator_mutex;
PanelDecorator panel_decorator;

} // namespace

void set_panel_decorator(PanelDecorator decorator) {
    PanelDecorator previous;
    {
        std::lock_guard lock(decorator_mutex);
        previous = std::exchange(panel_decorator, std::move(decorator));
    }
}

Element* decorate_panel(ContextId context, Element* panel, const std::string& kind) {
    PanelDecorator decorator;
    {
        std::lock_guard lock(decorator_mutex);
        decorator = panel_decorator;
    }
    if (!decorator)
        return panel;
    Element* content = decorator(context, panel, kind);
    // A decorator that gives nothing back leaves the panel undecorated
    // rather than losing its content.
    return content != nullptr ? content : panel;
}

} // namespace dideveui
