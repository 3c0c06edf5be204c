/*
 * Keeps the current values of General tab options in atomics, so that code on other threads can
 * read a setting without touching the configuration. The change handlers write through keep and
 * keep_rumble_strength; readers go through general_setting or the small named functions over it.
 * Some of those answer for a lean device before they look at the setting.
 */
#include "setting_values.hpp"

#include "general_table.hpp"

#include <ui/settings.hpp>

#include <SDL.h>

#include <atomic>
#include <memory>
#include <variant>

namespace quarn {
namespace {

// An atomic can be neither copied nor moved, so the entries live in a fixed array instead of a
// growing vector.
struct KeptValue {
    std::string key;
    std::atomic<uint32_t> value;
};

// Built once from the table, before any reader can ask, and never changed
// in shape afterwards: readers look keys up without a lock.
struct KeptValues {
    std::unique_ptr<KeptValue[]> values;
    size_t count = 0;

    KeptValues() {
        const auto rows = general_table::product_rows();
        // Sized for all rows although number, percent and string rows are skipped; count, not the
        // array's size, marks the end of the used entries.
        values = std::make_unique<KeptValue[]>(rows.size());
        for (const general_table::Row& row : rows) {
            if (row.kind != general_table::Kind::Bool && row.kind != general_table::Kind::Choice)
                continue;
            values[count].key = row.key;
            // Readers get the row's default until a change handler stores something else.
            values[count].value.store(static_cast<uint32_t>(row.default_value));
            count++;
        }
    }

    std::atomic<uint32_t>* find(const std::string& key) {
        for (size_t i = 0; i < count; i++) {
            if (values[i].key == key)
                return &values[i].value;
        }
        return nullptr;
    }
};

KeptValues& kept() {
    static KeptValues values;
    return values;
}

// The toolkit's default until the settings are loaded.
std::atomic<double> kept_rumble_strength{25.0};

} // namespace

void setting_values::keep(const std::string& key, const dideve::config::ConfigValueVariant& value) {
    std::atomic<uint32_t>* slot = kept().find(key);
    if (slot == nullptr)
        return;
    // A bool is kept as 0 or 1 and a choice as its number; a value of another type leaves the slot
    // unchanged.
    if (const bool* on = std::get_if<bool>(&value))
        slot->store(*on ? 1 : 0);
    else if (const uint32_t* choice = std::get_if<uint32_t>(&value))
        slot->store(*choice);
}

void setting_values::keep_rumble_strength(const dideve::config::ConfigValueVariant& value) {
    if (const double* percent = std::get_if<double>(&value))
        kept_rumble_strength.store(*percent);
}

uint32_t general_setting(const std::string& key) {
    const std::atomic<uint32_t>* slot = kept().find(key);
    // An unknown key reads as 0, just like an option that is off, so a misspelt key gives no sign.
    return slot != nullptr ? slot->load() : 0;
}

bool general_setting_on(const std::string& key) { return general_setting(key) != 0; }

bool player1_rumble() { return general_setting_on("p1_rumble"); }
double rumble_strength() { return kept_rumble_strength.load(); }
unsigned button_icons() { return general_setting("button_icon_mode"); }
bool savestate_buttons() { return general_setting_on("savestate_buttons"); }
unsigned fullscreen_button() { return general_setting("fullscreen_button"); }
bool potato_frame_copy() { return true; }

// Redo Play keeps snapshots of the last plays, which a small device cannot
// spare.
bool redo_play_enabled() {
    // A lean device with 512 MB gets false whatever the setting says; with 1024 MB the setting
    // decides.
    if (general_table::lean() && SDL_GetSystemRAM() < 800)
        return false;
    return general_setting_on("redo_play");
}

bool two_screens_setting() { return general_table::lean() || general_setting_on("two_screens"); }

} // namespace quarn

extern "C" {
int quarn_ds_screen_mode = 0;
}

extern "C" int quarn_skip_intros() {
    return quarn::general_table::lean() || quarn::general_setting_on("skip_intros") ? 1 : 0;
}

extern "C" int quarn_skip_rumble_screen() {
    return quarn::general_table::lean() || quarn::general_setting_on("skip_rumble_screen") ? 1 : 0;
}
