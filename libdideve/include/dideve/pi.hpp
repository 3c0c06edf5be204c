// The cartridge bus: ROM reads by DMA and programmed I/O, straight from the
// loaded ROM, and the save-memory window.
#pragma once

#include <divederirid/context.hpp>

#include <cstdint>

namespace dideve {

// Copies ROM bytes at cartridge bus address `physical_address` (ROM offset =
// address - 0x10000000) to console RAM; beyond the image's end it writes
// zeros.
void do_rom_read(uint8_t* rdram, uint32_t ram_address, uint32_t physical_address, uint32_t count);
// Copies the ROM word at `physical_address` to the console word at
// `ram_address`.
void do_rom_pio(uint8_t* rdram, uint32_t ram_address, uint32_t physical_address);

} // namespace dideve

extern "C" {
void osCartRomInit_dideve(uint8_t* rdram, dideve_context* ctx);
void osDriveRomInit_dideve(uint8_t* rdram, dideve_context* ctx);
void osCreatePiManager_dideve(uint8_t* rdram, dideve_context* ctx);
void __osPiGetAccess_dideve(uint8_t* rdram, dideve_context* ctx);
void __osPiRelAccess_dideve(uint8_t* rdram, dideve_context* ctx);
void osPiGetStatus_dideve(uint8_t* rdram, dideve_context* ctx);
void osPiStartDma_dideve(uint8_t* rdram, dideve_context* ctx);
void osEPiStartDma_dideve(uint8_t* rdram, dideve_context* ctx);
void osEPiReadIo_dideve(uint8_t* rdram, dideve_context* ctx);
void osPiRawStartDma_dideve(uint8_t* rdram, dideve_context* ctx);
void osEPiRawStartDma_dideve(uint8_t* rdram, dideve_context* ctx);
}
