# Console code of an exported cartridge with 32 teams: the boot loader.
# sched_init calls it once at boot in place of the empty boot_hook_routine,
# which it goes on to at its end. It copies the team table block (P1) into
# the RAM the game's heap no longer covers and, when the export put one in,
# the season engine (P2), which it starts; a season engine that needs the
# Expansion Pak is skipped on a console without one. The export fills P1
# and P2.
        .set noreorder
        .set noat
        .include "console_words.inc"
        .text
        .globl cart32_boot
cart32_boot:
        addiu $sp, $sp, -32
        sw $ra, 28($sp)
        sw $s0, 24($sp)
        lui $s0, %hi(p1)
        addiu $s0, $s0, %lo(p1)
        lw $a0, 0($s0)
        lw $a1, 4($s0)
        jal dma_read_routine        # (rom, destination, length)
        lw $a2, 8($s0)
        lw $a0, 4($s0)
        jal instruction_cache_invalidate_routine # (destination, length)
        lw $a1, 8($s0)
        lw $a0, 12($s0)
        beqz $a0, 2f                # no season engine
        lw $a1, 16($s0)
        lui $t0, 0x8040             # the end of the first 4 MiB of RAM
        sltu $t0, $a1, $t0
        bnez $t0, 1f                # it fits below 4 MiB
        lui $t0, %hi(installed_memory_size)
        lw $t0, %lo(installed_memory_size)($t0)
        lui $t1, 0x80
        sltu $t0, $t0, $t1
        bnez $t0, 2f                # no Expansion Pak
        nop
1:      jal dma_read_routine
        lw $a2, 20($s0)
        lw $a0, 16($s0)
        jal instruction_cache_invalidate_routine
        lw $a1, 20($s0)
        lw $t0, 16($s0)
        jalr $t0
        nop
2:      lw $s0, 24($sp)
        lw $ra, 28($sp)
        j boot_hook_routine
        addiu $sp, $sp, 32

        .org 0xAC
p1:     .word 0, 0, 0               # ROM offset, destination, length
p2:     .word 0, 0, 0
        .org 0x17C
