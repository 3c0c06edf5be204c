# Console code of an exported cartridge: entering team select, the uniform
# picker forgets what each side showed and puts a team that wore one of its
# sets back in the game's uniforms; then the call this replaced, the one the
# parameter block saved (the team order's, the CPU opponent's or the game's
# own team select set-up). At picker_reset_code.
        .set noreorder
        .set noat
        .include "console_words.inc"
        .text
        .globl picker_reset
        .type picker_reset, @function
picker_reset:
        addiu $sp, $sp, -24
        sw $ra, 20($sp)
        sw $s0, 16($sp)
        move $s0, $zero
1:      lui $t0, %hi(uniform_shown_teams)
        addu $t0, $t0, $s0
        lbu $a0, %lo(uniform_shown_teams)($t0)
        lbu $t1, %lo(uniform_shown_sets)($t0)
        addiu $t2, $zero, 0xFF
        sb $t2, %lo(uniform_shown_teams)($t0)
        beqz $t1, 2f
        sb $zero, %lo(uniform_shown_sets)($t0)
        jal uniforms_back_code
        nop
2:      addiu $s0, $s0, 1
        slti $at, $s0, 2
        bnez $at, 1b
        nop
        lw $ra, 20($sp)
        lw $s0, 16($sp)
        addiu $sp, $sp, 24
        lui $t9, %hi(uniform_picker_saved_call)
        lw $t9, %lo(uniform_picker_saved_call)($t9)
        jr $t9
        nop
        .size picker_reset, . - picker_reset
        .org 32 * 4
