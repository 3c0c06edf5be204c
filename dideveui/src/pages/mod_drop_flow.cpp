// What happens to files handed to the program: dropped on the window, or
// chosen in the mod menu's install dialog.
#include <dideveui/config_modal.hpp>
#include <dideveui/mod_game_id.hpp>
#include <dideveui/mod_installer.hpp>
#include <dideveui/mods_tab.hpp>
#include <dideveui/ui_prompt.hpp>
#include <dideveui/ui_state.hpp>

#include <dideve/mods/mod_runtime.hpp>
#include <divederirid/game_status.hpp>

#include <memory>

namespace fs = std::filesystem;

namespace dideveui {

namespace {

const std::string error_title = "Error Installing Mods";

std::string join_lines(const std::vector<std::string>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); i++)
        text += (i == 0 ? "" : "\n") + lines[i];
    return text;
}

// A version never read (every number all bits set) reads -1.-1.-1.
std::string version_text(const dideve::Version& version) {
    auto number = [](uint32_t value) { return value == UINT32_MAX ? std::string("-1") : std::to_string(value); };
    return number(version.major) + "." + number(version.minor) + "." + number(version.patch) + version.suffix;
}

ModInstaller::Confirmation confirmation_for(const ModInstaller::Installation& installation) {
    ModInstaller::Confirmation confirmation{"?", installation.display_name, "", installation.mod_id,
                                            {},  installation.version};
    std::string old_id = dideve::mods::get_mod_id_from_filename(installation.target_path.filename());
    if (old_id.empty())
        return confirmation;
    if (std::optional<dideve::mods::ModDetails> details = dideve::mods::get_details_for_mod(old_id)) {
        confirmation.old_name = details->display_name;
        confirmation.old_id = details->mod_id;
        confirmation.old_version = details->version;
    }
    return confirmation;
}

std::string confirmation_line(const ModInstaller::Confirmation& confirmation) {
    std::string old_version = version_text(confirmation.old_version);
    std::string new_version = version_text(confirmation.new_version);
    if (confirmation.old_name == confirmation.new_name)
        return confirmation.old_name + " (" + old_version + " -> " + new_version + ")";
    return confirmation.old_name + " (" + old_version + ") -> " + confirmation.new_name + " (" + new_version + ")";
}

// update_mod_list opens the settings context itself, so whatever context is
// open on this thread steps aside meanwhile.
void refresh_mod_list() {
    ContextId open_context = try_close_current_context();
    update_mod_list(true);
    if (open_context != ContextId{})
        open_context.open();
}

// Files that could not be put in place leave the old ones where they were;
// the user is told which.
void finish_installation(const ModInstaller::Result& result) {
    std::vector<std::string> failures;
    ModInstaller::finish_mod_installation(result, failures);
    refresh_mod_list();
    if (!failures.empty())
        open_info_prompt(error_title, join_lines(failures), "OK", nullptr, ButtonStyle::Neutral);
}

// A batch waiting for the overwrite question. Whatever ends the question
// without an answer (the back action, or another prompt replacing it)
// drops both actions, and with the last of them the temporaries go.
struct PendingInstallation {
    ModInstaller::Result result;
    bool answered = false;

    ~PendingInstallation() {
        if (answered)
            return;
        std::vector<std::string> ignored;
        ModInstaller::cancel_mod_installation(result, ignored);
    }
};

void ask_to_overwrite(ModInstaller::Result&& result, const std::vector<ModInstaller::Confirmation>& confirmations) {
    std::vector<std::string> lines;
    for (const ModInstaller::Confirmation& confirmation : confirmations)
        lines.push_back(confirmation_line(confirmation));
    auto pending = std::make_shared<PendingInstallation>();
    pending->result = std::move(result);
    auto overwrite = [pending] {
        pending->answered = true;
        // No installed mod file may be held open while it is replaced.
        dideve::mods::close_mods();
        finish_installation(pending->result);
    };
    auto cancel = [pending] {
        pending->answered = true;
        std::vector<std::string> ignored;
        ModInstaller::cancel_mod_installation(pending->result, ignored);
    };
    open_choice_prompt("Overwrite Mods?", join_lines(lines), "Overwrite", "Cancel", overwrite, cancel,
                       ButtonStyle::Success, ButtonStyle::Danger, true);
}

} // namespace

void drop_files(const std::vector<fs::path>& paths) {
    if (divederirid::is_game_started())
        return;
    config::set_tab(config::mods::id);
    hide_all_contexts();
    config::open();
    open_notification("Installing Mods", "Please Wait");
    ModInstaller::Result result;
    ModInstaller::start_mod_installation(paths, {}, result);
    close_prompt();

    // One problem discards the whole batch, the good files included.
    if (!result.messages.empty()) {
        open_info_prompt(error_title, join_lines(result.messages), "OK", nullptr, ButtonStyle::Neutral);
        std::vector<std::string> ignored;
        ModInstaller::cancel_mod_installation(result, ignored);
        return;
    }
    std::vector<ModInstaller::Confirmation> confirmations;
    for (const ModInstaller::Installation& installation : result.installations) {
        if (installation.overwrites_existing)
            confirmations.push_back(confirmation_for(installation));
    }
    if (confirmations.empty()) {
        finish_installation(result);
        return;
    }
    ask_to_overwrite(std::move(result), confirmations);
}

} // namespace dideveui
