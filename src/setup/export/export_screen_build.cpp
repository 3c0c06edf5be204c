// Building the Export screen once: its frame, kinds, rosters, extras, hint
// line, notes and buttons.
#include "export_kinds.hpp"
#include "export_screen.hpp"
#include "export_screen_elements.hpp"

#include <setup/screen_look.hpp>

#include <ui/kit.hpp>

#include <dideveui/theme.hpp>

namespace quarn::cart {
namespace {

using namespace dideveui;
using T = theme::Typography;

using screen_look::cyan;
using screen_look::fixed_height;
using screen_look::muted;
using screen_look::paper;
constexpr Color soft{220, 226, 238, 255};

// Makes the elements from top to bottom and records in parts those that later steps need. It lives
// just for the call in build_export_screen while its callbacks outlive it, so they must not
// capture this; they hold their own copies of values and reach the parts through
// export_screen_parts().
struct Builder {
    ContextId context;
    ExportScreenParts& parts;

    Element* div(Element* parent) { return screen_look::div(context, parent); }

    Label* text(Element* parent, const std::string& words, T typography, float size, const Color& color) {
        return screen_look::text(context, parent, words, typography, size, color);
    }

    Label* wrapping(Element* parent, const std::string& words, T typography, float size, const Color& color) {
        Label* label = text(parent, words, typography, size, color);
        label->set_white_space(WhiteSpace::Normal);
        label->set_text_align(TextAlign::Left);
        return label;
    }

    // A row is a navigation container of columns inside the panel, which is one of lines, so focus
    // can move along a row and from row to row.
    Element* row(Element* parent, float gap) {
        Element* box = div(parent);
        box->set_display(Display::Flex);
        box->set_flex_direction(FlexDirection::Row);
        box->set_gap(gap);
        box->set_as_navigation_container(NavigationType::GridColumns);
        return box;
    }

    // A focus shows its help on the hint line.
    Button* button(Element* parent, const std::string& label, ButtonStyle style, ButtonSize size,
                   const std::string& hint, std::function<void()> run) {
        auto* made = context.create_element<Button>(parent, label, style, size);
        made->hide_focus_border();
        made->add_pressed_callback(std::move(run));
        // The hint label is made after most of the buttons, so it is looked up when a focus
        // arrives, not here. Losing focus leaves the text as it is.
        made->focus_callback = [hint](bool focused) {
            if (focused)
                export_screen_parts().hint->set_text(hint);
        };
        return made;
    }

    void kinds(Element* panel) {
        Element* line = row(panel, 12);
        for (const Kind& kind : export_kinds()) {
            // The button's own label stays empty, as its title and description are added as
            // children below. The callback holds its own copy of the value.
            Button* made = button(line, "", ButtonStyle::Secondary, ButtonSize::Size32, kind.description,
                                  [value = kind.value] { apply_kind(value); });
            // Grow 1, shrink 1 and basis 0 share the row's width evenly, whatever the length of
            // the texts.
            made->set_flex(1, 1, 0);
            fixed_height(made, 117);
            made->set_padding(12);
            made->set_display(Display::Flex);
            made->set_flex_direction(FlexDirection::Column);
            made->set_gap(4.5f);
            text(made, kind.label, T::Title, 18, paper);
            Label* description = wrapping(made, kind.description, T::Body, 11, muted);
            description->set_line_height(21);
            // By this value restyle finds the chosen button and show_kinds decides which ones to
            // hide.
            parts.kinds.push_back({made, kind.value});
            // kind_button falls back on this one when no button has the kind it looks for.
            if (kind.value == 0)
                parts.full = made;
        }
    }

    // The row is kept in parts because show_kinds hides it as a whole when the season's kinds
    // don't apply.
    void rosters(Element* panel) {
        parts.rosters_row = row(panel, 9);
        parts.rosters_row->set_align_items(AlignItems::Center);
        Label* label = text(parts.rosters_row, "ROSTERS", T::Caption, 11, cyan);
        label->set_width(165);
        for (const RosterChoice& choice : roster_choices()) {
            Button* made = button(parts.rosters_row, choice.label, ButtonStyle::Secondary, ButtonSize::Size32,
                                  choice.description, [value = choice.value] { choose_rosters(value); });
            made->set_flex(1, 1, 0);
            parts.rosters.push_back({made, choice.value});
        }
    }

