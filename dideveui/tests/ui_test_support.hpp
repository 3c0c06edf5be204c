// Shared set-up of the toolkit tests: the main document context's size,
// fonts from the system's Inter faces, and a frame step that delivers every
// context's queued work and lays the documents out.
#pragma once

#include <dideveui/ui_context.hpp>
#include <dideveui/ui_document.hpp>
#include <dideveui/ui_state.hpp>

#include <document/context.hpp>

#include <cstdlib>
#include <filesystem>

namespace dideveui_test {

// The main document context every toolkit document lives in.
inline doc::Context& main_context()
{
    static doc::Context* context = [] {
        doc::Document* probe = dideveui::create_empty_document();
        doc::Context* owner = probe->owning_context();
        owner->unload_document(probe);
        return owner;
    }();
    return *context;
}

// Opens the context, delivers its queued updates and texts, closes it and
// lays every document out, as the UI's drawing does once per frame.
inline void frame(dideveui::ContextId context)
{
    context.open();
    context.process_updates();
    context.close();
    main_context().update();
}

// Error boxes would wait for a user when a display is reachable.
inline void without_display()
{
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
}

} // namespace dideveui_test

// A misuse of the toolkit ends the process with status 1 after showing the
// error's text, framed as a mod error.
#define EXPECT_UI_FATAL(statement, text)                                                                              \
    EXPECT_EXIT(                                                                                                       \
        {                                                                                                              \
            dideveui_test::without_display();                                                                         \
            statement;                                                                                                 \
        },                                                                                                             \
        ::testing::ExitedWithCode(1), text)
