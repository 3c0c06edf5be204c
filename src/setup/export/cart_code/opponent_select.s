# Console code of an exported cartridge: choosing the CPU's team. In a
# 1-player Arcade game, once the human has picked a team the CPU side's list
# opens for the same controller under the words CHOOSE OPPONENT, and the team
# picked there becomes the CPU's. This piece lies in the boot segment at
# opponent_chooser_code; its state words and the routines the game's changed
# words call lie in the rules block at opponent_choice_state, the list's
# random start at opponent_first_step_code.
        .set noreorder
        .set noat
        .include "console_words.inc"
        .equ text_state_words, 18   # the text printer's state from font_value
        .text
        .globl opponent_select
opponent_select:

# Entering team select: nobody chooses for the CPU and neither side has a
# team; then the game's own set-up, which this call replaced.
        .type reset, @function
reset:
        lui $t0, %hi(opponent_choice_state)
        sw $zero, %lo(opponent_choice_state)($t0)
        addiu $t1, $zero, -1
        sw $t1, %lo(opponent_team)($t0)
        lui $t0, %hi(team_id)
        sw $t1, %lo(team_id)($t0)
        lui $t9, %hi(codes_clear_routine)
        addiu $t9, $t9, %lo(codes_clear_routine)
        jr $t9
        sw $t1, %lo(team_b)($t0)
        .size reset, . - reset

# Whether the humans may choose the CPU's team: an Arcade game, not the
# match-start screen, the four-port layout, and humans on exactly one side.
# v0 = the CPU's side (-1 when not), v1 = the controller of the human who
# chooses: the side's first port that joined, else its first port. Changes
# at, v0 and v1 only.
        .org 0x28
        .type opp_qualifies, @function
opp_qualifies:
        lui $at, %hi(game_mode)
        lw $v0, %lo(game_mode)($at)
        bnez $v0, 9f
        lui $at, %hi(game_phase)
        lw $v0, %lo(game_phase)($at)
        xori $v0, $v0, 7
        beqz $v0, 9f
        lui $at, %hi(four_player_mode)
        lw $v0, %lo(four_player_mode)($at)
        beqz $v0, 9f
        lui $at, %hi(human_slots)
        lw $at, %lo(human_slots)($at)
        andi $v0, $at, 3
        beqz $v0, 1f
        andi $v1, $at, 12
        bnez $v1, 9f                # humans on both sides
        lui $at, %hi(select_ports)
        lw $at, %lo(select_ports)($at)
        andi $v1, $at, 3            # port 1 only when port 0 did not join
        xori $v1, $v1, 2
        sltiu $v1, $v1, 1
        jr $ra
        addiu $v0, $zero, 1
1:      beqz $v1, 9f                # no humans
        lui $at, %hi(select_ports)
        lw $at, %lo(select_ports)($at)
        andi $v1, $at, 4
        bnez $v1, 2f
        addiu $v1, $zero, 2
        andi $at, $at, 8
        beqz $at, 2f
        move $v1, $zero
        addiu $v1, $zero, 3
2:      jr $ra
        move $v0, $zero
9:      jr $ra
        addiu $v0, $zero, -1
        .size opp_qualifies, . - opp_qualifies

# In place of the side's chooser loading the human ports while it waits for
# a human (s5 = its side): the CPU side's chooser opens once the humans have
# picked and their chooser has finished, and then takes every port as its
# own. Changes v0 only.
        .org 0xC4
        .type controller_mask, @function
controller_mask:
        addiu $sp, $sp, -16
        sw $ra, 12($sp)
        sw $v1, 8($sp)
        sw $t9, 4($sp)
        lui $t9, %hi(opponent_choice_state)
        lw $v0, %lo(opponent_choice_state)($t9)
        bnez $v0, 5f
        nop
        jal opp_qualifies
        nop
        bne $v0, $s5, 8f            # only the CPU's side opens
        sll $at, $v0, 2
        lui $t9, %hi(team_b)
        subu $t9, $t9, $at
        lw $t9, %lo(team_b)($t9)    # the humans' team
        bltz $t9, 8f
        lui $t9, %hi(play_select_active)
        lhu $t9, %lo(play_select_active)($t9)
        bnez $t9, 8f
        lui $t9, %hi(opponent_choice_state)
        sw $v0, %lo(opponent_side)($t9)
        sw $v1, %lo(opponent_chooser_port)($t9)
        sw $zero, %lo(opponent_list_passes)($t9)
        addiu $v0, $zero, 1
        sw $v0, %lo(opponent_choice_state)($t9)
