#include "websocket_frames.hpp"

#include <openssl/evp.h>

namespace quarn::phone {
namespace {

bool reserved_opcode(uint8_t opcode) { return (opcode >= 0x3 && opcode <= 0x7) || opcode >= 0xB; }

} // namespace

void FrameReader::feed(const uint8_t* bytes, size_t size) { buffer_.insert(buffer_.end(), bytes, bytes + size); }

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
        length = static_cast<size_t>(buffer_[2]) << 8 | buffer_[3];
        header = 4;
    }
    if (length > max_payload)
        return FrameStatus::bad;
    const bool control = (opcode & 0x8) != 0;
    if (control && (length > 125 || !fin))
        return FrameStatus::bad;
    const bool masked = (second & 0x80) != 0;
    const size_t mask_at = header;
    if (masked)
        header += 4;
    if (buffer_.size() < header + length)
        return FrameStatus::need_more;
    frame.opcode = opcode;
    frame.payload.assign(reinterpret_cast<const char*>(buffer_.data()) + header, length);
    if (masked) {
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
        while (size > 0 && (static_cast<uint8_t>(text[size]) & 0xC0) == 0x80)
            size--;
    }
    std::string frame = {static_cast<char>(0x81), static_cast<char>(size)};
    frame.append(text.substr(0, size));
    return frame;
}

std::string sha1(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha1(), nullptr);
    return std::string(reinterpret_cast<const char*>(digest), size);
}

std::string base64(std::string_view bytes) {
    // The encoder ends its text with a NUL of its own.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    text.resize(static_cast<size_t>(written));
    return text;
}

std::string accept_value(const std::string& key) { return base64(sha1(key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11")); }

} // namespace quarn::phone
