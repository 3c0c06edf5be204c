# Console code of an exported cartridge: the CPU opponent's state and the
# routines that the game's changed words in team select call, in the rules
# block at 0x8001D160 (see opponent_select.s). The routines in place of one
# of the game's loads give that load's register and change nothing else;
# those in place of a call go on to the call.
        .set noreorder
        .set noat
        .include "console_words.inc"
        .text
        .globl opponent_hooks
opponent_hooks:
state:  .word 0, -1, -1, 0, 0       # active, chooser, team, side, steps

# In place of the chooser's load of select_busy into v1, right after it set
# its port in s7: the CPU side's chooser takes the port of the human's
# controller on its side of the pad layout, so its list and its busy bit are
# the CPU side's while the human's controller drives it; the banner goes up.
        .org 0x14
        .type banner, @function
banner:
        lui $v1, %hi(opp_active)
        lw $v1, %lo(opp_active)($v1)
        beqz $v1, 9f
        lui $v1, %hi(opp_side)
        lw $v1, %lo(opp_side)($v1)
        bne $v1, $s5, 9f
        lui $v1, %hi(opp_chooser)
        lw $s7, %lo(opp_chooser)($v1)
        lui $v1, %hi(opp_show_banner)
        addiu $v1, $v1, %lo(opp_show_banner)
        jr $v1
        xori $s7, $s7, 2
9:      lui $v1, %hi(select_busy)
        jr $ra
        lhu $v1, %lo(select_busy)($v1)
        .size banner, . - banner

# In place of the chooser loop's three pad calls: for the CPU's side the
# port goes back to the human's controller (a0 XOR 2). The first call also
# counts the list's passes and starts it on a random team.
        .org 0x58
        .type step_direction, @function
step_direction:
        lui $t9, %hi(read_pad_direction)
        j to_first_step
        addiu $t9, $t9, %lo(read_pad_direction)
        .size step_direction, . - step_direction
        .type step_buttons, @function
step_buttons:
        lui $t9, %hi(read_pad_buttons)
        j flip
        addiu $t9, $t9, %lo(read_pad_buttons)
        .size step_buttons, . - step_buttons
        .type step_done, @function
step_done:
        lui $t9, %hi(pad_read_done)
        j flip
        addiu $t9, $t9, %lo(pad_read_done)
        .size step_done, . - step_done
# Goes on to the routine in t9.
        .type flip, @function
flip:
        lui $t8, %hi(opp_active)
        lw $at, %lo(opp_active)($t8)
        beqz $at, 1f
        lw $at, %lo(opp_side)($t8)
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
        lui $at, %hi(opp_active)
        lw $v0, %lo(opp_active)($at)
        beqz $v0, 1f
        lw $at, %lo(opp_side)($at)
        srl $v0, $s1, 1             # the port's side
        xor $at, $at, $v0
        sltiu $at, $at, 1
        b 2f
        sllv $at, $at, $s1
1:      move $at, $zero
2:      lui $v0, %hi(taking_part)
        lw $v0, %lo(taking_part)($v0)
        jr $ra
        or $v0, $v0, $at
        .size panel_ports, . - panel_ports

# In place of team select's load of select_busy (signed) while it waits for
# the choosers: when the humans may choose for the CPU, the wait goes on
# until the CPU side has a team, which is then held. Changes v0 only.
        .org 0xDC
        .type pick_done, @function
pick_done:
        addiu $sp, $sp, -8
        sw $ra, 4($sp)
        jal opp_qualifies
        sw $v1, 0($sp)
        bltz $v0, 8f
        sll $v0, $v0, 2
        lui $at, %hi(team_a)
        addu $at, $at, $v0
        lw $at, %lo(team_a)($at)    # the CPU side's team
        bltz $at, 9f
        addiu $v0, $zero, 1
        lui $v0, %hi(opp_team)
        sw $at, %lo(opp_team)($v0)
8:      lui $v0, %hi(select_busy)
        lh $v0, %lo(select_busy)($v0)
9:      lw $ra, 4($sp)
        lw $v1, 0($sp)
        jr $ra
        addiu $sp, $sp, 8
        .size pick_done, . - pick_done
banner_text:
        .byte 0x1B
        .ascii "%dj"
        .byte 0x1B
        .ascii "%dcCHOOSE OPPONENT"
        .byte 0

# In place of team select's call of rand_mod after the game's own pick for
# the CPU: the team the humans chose replaces it; then the call.
        .org 0x140
        .type commit, @function
commit:
        lui $t0, %hi(opp_active)
        lw $t1, %lo(opp_active)($t0)
        beqz $t1, 9f
        lw $t1, %lo(opp_team)($t0)
        bltz $t1, 9f
        lw $t2, %lo(opp_side)($t0)
        sll $t2, $t2, 2
        lui $t3, %hi(team_a)
        addu $t3, $t3, $t2
        sw $t1, %lo(team_a)($t3)
        sw $zero, %lo(opp_active)($t0)
9:      lui $t9, %hi(rand_mod)
        addiu $t9, $t9, %lo(rand_mod)
        jr $t9
        nop
        .size commit, . - commit

# The direction read goes on through the list's random start, with the read
# in t9.
        .type to_first_step, @function
to_first_step:
        lui $t8, %hi(opp_first_step)
        addiu $t8, $t8, %lo(opp_first_step)
        jr $t8
        nop
        .size to_first_step, . - to_first_step
        .org 0x1A0
