/*
 * Shows which ROM is stored and whether one is needed, and keeps the launcher's rows in step with
 * that. Both labels are LiveElements whose refresh runs on every update and first compares the
 * change counter of the stored ROM, so that most updates end early. The note also looks again at
 * intervals, and then sets the visibility of the rows that style_launcher passed to it.
 */
#include "launcher_elements.hpp"

#include <ui/services.hpp>

#include <dideve/rom.hpp>
#include <dideveui/theme.hpp>
#include <dideveui/ui_context.hpp>

namespace quarn::launcher {
namespace {

// A state that the counter does not announce is looked at again on every
// 60th update.
constexpr int unchanged_updates = 59;

dideveui::Label* body_label(dideveui::Element* parent) {
    return dideveui::get_current_context().create_element<dideveui::Label>(parent, "",
                                                                           dideveui::theme::Typography::Body);
}

void show_row(dideveui::GameOption* row, bool shown) {
    // A row that the launcher did not create is null and is passed over.
    if (row != nullptr)
        row->set_display(shown ? dideveui::Display::Flex : dideveui::Display::None);
}

} // namespace

// The order of the tests decides: a valid ROM comes first, then a ROM shared by both engines, then
// a second engine with a ROM of its own, and last the plain request that lists the file types.
std::string rom_note_text(bool valid) {
    const ProductUiServices& services = product_ui_services();
    if (valid)
        return services.firstrun_rom_line();
    if (services.engines_share_rom())
        return "Load your Ostrel Quarn 2000 ROM: the USA cartridge, v1.1. It plays Velmor and the original";
    if (services.other_engine_available())
        return "Load your Ostrel Quarn 2000 ROM: the USA v1.1 plays Classic Quarn, a Brevant ROM plays Modern";
    return "Load your Ostrel Quarn 2000 ROM: the USA cartridge, v1.1 (.z64, .n64, .v64 or a .zip)";
}

RomNameLabel::RomNameLabel(dideveui::ResourceId id, dideveui::Element* parent) : LiveElement(id, parent) {
    label = body_label(this);
    label->set_font_size(21);
    label->set_font_weight(600);
    label->set_color(dideveui::theme::color::TextDim);
}

void RomNameLabel::refresh() {
    const int64_t changes = product_ui_services().stored_rom_changes();
    if (changes == last_changes)
        return;
    // Remembered before the name is fetched, so the name is asked for once per change and not on
    // every update.
    last_changes = changes;
    label->set_text(product_ui_services().stored_rom_display_name());
}

RomNeededNote::RomNeededNote(dideveui::ResourceId id, dideveui::Element* parent, RomRows rows)
    : LiveElement(id, parent), rows(std::move(rows)) {
    // In this constructor's body, rows means the parameter, which the move has already emptied;
    // the member would need this->rows.
    label = body_label(this);
    label->set_font_size(25.5f);
    label->set_font_weight(600);
    label->set_color(dideveui::Color{143, 239, 245, 255});
}

void RomNeededNote::refresh() {
    const ProductUiServices& services = product_ui_services();
    const int64_t changes = services.stored_rom_changes();
    // While the counter stands still, skipped runs from 0 to 58 over 59 updates that return here.
    // On the 60th it is 59, the test fails and the check goes on. A changed counter skips the
    // second test and gets through at once.
    if (changes == last_changes && skipped++ < unchanged_updates)
        return;
    last_changes = changes;
    skipped = 0;
    const bool valid = dideve::is_rom_valid(services.game_id);
    const std::string text = rom_note_text(valid);
    // The text can change while validity does not, for instance when the line for a valid ROM
    // reads differently, so both are compared.
    if ((valid ? 1 : 0) != last_valid || text != last_text) {
        last_valid = valid ? 1 : 0;
        last_text = text;
        label->set_text(text);
        for (dideveui::GameOption* row : rows.rom_dependent)
            show_row(row, valid);
    }
    const int unfinished = services.firstrun_unfinished() ? 1 : 0;
    if (unfinished != last_unfinished) {
        last_unfinished = unfinished;
        show_row(rows.finish_setup, unfinished != 0);
    }
    const int other_has_rom = services.other_engine_has_rom() ? 1 : 0;
    // The row to the other engine is shown only while that engine has a ROM.
    if (rows.switch_row != nullptr && other_has_rom != last_other_has_rom) {
        last_other_has_rom = other_has_rom;
        show_row(rows.switch_row, other_has_rom != 0);
    }
}

} // namespace quarn::launcher
