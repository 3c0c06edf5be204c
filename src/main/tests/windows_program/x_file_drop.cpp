/*
 * Drops a file on another program's window by playing the source's part of the XDND protocol over
 * Xlib. A small window that is never shown owns the drag selection, and messages announce the
 * drag, its position and the drop. The target fetches the file's URI through that selection, so
 * its requests are answered while the source waits for its replies. The drop counts as done once
 * the target reports that it has finished.
 */
#include "x_file_drop.hpp"

#include <velmor_test/watchdog.hpp>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>

namespace velmor_test {

namespace {

using Clock = std::chrono::steady_clock;
constexpr long protocol_version = 5;
// A peer that answers late is slow, not lost: only a hang stays silent this
// long.
constexpr auto answer_wait = stall_limit;

// The file as a URI of a URI list: every byte outside the unreserved ones
// escaped, so that a name in any language (UTF-8 on disk) goes over whole.
std::string uri_list_of(const std::filesystem::path& file) {
    std::string uri = "file://";
    for (const unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += char(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri + "\r\n";
}

class DragSource {
public:
    DragSource(Display* display, Window target, std::string data)
        : display_(display), target_(target), data_(std::move(data)) {
        source_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        selection_ = atom("XdndSelection");
        uri_list_ = atom("text/uri-list");
        // The selection is owned before the first message goes out, because the target may ask for
        // the data as soon as it hears of the drag.
        XSetSelectionOwner(display, selection_, source_, CurrentTime);
    }
    ~DragSource() { XDestroyWindow(display_, source_); }

    bool drop() {
        int x = 0, y = 0;
        Window child = 0;
        XWindowAttributes attributes;
        XGetWindowAttributes(display_, target_, &attributes);
        // The position message needs root window coordinates, so the middle of the target is
        // translated.
        XTranslateCoordinates(display_, target_, DefaultRootWindow(display_), attributes.width / 2,
                              attributes.height / 2, &x, &y, &child);
        // The version sits in the top byte, 5 giving 0x05000000. The low bit stays clear, which
        // says that the types are all in this message.
        send("XdndEnter", {long(source_), protocol_version << 24, long(uri_list_), 0, 0});
        // x goes in the upper 16 bits and y in the lower: (300, 200) becomes 0x012C00C8.
        send("XdndPosition", {long(source_), 0, (long(x) << 16) | long(y), CurrentTime, long(atom("XdndActionCopy"))});
        long accepted = 0;
        // The lowest bit of the status tells whether the target would take a drop here; without it
        // nothing is dropped.
        if (!serve_until("XdndStatus", accepted) || (accepted & 1) == 0)
            return false;
        send("XdndDrop", {long(source_), 0, CurrentTime, 0, 0});
        long finished = 0;
        // The source window and its data must last until this returns, as the target may fetch the
        // data only after the drop.
        return serve_until("XdndFinished", finished);
    }

private:
    Atom atom(const char* name) { return XInternAtom(display_, name, False); }

    void send(const char* message, const std::array<long, 5>& data) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.display = display_;
        event.xclient.window = target_;
        event.xclient.message_type = atom(message);
        // Xlib takes 32-bit items as C longs, even where a long has 64 bits.
        event.xclient.format = 32;
        for (size_t i = 0; i < data.size(); i++)
            event.xclient.data.l[i] = data[i];
        XSendEvent(display_, target_, False, NoEventMask, &event);
        XFlush(display_);
    }

    // The target asks for the dragged data whenever it likes: its requests
    // are answered while the source waits for its message.
    bool serve_until(const char* message, long& second_word) {
        const Atom wanted = atom(message);
        const auto give_up = Clock::now() + answer_wait;
        while (Clock::now() < give_up) {
            // XNextEvent blocks on an empty queue, which would keep the loop from ever reaching
            // its deadline.
            if (XPending(display_) == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                continue;
            }
            XEvent event;
            XNextEvent(display_, &event);
            if (event.type == SelectionRequest)
                answer(event.xselectionrequest);
            // Other messages are dropped, such as a further XdndStatus while XdndFinished is
            // awaited.
            if (event.type == ClientMessage && event.xclient.message_type == wanted) {
                second_word = event.xclient.data.l[1];
                return true;
            }
        }
        return false;
    }

    void answer(const XSelectionRequestEvent& request) {
        XEvent reply{};
        reply.xselection.type = SelectionNotify;
        reply.xselection.display = display_;
        reply.xselection.requestor = request.requestor;
        reply.xselection.selection = request.selection;
        reply.xselection.target = request.target;
        reply.xselection.time = request.time;
        // None tells the requestor that it gets nothing; it stays so for another selection or data
        // type.
        reply.xselection.property = None;
        if (request.selection == selection_ && request.target == uri_list_ && request.property != None) {
            // The data must be in the property before the notification goes out, since that is the
            // requestor's sign to read it.
            XChangeProperty(display_, request.requestor, request.property, uri_list_, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(data_.data()), int(data_.size()));
            reply.xselection.property = request.property;
        }
        XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
        XFlush(display_);
    }

    Display* display_;
    Window target_;
    Window source_ = 0;
    Atom selection_ = 0;
    Atom uri_list_ = 0;
    std::string data_;
};

} // namespace

bool drop_file_on(unsigned long window, const std::filesystem::path& file) {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    bool dropped = false;
    {
        // The inner scope destroys the source window while the display is still open.
        DragSource source(display, window, uri_list_of(file));
        dropped = source.drop();
    }
    XCloseDisplay(display);
    return dropped;
}

} // namespace velmor_test
