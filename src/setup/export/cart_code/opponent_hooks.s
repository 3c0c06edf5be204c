# Console code of an exported cartridge: the CPU opponent's state and the
# routines that the game's changed words in team select call, in the rules
# block at opponent_choice_state (see opponent_select.s). The routines in
# place of one of the game's loads give that load's register and change
# nothing else; those in place of a call go on to the call.
        .set noreorder
        .set noat
        .include "console_words.inc"
        .text
        .globl opponent_hooks
opponent_hooks:
state:  .word 0, -1, -1, 0, 0       # active, chooser, team, side, steps

# In place of the chooser's load of play_select_active into v1, right after
# it set its port in s7: the CPU side's chooser takes the port of the human's
# controller on its side of the pad layout, so its list and its busy bit are
# the CPU side's while the human's controller drives it; the banner goes up.
        .org 0x14
        .type banner, @function
banner:
        lui $v1, %hi(opponent_choice_state)
        lw $v1, %lo(opponent_choice_state)($v1)
        beqz $v1, 9f
        lui $v1, %hi(opponent_side)
        lw $v1, %lo(opponent_side)($v1)
        bne $v1, $s5, 9f
        lui $v1, %hi(opponent_chooser_port)
        lw $s7, %lo(opponent_chooser_port)($v1)
        lui $v1, %hi(opponent_banner_routine)
        addiu $v1, $v1, %lo(opponent_banner_routine)
        jr $v1
        xori $s7, $s7, 2
9:      lui $v1, %hi(play_select_active)
        jr $ra
        lhu $v1, %lo(play_select_active)($v1)
        .size banner, . - banner

# In place of the chooser loop's three pad calls: for the CPU's side the
# port goes back to the human's controller (a0 XOR 2). The first call also
# counts the list's passes and starts it on a random team.
        .org 0x58
        .type step_direction, @function
step_direction:
        lui $t9, %hi(held_direction_routine)
        j to_first_step
        addiu $t9, $t9, %lo(held_direction_routine)
        .size step_direction, . - step_direction
        .type step_buttons, @function
step_buttons:
        lui $t9, %hi(pressed_buttons_routine)
        j flip
        addiu $t9, $t9, %lo(pressed_buttons_routine)
        .size step_buttons, . - step_buttons
        .type step_done, @function
step_done:
        lui $t9, %hi(held_buttons_routine)
        j flip
        addiu $t9, $t9, %lo(held_buttons_routine)
        .size step_done, . - step_done
# Goes on to the routine in t9.
        .type flip, @function
flip:
        lui $t8, %hi(opponent_choice_state)
        lw $at, %lo(opponent_choice_state)($t8)
        beqz $at, 1f
        lw $at, %lo(opponent_side)($t8)
        bne $at, $s5, 1f
        nop
        xori $a0, $a0, 2
1:      jr $t9
        nop
        .size flip, . - flip

# In place of a side panel's load of the human ports (s1 = its port): a
# port of the CPU's side counts as taken while the humans choose for it,
# so its panel does not ask a player to join there.
        .org 0xA0
        .type panel_ports, @function
panel_ports:
        lui $at, %hi(opponent_choice_state)
        lw $v0, %lo(opponent_choice_state)($at)
        beqz $v0, 1f
        lw $at, %lo(opponent_side)($at)
        srl $v0, $s1, 1             # the port's side
        xor $at, $at, $v0
        sltiu $at, $at, 1
        b 2f
        sllv $at, $at, $s1
1:      move $at, $zero
2:      lui $v0, %hi(human_slots)
        lw $v0, %lo(human_slots)($v0)
        jr $ra
        or $v0, $v0, $at
        .size panel_ports, . - panel_ports

# In place of team select's load of play_select_active (signed) while it
# waits for the choosers: when the humans may choose for the CPU, the wait
# goes on until the CPU side has a team, which is then held. Changes v0
# only.
        .org 0xDC
        .type pick_done, @function
pick_done:
        addiu $sp, $sp, -8
        sw $ra, 4($sp)
        jal opponent_qualifies_routine
        sw $v1, 0($sp)
        bltz $v0, 8f
        sll $v0, $v0, 2
        lui $at, %hi(team_id)
        addu $at, $at, $v0
        lw $at, %lo(team_id)($at)   # the CPU side's team
        bltz $at, 9f
        addiu $v0, $zero, 1
        lui $v0, %hi(opponent_team)
        sw $at, %lo(opponent_team)($v0)
8:      lui $v0, %hi(play_select_active)
        lh $v0, %lo(play_select_active)($v0)
9:      lw $ra, 4($sp)
        lw $v1, 0($sp)
        jr $ra
        addiu $sp, $sp, 8
        .size pick_done, . - pick_done
        .org opponent_banner_text - opponent_choice_state
banner_text:
        .byte 0x1B
        .ascii "%dj"
        .byte 0x1B
        .ascii "%dcCHOOSE OPPONENT"
        .byte 0

# In place of team select's call of random_below_routine after the game's
# own pick for the CPU: the team the humans chose replaces it; then the
# call.
        .org 0x140
        .type commit, @function
commit:
        lui $t0, %hi(opponent_choice_state)
        lw $t1, %lo(opponent_choice_state)($t0)
        beqz $t1, 9f
        lw $t1, %lo(opponent_team)($t0)
        bltz $t1, 9f
        lw $t2, %lo(opponent_side)($t0)
        sll $t2, $t2, 2
        lui $t3, %hi(team_id)
        addu $t3, $t3, $t2
        sw $t1, %lo(team_id)($t3)
        sw $zero, %lo(opponent_choice_state)($t0)
9:      lui $t9, %hi(random_below_routine)
        addiu $t9, $t9, %lo(random_below_routine)
        jr $t9
        nop
        .size commit, . - commit

# The direction read goes on through the list's random start, with the read
# in t9.
        .type to_first_step, @function
to_first_step:
        lui $t8, %hi(opponent_first_step_code)
        addiu $t8, $t8, %lo(opponent_first_step_code)
        jr $t8
        nop
        .size to_first_step, . - to_first_step
        .org 0x1A0
