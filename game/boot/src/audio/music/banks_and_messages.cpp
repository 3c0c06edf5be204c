// The interface's banks (current and one-shot pointer banks, default and
// one-shot effect banks), its message queue to the audio thread, pause and
// effect-type posts, the custom effect, and the addresses it keeps.
#include "../compact/compact_records.hpp"
#include "music.hpp"

#include <algorithm>

using namespace boot;
using namespace boot::audio;
using namespace boot::audio::music;

namespace {

// Bounds on the queue length, counted in messages.
constexpr uint32_t shortest_queue = 64;
constexpr uint32_t longest_queue = 1024;
constexpr uint32_t set_source = 1;

// Lets a refused bank be stored as "none", so the place stays open for the next one.
uint32_t ready_or_zero(uint8_t* rdram, uint32_t bank) { return pointer_bank_ready(rdram, bank) ? bank : 0; }

} // namespace

// The first bank that turns out ready becomes the current one, and later banks do not displace it.
// If relocation was refused, 0 is stored again and the next bank set up can still take the place.
void music::set_up_pointer_bank(uint8_t* rdram, dideve_context* ctx, uint32_t bank, uint32_t wave_bank) {
    relocate_pointer_bank(rdram, ctx, bank, wave_bank);
    if (word(rdram, music_pointer_bank) == 0)
        word(rdram, music_pointer_bank) = ready_or_zero(rdram, bank);
}

void music::set_current_pointer_bank(uint8_t* rdram, uint32_t bank) {
    if (pointer_bank_ready(rdram, bank))
        word(rdram, music_pointer_bank) = bank;
}

// A bank already relocated is left alone; one that leads outside the bank
// area is refused and does not become the default.
void music::set_up_effect_bank(uint8_t* rdram, uint32_t bank) {
    // The flag test must precede the relocation, which would otherwise add the bank's address to
    // its words a second time.
    if (!in_bank_area(bank, fx_bank::entries) || (word(rdram, bank + fx_bank::flags) & 1) != 0)
        return;
    if (!relocate_effect_bank(rdram, bank))
        return;
    if (word(rdram, music_default_effect_bank) == 0)
        word(rdram, music_default_effect_bank) = bank;
}

void music::create_queue(uint8_t* rdram, uint32_t length) {
    // A request for 0 messages gives 64 and one for 5000 gives 1024.
    length = std::clamp(length, shortest_queue, longest_queue);
    const uint32_t buffer = music_allocate(rdram, length * message::size);
    word(rdram, music_queue_buffer) = buffer;
    // When the allocation fails the length becomes 0, which post_message takes as a queue not yet
    // made.
    word(rdram, music_queue_length) = buffer != 0 ? length : 0;
    word(rdram, music_queue_read) = 0;
    word(rdram, music_queue_write) = 0;
}

// 1 when posted; 0 when the queue is full or not yet made.
uint32_t music::post_message(uint8_t* rdram, uint32_t type, uint32_t value) {
    const uint32_t length = word(rdram, music_queue_length);
    // Also keeps the remainder below from dividing by zero.
    if (length == 0)
        return 0;
    const uint32_t write = word(rdram, music_queue_write);
    const uint32_t next = (write + 1) % length;
    // One slot stays empty, so that equal indices can only mean an empty queue. With a length of
    // 64, write at 63 and read at 0, next is 0 and the message is refused: the queue holds at most
    // 63.
    if (next == word(rdram, music_queue_read))
        return 0;
    const uint32_t slot = word(rdram, music_queue_buffer) + message::size * write;
    // The type goes in the top byte and the other three are cleared: type 3 is stored as
    // 0x03000000.
    word(rdram, slot) = type << 24;
    word(rdram, slot + message::value) = value;
    // The index moves only after both words are stored, so it never covers a slot that is still
    // being filled.
    word(rdram, music_queue_write) = next;
    return 1;
}

// 0 when the preset was set up, 1 for a number beyond the presets.
uint32_t music::change_custom_effect(uint8_t* rdram, dideve_context* ctx, uint32_t preset) {
    if (preset >= word(rdram, custom_effect_count))
        return 1;
    set_arguments(ctx, word(rdram, effect_preset_list + 4 * preset));
    func_8000A6F0(rdram, ctx);
    // The bus is looked up after the preset call, and the effect found on it is then given that
    // bus as its source through alFxParam.
    const uint32_t bus = word(rdram, word(rdram, synth_driver_copy) + driver::voice_bus);
    set_arguments(ctx, word(rdram, bus + voice_bus::effect), set_source, bus);
    alFxParam(rdram, ctx);
    return 0;
}

extern "C" {

// a0 pointer bank; v0 = the one-shot bank now in force. A bank that is not ready changes nothing,
// so the result is then the earlier one.
void func_800076F0(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t bank = low(ctx->r4);
    if (pointer_bank_ready(rdram, bank))
        word(rdram, music_one_shot_pointer_bank) = bank;
    set_result(ctx, word(rdram, music_one_shot_pointer_bank));
}

void func_8000773C(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, music_pointer_bank)); }

// a0 handle, posted as the message value; v0 = 1 when posted, 0 when the queue refused it.
void MusHandlePause(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, post_message(rdram, message::pause, low(ctx->r4)));
}

void MusHandleUnPause(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, post_message(rdram, message::unpause, low(ctx->r4)));
}

void MusSetFxType(uint8_t* rdram, dideve_context* ctx) {
    // The type is kept even if the post fails, so func_80007820 can post it again later.
    word(rdram, music_effect_type) = low(ctx->r4);
    set_result(ctx, post_message(rdram, message::change_effect, low(ctx->r4)));
}

// A nonzero a0 is only stored in the switch. Zero posts the kept effect type and clears the switch
// once the post succeeds; with a full queue the switch keeps its value and the call can be
// repeated.
void func_80007820(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t value = low(ctx->r4);
    if (value != 0)
        word(rdram, music_effect_change_switch) = value;
    else if (post_message(rdram, message::change_effect, word(rdram, music_effect_type)) != 0)
        word(rdram, music_effect_change_switch) = 0;
}

// Replaces the default directly. Storing 0 lets the next bank accepted by set_up_effect_bank
// become the default.
void func_80007908(uint8_t* rdram, dideve_context* ctx) { word(rdram, music_default_effect_bank) = low(ctx->r4); }
void func_80007920(uint8_t* rdram, dideve_context* ctx) { set_result(ctx, word(rdram, music_default_effect_bank)); }
// Relocation clears this word, so a freshly relocated bank answers 0 until a pointer bank is
// stored in it.
void MusFxBankGetPtrBank(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, word(rdram, low(ctx->r4) + fx_bank::pointer_bank));
}
void func_8000793C(uint8_t* rdram, dideve_context* ctx) { word(rdram, audio_sched_table) = low(ctx->r4); }
void func_80007A24(uint8_t* rdram, dideve_context* ctx) { word(rdram, music_marker_callback) = low(ctx->r4); }

// a0 address of a message record, whose type byte and value word are copied into the queue; v0 as
// from post_message.
void func_80007B14(uint8_t* rdram, dideve_context* ctx) {
    const uint32_t record = low(ctx->r4);
    set_result(ctx, post_message(rdram, byte(rdram, record + message::type), word(rdram, record + message::value)));
}

// a0 preset number; v0 = 0 on success and 1 for a number out of range, the reverse of the posting
// calls, where 1 means success.
void ChangeCustomEffect(uint8_t* rdram, dideve_context* ctx) {
    set_result(ctx, change_custom_effect(rdram, ctx, low(ctx->r4)));
}
}
