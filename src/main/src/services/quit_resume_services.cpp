/*
 * Gathers the prompts, toasts, replay, checkpoint and game status calls that the quit and resume
 * code needs into one table and hands it over. A function whose signature fits goes into the table
 * directly. The others pass through the small adapters here, which unpack a struct or call across
 * a namespace, so the quit and resume code needs no toolkit types of its own.
 */
#include <quarn/content_services.hpp>
#include <quarn/dev_input.hpp>
#include <quarn/frame_stats.hpp>
#include <quarn/quit_resume_neighbours.hpp>
#include <quarn/ui_services.hpp>

#include <ui/toasts.hpp>

#include <dideve/current_game.hpp>
#include <divederirid/game_status.hpp>

#include <cmath>

namespace {

void open_prompt(quarn::ChoicePrompt prompt) {
    // The button styles cross over by number, so both enums must keep matching values. The last
    // argument is the reverse of focus_confirm: a prompt that wants its confirm button focused
    // passes false.
    dideveui::open_choice_prompt(prompt.title, prompt.text, prompt.confirm_label, prompt.cancel_label,
                                 std::move(prompt.confirm_action), std::move(prompt.cancel_action),
                                 static_cast<dideveui::ButtonStyle>(prompt.confirm_style),
                                 static_cast<dideveui::ButtonStyle>(prompt.cancel_style), !prompt.focus_confirm);
}

// The offer card of the toasts counts its time-out in whole seconds.
void show_offer(quarn::OfferToast toast) {
    // lround goes to the nearest second, halves away from zero: 2.5 becomes 3, while 0.4 becomes
    // 0.
    quarn::toast_offer(toast.heading, toast.title, toast.detail, toast.note, toast.button_label, toast.button_glyph,
                       static_cast<int>(std::lround(toast.timeout_s)), std::move(toast.accept));
}

void accept_offer() { quarn::toast_offer_accept(); }

void step(const char* name) { quarn::ui_step(name); }
bool dev_holding() { return quarn_dev_holding(); }
bool settings_holding() { return quarn_settings_holding(); }

} // namespace

void quarn::install_quit_resume_services() {
    QuitResumeServices services;
    services.open_choice_prompt = open_prompt;
    services.set_prompt_scoreline = dideveui::set_prompt_scoreline;
    services.replay_close = replay_close;
    services.checkpoint_discard_on_quit = checkpoint_discard_on_quit;
    services.quit_app = divederirid::quit;
    services.game_started = divederirid::is_game_started;
    services.ui_step = step;
    services.game_frames = game_frames;
    services.toast_offer = show_offer;
    services.toast_offer_up = toast_offer_up;
    services.toast_offer_accept = accept_offer;
    services.toast_offer_close = toast_offer_close;
    services.dev_holding = dev_holding;
    services.settings_holding = settings_holding;
    services.keep_presenting = quarn_replay_keep_presenting;
    set_quit_resume_services(services);
}
