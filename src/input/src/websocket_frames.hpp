// WebSocket frames (RFC 6455) as the phone-pad server reads and writes
// them. Frames from phones are outside input: the reader checks every
// length and opcode before it believes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarn::phone {

inline constexpr size_t max_payload = 4096;
// The server's own frames always fit a one-byte length.
inline constexpr size_t max_sent_text = 125;

enum Opcode : uint8_t {
    opcode_continuation = 0x0,
    opcode_text = 0x1,
    opcode_binary = 0x2,
    opcode_close = 0x8,
    opcode_ping = 0x9,
    opcode_pong = 0xA,
};

struct Frame {
    uint8_t opcode = 0;
    // Unmasked.
    std::string payload;
};

enum class FrameStatus { need_more, frame, bad };

// Collects received bytes and hands out whole frames. What it holds is at
// most one incomplete frame plus what arrived with it.
class FrameReader {
public:
    void feed(const uint8_t* bytes, size_t size);
    // `bad` means the peer broke the protocol (a reserved bit or opcode, a
    // 64-bit length, a payload over 4096 bytes, a long or fragmented
    // control frame) and the connection must end.
    FrameStatus next(Frame& frame);

private:
    std::vector<uint8_t> buffer_;
};

// One unmasked text frame, the text cut to at most 125 bytes without
// splitting a UTF-8 character.
std::string text_frame(std::string_view text);

// The Sec-WebSocket-Accept value for a client's key.
std::string accept_value(const std::string& key);
std::string sha1(std::string_view bytes);
std::string base64(std::string_view bytes);

} // namespace quarn::phone
