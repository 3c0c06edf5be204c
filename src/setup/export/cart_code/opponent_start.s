# Console code of an exported cartridge: where the CPU side's list starts
# when the humans choose the CPU's team (see opponent_select.s), at
# opponent_first_step_code. Entered from the chooser loop's direction read
# with the read in t9: on the list's third pass (it has settled for two
# frames) the cursor (s6) moves to a random team other than the humans' and
# the team is shown.
        .set noreorder
        .set noat
        .include "console_words.inc"
        .text
        .globl opp_first_step
        .type opp_first_step, @function
opp_first_step:
        lui $t8, %hi(opponent_choice_state)
        lw $t0, %lo(opponent_choice_state)($t8)
        lw $t1, %lo(opponent_side)($t8)
        beqz $t0, 9f
        lw $t2, %lo(opponent_list_passes)($t8)
        bne $t1, $s5, 9f
        addiu $t2, $t2, 1
        xori $t0, $t2, 3
        bnez $t0, 8f
        sw $t2, %lo(opponent_list_passes)($t8)
        addiu $sp, $sp, -24
        sw $ra, 20($sp)
        sw $a0, 16($sp)
        jal random_below_routine
        addiu $a0, $zero, 31
        lui $t8, %hi(opponent_side)
        lw $t1, %lo(opponent_side)($t8)
        sll $t1, $t1, 2
        lui $t0, %hi(team_b)
        subu $t0, $t0, $t1
        lw $t0, %lo(team_b)($t0)    # the humans' team
        bne $v0, $t0, 1f
        move $s6, $v0
        addiu $s6, $v0, 1           # the next one, team 0 after team 30
        xori $t0, $s6, 31
        beqzl $t0, 1f
        move $s6, $zero
1:      lui $t0, %hi(figure_draw_lock)
        addiu $t1, $zero, 1
        sw $t1, %lo(figure_draw_lock)($t0)
        move $a0, $s5
        move $a1, $s6
        jal team_uniform_routine
        move $a2, $zero
        lui $t0, %hi(figure_draw_lock)
        sw $zero, %lo(figure_draw_lock)($t0)
        move $a0, $s6
        move $a1, $s5
        jal picker_panel_routine
        addiu $a2, $zero, 1
        lw $a0, 16($sp)
        lw $ra, 20($sp)
        addiu $sp, $sp, 24
        lui $t9, %hi(held_direction_routine)
        addiu $t9, $t9, %lo(held_direction_routine)
8:      xori $a0, $a0, 2            # the human's controller
9:      jr $t9
        nop
        .size opp_first_step, . - opp_first_step
        .org 0xC0