5:      lw $v0, %lo(opponent_side)($t9)
        beq $v0, $s5, 9f
        addiu $v0, $zero, 15
8:      lui $v0, %hi(human_slots)
        lw $v0, %lo(human_slots)($v0)
9:      lw $ra, 12($sp)
        lw $v1, 8($sp)
        lw $t9, 4($sp)
        jr $ra
        addiu $sp, $sp, 16
        .size controller_mask, . - controller_mask

# The words CHOOSE OPPONENT over the CPU side's list, with the game's text
# routines, then the load of play_select_active into v1 that the banner's
# entry replaced. The game may hold values in any register there, so every
# one the text routines may change is kept, and the text printer's state
# too.
        .org 0x150
        .type opp_show_banner, @function
opp_show_banner:
        addiu $sp, $sp, -168
        sw $ra, 80($sp)
        sw $v0, 20($sp)
        sw $a0, 24($sp)
        sw $a1, 28($sp)
        sw $a2, 32($sp)
        sw $a3, 36($sp)
        sw $t0, 40($sp)
        sw $t1, 44($sp)
        sw $t2, 48($sp)
        sw $t3, 52($sp)
        sw $t4, 56($sp)
        sw $t5, 60($sp)
        sw $t6, 64($sp)
        sw $t7, 68($sp)
        sw $t8, 72($sp)
        sw $t9, 76($sp)
        mfhi $t0
        sw $t0, 84($sp)
        mflo $t0
        sw $t0, 88($sp)
        lui $a0, %hi(font_value)
        addiu $a0, $a0, %lo(font_value)
        jal copy_words
        addiu $a1, $sp, 92
        jal text_font_routine
        addiu $a0, $zero, 20
        jal text_owner_routine
        addiu $a0, $zero, 0x666
        lui $t0, %hi(opponent_side)
        lw $t0, %lo(opponent_side)($t0)
        addiu $a0, $zero, 77
        bnezl $t0, 1f
        addiu $a0, $zero, 435
1:      addiu $a1, $zero, 346
        jal text_place_routine
        lui $a2, 0x3F80             # scale 1.0
        lui $a0, %hi(opponent_banner_text)
        addiu $a0, $a0, %lo(opponent_banner_text)
        addiu $a1, $zero, 10
        jal text_print_routine
        addiu $a2, $zero, -256
        addiu $a0, $sp, 92
        lui $a1, %hi(font_value)
        jal copy_words
        addiu $a1, $a1, %lo(font_value)
        lw $t0, 84($sp)
        mthi $t0
        lw $t0, 88($sp)
        mtlo $t0
        lw $v0, 20($sp)
        lw $a0, 24($sp)
        lw $a1, 28($sp)
        lw $a2, 32($sp)
        lw $a3, 36($sp)
        lw $t0, 40($sp)
        lw $t1, 44($sp)
        lw $t2, 48($sp)
        lw $t3, 52($sp)
        lw $t4, 56($sp)
        lw $t5, 60($sp)
        lw $t6, 64($sp)
        lw $t7, 68($sp)
        lw $t8, 72($sp)
        lw $t9, 76($sp)
        lw $ra, 80($sp)
        lui $v1, %hi(play_select_active)
        lhu $v1, %lo(play_select_active)($v1)
        jr $ra
        addiu $sp, $sp, 168
        .size opp_show_banner, . - opp_show_banner

# Copies the text printer's 18 words from a0 to a1. Changes a0, a1, t0 and
# t1.
        .type copy_words, @function
copy_words:
        addiu $t0, $a0, 4 * text_state_words
1:      lw $t1, 0($a0)
        addiu $a0, $a0, 4
        sw $t1, 0($a1)
        bne $a0, $t0, 1b
        addiu $a1, $a1, 4
        jr $ra
        nop
        .size copy_words, . - copy_words
        .org 0x2A0
