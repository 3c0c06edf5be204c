#include <quarn/quit_resume_neighbours.hpp>

#include <dideveui/prompt_services.hpp>
#include <dideveui/ui_prompt.hpp>

#include <atomic>
#include <functional>
#include <mutex>

// Until the pick-up offer has an accept input of its own: it is asked with
// the quit prompt's kit rather than the toasts' offer card.

namespace {

// The offer's prompt stays up until the player answers it (or a match
// starts): unlike a toast it has no time-out, so a saved game is never set
// aside unseen. Before the UI has started the prompt cannot show; the offer
// then counts as up and the saved game stays where it is.
std::atomic<bool> offer_up{false};
std::atomic<bool> offer_shown{false};
std::mutex accept_mutex;
std::function<void()> accept_action;

std::function<void()> take_accept() {
    std::lock_guard lock(accept_mutex);
    return std::exchange(accept_action, nullptr);
}

} // namespace

void quarn::offer_prompt(OfferToast toast) {
    std::string text = toast.title;
    if (!toast.detail.empty())
        text += "\n" + toast.detail;
    if (!toast.note.empty())
        text += "\n\n" + toast.note;
    {
        std::lock_guard lock(accept_mutex);
        accept_action = std::move(toast.accept);
    }
    offer_up = true;
    offer_shown = false;
    dideveui::open_choice_prompt(
        toast.heading, text, toast.button_label, "Not Now", [] { offer_prompt_accept(); },
        [] {
            offer_up = false;
            take_accept();
        },
        dideveui::ButtonStyle::Primary, dideveui::ButtonStyle::Secondary, false);
    offer_shown = dideveui::is_prompt_open();
}

// The back action hides the prompt without running either of its actions.
bool quarn::offer_prompt_up() { return offer_up && (!offer_shown || dideveui::is_prompt_open()); }

void quarn::offer_prompt_accept() {
    std::function<void()> accept = take_accept();
    if (!accept)
        return;
    offer_up = false;
    dideveui::close_prompt();
    accept();
}

void quarn::offer_prompt_close() {
    if (offer_up)
        dideveui::close_prompt();
}
