/*
 * Turns SVG text into a picture size or a buffer of straight RGBA bytes. Tags are read into a flat
 * list in document order; shapes become polylines, which are moved from view box units into
 * pixels, filled and then stroked onto a premultiplied canvas. Group paint sits on a stack while
 * the list is walked, so the order of start and end tags matters. Curves are flattened before
 * scaling, with step counts that don't depend on the output size. Edges are smoothed by testing a
 * grid of sample points in each pixel.
 */
#include "svg_rasteriser.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <string>

namespace doc::svg {

namespace {

constexpr double pi = 3.14159265358979323846;

struct Point {
    double x = 0;
    double y = 0;
};

// The first point need not be repeated at the end of a closed line: stroke() adds the closing
// segment itself, and fill() joins last to first whether the line is closed or not.
struct Polyline {
    std::vector<Point> points;
    bool closed = false;
};

using Attributes = std::map<std::string, std::string, std::less<>>;

// The list is flat, so nesting is known only from these flags. A self-closing tag has both of them
// false.
struct Element {
    std::string name;
    Attributes attributes;
    bool opening = false; // a start tag with children to follow
    bool closing = false; // an end tag
};

// The tags of the document in order; comments, declarations and text are
// skipped. Attribute values keep their text; entities are not needed by
// the icons and are left as they stand.
std::vector<Element> read_elements(std::string_view text) {
    std::vector<Element> elements;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        if (text.compare(at, 4, "<!--") == 0) {
            const size_t end = text.find("-->", at);
            // A comment without an end moves to the end of the text, which ends the loop and keeps
            // the tags read so far.
            at = end == std::string_view::npos ? text.size() : end + 3;
            continue;
        }
        if (at + 1 < text.size() && (text[at + 1] == '?' || text[at + 1] == '!')) {
            const size_t end = text.find('>', at);
            at = end == std::string_view::npos ? text.size() : end + 1;
            continue;
        }
        Element element;
        size_t position = at + 1;
        if (position < text.size() && text[position] == '/') {
            element.closing = true;
            ++position;
        }
        const size_t name_start = position;
        while (position < text.size() && !std::isspace(static_cast<unsigned char>(text[position])) &&
               text[position] != '>' && text[position] != '/')
            ++position;
        element.name = std::string(text.substr(name_start, position - name_start));
        bool self_closing = false;
        while (position < text.size() && text[position] != '>') {
            const char c = text[position];
            // Slashes inside quoted values never get here, because a value is consumed whole
            // further down.
            if (c == '/') {
                self_closing = true;
                ++position;
                continue;
            }
            if (std::isspace(static_cast<unsigned char>(c))) {
                ++position;
                continue;
            }
            const size_t key_start = position;
            while (position < text.size() && text[position] != '=' && text[position] != '>' &&
                   !std::isspace(static_cast<unsigned char>(text[position])))
                ++position;
            std::string key(text.substr(key_start, position - key_start));
            while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
                ++position;
            // A name without an equals sign is kept with an empty value. The blanks after it are
            // already skipped, so the loop goes on at the next name.
            if (position >= text.size() || text[position] != '=') {
                element.attributes[key] = "";
                continue;
            }
            ++position;
            while (position < text.size() && std::isspace(static_cast<unsigned char>(text[position])))
                ++position;
            if (position >= text.size())
                break;
            const char quote = text[position];
            if (quote != '"' && quote != '\'')
                break;
            // Only the same kind of quote ends the value, so it may hold the other kind, slashes
            // or a '>'.
            const size_t value_end = text.find(quote, position + 1);
            if (value_end == std::string_view::npos)
                return {};
            element.attributes[key] = std::string(text.substr(position + 1, value_end - position - 1));
            position = value_end + 1;
        }
        // The text ended inside a tag. The whole list is dropped, so callers find no root and
        // report failure instead of drawing half a picture.
        if (position >= text.size())
            return {};
        // False for a self-closing group as well, since no end tag will come to take its paint off
        // the stack in rasterise().
        element.opening = !element.closing && !self_closing;
        elements.push_back(std::move(element));
        at = position + 1;
    }
    return elements;
}

// Numbers as SVG writes them: signs and dots start new numbers ("6-6",
// ".4.2"), exponents allowed.
class NumberReader {
public:
    explicit NumberReader(std::string_view text) : text_(text) {}

