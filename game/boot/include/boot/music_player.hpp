// The game's music and sound-effect player: its interface, which the sound
// layer calls on the game's threads, the sequence engine that the
// synthesizer runs once a frame on the audio thread, the shaping of each
// channel's voice, and the sequence commands that the engine reaches
// through the game's command table. Console calling convention.
#pragma once

#include <divederirid/context.hpp>

#include <boot/names.hpp>

#include <cstdint>

#define MUSIC_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// The interface.
MUSIC_FUNCTION(MusSetMasterVolume);       // 0x80006DC4, a0 kind flags, a1 volume
MUSIC_FUNCTION(MusStartSong);             // 0x80006DF0, a0 song → handle
MUSIC_FUNCTION(func_80006E20);            // a0 song, a1 marker → handle
MUSIC_FUNCTION(func_80007070);            // a0 effect → handle
MUSIC_FUNCTION(func_800070F0);            // a0 effect, a1 volume, a2 pan, a3 restart, sp+16 priority → handle
MUSIC_FUNCTION(func_80007208);            // a0 kind flags, a1 fade: stop
MUSIC_FUNCTION(func_800072D4);            // a0 kind flags → active channels
MUSIC_FUNCTION(func_80007354);            // a0 handle, a1 fade → channels told to stop
MUSIC_FUNCTION(func_80007408);            // a0 handle → channels carrying it
MUSIC_FUNCTION(func_80007460);            // a0 handle, a1 volume scale
MUSIC_FUNCTION(func_800074C0);            // a0 handle, a1 pan scale
MUSIC_FUNCTION(func_80007530);            // a0 handle, a1 pitch offset (float bits)
MUSIC_FUNCTION(func_800075A0);            // a0 handle, a1 tempo scale
MUSIC_FUNCTION(func_8000762C);            // a0 handle, a1 effect-mix override
MUSIC_FUNCTION(func_800076B4);            // a0 pointer bank, a1 ROM address of its wave bank
MUSIC_FUNCTION(func_800076F0);            // a0 pointer bank → the one-shot pointer bank
MUSIC_FUNCTION(MusPtrBankSetCurrent);     // 0x80007718
MUSIC_FUNCTION(func_8000773C);            // → current pointer bank
MUSIC_FUNCTION(func_80007748);            // a0 handle → its pointer bank
MUSIC_FUNCTION(MusHandlePause);           // 0x800077A4
MUSIC_FUNCTION(MusHandleUnPause);         // 0x800077C8
MUSIC_FUNCTION(MusSetFxType);             // 0x800077F0
MUSIC_FUNCTION(func_80007820);            // a0 song-effect-change switch
MUSIC_FUNCTION(func_8000787C);            // a0 effect bank: set up
MUSIC_FUNCTION(MusFxBankNumberOfEffects); // 0x80007900
MUSIC_FUNCTION(func_80007908);            // a0 effect bank: the default
MUSIC_FUNCTION(func_80007914);            // a0 effect bank: for the next effect start
MUSIC_FUNCTION(func_80007920);            // → default effect bank
MUSIC_FUNCTION(MusFxBankSetPtrBank);      // 0x8000792C
MUSIC_FUNCTION(MusFxBankGetPtrBank);      // 0x80007934
MUSIC_FUNCTION(func_8000793C);            // a0 scheduler routine table
MUSIC_FUNCTION(func_80007948);            // a0 handle → wave count
MUSIC_FUNCTION(func_800079AC);            // a0 handle → wave map
MUSIC_FUNCTION(func_80007A24);            // a0 marker callback
MUSIC_FUNCTION(func_80007A30);            // a0 message-queue length
MUSIC_FUNCTION(func_80007B14);            // a0 message → 1 posted, 0 queue full
MUSIC_FUNCTION(ChangeCustomEffect);       // 0x8000AA74, a0 preset → 0 done, 1 out of range
MUSIC_FUNCTION(func_8000AF30);            // a0 scheduler record

// The sequence engine.
MUSIC_FUNCTION(func_80007A94); // a0 message: carry it out
MUSIC_FUNCTION(func_80007BAC); // a0 player: per-frame handler, v0 microseconds to its next call
MUSIC_FUNCTION(func_80007E9C); // a0 channel, a1 voice index: read up to the next note
MUSIC_FUNCTION(func_800083E8); // a0 channel, a1 voice index: start the pending wave
MUSIC_FUNCTION(func_80008FA4); // a0 n → random integer
MUSIC_FUNCTION(func_8000903C); // a0 channel: reset
MUSIC_FUNCTION(func_80009178); // a0 song, a1 track (-1 master) → channel number
MUSIC_FUNCTION(func_800095D0); // a0 song → handle, its channels paused
MUSIC_FUNCTION(func_80009428); // a0 bank, a1 effect, a2 volume, a3 pan, sp+16 priority → handle
MUSIC_FUNCTION(func_80009378); // a0 channel, a1 bank, a2 effect, a3 volume, sp+16 pan, sp+20 priority → handle
MUSIC_FUNCTION(func_8000983C); // a0 handle, a1 AND mask, a2 OR mask: channel flags

