// The WebSocket side of the phone-pad server without a network: frames as
// phones send them, frames as the server writes them, the handshake's
// accept value and the phone's messages.
#include "phone_messages.hpp"
#include "websocket_frames.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace quarn::phone;

namespace {

// Builds a final or fragmented frame as `first` says, with its payload XORed by a repeating
// four-byte mask. Payloads must stay below 65536 bytes, because only two length bytes are written.
std::vector<uint8_t> masked(uint8_t first, const std::string& payload, bool long_length = false) {
    const uint8_t mask[4] = {0x37, 0xFA, 0x21, 0x3D};
    std::vector<uint8_t> bytes = {first};
    if (long_length || payload.size() > 125) {
        bytes.push_back(0x80 | 126);
        // High byte first: 300 bytes become 0x01 0x2C.
        bytes.push_back(static_cast<uint8_t>(payload.size() >> 8));
        bytes.push_back(static_cast<uint8_t>(payload.size()));
    } else {
        bytes.push_back(static_cast<uint8_t>(0x80 | payload.size()));
    }
    bytes.insert(bytes.end(), mask, mask + 4);
    for (size_t i = 0; i < payload.size(); i++)
        bytes.push_back(static_cast<uint8_t>(payload[i] ^ mask[i % 4]));
    return bytes;
}

struct Read {
    FrameStatus status;
    Frame frame;
};

// Uses a new reader for each call and asks it once, so no bytes are left over from another case
// and only the first frame is seen.
Read read_one(const std::vector<uint8_t>& bytes) {
    FrameReader reader;
    reader.feed(bytes.data(), bytes.size());
    Read read;
    read.status = reader.next(read.frame);
    return read;
}

} // namespace

TEST(WebSocketFrames, ReadsWhatPhonesSend) {
    const Read text = read_one(masked(0x81, "s 0 0.000 0.000"));
    ASSERT_EQ(text.status, FrameStatus::frame);
    EXPECT_EQ(text.frame.opcode, opcode_text);
    EXPECT_EQ(text.frame.payload, "s 0 0.000 0.000");

    // The second byte lacks the 0x80 mask bit, so the payload follows it directly and must come
    // back unchanged.
    const Read unmasked = read_one({0x81, 0x04, 'c', ' ', 'p', '1'});
    ASSERT_EQ(unmasked.status, FrameStatus::frame);
    EXPECT_EQ(unmasked.frame.payload, "c p1");

    // The largest payload still accepted; the next test adds one byte and expects a refusal.
    const std::string largest(max_payload, 'x');
    const Read big = read_one(masked(0x81, largest));
    ASSERT_EQ(big.status, FrameStatus::frame);
    EXPECT_EQ(big.frame.payload, largest);

    const Read ping = read_one(masked(0x89, "are you there"));
    ASSERT_EQ(ping.status, FrameStatus::frame);
    EXPECT_EQ(ping.frame.opcode, opcode_ping);
}

TEST(WebSocketFrames, RefusesFramesThatBreakTheProtocol) {
    // Each case must give `bad`, not `need_more`. The 64-bit case ends after its length bytes, and
    // that length is only 5, so the length form itself must be refused without waiting for a mask
    // or payload. In the fragmented case, 0x09 is a ping's 0x89 without the final bit.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"payload over 4096 bytes", masked(0x81, std::string(max_payload + 1, 'x'))},
        {"64-bit length", {0x81, 0x80 | 127, 0, 0, 0, 0, 0, 0, 0, 5}},
        {"reserved bit", masked(0x81 | 0x40, "s 1 0 0")},
        {"reserved opcode 3", masked(0x83, "x")},
        {"reserved opcode 0xB", masked(0x8B, "x")},
        {"control frame over 125 bytes", masked(0x89, std::string(126, 'p'))},
        {"fragmented control frame", masked(0x09, "p")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read_one(c.bytes).status, FrameStatus::bad) << c.name;
}

TEST(WebSocketFrames, WaitsForWholeFramesAcrossPieces) {
    std::vector<uint8_t> stream = masked(0x81, std::string(300, 'a'));
    const std::vector<uint8_t> second = masked(0x88, "");
    stream.insert(stream.end(), second.begin(), second.end());
    FrameReader reader;
    std::vector<Frame> frames;
    // One call to `next` after each byte is enough only if a frame is handed out as soon as its
    // last byte arrives. The close frame has no payload, so it is complete with its last mask
    // byte.
    for (uint8_t byte : stream) {
        reader.feed(&byte, 1);
        Frame frame;
        if (reader.next(frame) == FrameStatus::frame)
            frames.push_back(frame);
    }
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].payload, std::string(300, 'a'));
    EXPECT_EQ(frames[1].opcode, opcode_close);
    // Both frames must have been consumed, so the reader has nothing left to repeat.
    Frame none;
    EXPECT_EQ(reader.next(none), FrameStatus::need_more);
}

