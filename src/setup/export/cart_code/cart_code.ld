/* The cartridge's console code, one piece at a time: its words from exactly
   the address the cartridge gives the piece (some are not a multiple of 16,
   the assembler's alignment of code). The routines the pieces call, the
   game's own and the entries one piece reaches in another, come from the
   script of the game's names that the build writes and links beside this
   one. */
SECTIONS {
  .text : SUBALIGN(4) { *(.text .text.*) }
  /DISCARD/ : { *(.MIPS.abiflags) *(.reginfo) *(.pdr) *(.comment) *(.gnu.attributes) *(.mdebug.*) *(.note.*) }
}
