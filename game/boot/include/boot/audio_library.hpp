// The game's audio library as it lies in the boot segment, one translated
// routine per console function: the audio heap and lists, the audio manager
// and its thread, the compact synthesizer the game runs with its voices and
// effect unit, the classic synthesizer it carries unused, and the music
// player's start-up. All take the console calling convention.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

#define AUDIO_FUNCTION(name) void name(uint8_t* rdram, dideve_context* ctx)

extern "C" {
// Audio heap, lists and copies.
AUDIO_FUNCTION(alHeapInit);        // 0x8001AFC0
AUDIO_FUNCTION(alHeapDBAlloc);     // 0x8001B000
AUDIO_FUNCTION(alLink);            // 0x8001AF6C
AUDIO_FUNCTION(alUnlink);          // 0x8001AF8C
AUDIO_FUNCTION(alCopy);            // 0x8001B050
AUDIO_FUNCTION(__MusIntMemMalloc); // 0x8000B3EC
AUDIO_FUNCTION(func_8000B440);     // fill bytes

// The audio manager and its thread.
AUDIO_FUNCTION(audio_init);         // 0x8000B0E0
AUDIO_FUNCTION(audio_globals_init); // 0x8000A280
AUDIO_FUNCTION(func_8000A9D4);      // effect type and table of the synthesizer
AUDIO_FUNCTION(func_8000B4E0);      // frame sizes
AUDIO_FUNCTION(audio_thread);       // 0x8000B218
AUDIO_FUNCTION(func_8000B584);      // samples of the next frame
AUDIO_FUNCTION(__OsSchedInstall);   // 0x8000AF3C
AUDIO_FUNCTION(audio_wait_retrace); // 0x8000AFA0
AUDIO_FUNCTION(func_8000B000);      // run an audio task
AUDIO_FUNCTION(func_8000AAD0);      // sample DMA set-up
AUDIO_FUNCTION(func_8000AC44);      // DMA completion and ageing
AUDIO_FUNCTION(func_8000AD14);      // DMA-new routine
AUDIO_FUNCTION(func_8000AD20);      // DMA routine
AUDIO_FUNCTION(func_8000AD8C);      // find or load a DMA buffer
AUDIO_FUNCTION(func_8000B3A0);      // create the audio heap
AUDIO_FUNCTION(func_8000B41C);      // bytes used of the audio heap
AUDIO_FUNCTION(func_8000B434);      // the audio heap record
AUDIO_FUNCTION(func_8000B46C);      // overlap-safe copy

// The compact synthesizer: creation, players, voices and events.
AUDIO_FUNCTION(func_8000A2E8);    // build the synthesizer
AUDIO_FUNCTION(alN_PVoiceNew);    // 0x8000BAA0
AUDIO_FUNCTION(n_alSynAddPlayer); // 0x8000D940
AUDIO_FUNCTION(func_8000D990);    // allocate a voice
AUDIO_FUNCTION(func_8000DAA8);    // find a physical voice
AUDIO_FUNCTION(_n_freePVoice);    // 0x8000E37C
AUDIO_FUNCTION(func_8000E31C);    // return released voices
AUDIO_FUNCTION(n_allocParam);     // 0x8000E2D8
AUDIO_FUNCTION(n_freeParam);      // 0x8000E304
AUDIO_FUNCTION(func_8000DB80);    // set the effect amount
AUDIO_FUNCTION(func_8000DC20);    // set the pan
AUDIO_FUNCTION(func_8000DCB0);    // set the pitch ratio
AUDIO_FUNCTION(func_8000DD40);    // set the volume
AUDIO_FUNCTION(func_8000DDF0);    // start with a wavetable
AUDIO_FUNCTION(func_8000DE80);    // stop
AUDIO_FUNCTION(func_8000E404);    // microseconds to samples, whole 16-sample steps
AUDIO_FUNCTION(func_8000E3B4);    // microseconds to samples
AUDIO_FUNCTION(func_8000E170);    // the audio frame
AUDIO_FUNCTION(func_8000E460);    // one sub-frame
AUDIO_FUNCTION(n_alInit);         // 0x8000D8C0
AUDIO_FUNCTION(n_alSynNew);       // 0x8000DF00
AUDIO_FUNCTION(n_alClose);        // 0x8000D904
AUDIO_FUNCTION(n_alSynDelete);    // 0x8000DB70

// The compact synthesizer's voice processing.
AUDIO_FUNCTION(n_alEnvmixerPull);  // 0x8000BBE0
AUDIO_FUNCTION(n_pullSubFrame);    // 0x8000C1FC
AUDIO_FUNCTION(n_getVol);          // 0x8000C55C
AUDIO_FUNCTION(n_getRate);         // 0x8000C41C
AUDIO_FUNCTION(n_alEnvmixerParam); // 0x8000C158
AUDIO_FUNCTION(n_alResamplePull);  // 0x8000CCD0
AUDIO_FUNCTION(n_alResampleParam); // 0x8000CE94
AUDIO_FUNCTION(n_alAdpcmPull);     // 0x8000C5B0
AUDIO_FUNCTION(n_decodeChunk);     // 0x8000CB84
AUDIO_FUNCTION(n_alLoadParam);     // 0x8000C9F8

// The compact synthesizer's voice bus and effect unit.
AUDIO_FUNCTION(func_8000B610);   // mix the voices
AUDIO_FUNCTION(func_8000CEC0);   // mix the voices, then the effect unit
AUDIO_FUNCTION(_n_saveBuffer);   // 0x8000D704
AUDIO_FUNCTION(_n_loadBuffer);   // 0x8000D5DC
AUDIO_FUNCTION(func_8000D3C4);   // a section's output tap
AUDIO_FUNCTION(_n_filterBuffer); // 0x8000D81C
AUDIO_FUNCTION(func_8000A558);   // build the effect unit of a bus
AUDIO_FUNCTION(func_8000A5A8);   // effect unit sized for every preset
AUDIO_FUNCTION(func_8000A6F0);   // configure the effect unit
AUDIO_FUNCTION(func_8000A9EC);   // most sections of a preset
AUDIO_FUNCTION(func_8000AA30);   // longest delay line of a preset
AUDIO_FUNCTION(func_8000E4B0);   // build an exact-size effect unit of a bus
AUDIO_FUNCTION(func_8000B6B0);   // effect unit sized for one table
AUDIO_FUNCTION(func_8000D1D0);   // set one effect parameter

// The classic synthesizer's filters.
AUDIO_FUNCTION(alFilterNew);     // 0x80019E60
AUDIO_FUNCTION(alLoadNew);       // 0x80018354
AUDIO_FUNCTION(alLoadParam);     // 0x80018D70
AUDIO_FUNCTION(alAdpcmPull);     // 0x80018590
AUDIO_FUNCTION(alRaw16Pull);     // 0x800189D4
AUDIO_FUNCTION(_decodeChunk);    // 0x80018F1C
AUDIO_FUNCTION(alResampleNew);   // 0x80018404
AUDIO_FUNCTION(alResampleParam); // 0x8001A1DC
AUDIO_FUNCTION(alResamplePull);  // 0x80019FF0
AUDIO_FUNCTION(alEnvmixerNew);   // 0x8001829C
AUDIO_FUNCTION(alEnvmixerParam); // 0x800196B0
AUDIO_FUNCTION(alEnvmixerPull);  // 0x800191B0
AUDIO_FUNCTION(_pullSubFrame);   // 0x80019784
AUDIO_FUNCTION(_getVol);         // 0x80019DDC
AUDIO_FUNCTION(_getRate);        // 0x80019B5C
AUDIO_FUNCTION(_frexpf);         // 0x80019A58
AUDIO_FUNCTION(_ldexpf);         // 0x80019B38
AUDIO_FUNCTION(alAuxBusNew);     // 0x80018490
AUDIO_FUNCTION(alAuxBusParam);   // 0x8001917C
AUDIO_FUNCTION(alAuxBusPull);    // 0x800190A0
AUDIO_FUNCTION(alMainBusNew);    // 0x800184EC
AUDIO_FUNCTION(alMainBusParam);  // 0x80019FC0
AUDIO_FUNCTION(alMainBusPull);   // 0x80019E80
AUDIO_FUNCTION(alSaveNew);       // 0x80018548
AUDIO_FUNCTION(alSaveParam);     // 0x8001AEE8
AUDIO_FUNCTION(alSavePull);      // 0x8001AE40

// The classic reverb effect.
AUDIO_FUNCTION(alFxNew);           // 0x80017E04
AUDIO_FUNCTION(alFxParam);         // 0x8001A614
AUDIO_FUNCTION(alFxParamHdl);      // 0x8001A628
AUDIO_FUNCTION(alFxPull);          // 0x8001A2A0
AUDIO_FUNCTION(_loadBuffer);       // 0x8001AA30
AUDIO_FUNCTION(_saveBuffer);       // 0x8001ABA0
AUDIO_FUNCTION(_loadOutputBuffer); // 0x8001A818
AUDIO_FUNCTION(_filterBuffer);     // 0x8001AD10
AUDIO_FUNCTION(_doModFunc);        // 0x8001ADAC
AUDIO_FUNCTION(init_lpfilter);     // 0x80017D60

// The classic synthesizer's driver.
AUDIO_FUNCTION(alInit);                // 0x8001AF10
AUDIO_FUNCTION(alClose);               // 0x8001AF3C
AUDIO_FUNCTION(alSynNew);              // 0x8001B090
AUDIO_FUNCTION(alSynDelete);           // 0x8001B6D0
AUDIO_FUNCTION(alSynAllocFX);          // 0x8001B6E0
AUDIO_FUNCTION(alAudioFrame);          // 0x8001B35C
AUDIO_FUNCTION(__nextSampleTime);      // 0x8001B678
AUDIO_FUNCTION(_timeToSamplesNoRound); // 0x8001B5E4
AUDIO_FUNCTION(_timeToSamples);        // 0x8001B62C
AUDIO_FUNCTION(__allocParam);          // 0x8001B50C
AUDIO_FUNCTION(__freeParam);           // 0x8001B538
AUDIO_FUNCTION(_freePVoice);           // 0x8001B5A4
AUDIO_FUNCTION(_collectPVoices);       // 0x8001B550

// The music player's start-up and envelope loader.
AUDIO_FUNCTION(func_80006B3C); // music library start-up
AUDIO_FUNCTION(func_800069F0); // envelope by index
}

#undef AUDIO_FUNCTION