    // Lays the extras out four to a row and fills the last row up with empty boxes. Ten extras,
    // for example, make rows of 4, 4 and 2, and the second loop then runs through 10 and 11 for
    // two fillers. With a multiple of four it adds none.
    void extras(Element* panel) {
        text(panel, "WHAT GOES IN", T::Caption, 11, cyan);
        Element* column = div(panel);
        column->set_display(Display::Flex);
        column->set_flex_direction(FlexDirection::Column);
        column->set_gap(9);
        const std::vector<ScreenExtra>& all = screen_extras();
        Element* line = nullptr;
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (i % 4 == 0)
                line = row(column, 9);
            const ScreenExtra& extra = all[i];
            Button* made = button(line, "", ButtonStyle::Secondary, ButtonSize::Size32, extra.description,
                                  [key = std::string(extra.key)] { flip_extra(key); });
            made->set_flex(1, 1, 0);
            fixed_height(made, 57);
            made->set_padding(9);
            made->set_display(Display::Flex);
            made->set_flex_direction(FlexDirection::Row);
            made->set_align_items(AlignItems::Center);
            made->set_justify_content(JustifyContent::SpaceBetween);
            Label* label = text(made, extra.label, T::Body, 12, paper);
            label->set_text_align(TextAlign::Left);
            // Empty until restyle writes ON or OFF from the stored option, which
            // export_screen_open_with brings about before it shows the screen.
            Label* state = text(made, "", T::Caption, 11, screen_look::gold);
            parts.extras.push_back({made, state, extra.key});
        }
        // Every button of the last row as wide as the others.
        for (std::size_t i = all.size(); i % 4 != 0; ++i)
            div(line)->set_flex(1, 1, 0);
    }

    void notes(Element* panel) {
        text(panel, "ON A REAL N64 AND IN EMULATORS", T::Caption, 11, cyan);
        for (const char* note :
             {"•  Full's 2026 season needs an Expansion Pak (a flash cart can't add memory); without one it plays the "
              "1999 Season. Lite: Season carries fewer uniforms to fit the 2026 season in a plain N64.",
              "•  RetroArch and other mupen64plus emulators freeze at team select with Choose CPU Opponent: the Lites "
              "leave it off. Skin tones come out as the game's two shades."})
            wrapping(panel, note, T::Body, 12, soft);
    }

    void buttons(Element* panel) {
        Element* line = row(panel, 12);
        line->set_flex_wrap(FlexWrap::Wrap);
        line->set_margin_top(9);
        // Both steps are plain functions that find the screen through export_screen_parts(), so
        // nothing has to be captured.
        parts.back = button(line, "Back", ButtonStyle::Neutral, ButtonSize::Size60,
                            "Back to the menu, nothing exported.", export_screen_back);
        parts.back->set_min_width(165);
        parts.export_button = button(line, "Export", ButtonStyle::Primary, ButtonSize::Size60,
                                     "Saves the ROM to your Downloads folder.", export_screen_export);
        parts.export_button->set_min_width(210);
    }

    // The bar hangs on the root, not the panel, and is placed absolutely along the bottom edge, so
    // it takes no room from the panel's lines.
    void hints(Element* root) {
        auto* bar = context.create_element<ExportHints>(root);
        bar->set_position(Position::Absolute);
        bar->set_left(0);
        bar->set_right(0);
        bar->set_bottom(0);
        bar->set_height(64);
        bar->set_display(Display::Flex);
        bar->set_align_items(AlignItems::Center);
        bar->set_justify_content(JustifyContent::Center);
        bar->set_gap(45);
        bar->queue_update();
        parts.hints = bar;
    }

    void build() {
        auto* root = context.create_element<ExportRoot>(context.get_root_element());
        screen_look::cover_window(root, 235);
        // From here on export_screen_built() answers true.
        parts.root = root;

        Element* frame = div(root);
        frame->set_position(Position::Relative);
        frame->set_width(1290);
        ui::PanelOptions options;
        options.grid = true;
        options.chrome = true;
        Element* panel = ui::panel(context, frame, options);
        panel->set_display(Display::Flex);
        panel->set_flex_direction(FlexDirection::Column);
        panel->set_gap(9);
        panel->set_padding(24);
        panel->set_as_navigation_container(NavigationType::GridLines);

        text(panel, "FOR A REAL N64, A FLASH CART OR AN EMULATOR", T::Caption, 11, cyan);
        auto* heading = context.create_element<Label>(panel, "EXPORT ROM", T::DisplayMedium);
        heading->set_color(theme::color::SecondaryL);
        Element* rule = div(panel);
        rule->set_position(Position::Relative);
        rule->set_height(6);
        ui::stretch(context, rule, "rule_flame");
        // Left empty here: export_screen_open_with writes the intro, with the setup's note before
        // it if there is one.
        parts.intro = wrapping(panel, "", T::Body, 15, paper);

        kinds(panel);
        rosters(panel);
        extras(panel);
        parts.hint = text(panel, "", T::Body, 12, screen_look::gold);
        // A fixed height keeps the notes and buttons below from moving when the hint changes or is
        // empty.
        parts.hint->set_height(45);
        notes(panel);
        buttons(panel);
        hints(root);
    }
};

} // namespace

// Meant to run once, on the first opening: a second run would append to the lists of buttons in
// parts again.
void build_export_screen() {
    ExportScreenParts& parts = export_screen_parts();
    ui::load();
    // The context has to be created and opened before the builder copies its id and makes elements
    // in it. Closing it afterwards leaves it for in_context to open when the screen is next
    // changed.
    parts.context = create_context();
    parts.context.open();
    Builder{parts.context, parts}.build();
    parts.context.close();
}

} // namespace quarn::cart