    void skip_separators() {
        while (at_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[at_])) || text_[at_] == ','))
            ++at_;
    }

    // Separators are skipped first, so trailing blanks or commas count as the end.
    bool at_end() {
        skip_separators();
        return at_ >= text_.size();
    }

    // Looks at one character and consumes only separators. A lone "-" passes here, and number()
    // then fails on it.
    bool next_is_number() {
        skip_separators();
        if (at_ >= text_.size())
            return false;
        const char c = text_[at_];
        return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
    }

    char next_command() {
        skip_separators();
        return at_ < text_.size() ? text_[at_++] : '\0';
    }

    // Takes the longest number at this position and stops right after it: "1.5.5-2" gives 1.5,
    // then 0.5, then -2. Without a digit the position returns to where the number would have
    // begun, and nothing is returned.
    std::optional<double> number() {
        skip_separators();
        const size_t start = at_;
        if (at_ < text_.size() && (text_[at_] == '-' || text_[at_] == '+'))
            ++at_;
        bool digits = false;
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
            ++at_;
            digits = true;
        }
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_]))) {
                ++at_;
                digits = true;
            }
        }
        if (!digits) {
            at_ = start;
            return std::nullopt;
        }
        // The exponent is taken only when a digit follows it, so "2em" reads as 2 and leaves "em"
        // in place.
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            size_t exponent = at_ + 1;
            if (exponent < text_.size() && (text_[exponent] == '-' || text_[exponent] == '+'))
                ++exponent;
            if (exponent < text_.size() && std::isdigit(static_cast<unsigned char>(text_[exponent]))) {
                at_ = exponent;
                while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])))
                    ++at_;
            }
        }
        return std::stod(std::string(text_.substr(start, at_ - start)));
    }

    // An arc's flags may be written without separators ("0 014 0").
    std::optional<bool> flag() {
        skip_separators();
        // Takes exactly one character, where number() would read "014" as 14. Two calls give false
        // and true and leave "4" for the coordinate.
        if (at_ < text_.size() && (text_[at_] == '0' || text_[at_] == '1'))
            return text_[at_++] == '1';
        return std::nullopt;
    }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// Collects subpaths while tracking the current point and the start of the latest subpath. Curves
// and arcs are reduced to line_to() calls, so the rest of the code deals with straight segments
// only.
class PathBuilder {
public:
    std::vector<Polyline> lines;

    // A move with nothing after it leaves a line of one point. stroke() may draw that as a cap,
    // while fill() finds no edge in it.
    void move_to(Point p) {
        current_ = start_ = p;
        lines.push_back({{p}, false});
    }

    void line_to(Point p) {
        // Drawing before any move starts a subpath at the current point, at first (0, 0), so
        // back() is not called on an empty list.
        if (lines.empty())
            move_to(current_);
        lines.back().points.push_back(p);
        current_ = p;
    }

    void cubic_to(Point c1, Point c2, Point p) {
        // Copied because line_to() moves current_ at each step, while the formula needs the
        // curve's fixed start.
        const Point from = current_;
        // Begins at 1 since the start point is already in the line. At t = 0.5 the four points
        // weigh 0.125, 0.375, 0.375 and 0.125; at the last step u is 0 and the point is p.
        for (int step = 1; step <= curve_steps; ++step) {
            const double t = static_cast<double>(step) / curve_steps, u = 1 - t;
            line_to({u * u * u * from.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * p.x,
                     u * u * u * from.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * p.y});
        }
    }

    void quadratic_to(Point c, Point p) {
        const Point from = current_;
        // From (0, 0) with control (10, 20) to (20, 0), the halfway step gives (10, 10): the curve
        // goes half as high as its control point.
        for (int step = 1; step <= curve_steps; ++step) {
            const double t = static_cast<double>(step) / curve_steps, u = 1 - t;
            line_to({u * u * from.x + 2 * u * t * c.x + t * t * p.x, u * u * from.y + 2 * u * t * c.y + t * t * p.y});
        }
    }