TEST(WebSocketFrames, ServerTextIsCutAtACharacterBoundary) {
    const std::string short_text = "t Slot 2: state saved";
    // 0x15 is the text's 21 bytes; the mask bit is clear and no mask follows, as a server's frames
    // require.
    EXPECT_EQ(text_frame(short_text), std::string("\x81\x15", 2) + short_text);

    // 124 ASCII bytes and then a three-byte character: the character does
    // not fit in 125 bytes and is left out whole.
    const std::string wide = std::string(124, 'a') + "\u2192" + "tail";
    const std::string frame = text_frame(wide);
    EXPECT_EQ(static_cast<uint8_t>(frame[1]), 124);
    EXPECT_EQ(frame.substr(2), std::string(124, 'a'));

    // A cut at exactly 125 bytes keeps them all and still fits the one-byte length, so the payload
    // starts at index 2.
    const std::string exact(125, 'b');
    EXPECT_EQ(text_frame(exact + "more").substr(2), exact);
}

TEST(WebSocketFrames, HandshakeDigestsFromThePublishedExamples) {
    EXPECT_EQ(accept_value("dGhlIHNhbXBsZSBub25jZQ=="), "s3pPLMBiTxaQ9kYGzzhZRbK+xOo=");
    // The inputs run from zero to six bytes, so each remainder of three is met: one byte left over
    // gives two padding signs, two give one, none gives none.
    const std::pair<const char*, const char*> base64_cases[] = {{"", ""},
                                                                {"f", "Zg=="},
                                                                {"fo", "Zm8="},
                                                                {"foo", "Zm9v"},
                                                                {"foob", "Zm9vYg=="},
                                                                {"fooba", "Zm9vYmE="},
                                                                {"foobar", "Zm9vYmFy"}};
    for (const auto& [bytes, text] : base64_cases)
        EXPECT_EQ(base64(bytes), text) << bytes;
    // The digest goes into base64 as raw bytes, not as hexadecimal text.
    EXPECT_EQ(base64(sha1("abc")), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
}

TEST(PhoneMessages, InputAndCommands) {
    const struct {
        const char* text;
        PhoneMessage::Kind kind;
        // Buttons fill the upper 16 bits, then one byte each for x and y, centred on 0x80. An axis
        // is held to -1..1, scaled by 127 and cut toward zero: 0.5 gives 63.5, then 63, so 0x80 +
        // 63 is 0xBF. NaN counts as centre, and buttons above 16 bits are dropped: 98304 is
        // 0x18000 and leaves 0x8000.
        uint32_t input_word;
        // Command names must match to the last character: "c save" gives 1, but a trailing space
        // makes the message ignored.
        int command;
    } cases[] = {
        {"s 0 0.000 0.000", PhoneMessage::input_message, 0x00008080, 0},
        {"s 40960 1.000 -1.000", PhoneMessage::input_message, 0xA000FF01, 0},
        {"s 4096 0.500 0.250", PhoneMessage::input_message, 0x1000BF9F, 0},
        {"s 32768 2.0 -7", PhoneMessage::input_message, 0x8000FF01, 0},
        {"s 98304 0 0", PhoneMessage::input_message, 0x80008080, 0},
        {"s 0 nan 0", PhoneMessage::input_message, 0x00008080, 0},
        {"s\t0 0.1 0", PhoneMessage::input_message, 0x00008C80, 0},
        {"s 1 0.5", PhoneMessage::ignored, 0, 0},
        {"s x 0 0", PhoneMessage::ignored, 0, 0},
        {"c save", PhoneMessage::command_message, 0, 1},
        {"c load", PhoneMessage::command_message, 0, 2},
        {"c redo", PhoneMessage::command_message, 0, 3},
        {"c slot+", PhoneMessage::command_message, 0, 4},
        {"c slot-", PhoneMessage::command_message, 0, 5},
        {"c p1", PhoneMessage::command_message, 0, 6},
        {"c save ", PhoneMessage::ignored, 0, 0},
        {"c p", PhoneMessage::ignored, 0, 0},
        {"x other", PhoneMessage::ignored, 0, 0},
        {"s", PhoneMessage::ignored, 0, 0},
    };
    for (const auto& c : cases) {
        const PhoneMessage message = parse_phone_message(c.text);
        EXPECT_EQ(message.kind, c.kind) << c.text;
        // Checked for every kind, so commands and ignored messages must leave the input word at
        // zero.
        EXPECT_EQ(message.input_word, c.input_word) << c.text;
        EXPECT_EQ(message.command, c.command) << c.text;
    }
}
