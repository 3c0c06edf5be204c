#include "service_table.hpp"

#include <saves/quit_resume.hpp>

namespace quarn {
namespace {

void no_prompt(ChoicePrompt) {}
void no_scoreline(const std::string&) {}
void nothing() {}
bool no() { return false; }
void no_step(const char*) {}
uint64_t no_frames() { return 0; }
void no_toast(OfferToast) {}
void no_presenting(bool) {}

// The values are matched to the struct's fields by position. Several share a signature, so two
// swapped entries would still compile.
constexpr QuitResumeServices inert{no_prompt, no_scoreline, nothing, nothing, nothing, no, no_step,      no_frames,
                                   no_toast,  no,           nothing, nothing, no,      no, no_presenting};

QuitResumeServices& installed() {
    static QuitResumeServices services = inert;
    return services;
}

} // namespace

void set_quit_resume_services(const QuitResumeServices& services) {
    QuitResumeServices complete = services;
    fill(complete.open_choice_prompt, inert.open_choice_prompt);
    fill(complete.set_prompt_scoreline, inert.set_prompt_scoreline);
    fill(complete.replay_close, inert.replay_close);
    fill(complete.checkpoint_discard_on_quit, inert.checkpoint_discard_on_quit);
    fill(complete.quit_app, inert.quit_app);
    fill(complete.game_started, inert.game_started);
    fill(complete.ui_step, inert.ui_step);
    fill(complete.game_frames, inert.game_frames);
    fill(complete.toast_offer, inert.toast_offer);
    fill(complete.toast_offer_up, inert.toast_offer_up);
    fill(complete.toast_offer_accept, inert.toast_offer_accept);
    fill(complete.toast_offer_close, inert.toast_offer_close);
    fill(complete.dev_holding, inert.dev_holding);
    fill(complete.settings_holding, inert.settings_holding);
    fill(complete.keep_presenting, inert.keep_presenting);
    installed() = complete;
}

const QuitResumeServices& quit_resume_services() { return installed(); }

} // namespace quarn
