/*
 * Files save and load requests for named marks, reports their status and cancels them. All of it
 * goes through the one shared `request` word, where a mark may replace another waiting request but
 * not a quit save.
 */
#include <saves/requests.hpp>
#include <saves/savestate.hpp>
#include <saves/slots.hpp>

#include <cstdio>

namespace quarn::savestate {
namespace {

constexpr size_t max_mark_name = 40;

// Mark names become file names: only letters, digits, "-" and "_".
std::string clean_mark_name(const char* name) {
    std::string clean;
    for (const char* c = name; *c != '\0' && clean.size() < max_mark_name; ++c) {
        const bool kept = (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9') || *c == '-';
        // "a b" and "a.b" both become "a_b", and so name the same mark.
        clean += kept ? *c : '_';
    }
    return clean;
}

} // namespace
} // namespace quarn::savestate

using namespace quarn;
using namespace quarn::savestate;

extern "C" void quarn_savestate_mark(int32_t kind, const char* name) {
    if (name == nullptr || *name == '\0' ||
        (kind != static_cast<int32_t>(kind_save) && kind != static_cast<int32_t>(kind_load)))
        return;
    const std::string clean = clean_mark_name(name);
    uint32_t pending = request;
    if (quit_slot_request(pending))
        return;
    const int32_t slot = mark_slot(clean);
    // Reset before the request is filed, so that an earlier result or cancel isn't taken for this
    // request's.
    set_mark_status(slot, 0);
    cancel_slot = -1;
    do {
        // A failed exchange reloads `pending`, which may now hold a quit save, so the check is
        // repeated on every try.
        if (quit_slot_request(pending))
            return;
    } while (!request.compare_exchange_weak(pending, request_word(slot, static_cast<uint32_t>(kind))));
    std::fprintf(stderr, "[savestate] mark %s: %s\n", static_cast<uint32_t>(kind) == kind_save ? "save" : "load",
                 clean.c_str());
}

extern "C" int32_t quarn_savestate_mark_status(const char* name) {
    if (name == nullptr)
        return -1;
    return mark_status(mark_slot(name));
}

extern "C" void quarn_savestate_mark_cancel(const char* name) {
    if (name == nullptr)
        return;
    const int32_t slot = mark_slot(name);
    uint32_t pending = request;
    if (request_slot(pending) != slot)
        return;
    cancel_slot = slot;
    // Fails if the word has changed since it was read: the status is then left alone, while
    // `cancel_slot` stays set.
    if (!request.compare_exchange_strong(pending, 0))
        return;
    set_mark_status(slot, -1);
    std::fprintf(stderr, "[savestate] mark %s: cancelled\n", name);
}
