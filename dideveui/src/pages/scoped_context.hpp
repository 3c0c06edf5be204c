// Opens a context on this thread for a scope, and then re-opens the context
// that was open before, if any.
#pragma once

#include <dideveui/ui_context.hpp>

namespace dideveui {

class ScopedContext {
public:
    explicit ScopedContext(ContextId context) : context(context), previous(try_close_current_context()) {
        context.open();
    }
    ~ScopedContext() {
        context.close();
        if (previous != ContextId{})
            previous.open();
    }
    ScopedContext(const ScopedContext&) = delete;
    ScopedContext& operator=(const ScopedContext&) = delete;

private:
    ContextId context;
    ContextId previous;
};

} // namespace dideveui
