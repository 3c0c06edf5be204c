/*
 * Draws the kit's stored Screen as a tree of elements: a framed panel with the content in one
 * column, or in two when there is a keypad, and a hint bar along the window's bottom. build()
 * empties the parts, then a Builder adds the pieces in the order they appear, and the context must
 * be open while it does, which show_now sees to. The pieces that are needed later are noted in the
 * parts: first_focus picks from them at the end, and update_note writes to the note. Presses run
 * through run_handler, so a screen shown by a handler waits until that handler has returned.
 */
#include "firstrun_ui_elements.hpp"
#include "firstrun_ui_kit.hpp"
#include "qr_modules.hpp"

#include <setup/screen_look.hpp>

#include <dideveui/prompt_services.hpp>
#include <dideveui/theme.hpp>

#include <algorithm>

namespace quarn::firstrun_ui {

namespace {

using namespace dideveui;
using T = theme::Typography;

using screen_look::cyan;
using screen_look::gold;
using screen_look::ink;
using screen_look::muted;
using screen_look::paper;
using screen_look::text_scale;
// One QR module and the quiet zone of three, never scaled.
constexpr float qr_module = 9;
constexpr float qr_quiet = 27;

// Lives only for one build() call, as it holds references to the kit's screen and parts. The
// callbacks it attaches outlive it and therefore capture copies of the handlers and element
// pointers, never the Builder itself.
struct Builder {
    ContextId context;
    const Screen& screen;
    ScreenParts& parts;
    // The large scale, or 1.
    float s;

    Element* div(Element* parent) { return screen_look::div(context, parent); }

    Label* text(Element* parent, const std::string& words, T typography, float design_size, const Color& color) {
        return screen_look::text(context, parent, words, typography, design_size, color);
    }

    Element* paragraph(Element* parent, const std::string& words, float design_size, const Color& color) {
        Label* label = text(parent, words, T::Body, design_size, color);
        label->set_white_space(WhiteSpace::Normal);
        // text() scales the font but not the line height, so text_scale is applied here again. A
        // design size of 15 gives a font of 22.5 and lines of 30.375.
        label->set_line_height(design_size * 1.35f * text_scale);
        label->set_text_align(TextAlign::Left);
        return label;
    }

    Element* flex(Element* parent, FlexDirection direction, float gap) {
        Element* box = div(parent);
        box->set_display(Display::Flex);
        box->set_flex_direction(direction);
        box->set_gap(gap);
        return box;
    }

    Button* button(Element* parent, const std::string& label, ButtonStyle style, ButtonSize size,
                   std::function<void()> run) {
        auto* made = context.create_element<Button>(parent, label, style, size);
        made->hide_focus_border();
        // run_handler counts the press as a running handler, so a show inside it is deferred and
        // this button is not destroyed under its own callback. An empty handler makes a button
        // that does nothing.
        made->add_pressed_callback([run = std::move(run)] { run_handler(run); });
        return made;
    }

    // An upper-cased label that wraps inside a button sized by its caller.
    Button* sized_button(Element* parent, const std::string& label, ButtonStyle style, float design_size, T typography,
                         std::function<void()> run) {
        // Made with an empty text because the words go into a label of their own, which can wrap
        // and take any font size. The height is left automatic here; both callers fix it
        // afterwards.
        Button* made = button(parent, "", style, ButtonSize::Size60, std::move(run));
        made->set_display(Display::Flex);
        made->set_justify_content(JustifyContent::Center);
        made->set_align_items(AlignItems::Center);
        made->set_height_auto();
        auto* inner = context.create_element<Label>(made, upper_text(label), typography);
        inner->set_font_size(design_size * text_scale);
        inner->set_white_space(WhiteSpace::Normal);
        inner->set_text_align(TextAlign::Center);
        return made;
    }

    static void fixed_height(Element* element, float height) { screen_look::fixed_height(element, height); }

