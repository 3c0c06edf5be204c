#include <quarn/firstrun_services.hpp>

#include <saves/reset_screens.hpp>

#include <dideveui/config_modal.hpp>

#include <atomic>

namespace {

std::atomic<int> settings_request{0};

} // namespace

void quarn::firstrun_settings_row(int row) { settings_request.store(row); }

// The guided screens tick first, so that a request taken below is drawn at
// the next tick.
void quarn::builder_update() {
    reset_data_update();
    pak_backups_update();
    const int row = settings_request.exchange(0);
    if (row == 0)
        return;
    if (dideveui::config::get_config_modal() != nullptr)
        dideveui::config::close();
    if (row == 8 || row == 9)
        reset_data_open(row == 9);
    else if (row == 10)
        pak_backups_open();
}
