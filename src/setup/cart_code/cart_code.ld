/* The cartridge's console code, one piece at a time: its words from exactly
   the address the cartridge gives the piece (some are not a multiple of 16,
   the assembler's alignment of code), and the routines the pieces call: the
   game's own, and the entries one piece reaches in another, where the
   pieces' layout puts them. */
SECTIONS {
  .text : SUBALIGN(4) { *(.text .text.*) }
  /DISCARD/ : { *(.MIPS.abiflags) *(.reginfo) *(.pdr) *(.comment) *(.gnu.attributes) *(.mdebug.*) *(.note.*) }
}

dma_read = 0x800016B8;
team_select_setup = 0x8024AEA4;
read_pad_direction = 0x8024D5E0;
read_pad_buttons = 0x8024D548;
pad_read_done = 0x8024D57C;
dress_side = 0x80256580;
process_sleep = 0x80273CCC;
text_position = 0x80279670;
text_font = 0x802796A4;
text_owner = 0x80279748;
text_print = 0x8027A374;
rand_mod = 0x8027B950;
redraw_panel = 0x802FA080;

PROVIDE(uniforms_back = 0x80019A58);
PROVIDE(opp_qualifies = 0x8001CBF8);
PROVIDE(opp_show_banner = 0x8001CD20);
PROVIDE(opp_first_step = 0x800277F0);
