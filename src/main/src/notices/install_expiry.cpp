/*
 * Tells the player that the install is about to expire, by one timed toast and by text for the UI.
 * The end time is read once and shared by the toast, the line and the day count, while the days
 * left are worked out afresh from the wall clock. install_expiry_update has to be called
 * repeatedly, since the same update both posts the toast and later releases it.
 */
#include <quarn/install_expiry.hpp>

#include <quarn/notices.hpp>
#include <quarn/platform.hpp>
#include <quarn/ui_services.hpp>

#include <divederirid/game_status.hpp>

#include <cstdlib>
#include <ctime>

namespace {

constexpr auto toast_time = std::chrono::seconds(10);
constexpr const char* notice_day_option = "install_notice_day";

int64_t wall_now() { return static_cast<int64_t>(std::time(nullptr)); }

const quarn::ExpiryNotice::Services program_services{
    [] { return dideveui::config::general_text_option(notice_day_option); },
    [](const std::string& day) {
        dideveui::config::set_general_text_option(notice_day_option, day);
        dideveui::config::save_general_config();
    },
    quarn::post_status_held,
    quarn::release_status,
    divederirid::is_game_started,
};

} // namespace

quarn::ExpiryNotice::ExpiryNotice(std::optional<int64_t> end, const Services& services, DevClock& clock)
    : end_(end), services_(services), clock_(clock) {}

// At most one toast a run and one a local calendar day; it stays up for 10
// seconds, then runs out as any toast does.
void quarn::ExpiryNotice::update(int64_t now) {
    // Stands before the done_ check because done_ is already true while the toast is up; placed
    // after it, the held status would never be released.
    if (held_at_ && clock_.now() - *held_at_ > toast_time) {
        held_at_.reset();
        services_.release_status();
    }
    if (done_ || !services_.game_started()) {
        return;
    }
    // Set once a game has started, before the other checks, so a run gets a single attempt even
    // when no toast is due.
    done_ = true;
    if (!end_) {
        return;
    }
    const int days = days_between(now, *end_);
    if (days < 0 || days > 2) {
        return;
    }
    const std::string today = local_day(now);
    // The stored day outlives the run, so a restart on the same date stays quiet.
    if (services_.shown_day() == today) {
        return;
    }
    services_.store_shown_day(today);
    services_.post_status_held(expiry_toast(days));
    held_at_ = clock_.now();
}

std::optional<int64_t> quarn::install_expires() {
    // Evaluated on the first call only; a test end is therefore fixed relative to that moment and
    // doesn't slide along with the clock.
    static const std::optional<int64_t> end =
        read_install_end(std::getenv("QUARN_TEST_EXPIRES_IN_DAYS"), wall_now(), bundle_provision_expiry);
    return end;
}

std::optional<int> quarn::install_days_left() {
    const std::optional<int64_t> end = install_expires();
    if (!end) {
        return std::nullopt;
    }
    return days_between(wall_now(), *end);
}

std::string quarn::install_expiry_line() {
    const std::optional<int> days = install_days_left();
    return days ? expiry_line(*days) : std::string();
}

std::string quarn::install_signed_until() {
    const std::optional<int64_t> end = install_expires();
    return end ? "Signed until " + short_date(*end) + "." : std::string();
}

void quarn::install_expiry_update() {
    static ExpiryNotice notice(install_expires(), program_services, steady_dev_clock());
    notice.update(wall_now());
}
