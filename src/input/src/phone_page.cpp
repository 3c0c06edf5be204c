/*
 * Builds the controller page by filling the placeholders of the embedded text, afresh on each
 * call.
 */
#include "phone_page.hpp"

#include "phone_server.hpp"

#include <input/game_moment.hpp>

namespace quarn::phone {

extern const unsigned char controller_page_text[];
extern const size_t controller_page_text_size;

namespace {

void replace_all(std::string& text, const std::string& placeholder, const std::string& value) {
    // Searching resumes behind the inserted value, so a value that contains its own placeholder
    // cannot loop forever.
    for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

} // namespace

std::string controller_page() {
    std::string page(reinterpret_cast<const char*>(controller_page_text), controller_page_text_size);
    replace_all(page, "__VERSION__", std::to_string(page_version));
    // Replaces the first occurrence only; 10 is the length of "__LABELS__" and must change with
    // it.
    if (const size_t labels = page.find("__LABELS__"); labels != std::string::npos)
        page.replace(labels, 10, moment_text_js());
    replace_all(page, "__BRAND__", "<img src=\"/logo.png\" alt=\"Quarn '27\">");
    return page;
}

} // namespace quarn::phone