    // The endpoint arc turned into its centre form and walked in small
    // steps, as SVG's implementation notes describe the conversion.
    void arc_to(double rx, double ry, double rotation_degrees, bool large, bool sweep, Point p) {
        const Point from = current_;
        rx = std::fabs(rx);
        ry = std::fabs(ry);
        // Equal ends draw nothing. This also keeps x1 and y1 from both being zero, which would
        // make the denominator below zero.
        if ((from.x == p.x && from.y == p.y))
            return;
        // A flat ellipse becomes a straight line; the formulas below divide by both radii.
        if (rx == 0 || ry == 0) {
            line_to(p);
            return;
        }
        const double phi = rotation_degrees * pi / 180, cos_phi = std::cos(phi), sin_phi = std::sin(phi);
        const double dx = (from.x - p.x) / 2, dy = (from.y - p.y) / 2;
        // Half the chord from end to start, turned into the ellipse's own axes. From here until cx
        // and cy the work is done in that turned system, with the chord's middle as origin.
        const double x1 = cos_phi * dx + sin_phi * dy, y1 = -sin_phi * dx + cos_phi * dy;
        const double scale = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
        // Above 1 the radii are too small to reach both ends, so both grow by the same factor. A
        // chord of 20 with radii of 5 gives x1 = 10 and scale 4; the radii become 10 and the
        // centre falls on the chord's middle.
        if (scale > 1) {
            rx *= std::sqrt(scale);
            ry *= std::sqrt(scale);
        }
        const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
        const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
        // Rounding can push the quotient just below zero when the radii barely reach, and the
        // square root would then be NaN.
        double factor = std::sqrt(std::max(0.0, numerator / denominator));
        // Two ellipses pass through both ends, with centres on opposite sides of the chord. The
        // sign picks the one that fits the flags.
        if (large == sweep)
            factor = -factor;
        const double cx1 = factor * rx * y1 / ry, cy1 = -factor * ry * x1 / rx;
        const double cx = cos_phi * cx1 - sin_phi * cy1 + (from.x + p.x) / 2;
        const double cy = sin_phi * cx1 + cos_phi * cy1 + (from.y + p.y) / 2;
        const auto angle = [](double ux, double uy, double vx, double vy) {
            return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
        };
        // Dividing by the radii maps the ellipse to a unit circle, so the start angle and the
        // extent are plain circle angles.
        const double start = angle(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
        double extent = angle((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
        // atan2 gives the turn between minus and plus half a circle. When its sign goes against
        // the sweep flag, the arc runs the other way round: -90 degrees with sweep set becomes
        // 270.
        if (!sweep && extent > 0)
            extent -= 2 * pi;
        else if (sweep && extent < 0)
            extent += 2 * pi;
        // Each step covers at most pi / 32, so a quarter turn takes about 16 steps; tiny arcs
        // still get 4.
        const int steps = std::max(4, static_cast<int>(std::ceil(std::fabs(extent) / (pi / 32))));
        for (int step = 1; step <= steps; ++step) {
            const double a = start + extent * step / steps;
            // The last point is p itself, not a computed one, so rounding can't shift the start of
            // the commands that follow.
            if (step == steps) {
                line_to(p);
                break;
            }
            const double ex = rx * std::cos(a), ey = ry * std::sin(a);
            line_to({cos_phi * ex - sin_phi * ey + cx, sin_phi * ex + cos_phi * ey + cy});
        }
    }

    void close() {
        if (!lines.empty())
            lines.back().closed = true;
        // The current point goes back to the subpath's start, so a relative command after a close
        // counts from there.
        current_ = start_;
    }

    Point current() const { return current_; }

private:
    static constexpr int curve_steps = 24;

    Point current_;
    Point start_;
};

// Runs path commands one by one and stops at the first piece it can't read, keeping the lines
// built up to then. previous and last_control carry the memory that the smooth curves S and T
// need.
std::vector<Polyline> path_lines(std::string_view data) {
    PathBuilder path;
    NumberReader reader(data);
    char command = '\0';
    Point last_control;
    char previous = '\0';
    while (!reader.at_end()) {
        // A number where a command could stand repeats the last command: "L 1 2 3 4" draws two
        // lines. A number before any command ends the path.
        if (!reader.next_is_number()) {
            command = reader.next_command();
        } else if (command == '\0') {
            break;
        }
        const bool relative = std::islower(static_cast<unsigned char>(command)) != 0;
        // Taken once per command, before anything is drawn, so the control points and end of a
        // relative curve all count from the curve's start.
        const Point origin = relative ? path.current() : Point{};
        auto number = [&]() { return reader.number(); };
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        bool ok = true;
        switch (upper) {
        case 'M': {
            // Declarators in one declaration are evaluated from left to right, so x is read before
            // y. As arguments of one function call the order would not be fixed.
            auto x = number(), y = number();
            if (!(ok = x && y))
                break;
            path.move_to({origin.x + *x, origin.y + *y});
            // Further pairs after a move are lines.
            command = relative ? 'l' : 'L';
            break;
        }
        case 'L': {
            auto x = number(), y = number();
            if ((ok = x && y))
                path.line_to({origin.x + *x, origin.y + *y});
            break;
        }
        case 'H': {
            auto x = number();
            // Only x gets the origin added. The height comes straight from the current point,
            // which is right for both the relative and the absolute form.
            if ((ok = x.has_value()))
                path.line_to({origin.x + *x, path.current().y});
            break;
        }
        case 'V': {
            auto y = number();
            if ((ok = y.has_value()))
                path.line_to({path.current().x, origin.y + *y});
            break;
        }
        case 'C':
        case 'S': {
            Point c1 = path.current();
            if (upper == 'C') {
                auto x1 = number(), y1 = number();
                if (!(ok = x1 && y1))
                    break;
                c1 = {origin.x + *x1, origin.y + *y1};
            } else if (previous == 'C' || previous == 'S') {
                // The last control point mirrored through the current point, which keeps the join
                // smooth: current (10, 10) and control (8, 6) give (12, 14). After other commands
                // c1 stays at the current point.
                c1 = {2 * path.current().x - last_control.x, 2 * path.current().y - last_control.y};
            }
            auto x2 = number(), y2 = number(), x = number(), y = number();
            if (!(ok = x2 && y2 && x && y))
                break;
            last_control = {origin.x + *x2, origin.y + *y2};
            path.cubic_to(c1, last_control, {origin.x + *x, origin.y + *y});
            break;
        }
        case 'Q':
        case 'T': {
            Point c = path.current();
            if (upper == 'Q') {
                auto x1 = number(), y1 = number();
                if (!(ok = x1 && y1))
                    break;
                c = {origin.x + *x1, origin.y + *y1};
            } else if (previous == 'Q' || previous == 'T') {
                c = {2 * path.current().x - last_control.x, 2 * path.current().y - last_control.y};
            }
            auto x = number(), y = number();
            if (!(ok = x && y))
                break;
            // Kept for T too, although its control point was derived, so a chain of T commands
            // mirrors each from the one before.
            last_control = c;
            path.quadratic_to(c, {origin.x + *x, origin.y + *y});
            break;
        }
        case 'A': {
            auto rx = number(), ry = number(), rotation = number();
            // The flags need their own reader, since they may be glued to each other and to the x
            // that follows.
            auto large = reader.flag(), sweep = reader.flag();
            auto x = number(), y = number();
            if ((ok = rx && ry && rotation && large && sweep && x && y))
                path.arc_to(*rx, *ry, *rotation, *large, *sweep, {origin.x + *x, origin.y + *y});
            break;
        }
        case 'Z':
            path.close();
            break;
        default:
            ok = false;
        }
        if (!ok)
            break;
        // S and T look at this to decide whether last_control belongs to a curve of their own
        // kind; after a move or a line it doesn't.
        previous = upper == 'M' ? 'L' : upper;
    }
    return path.lines;
}

// Reads the number at the front and ignores what follows, so "24px" gives 24. A missing attribute
// and one that doesn't start with a number look the same to the caller.
std::optional<double> number_of(const Attributes& attributes, const char* name) {
    const auto found = attributes.find(name);
    if (found == attributes.end())
        return std::nullopt;
    NumberReader reader(found->second);
    return reader.number();
}

double number_or(const Attributes& attributes, const char* name, double fallback) {
    return number_of(attributes, name).value_or(fallback);
}

std::vector<Polyline> ellipse_lines(double cx, double cy, double rx, double ry) {
    Polyline line{{}, true};
    constexpr int steps = 96;
    // 96 points, 3.75 degrees apart. The loop stops before the full turn, because the closed line
    // joins the last point to the first.
    for (int step = 0; step < steps; ++step) {
        const double a = 2 * pi * step / steps;
        line.points.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return {line};
}

std::vector<Polyline> rectangle_lines(const Attributes& attributes) {
    const double x = number_or(attributes, "x", 0), y = number_or(attributes, "y", 0);
    const double w = number_or(attributes, "width", 0), h = number_or(attributes, "height", 0);
    if (w <= 0 || h <= 0)
        return {};
    auto rx_value = number_of(attributes, "rx"), ry_value = number_of(attributes, "ry");
    // A radius that is not given takes the value of the other, so rx = 4 alone rounds the corners
    // by 4 both ways.
    double rx = rx_value.value_or(ry_value.value_or(0)), ry = ry_value.value_or(rx);
    // Limited to half the side so that opposite corners can't overlap: a width of 10 with rx = 8
    // uses 5.
    rx = std::min(std::max(rx, 0.0), w / 2);
    ry = std::min(std::max(ry, 0.0), h / 2);
    PathBuilder path;
    // Starts just after the top left corner and goes clockwise on screen, as y grows downwards;
    // each corner arc therefore has sweep set. With a zero ry, arc_to() draws a straight line
    // instead.
    path.move_to({x + rx, y});
    path.line_to({x + w - rx, y});
    if (rx > 0)
        path.arc_to(rx, ry, 0, false, true, {x + w, y + ry});
    path.line_to({x + w, y + h - ry});
    if (rx > 0)
        path.arc_to(rx, ry, 0, false, true, {x + w - rx, y + h});
    path.line_to({x + rx, y + h});
    if (rx > 0)
        path.arc_to(rx, ry, 0, false, true, {x, y + h - ry});
    path.line_to({x, y + ry});
    if (rx > 0)
        path.arc_to(rx, ry, 0, false, true, {x + rx, y});
    path.close();
    return path.lines;
}

std::vector<Polyline> point_list(const Attributes& attributes, bool closed) {
    const auto found = attributes.find("points");
    if (found == attributes.end())
        return {};
    Polyline line{{}, closed};
    NumberReader reader(found->second);
    while (true) {
        // Reading stops at the first incomplete pair, so "0,0 10,0 5" gives two points and the
        // lone 5 is dropped.
        auto x = reader.number(), y = reader.number();
        if (!x || !y)
            break;
        line.points.push_back({*x, *y});
    }
    return {line};
}

// Channels run from 0 to 1. none means the paint is not drawn at all, which is different from
// black.
struct Colour {
    double r = 0, g = 0, b = 0;
    bool none = false;
};

// Blanks are removed and letters lowered first, so " Red" and "#FFF" are both recognised. An
// unknown form returns nothing, and paint_of() then keeps the inherited colour.
std::optional<Colour> parse_colour(std::string value) {
    value.erase(
        std::remove_if(value.begin(), value.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); }),
        value.end());
    std::transform(value.begin(), value.end(), value.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    if (value == "none" || value == "transparent")
        return Colour{0, 0, 0, true};
    static const std::map<std::string, Colour, std::less<>> named = {{"black", {0, 0, 0}},
                                                                     {"white", {1, 1, 1}},
                                                                     {"red", {1, 0, 0}},
                                                                     {"lime", {0, 1, 0}},
                                                                     {"green", {0, 128 / 255.0, 0}},
                                                                     {"blue", {0, 0, 1}},
                                                                     {"gray", {128 / 255.0, 128 / 255.0, 128 / 255.0}},
                                                                     {"grey", {128 / 255.0, 128 / 255.0, 128 / 255.0}},
                                                                     {"currentcolor", {0, 0, 0}}};
    if (const auto found = named.find(value); found != named.end())
        return found->second;
    if (value.size() == 4 && value[0] == '#') {
        // Each short digit is doubled: "#f80" reads as ff, 88 and 00, that is 255, 136 and 0
        // before the division.
        const auto digit = [&](size_t i) { return std::stoi(std::string(2, value[i]), nullptr, 16) / 255.0; };
        return Colour{digit(1), digit(2), digit(3)};
    }
    if (value.size() == 7 && value[0] == '#') {
        const auto pair = [&](size_t i) { return std::stoi(value.substr(i, 2), nullptr, 16) / 255.0; };
        return Colour{pair(1), pair(3), pair(5)};
    }
    return std::nullopt;
}

// The defaults apply where neither the root, a group nor the shape says otherwise: black fill and
// no stroke. opacity is set by rasterise(), because it multiplies down the groups while the other
// values are replaced.
struct Paint {
    Colour fill{0, 0, 0};
    Colour stroke{0, 0, 0, true};
    double stroke_width = 1;
    double fill_opacity = 1;
    double stroke_opacity = 1;
    double opacity = 1;
    bool even_odd = false;
    std::string cap = "butt";
};

// An element's paint: what it says itself over what its group passed on;
// a "style" attribute's declarations come last and win.
Paint paint_of(const Attributes& attributes, Paint paint) {
    // Works on a copy so that style entries can overwrite attributes of the same name before any
    // of them is read.
    Attributes declared = attributes;
    if (const auto style = attributes.find("style"); style != attributes.end()) {
        size_t at = 0;
        const std::string& text = style->second;
        while (at < text.size()) {
            size_t end = text.find(';', at);
            if (end == std::string::npos)
                end = text.size();
            const std::string declaration = text.substr(at, end - at);
            const size_t colon = declaration.find(':');
            // Pieces without a colon are skipped, such as the blank after a last semicolon. "fill:
            // red; stroke-width:2" sets two entries, with blanks trimmed from names and values.
            if (colon != std::string::npos) {
                auto trim = [](std::string s) {
                    s.erase(0, s.find_first_not_of(" \t\n"));
                    // On an all-blank string the line above has erased everything; npos + 1 then
                    // wraps to 0, and erasing from 0 is valid on an empty string.
                    s.erase(s.find_last_not_of(" \t\n") + 1);
                    return s;
                };
                declared[trim(declaration.substr(0, colon))] = trim(declaration.substr(colon + 1));
            }
            at = end + 1;
        }
    }
    // A colour that can't be parsed leaves the inherited one in place; it does not turn the fill
    // off.
    if (const auto v = declared.find("fill"); v != declared.end())
        if (auto colour = parse_colour(v->second))
            paint.fill = *colour;
    if (const auto v = declared.find("stroke"); v != declared.end())
        if (auto colour = parse_colour(v->second))
            paint.stroke = *colour;
    // The inherited value is the fallback, so a missing or unreadable number changes nothing.
    paint.stroke_width = number_or(declared, "stroke-width", paint.stroke_width);
    paint.fill_opacity = number_or(declared, "fill-opacity", paint.fill_opacity);
    paint.stroke_opacity = number_or(declared, "stroke-opacity", paint.stroke_opacity);
    if (const auto v = declared.find("fill-rule"); v != declared.end())
        paint.even_odd = v->second == "evenodd";
    if (const auto v = declared.find("stroke-linecap"); v != declared.end())
        paint.cap = v->second;
    return paint;
}

// Maps a document point to pixels: p * scale + offset. One scale serves both axes, so circles stay
// round.
struct Frame {
    double scale = 1;
    double dx = 0;
    double dy = 0;
};

struct Canvas {
    int width;
    int height;
    std::vector<double> rgba; // premultiplied

    // x and y must lie inside the canvas, as nothing is checked here; cover() clamps them.
    // Premultiplied channels make this a plain weighted sum: half-opaque red on an empty pixel
    // gives (0.5, 0, 0, 0.5), and half-opaque blue over that gives (0.25, 0, 0.5, 0.75).
    void blend(int x, int y, const Colour& colour, double alpha) {
        if (alpha <= 0)
            return;
        double* pixel = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        const double keep = 1 - alpha;
        pixel[0] = colour.r * alpha + pixel[0] * keep;
        pixel[1] = colour.g * alpha + pixel[1] * keep;
        pixel[2] = colour.b * alpha + pixel[2] * keep;
        pixel[3] = alpha + pixel[3] * keep;
    }
};

// 4 by 4 gives 16 samples in a pixel, hence 17 possible levels of coverage. The cost of cover()
// grows with the square of this number.
constexpr int samples_per_axis = 4;

// The share of a pixel's samples inside a shape.
template <typename Inside>
void cover(Canvas& canvas, double min_x, double min_y, double max_x, double max_y, const Colour& colour, double alpha,
           Inside inside) {
    // The box is cut to the canvas, so blend() gets valid pixels. A shape wholly outside leaves an
    // empty range and draws nothing.
    const int x0 = std::max(0, static_cast<int>(std::floor(min_x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(min_y)));
    const int x1 = std::min(canvas.width - 1, static_cast<int>(std::ceil(max_x)));
    const int y1 = std::min(canvas.height - 1, static_cast<int>(std::ceil(max_y)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            // Samples sit in the middle of their cells, at 0.125, 0.375, 0.625 and 0.875 of the
            // pixel.
            for (int sy = 0; sy < samples_per_axis; ++sy)
                for (int sx = 0; sx < samples_per_axis; ++sx)
                    if (inside(Point{x + (sx + 0.5) / samples_per_axis, y + (sy + 0.5) / samples_per_axis}))
                        ++hits;
            // Coverage scales the alpha: 8 hits of 16 with an alpha of 0.5 blend at 0.25. With no
            // hits blend() returns at once.
            canvas.blend(x, y, colour, alpha * hits / (samples_per_axis * samples_per_axis));
        }
    }
}

void bounds(const std::vector<Polyline>& lines, double margin, double& min_x, double& min_y, double& max_x,
            double& max_y) {
    // The box starts inside out, so the first point sets all four sides.
    min_x = min_y = 1e300;
    max_x = max_y = -1e300;
    for (const Polyline& line : lines)
        for (const Point& p : line.points) {
            min_x = std::min(min_x, p.x - margin);
            min_y = std::min(min_y, p.y - margin);
            max_x = std::max(max_x, p.x + margin);
            max_y = std::max(max_y, p.y + margin);
        }
}

// A sample is inside when a ray from it to the right crosses the outline with a winding that the
// fill rule accepts. All lines of the shape share one count, which is how an inner outline can cut
// a hole.
void fill(Canvas& canvas, const std::vector<Polyline>& lines, const Colour& colour, double alpha, bool even_odd) {
    double min_x, min_y, max_x, max_y;
    bounds(lines, 0, min_x, min_y, max_x, max_y);
    cover(canvas, min_x, min_y, max_x, max_y, colour, alpha, [&](Point p) {
        int winding = 0;
        for (const Polyline& line : lines) {
            const size_t count = line.points.size();
            for (size_t i = 0; i < count; ++i) {
                const Point& a = line.points[i];
                const Point& b = line.points[(i + 1) % count];
                // Only edges with ends on different sides of the sample's height count. An end
                // exactly at that height counts as above, so a corner shared by two edges isn't
                // counted twice, and horizontal edges are skipped, which keeps the division below
                // from being by zero.
                if ((a.y <= p.y) == (b.y <= p.y))
                    continue;
                const double x = a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x);
                if (x > p.x)
                    winding += b.y > a.y ? 1 : -1;
            }
        }
        // For a square inside a square drawn in the same direction, the inner winding is 2: filled
        // under the normal rule, a hole under even-odd. Drawn in opposite directions it is 0, a
        // hole under both.
        return even_odd ? (winding & 1) != 0 : winding != 0;
    });
}

// along is handed back unclamped so the caller can see which end a point lies beyond. For a
// segment from (0, 0) to (10, 0), the point (12, 0) gives along 1.2 and distance 2. A segment
// without length gives along 0 and the distance to a.
double distance_to_segment(Point p, Point a, Point b, double& along) {
    const double vx = b.x - a.x, vy = b.y - a.y;
    const double length_squared = vx * vx + vy * vy;
    along = length_squared == 0 ? 0 : ((p.x - a.x) * vx + (p.y - a.y) * vy) / length_squared;
    const double t = std::clamp(along, 0.0, 1.0);
    const double dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
    return std::sqrt(dx * dx + dy * dy);
}

void stroke(Canvas& canvas, const std::vector<Polyline>& lines, const Paint& paint, double width, double alpha) {
    const double half = width / 2;
    double min_x, min_y, max_x, max_y;
    // The corner of a square cap on a slanted line lies about 1.41 half widths from the line's
    // end, so a margin of 1 would cut it off.
    bounds(lines, half * 1.5, min_x, min_y, max_x, max_y);
    const bool round_cap = paint.cap == "round";
    const bool square_cap = paint.cap == "square";
    cover(canvas, min_x, min_y, max_x, max_y, paint.stroke, alpha, [&](Point p) {
        // A sample is hit once or not at all, however many segments overlap it, so a
        // half-transparent stroke doesn't darken at its joins.
        for (const Polyline& line : lines) {
            const size_t count = line.points.size();
            if (count == 1) {
                // A lone point draws only its round or square cap.
                const double dx = p.x - line.points[0].x, dy = p.y - line.points[0].y;
                if (round_cap && dx * dx + dy * dy <= half * half)
                    return true;
                if (square_cap && std::fabs(dx) <= half && std::fabs(dy) <= half)
                    return true;
                continue;
            }
            // A closed line has one more segment, from the last point back to the first; the
            // modulo below supplies its end.
            const size_t segments = line.closed ? count : count - 1;
            for (size_t i = 0; i < segments; ++i) {
                Point a = line.points[i];
                Point b = line.points[(i + 1) % count];
                const bool first = !line.closed && i == 0;
                const bool last = !line.closed && i + 1 == segments;
                // Square caps are made by lengthening the end segments by half the width. The
                // distance test then runs on the longer segment and needs no case of its own for
                // them.
                if (square_cap && (first || last)) {
                    const double length = std::hypot(b.x - a.x, b.y - a.y);
                    if (length > 0) {
                        const double ux = (b.x - a.x) / length * half, uy = (b.y - a.y) / length * half;
                        if (first)
                            a = {a.x - ux, a.y - uy};
                        if (last)
                            b = {b.x + ux, b.y + uy};
                    }
                }
                double along = 0;
                const double distance = distance_to_segment(p, a, b, along);
                if (distance > half)
                    continue;
                // Inside the segment's band; past an open end only a round
                // cap reaches, and past a join the round join.
                if (along >= 0 && along <= 1)
                    return true;
                const bool before_open_end = along < 0 && first;
                const bool after_open_end = along > 1 && last;
                // With a width of 4, a sample 1 past a butt end is near enough but must not be
                // drawn. It goes on to the next segment instead of returning false, because
                // another segment may still cover the sample.
                if ((before_open_end || after_open_end) && !round_cap)
                    continue;
                return true;
            }
        }
        return false;
    });
}

// Turns one element into lines in document units. Unknown names and shapes without a positive size
// give an empty list, which the caller skips.
std::vector<Polyline> shape_lines(const Element& element) {
    const Attributes& a = element.attributes;
    if (element.name == "path") {
        const auto d = a.find("d");
        return d == a.end() ? std::vector<Polyline>{} : path_lines(d->second);
    }
    if (element.name == "rect")
        return rectangle_lines(a);
    if (element.name == "circle") {
        const double r = number_or(a, "r", 0);
        return r > 0 ? ellipse_lines(number_or(a, "cx", 0), number_or(a, "cy", 0), r, r) : std::vector<Polyline>{};
    }
    if (element.name == "ellipse") {
        const double rx = number_or(a, "rx", 0), ry = number_or(a, "ry", 0);
        return rx > 0 && ry > 0 ? ellipse_lines(number_or(a, "cx", 0), number_or(a, "cy", 0), rx, ry)
                                : std::vector<Polyline>{};
    }
    if (element.name == "line")
        return {Polyline{
            {{number_or(a, "x1", 0), number_or(a, "y1", 0)}, {number_or(a, "x2", 0), number_or(a, "y2", 0)}}, false}};
    if (element.name == "polyline")
        return point_list(a, false);
    if (element.name == "polygon")
        return point_list(a, true);
    return {};
}

struct ViewBox {
    double x = 0, y = 0, width = 0, height = 0;
};

std::optional<ViewBox> view_box_of(const Attributes& attributes) {
    const auto found = attributes.find("viewBox");
    if (found == attributes.end())
        return std::nullopt;
    NumberReader reader(found->second);
    auto x = reader.number(), y = reader.number(), w = reader.number(), h = reader.number();
    // Sides must be above zero because later code divides by them. A box that fails counts as not
    // given.
    if (!x || !y || !w || !h || *w <= 0 || *h <= 0)
        return std::nullopt;
    return ViewBox{*x, *y, *w, *h};
}

// The first tag that isn't an end tag must be the svg element, otherwise there is no root. The
// pointer leads into the caller's vector and holds only while that vector is unchanged;
// rasterise() compares addresses with it.
const Element* root_of(const std::vector<Element>& elements) {
    for (const Element& element : elements)
        if (!element.closing)
            return element.name == "svg" ? &element : nullptr;
    return nullptr;
}

} // namespace

std::optional<Size> intrinsic_size(std::string_view document) {
    const std::vector<Element> elements = read_elements(document);
    const Element* root = root_of(elements);
    if (root == nullptr)
        return std::nullopt;
    const std::optional<ViewBox> box = view_box_of(root->attributes);
    const auto width = number_of(root->attributes, "width");
    const auto height = number_of(root->attributes, "height");
    // Both sides given win over the view box, even when their proportions differ from it.
    if (width && height)
        return Size{*width, *height};
    if (box) {
        // One given side keeps the view box's proportions.
        if (width)
            return Size{*width, *width * box->height / box->width};
        // A view box of 48 by 24 with a height of 12 gives a width of 24.
        if (height)
            return Size{*height * box->width / box->height, *height};
        return Size{box->width, box->height};
    }
    // An svg element without usable measures still gives a value, so callers can tell it from text
    // that has no svg root.
    return Size{};
}

std::vector<uint8_t> rasterise(std::string_view document, int width, int height) {
    const std::vector<Element> elements = read_elements(document);
    const Element* root = root_of(elements);
    if (root == nullptr || width <= 0 || height <= 0)
        return {};
    ViewBox box = view_box_of(root->attributes).value_or(ViewBox{});
    // Without a usable view box the picture's own size stands in, and then the output size. Both
    // sides are above zero afterwards, as the scale below divides by them.
    if (box.width <= 0 || box.height <= 0) {
        const std::optional<Size> size = intrinsic_size(document);
        box = {0, 0, size && size->width > 0 ? size->width : width, size && size->height > 0 ? size->height : height};
    }
    // The view box fitted whole and centred.
    Frame frame;
    // The smaller ratio wins so that nothing is cut off. A 24 by 24 box at the origin in 48 by 30
    // pixels gets scale 1.25 and fills 30 by 30; dx is 9 and dy is 0.
    frame.scale = std::min(width / box.width, height / box.height);
    frame.dx = (width - box.width * frame.scale) / 2 - box.x * frame.scale;
    frame.dy = (height - box.height * frame.scale) / 2 - box.y * frame.scale;

    Canvas canvas{width, height, std::vector<double>(static_cast<size_t>(width) * height * 4, 0.0)};
    // The root's paint is the bottom of the stack. Its top is the paint that the next element
    // inherits.
    std::vector<Paint> paints{paint_of(root->attributes, Paint{})};
    bool past_root = false;
    for (const Element& element : elements) {
        if (&element == root) {
            past_root = true;
            continue;
        }
        if (!past_root)
            continue;
        if (element.closing) {
            // The size check keeps the root's paint in place when there are more end tags than
            // groups, so back() below stays valid.
            if (element.name == "g" && paints.size() > 1)
                paints.pop_back();
            continue;
        }
        Paint paint = paint_of(element.attributes, paints.back());
        // Opacity multiplies where other values replace: 0.5 on a group and 0.5 on a shape in it
        // give 0.25. It is applied to each shape separately, so overlapping shapes in a faded
        // group show through each other.
        paint.opacity = paints.back().opacity * number_or(element.attributes, "opacity", 1);
        if (element.name == "g") {
            // Pushed only when an end tag will follow to pop it; a self-closing group would
            // otherwise pass its paint on to its later siblings.
            if (element.opening)
                paints.push_back(paint);
            continue;
        }
        std::vector<Polyline> lines = shape_lines(element);
        if (lines.empty())
            continue;
        // From here on the points are in pixels, the unit that cover() and the stroke's distance
        // test work in.
        for (Polyline& line : lines)
            for (Point& p : line.points)
                p = {p.x * frame.scale + frame.dx, p.y * frame.scale + frame.dy};
        // Fill comes before stroke, so the inner half of the stroke lies on top of the fill.
        if (!paint.fill.none)
            fill(canvas, lines, paint.fill, paint.fill_opacity * paint.opacity, paint.even_odd);
        // The points are already scaled, so the width has to be scaled as well: 2 at scale 1.25 is
        // drawn 2.5 pixels wide.
        if (!paint.stroke.none && paint.stroke_width > 0)
            stroke(canvas, lines, paint, paint.stroke_width * frame.scale, paint.stroke_opacity * paint.opacity);
    }

    std::vector<uint8_t> rgba(canvas.rgba.size());
    for (size_t i = 0; i < rgba.size(); i += 4) {
        const double alpha = canvas.rgba[i + 3];
        for (int channel = 0; channel < 3; ++channel) {
            // Divides the alpha back out, since the result is straight RGBA. The pixel (0.25, 0,
            // 0.5, 0.75) becomes 85, 0, 170 and 191. A pixel never touched has alpha 0 and stays
            // all zero instead of dividing by it.
            const double straight = alpha > 0 ? canvas.rgba[i + channel] / alpha : 0;
            rgba[i + channel] = static_cast<uint8_t>(std::lround(std::clamp(straight, 0.0, 1.0) * 255));
        }
        rgba[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    }
    return rgba;
}

} // namespace doc::svg