    Element* frame(Element* root) {
        Element* outer = div(root);
        outer->set_position(Position::Relative);
        // Of the two large scales only 1.9 passes this test, so the phone-sized UI gets 90 percent
        // of the window; at 1.3 the panel is 1290 wide, and a normal screen 1080. The limit of 96
        // percent below applies to all three.
        if (screen.large && s > 1.5f)
            outer->set_width(90, Unit::Percent);
        else
            outer->set_width(screen.large ? 1290 : 1080);
        outer->set_max_width(96, Unit::Percent);
        outer->set_margin_bottom(45);
        Element* body = decorate_panel(context, outer, "prompt");
        body->set_display(Display::Flex);
        body->set_flex_direction(FlexDirection::Column);
        body->set_gap(12);
        body->set_padding(30);
        body->set_as_navigation_container(NavigationType::GridLines);
        // Only the large layout has a height limit and scrolls beyond it; a normal screen grows
        // with its content.
        if (screen.large) {
            body->set_padding_left(60);
            body->set_padding_right(60);
            body->set_max_height(935);
            body->set_overflow_y(Overflow::Auto);
        }
        return body;
    }

    // Splits at every newline and keeps the empty pieces: "A\n\nB" gives a paragraph, a gap of 6
    // times the scale and a paragraph, so three entries in body_lines. A newline at the very end
    // leaves one more empty piece and so a gap, unlike in lines_of.
    void body(Element* column) {
        if (screen.body.empty())
            return;
        size_t start = 0;
        while (true) {
            const size_t end = screen.body.find('\n', start);
            const std::string line = screen.body.substr(start, end == std::string::npos ? end : end - start);
            Element* drawn = nullptr;
            if (line.empty()) {
                drawn = div(column);
                drawn->set_height(6 * s);
            } else {
                drawn = paragraph(column, line, 15 * s, paper);
            }
            parts.body_lines.push_back(drawn);
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }

    void code(Element* column) {
        Label* big = text(column, screen.code, T::DisplayLarge, 56 * s, gold);
        big->set_white_space(WhiteSpace::NoWrap);
        big->set_text_align(TextAlign::Center);
        big->set_letter_spacing(6 * s);
        big->set_margin_top(6 * s);
        big->set_margin_bottom(6 * s);
        parts.code = big;
    }

    void qr(Element* column) {
        const QrModules modules = qr_modules(screen.qr_text);
        Element* row = flex(column, FlexDirection::Row, 36);
        row->set_align_items(AlignItems::Center);
        row->set_justify_content(JustifyContent::Center);
        row->set_margin_top(9);
        Element* square = div(row);
        square->set_position(Position::Relative);
        square->set_flex_shrink(0);
        square->set_background_color(Color{255, 255, 255, 255});
        // The quiet zone counts on both sides: a code of 25 modules is 9 * 25 + 2 * 27 = 279 wide
        // and high.
        const float side = qr_module * static_cast<float>(modules.size) + 2 * qr_quiet;
        square->set_width(side);
        square->set_height(side);
        parts.qr = square;
        for (int y = 0; y < modules.size; ++y) {
            for (int x = 0; x < modules.size; ++x) {
                // Light modules need no element, as the white square shows through. The dark ones
                // are placed absolutely within the square, the first column starting at 27, right
                // after the quiet zone.
                if (!modules.dark(x, y))
                    continue;
                Element* module = div(square);
                module->set_position(Position::Absolute);
                module->set_left(qr_quiet + qr_module * static_cast<float>(x));
                module->set_top(qr_quiet + qr_module * static_cast<float>(y));
                module->set_width(qr_module);
                module->set_height(qr_module);
                module->set_background_color(Color{0, 0, 0, 255});
                parts.qr_modules.push_back(module);
            }
        }
        // Kept on one line, so that an address is not broken in the middle.
        Label* caption = text(row, screen.qr_caption, T::Title, 20 * s, cyan);
        caption->set_white_space(WhiteSpace::NoWrap);
        parts.qr_caption = caption;
    }

    static void paint_check(Element* box, Label* state, bool on) {
        box->set_background_color(on ? gold : ink);
        state->set_text(on ? "ON" : "OFF");
        state->set_color(on ? gold : muted);
    }

    // Both `get` and `set` must be filled: they are called without a test, `get` already while the
    // row is built, and calling an empty std::function throws.
    void check(Element* column, const Check& row_check) {
        auto* row = context.create_element<Button>(column, "", ButtonStyle::Secondary, ButtonSize::Size32);
        row->hide_focus_border();
        fixed_height(row, 96 * s);
        row->set_padding(15);
        row->set_display(Display::Flex);
        row->set_flex_direction(FlexDirection::Row);
        row->set_align_items(AlignItems::Center);
        row->set_justify_content(JustifyContent::FlexStart);
        row->set_gap(18);
        Element* box = div(row);
        box->set_width(36 * s);
        box->set_height(36 * s);
        box->set_min_width(36 * s);
        box->set_border_width(3);
        box->set_border_radius(4.5f);
        box->set_border_color(gold);
        box->set_justify_content(JustifyContent::Center);
        Element* texts = flex(row, FlexDirection::Column, 3);
        texts->set_align_items(AlignItems::FlexStart);
        texts->set_flex_grow(1);
        text(texts, row_check.label, T::Title, 17 * s, paper);
        Label* detail = text(texts, row_check.detail, T::Body, 12 * s, muted);
        detail->set_white_space(WhiteSpace::Normal);
        detail->set_text_align(TextAlign::Left);
        Label* state = text(row, "", T::Caption, 12 * s, muted);
        state->set_min_width(51 * s);
        paint_check(box, state, row_check.get());
        // A `set` that ignores the value still repaints the opposite: the
        // press is what the row shows, and the next build reads `get` again.
        row->add_pressed_callback([get = row_check.get, set = row_check.set, box, state] {
            // The value is read at the press and not taken from the drawing, so a change made
            // elsewhere in the meantime is what gets reversed.
            const bool now = !get();
            // Capturing by reference works because run_handler calls the lambda before it returns.
            run_handler([&] { set(now); });
            // The box and the label still exist here even if `set` showed another screen, since
            // that one is drawn only at the next settle.
            paint_check(box, state, now);
        });
        parts.checks.push_back(row);
        parts.check_states.push_back(state);
    }

    static std::vector<std::string> lines_of(const std::string& entry) {
        std::vector<std::string> lines;
        size_t start = 0;
        // Stops once the start reaches the end, so a final newline adds no line and an empty entry
        // has none: "a\n\nb" gives "a", "" and "b", while "a\n" gives just "a".
        while (start < entry.size()) {
            const size_t end = entry.find('\n', start);
            lines.push_back(entry.substr(start, end == std::string::npos ? end : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return lines;
    }

    void list(Element* column) {
        Element* box = div(column);
        box->set_position(Position::Relative);
        box->set_height(450);
        // The minimum height and the shrink factor of 0 keep the box at 450 however full the panel
        // is; longer lists scroll inside it.
        box->set_min_height(450);
        box->set_flex_shrink(0);
        box->set_overflow(Overflow::Hidden);
        box->set_overflow_y(Overflow::Auto);
        box->set_display(Display::Block);
        box->set_background_color(Color{2, 7, 18, 200});
        box->set_padding(9);
        box->set_as_navigation_container(NavigationType::GridLines);
        for (const std::string& entry : screen.list) {
            const std::vector<std::string> lines = lines_of(entry);
            // Entries are buttons so that they can take the focus and be stepped through; no
            // callback is added, so a press runs no handler.
            auto* item = context.create_element<Button>(box, "", ButtonStyle::Neutral, ButtonSize::Size32);
            item->hide_focus_border();
            item->set_display(Display::Flex);
            item->set_flex_direction(FlexDirection::Column);
            item->set_align_items(AlignItems::FlexStart);
            item->set_justify_content(JustifyContent::FlexStart);
            // As high as its lines once they wrap at the list's width: a
            // report's long lines are read whole, not cut at the edge.
            for (doc::PropertyId id : {doc::PropertyId::Height, doc::PropertyId::MinHeight, doc::PropertyId::MaxHeight})
                item->remove_property(id);
            item->set_margin_bottom(3);
            item->set_padding(6);
            item->set_background_color(theme::color::Transparent);
            item->set_border_color(theme::color::Transparent);
            // An unseen border would make an empty entry taller than its
            // padding.
            item->set_border_width(0);
            item->set_overflow(Overflow::Hidden);
            for (const std::string& line : lines) {
                // An empty line is drawn as a single space, so that its label has text and stays
                // visible as a blank line in the entry.
                Label* shown = text(item, line.empty() ? " " : line, T::Body, 11, muted);
                shown->set_width(100, Unit::Percent);
                shown->set_min_height(22.5f);
                shown->set_line_height(22.5f);
                shown->set_text_align(TextAlign::Left);
            }
            parts.list_entries.push_back(item);
        }
    }

    void actions(Element* column) {
        // In the large layout the buttons stand in a wrapping row. Each starts at 40 percent, so
        // two fit beside each other and a third would need 120 percent; growing then fills the
        // row, and the last of three takes a whole one.
        Element* row = flex(column, screen.large ? FlexDirection::Row : FlexDirection::Column, 9 * s);
        row->set_margin_top(9);
        if (screen.large)
            row->set_flex_wrap(FlexWrap::Wrap);
        row->set_as_navigation_container(screen.large ? NavigationType::Free : NavigationType::GridLines);
        for (size_t i = 0; i < screen.actions.size(); ++i) {
            const Action& action = screen.actions[i];
            // With a keypad no action is the main button, since the keys are what the user presses
            // first; otherwise it is the first action.
            const ButtonStyle style = i == 0 && screen.keypad.empty() ? ButtonStyle::Primary : ButtonStyle::Secondary;
            Button* made = nullptr;
            if (screen.large) {
                made = sized_button(row, action.label, style, 18 * s, T::Heading, action.run);
                fixed_height(made, 66 * s);
                made->set_flex_grow(1);
                made->set_flex_basis(40, Unit::Percent);
                made->set_min_width(255 * s);
                made->set_padding_left(15);
                made->set_padding_right(15);
            } else {
                made = button(row, action.label, style, ButtonSize::Size60, action.run);
                made->set_min_height(i == 0 ? 69 : 57);
            }
            // One entry for each action in the same order, which first_focus needs to use the
            // screen's focus as an index here.
            parts.actions.push_back(made);
        }
    }

    void keypad(Element* keys) {
        Element* row = nullptr;
        for (size_t i = 0; i < screen.keypad.size(); ++i) {
            // Opens a new row at 0, 3, 6 and so on, so `row` is set before its first use and 10
            // keys make four rows, the last with a single key.
            if (i % 3 == 0) {
                row = flex(keys, FlexDirection::Row, 9 * s);
                row->set_as_navigation_container(NavigationType::GridColumns);
            }
            const Action& key = screen.keypad[i];
            // Counts bytes: a digit gets the big lettering, a word the small one, and so does a
            // single character that takes several bytes in UTF-8.
            const bool one_character = key.label.size() == 1;
            Button* made = sized_button(row, key.label, ButtonStyle::Secondary, (one_character ? 26 : 15) * s,
                                        one_character ? T::Title : T::Heading, key.run);
            made->set_width(120 * s);
            made->set_min_width(120 * s);
            fixed_height(made, 69 * s);
            parts.keys.push_back(made);
        }
    }

    void back_and_exit(Element* panel) {
        // With show_back off the button is missing, but the back input still runs on_back through
        // back_step.
        const bool back_button = screen.on_back && screen.show_back;
        if (!back_button && !screen.on_exit)
            return;
        Element* row = flex(panel, FlexDirection::Row, 0);
        row->set_justify_content(JustifyContent::SpaceBetween);
        row->set_flex_wrap(FlexWrap::Wrap);
        row->set_row_gap(9);
        row->set_margin_top(9);
        row->set_as_navigation_container(NavigationType::Horizontal);
        // The empty element stands in for Back: the row spreads its children to both ends, and
        // Exit alone would move to the left.
        if (back_button)
            parts.back = button(row, "Back", ButtonStyle::Neutral, ButtonSize::Size60, back_step);
        else
            div(row);
        if (screen.on_exit)
            parts.exit = button(row, screen.exit_label, ButtonStyle::Neutral, ButtonSize::Size60, exit_step);
        // Either pointer may still be null here, as the parts start empty and only the drawn
        // buttons are set.
        for (Button* made : {parts.back, parts.exit})
            if (made != nullptr)
                made->set_min_width(165);
    }

    void hints(Element* root) {
        // The bar is told which handlers exist and not which buttons were drawn, so on_back counts
        // even when show_back is off. It hangs on the root, pinned to the bottom, and so does not
        // scroll with the panel.
        auto* bar = context.create_element<FirstRunHints>(root, static_cast<bool>(screen.on_back),
                                                          static_cast<bool>(screen.on_exit));
        bar->set_position(Position::Absolute);
        bar->set_left(0);
        bar->set_right(0);
        bar->set_bottom(0);
        bar->set_height(64);
        bar->set_display(Display::Flex);
        bar->set_justify_content(JustifyContent::Center);
        bar->set_align_items(AlignItems::Center);
        bar->set_gap(45);
        bar->queue_update();
        parts.hints = bar;
    }

    // Must run after everything is drawn, since it looks only at the parts. A focus of 0 means the
    // first key when there is a keypad; a focus of 1 goes to the second action even then. Without
    // actions the first list entry follows, then Exit, and the result is null when there is none
    // of these.
    Element* first_focus() const {
        if (screen.focus == 0 && !parts.keys.empty())
            return parts.keys.front();
        if (!parts.actions.empty()) {
            // The sign is tested before the cast, which would turn a negative focus into a huge
            // index. An index past the end, such as 5 with two actions, falls back to the first.
            const bool valid = screen.focus >= 0 && static_cast<size_t>(screen.focus) < parts.actions.size();
            return parts.actions[valid ? static_cast<size_t>(screen.focus) : 0];
        }
        if (!parts.list_entries.empty())
            return parts.list_entries.front();
        return parts.exit;
    }

    void build() {
        auto* root = context.create_element<FirstRunRoot>(context.get_root_element());
        screen_look::cover_window(root, 245);
        parts.root = root;

        Element* panel = frame(root);
        if (!screen.kicker.empty())
            parts.kicker = text(panel, screen.kicker, T::Caption, 11 * s, cyan);
        parts.title = context.create_element<Label>(panel, screen.title, T::DisplayMedium);
        parts.title->set_color(theme::color::SecondaryL);
        // The title grows less than the rest: 1.3 gives 67.6, but 1.9 is held at 1.45 and gives
        // 75.4. A normal screen keeps the size of its typography.
        if (screen.large)
            parts.title->set_font_size(std::min(s, 1.45f) * 52);
        Element* rule = div(panel);
        rule->set_position(Position::Relative);
        rule->set_height(6);

        // Without a keypad the content goes straight into the panel. With one, both columns are
        // created now, so that the keys stand to the right although they are filled in last; when
        // the width does not suffice for both, they wrap below the content.
        Element* column = panel;
        Element* keys = nullptr;
        if (!screen.keypad.empty()) {
            Element* columns = flex(panel, FlexDirection::Row, 24 * s);
            columns->set_flex_wrap(FlexWrap::Wrap);
            columns->set_align_items(AlignItems::Center);
            columns->set_justify_content(JustifyContent::Center);
            columns->set_as_navigation_container(NavigationType::Free);
            column = flex(columns, FlexDirection::Column, 12);
            column->set_flex_grow(1);
            column->set_flex_basis(40, Unit::Percent);
            column->set_min_width(270 * s);
            column->set_as_navigation_container(NavigationType::GridLines);
            keys = flex(columns, FlexDirection::Column, 9 * s);
            keys->set_flex_shrink(0);
            keys->set_as_navigation_container(NavigationType::GridLines);
        }
        body(column);
        if (!screen.code.empty())
            code(column);
        if (!screen.qr_text.empty())
            qr(column);
        for (const Check& row_check : screen.checks)
            check(column, row_check);
        if (!screen.list.empty())
            list(column);
        // An empty note makes no label, and update_note then returns false. A screen whose note is
        // to change later must start with some text in it.
        if (!screen.note.empty())
            parts.note = paragraph(column, screen.note, 13 * s, gold);
        actions(column);
        if (keys != nullptr)
            keypad(keys);
        back_and_exit(panel);
        hints(root);
        parts.first_focus = first_focus();
        context.set_autofocus_element(parts.first_focus);
    }
};

} // namespace

// Starts from empty parts, so that no pointer from the screen before survives in a field this one
// leaves unset. The scale is 1 unless the screen is large, which makes every size multiplied by
// `s` its plain design size.
void build() {
    Kit& state = kit();
    state.parts = ScreenParts{};
    state.parts.context = state.context;
    const float s = state.screen.large ? large_scale() : 1.0f;
    Builder{state.context, state.screen, state.parts, s}.build();
}

} // namespace quarn::firstrun_ui
