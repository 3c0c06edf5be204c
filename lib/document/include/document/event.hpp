/*
 * Defines the object that travels through one event dispatch and the interface that receives it.
 * Type, target, parameters and the bubbling choice are fixed at construction, while set_current()
 * changes the current element and phase as the event moves. Listeners steer the dispatch through
 * two flags that can be set but not cleared.
 */
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace doc {

class Element;

enum class EventPhase { None = 0, Capture = 1, Target = 2, Bubble = 4 };

using EventValue = std::variant<int, float, std::string>;
using EventParameters = std::map<std::string, EventValue, std::less<>>;

class Event {
public:
    Event(std::string_view type, Element* target, EventParameters parameters, bool bubbles)
        : type_(type), target_(target), parameters_(std::move(parameters)), bubbles_(bubbles) {}

    const std::string& type() const { return type_; }
    Element* target() const { return target_; }
    Element* current_element() const { return current_; }
    EventPhase phase() const { return phase_; }
    bool bubbles() const { return bubbles_; }
    bool is_propagating() const { return propagating_; }
    // Leaves default_prevented_ alone, so stopping the event does not by itself mark the default
    // action as prevented.
    void stop_propagation() { propagating_ = false; }
    // Stops the engine's own response (a text input inserting a typed key,
    // a select opening its list); listeners still see the event.
    void prevent_default() { default_prevented_ = true; }
    bool is_default_prevented() const { return default_prevented_; }

    const EventParameters& parameters() const { return parameters_; }
    bool has_parameter(std::string_view name) const { return parameters_.contains(name); }
    int parameter_int(std::string_view name, int fallback = 0) const;
    float parameter_float(std::string_view name, float fallback = 0) const;
    std::string parameter_string(std::string_view name) const;

    void set_current(Element* element, EventPhase phase) {
        current_ = element;
        phase_ = phase;
    }

private:
    std::string type_;
    // A plain pointer that keeps no element alive; Element::life_token() tells whether a listener
    // destroyed one.
    Element* target_;
    Element* current_ = nullptr;
    EventParameters parameters_;
    EventPhase phase_ = EventPhase::None;
    bool bubbles_;
    bool propagating_ = true;
    bool default_prevented_ = false;
};

// Elements hold listeners as plain pointers, so one must be removed before it is destroyed while
// the element lives on.
class EventListener {
public:
    virtual ~EventListener() = default;
    virtual void process_event(Event& event) = 0;
};

} // namespace doc
