/*
 * Cuts received bytes into WebSocket frames and builds the server's text frames and handshake
 * value. feed appends what arrived and next takes one frame off the front, so one feed may be
 * followed by several calls of next until it stops answering frame. Fragments of a message come
 * out as separate frames.
 */
#include "websocket_frames.hpp"

#include <sync/quarnsha.hpp>

namespace quarn::phone {
namespace {

// The opcode is already masked to four bits, so the second range is 0xB to 0xF.
bool reserved_opcode(uint8_t opcode) { return (opcode >= 0x3 && opcode <= 0x7) || opcode >= 0xB; }

} // namespace

void FrameReader::feed(const uint8_t* bytes, size_t size) { buffer_.insert(buffer_.end(), bytes, bytes + size); }

// Header checks come before the wait for the payload, so a broken frame is refused without its
// body. The frame argument and the buffer change only when a whole frame is there; after bad, the
// same bytes stay in front and give bad again.
FrameStatus FrameReader::next(Frame& frame) {
    if (buffer_.size() < 2)
        return FrameStatus::need_more;
    const uint8_t first = buffer_[0];
    const uint8_t second = buffer_[1];
    const bool fin = (first & 0x80) != 0;
    const uint8_t opcode = first & 0x0F;
    // No extension was agreed on, so the reserved bits stay clear.
    if ((first & 0x70) != 0 || reserved_opcode(opcode))
        return FrameStatus::bad;
    size_t header = 2;
    size_t length = second & 0x7F;
    if (length == 127)
        return FrameStatus::bad;
    if (length == 126) {
        if (buffer_.size() < 4)
            return FrameStatus::need_more;
        // The high byte comes first: 0x01 0x2C is 300.
        length = static_cast<size_t>(buffer_[2]) << 8 | buffer_[3];
        header = 4;
    }
    if (length > max_payload)
        return FrameStatus::bad;
    const bool control = (opcode & 0x8) != 0;
    if (control && (length > 125 || !fin))
        return FrameStatus::bad;
    const bool masked = (second & 0x80) != 0;
    // The four key bytes follow the length, so their place is noted before the header grows:
    // offset 2, or 4 with the longer length.
    const size_t mask_at = header;
    if (masked)
        header += 4;
    if (buffer_.size() < header + length)
        return FrameStatus::need_more;
    frame.opcode = opcode;
    frame.payload.assign(reinterpret_cast<const char*>(buffer_.data()) + header, length);
    if (masked) {
        // Payload byte i is XORed with key byte i % 4. The key is still in the buffer, so this has
        // to come before the erase.
        for (size_t i = 0; i < length; i++)
            frame.payload[i] = static_cast<char>(frame.payload[i] ^ buffer_[mask_at + i % 4]);
    }
    buffer_.erase(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(header + length));
    return FrameStatus::frame;
}

std::string text_frame(std::string_view text) {
    size_t size = text.size();
    if (size > max_sent_text) {
        size = max_sent_text;
        // text[size] is the first byte left out. If it continues a character, the cut moves back
        // to that character's start: for three bytes at 124 to 126, size drops from 125 to 124.
        while (size > 0 && (static_cast<uint8_t>(text[size]) & 0xC0) == 0x80)
            size--;
    }
    std::string frame = {static_cast<char>(0x81), static_cast<char>(size)};
    frame.append(text.substr(0, size));
    return frame;
}

std::string sha1(std::string_view bytes) {
    uint8_t digest[20];
    quarnsha::sha1(bytes.data(), bytes.size(), digest);
    return std::string(reinterpret_cast<const char*>(digest), sizeof digest);
}

std::string base64(std::string_view bytes) {
    static const char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    text.reserve(4 * ((bytes.size() + 2) / 3));
    for (size_t at = 0; at < bytes.size(); at += 3) {
        const size_t left = bytes.size() - at;
        // The cast through uint8_t keeps bytes above 0x7F from spreading their sign into the
        // group. A lone M (0x4D) gives digits 19 and 16, hence TQ==.
        uint32_t group = static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) << 16;
        if (left > 1)
            group |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
        if (left > 2)
            group |= static_cast<uint8_t>(bytes[at + 2]);
        text += digits[group >> 18];
        text += digits[(group >> 12) & 63];
        text += left > 1 ? digits[(group >> 6) & 63] : '=';
        text += left > 2 ? digits[group & 63] : '=';
    }
    return text;
}

// RFC 6455 fixes the appended text. The key goes in as the characters received, not decoded, so
// even a stray blank at its end would change the result.
std::string accept_value(const std::string& key) { return base64(sha1(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11")); }

} // namespace quarn::phone
