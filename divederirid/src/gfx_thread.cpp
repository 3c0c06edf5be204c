// The graphics thread owns the renderer context: it creates it, feeds it
// display lists, screen updates and configuration changes, and sends the
// signal- and display-processor events of graphics tasks around each list.
#include "events_state.hpp"
#include "pacing_state.hpp"

#include <divederirid/exit_flag.hpp>
#include <divederirid/extensions.hpp>
#include <divederirid/game_status.hpp>
#include <divederirid/native_thread.hpp>
#include <divederirid/rsp.hpp>

namespace {

divederirid::renderer::ViRegisters renderer_vi_registers{};

using namespace divederirid;
using namespace divederirid::events_detail;

struct ActionRunner {
    renderer::RendererContext& context;
    renderer::GraphicsConfig& applied;

    // The SP event goes out before the renderer takes the list, the DP
    // event once it has parsed it.
    void operator()(const SpTaskAction& action) const {
        pacing_detail::post_task_event(0, action.number, 0);
        const uint32_t display_list = action.task.command_data;
        extensions::on_displaylist_submitted(display_list);
        context.send_dl(&action.task);
        pacing_detail::post_task_event(1, action.number, 1);
        --rsp_tasks_in_flight;
        pacing_detail::task_finished();
        extensions::on_displaylist_parsed(display_list);
        extensions::on_displaylist_completed(display_list);
    }

    void operator()(const ScreenUpdateAction& action) const {
        renderer_vi_registers = action.registers;
        context.update_screen();
        display_refresh_rate = context.get_display_framerate();
        resolution_scale = context.get_resolution_scale();
    }

    // A change the context refuses is offered again at the next change,
    // against the configuration applied last.
    void operator()(const UpdateConfigAction&) const {
        const renderer::GraphicsConfig current = renderer::get_graphics_config();
        if (context.update_config(applied, current)) {
            applied = current;
        }
    }

    void operator()(const DummyWorkloadAction& action) const {
        if (!is_game_started()) {
            context.send_dummy_workload(action.framebuffer);
        }
    }
};

} // namespace

namespace divederirid::events_detail {

void gfx_thread_func(uint8_t* rdram, renderer::WindowHandle window, std::binary_semaphore& ready) {
    set_native_thread_name("Gfx Thread");
    set_native_thread_priority(ThreadPriority::Normal);
    renderer::GraphicsConfig applied = renderer::get_graphics_config();
    std::unique_ptr<renderer::RendererContext> context =
        renderer::create_render_context(rdram, window, applied.developer_mode);
    if (!context->valid()) {
        publish_renderer_setup(context->get_setup_result(), context->get_chosen_api());
        ready.release();
        return;
    }
    publish_renderer_setup(renderer::SetupResult::Success, context->get_chosen_api());
    if (event_callbacks.gfx_init_callback != nullptr) {
        event_callbacks.gfx_init_callback();
    }
    rsp::init();
    ready.release();

    const ActionRunner runner{*context, applied};
    // An action wakes the thread at once; the time-out only bounds how long
    // the quit waits to be seen. Short time-outs would keep the thread
    // spinning and waking a thousand times a second while nothing comes,
    // as before the game starts.
    while (!exited()) {
        GraphicsAction action;
        if (graphics_actions.wait_dequeue_timed(action, std::chrono::milliseconds(50))) {
            std::visit(runner, action);
        }
    }
    wait_graphics_shutdown_ready();
    context->shutdown();
}

} // namespace divederirid::events_detail

divederirid::renderer::ViRegisters* divederirid::renderer::get_vi_regs() { return &renderer_vi_registers; }
