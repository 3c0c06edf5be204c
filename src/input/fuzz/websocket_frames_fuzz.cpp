// Fuzz target for what a phone sends the server, with the libFuzzer entry
// point: the bytes arrive in pieces whose sizes the first byte picks, go
// through the frame reader, and every text frame through the message
// parser. Lengths must hold their limits and a broken frame must stop the
// reading; the sanitizers catch any read out of bounds.
#include "phone_messages.hpp"
#include "websocket_frames.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::size_t piece = 1 + data[0] % 64;
    quarn::phone::FrameReader reader;
    for (std::size_t at = 1; at < size; at += piece) {
        reader.feed(data + at, std::min(piece, size - at));
        quarn::phone::Frame frame;
        quarn::phone::FrameStatus status;
        while ((status = reader.next(frame)) == quarn::phone::FrameStatus::frame) {
            if (frame.payload.size() > quarn::phone::max_payload)
                std::abort();
            if ((frame.opcode & 0x8) != 0 && frame.payload.size() > 125)
                std::abort();
            if (frame.opcode == quarn::phone::opcode_text) {
                const auto message = quarn::phone::parse_phone_message(frame.payload);
                if (message.kind == quarn::phone::PhoneMessage::command_message &&
                    (message.command < 1 || message.command > 6))
                    std::abort();
            }
        }
        if (status == quarn::phone::FrameStatus::bad)
            return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string sent = quarn::phone::text_frame(text);
    const std::size_t length = static_cast<uint8_t>(sent[1]);
    if (length > quarn::phone::max_sent_text || sent.size() != length + 2 || text.substr(0, length) != sent.substr(2))
        std::abort();
    if (length < size && (static_cast<uint8_t>(text[length]) & 0xC0) == 0x80)
        std::abort();
    return 0;
}
