# Console code of an exported cartridge: a team's game uniforms back (a0 =
# the team), its home and away entries copied from the tables as the ROM
# holds them into the tables in RAM, at uniforms_back_code. The uniform
# picker's parameter block tells where the tables are.
        .set noreorder
        .set noat
        .include "console_words.inc"
        .text
        .globl uniforms_back
        .type uniforms_back, @function
uniforms_back:
        sltiu $at, $a0, 32
        beqz $at, 9f
        nop
        addiu $sp, $sp, -32
        sw $ra, 28($sp)
        sw $s0, 24($sp)
        sll $s0, $a0, 5
        sll $at, $a0, 3
        addu $s0, $s0, $at          # 40 bytes a team
        lui $at, %hi(home_uniform_table_rom)
        lw $a0, %lo(home_uniform_table_rom)($at)
        lui $at, %hi(home_uniform_table)
        lw $a1, %lo(home_uniform_table)($at)
        addu $a0, $a0, $s0
        addu $a1, $a1, $s0
        jal dma_read_routine
        addiu $a2, $zero, 40
        lui $at, %hi(away_uniform_distance)
        lhu $at, %lo(away_uniform_distance)($at)
        addu $s0, $s0, $at          # the away table lies this far on
        lui $at, %hi(home_uniform_table_rom)
        lw $a0, %lo(home_uniform_table_rom)($at)
        lui $at, %hi(home_uniform_table)
        lw $a1, %lo(home_uniform_table)($at)
        addu $a0, $a0, $s0
        addu $a1, $a1, $s0
        jal dma_read_routine
        addiu $a2, $zero, 40
        lw $ra, 28($sp)
        lw $s0, 24($sp)
        addiu $sp, $sp, 32
9:      jr $ra
        nop
        .size uniforms_back, . - uniforms_back
        .org 57 * 4
