// The request parts the phone-pad server looks at: the head, header values
// whatever their letter case, and the query values a page sends.
#include "http_request.hpp"

#include <gtest/gtest.h>

using namespace quarn::phone;

TEST(HttpRequest, SplitsTheHeadAndTheRequestLine) {
    // The request line loses its line end, while the head keeps the one after its last header. The
    // blank line and what follows it are left out.
    const RequestHead whole = split_request("GET /ws?id=abc HTTP/1.1\r\nHost: h\r\n\r\nextra");
    EXPECT_EQ(whole.request_line, "GET /ws?id=abc HTTP/1.1");
    EXPECT_EQ(whole.head, "GET /ws?id=abc HTTP/1.1\r\nHost: h\r\n");
    // Without a blank line the whole buffer is the head.
    const RequestHead cut = split_request("GET / HTTP/1.1\r\nHost: h");
    // The missing line end is added, so the last header line ends like the others.
    EXPECT_EQ(cut.head, "GET / HTTP/1.1\r\nHost: h\r\n");
}

// Names are asked for in lower case and match any case in the head. Blanks before the value are
// skipped, a colon inside it is kept, and a header that is absent reads as empty.
TEST(HttpRequest, HeaderValues) {
    const std::string head = "GET /ws HTTP/1.1\r\nHOST:   192.0.2.7:8770\r\nSec-WebSocket-Key: AbC==  \r\n"
                             "Origin: http://192.0.2.7:8770\r\nX-Origin-Note: no\r\n";
    EXPECT_EQ(header_value(head, "host"), "192.0.2.7:8770");
    EXPECT_EQ(header_value(head, "sec-websocket-key"), "AbC==  ") << "taken as sent, not trimmed at its end";
    EXPECT_EQ(header_value(head, "origin"), "http://192.0.2.7:8770");
    EXPECT_EQ(header_value(head, "upgrade"), "");
}

// A value ends at the first character that is no letter or digit: abc-def gives abc, and %41b
// gives nothing because escapes are not decoded. The name has to match a whole parameter, so big=1
// does not answer for g. After 40 characters the rest, here TAIL, is dropped.
TEST(HttpRequest, QueryValuesAreLettersAndDigitsUpTo40) {
    const struct {
        const char* line;
        const char* name;
        const char* value;
    } cases[] = {
        {"GET /ws?id=Phone01&g=00ff12 HTTP/1.1", "id", "Phone01"},
        {"GET /ws?id=Phone01&g=00ff12 HTTP/1.1", "g", "00ff12"},
        {"GET /ws?g=abc-def HTTP/1.1", "g", "abc"},
        {"GET /ws?g=%41b HTTP/1.1", "g", ""},
        {"GET /ws?x=1 HTTP/1.1", "g", ""},
        {"GET /ws?big=1&g=2 HTTP/1.1", "g", "2"},
        {"GET /ws?id=0123456789012345678901234567890123456789TAIL HTTP/1.1", "id",
         "0123456789012345678901234567890123456789"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(query_value(c.line, c.name), c.value) << c.line << " " << c.name;
}