// Shaping of a channel's voice.
MUSIC_FUNCTION(func_80008464);     // a0 channel, a1 voice index: volume and pan
MUSIC_FUNCTION(func_800085B8);     // a0 channel, a1 voice index, a2 pitch offset (float bits)
MUSIC_FUNCTION(func_800086C4);     // a0 channel: envelope start
MUSIC_FUNCTION(func_80008734);     // a0 channel: envelope step
MUSIC_FUNCTION(__MusIntInitSweep); // 0x80008910, a0 channel
MUSIC_FUNCTION(func_8000892C);     // a0 channel: pan sweep step
MUSIC_FUNCTION(func_800089E4);     // a0 channel → f0 wobble offset
MUSIC_FUNCTION(func_80008A3C);     // a0 channel → f0 vibrato offset
MUSIC_FUNCTION(func_80008AA0);     // a0 channel: volume stream
MUSIC_FUNCTION(func_80008B64);     // a0 channel: pitch-bend stream
MUSIC_FUNCTION(func_80008C78);     // f12 x → f0 e to the power x

// Banks.
MUSIC_FUNCTION(func_80008E0C); // a0 pointer bank, a1 wave-bank address: relocate
MUSIC_FUNCTION(func_80009340); // a0 table, a1 base, a2 words: add the base to each non-zero word

// Sequence commands: a0 channel, a1 first operand → v0 next event, or 0.
MUSIC_FUNCTION(Fstop);
MUSIC_FUNCTION(func_800098B0); // instrument
MUSIC_FUNCTION(func_800098E0); // portamento
MUSIC_FUNCTION(Fportoff);
MUSIC_FUNCTION(func_8000990C); // envelope
MUSIC_FUNCTION(func_80009A34); // tempo
MUSIC_FUNCTION(func_80009B18); // release lead
MUSIC_FUNCTION(func_80009B2C); // fixed release point
MUSIC_FUNCTION(func_80009B50); // vibrato
MUSIC_FUNCTION(func_80009BC0); // inverted vibrato
MUSIC_FUNCTION(Fviboff);
MUSIC_FUNCTION(func_80009C44); // fixed note length
MUSIC_FUNCTION(func_80009C74); // one explicit length
MUSIC_FUNCTION(func_80009C84); // transpose
MUSIC_FUNCTION(func_80009C94); // transpose ignored
MUSIC_FUNCTION(func_80009CA4); // detune
MUSIC_FUNCTION(func_80009CFC); // envelope held over notes
MUSIC_FUNCTION(Fenvon);
MUSIC_FUNCTION(func_80009D18); // legato
MUSIC_FUNCTION(Ftron);
MUSIC_FUNCTION(func_80009D34); // loop start
MUSIC_FUNCTION(func_80009DA0); // loop end
MUSIC_FUNCTION(func_80009E3C); // wobble
MUSIC_FUNCTION(Fwobbleoff);
MUSIC_FUNCTION(func_80009E70); // per-note velocity on
MUSIC_FUNCTION(Fveloff);
MUSIC_FUNCTION(func_80009E8C); // default velocity
MUSIC_FUNCTION(func_80009EA0); // note pan
MUSIC_FUNCTION(Fstereo);
MUSIC_FUNCTION(func_80009EBC); // drums on
MUSIC_FUNCTION(Fdrumsoff);
MUSIC_FUNCTION(Fprint);
MUSIC_FUNCTION(func_80009F18); // jump
MUSIC_FUNCTION(func_80009F88); // effect-mix amount
MUSIC_FUNCTION(func_80009F98); // random transpose
MUSIC_FUNCTION(func_80009FE8); // random volume
MUSIC_FUNCTION(func_8000A038); // random pan
MUSIC_FUNCTION(func_8000A088); // channel volume
MUSIC_FUNCTION(func_8000A098); // start an effect
MUSIC_FUNCTION(func_8000A168); // bend range
MUSIC_FUNCTION(func_8000A1A4); // pan sweep speed
MUSIC_FUNCTION(Fchangefx);
MUSIC_FUNCTION(func_8000A1F8); // marker
MUSIC_FUNCTION(Flength0);
}

#undef MUSIC_FUNCTION

namespace boot {} // namespace boot
