# Console code of an exported cartridge: the uniform picker. At team select
# C-left steps the team under a side's cursor through the team's uniform
# sets, which the export appended to the ROM; the step runs in place of the
# side chooser's one-tick sleep, once a tick for each side. The export
# fills the set counts and the parameter block; the game's uniforms come
# back from the ROM through uniforms_back.s, and the team select entry
# (picker_reset.s) forgets the picks.
        .set noreorder
        .set noat
        .include "console_words.inc"
        .text
        .globl uniform_picker
        .type picker_step, @function
uniform_picker:
picker_step:
        addiu $sp, $sp, -48
        sw $ra, 44($sp)
        sw $s0, 40($sp)
        sw $s1, 36($sp)
        sw $s2, 32($sp)
        sltiu $at, $s5, 2
        beqz $at, 9f
        move $s0, $s5               # the side
        sll $t0, $s0, 2
        lui $t1, %hi(team_id)
        addu $t1, $t1, $t0
        lw $t1, %lo(team_id)($t1)
        bgez $t1, 9f                # the side has its team
        lui $t3, %hi(opponent_choice_state)
# The pad that drives the list: the side's own port, or for the CPU's side
# the controller of the human who chooses for it.
        lw $t4, %lo(opponent_choice_state)($t3)
        beqz $t4, 1f
        move $t2, $s7
        lw $t4, %lo(opponent_side)($t3)
        bne $t4, $s0, 1f
        nop
        lw $t2, %lo(opponent_chooser_port)($t3)
1:      sltiu $at, $t2, 4
        beqz $at, 2f
        move $t5, $zero             # no pad: no buttons
        sll $t2, $t2, 2
        lui $t3, %hi(port_players)
        addu $t3, $t3, $t2
        lw $t2, %lo(port_players)($t3)
        sltiu $at, $t2, 4
        beqz $at, 2f
        sll $t3, $t2, 1
        sll $t2, $t2, 2
        addu $t2, $t2, $t3          # 6 bytes a port
        lui $t3, %hi(pad_records)
        addu $t3, $t3, $t2
        lhu $t5, %lo(pad_records)($t3)
2:      sll $t0, $s0, 1
        lui $t3, %hi(uniform_picker_buttons)
        addu $t3, $t3, $t0
        lhu $t4, %lo(uniform_picker_buttons)($t3)
        sh $t5, %lo(uniform_picker_buttons)($t3)
        nor $t4, $t4, $zero
        and $s1, $t5, $t4           # the buttons newly pressed
# The team under the cursor, 0xFF for none. A side that moved on puts the
# team it leaves back in the game's uniforms.
        sltiu $at, $s6, 32
        addiu $s2, $zero, 0xFF
        bnezl $at, 3f
        move $s2, $s6
3:      lui $t3, %hi(uniform_shown_teams)
        addu $t3, $t3, $s0
        lbu $a0, %lo(uniform_shown_teams)($t3)
        beq $a0, $s2, 4f
        lbu $t4, %lo(uniform_shown_sets)($t3)
        sb $s2, %lo(uniform_shown_teams)($t3)
        beqz $t4, 4f
        sb $zero, %lo(uniform_shown_sets)($t3)
        jal uniforms_back_code
        nop
# C-left: the team's next set, or its game uniforms after the last one.
4:      andi $at, $s1, 2
        beqz $at, 9f
        xori $at, $s2, 0xFF
        beqz $at, 9f
        lui $t3, %hi(uniform_set_counts)
        addu $t3, $t3, $s2
        lbu $t4, %lo(uniform_set_counts)($t3)
        beqz $t4, 9f
        lui $t3, %hi(uniform_shown_sets)
        addu $t3, $t3, $s0
        lbu $t5, %lo(uniform_shown_sets)($t3)
        addiu $t5, $t5, 1
        sltu $at, $t4, $t5
        bnezl $at, 5f
        move $t5, $zero
5:      sb $t5, %lo(uniform_shown_sets)($t3)
        bnez $t5, 6f
        move $a0, $s2
        jal uniforms_back_code
        nop
        b 8f
        nop
# Set k: its 24 bytes at P + 256 team + 24 (k - 1), then each of its ten
# part ids as an image id into the team's home and away entries.
6:      lui $t3, %hi(uniform_sets_rom)
        lw $a0, %lo(uniform_sets_rom)($t3)
        sll $t0, $s2, 8
        addu $a0, $a0, $t0
        addiu $t5, $t5, -1
        sll $t0, $t5, 3
        sll $t1, $t5, 4
        addu $t0, $t0, $t1
        addu $a0, $a0, $t0
        lui $a1, %hi(uniform_set_buffer)
        addiu $a1, $a1, %lo(uniform_set_buffer)
        jal dma_read_routine
        addiu $a2, $zero, 24
        lui $t3, %hi(home_uniform_table)
        lw $t0, %lo(home_uniform_table)($t3)
        lui $t3, %hi(away_uniform_distance)
        lhu $t1, %lo(away_uniform_distance)($t3)
        sll $t2, $s2, 5
        sll $t4, $s2, 3
        addu $t2, $t2, $t4
        addu $t0, $t0, $t2          # the home entry, 40 bytes a team
        lui $t2, %hi(uniform_set_buffer)
        addiu $t2, $t2, %lo(uniform_set_buffer)
        addiu $t4, $t2, 20
        lui $t5, 0x0A00
7:      lhu $t6, 0($t2)
        addiu $t2, $t2, 2
        or $t6, $t6, $t5
        addu $t7, $t0, $t1
        sw $t6, 0($t0)
        sw $t6, 0($t7)              # the away entry
        bne $t2, $t4, 7b
        addiu $t0, $t0, 4
# The team drawn again in what it now wears.
8:      lui $t0, %hi(figure_draw_lock)
        addiu $t1, $zero, 1
        sw $t1, %lo(figure_draw_lock)($t0)
        move $a0, $s0
        move $a1, $s2
        jal team_uniform_routine
        move $a2, $zero
        lui $t0, %hi(figure_draw_lock)
        sw $zero, %lo(figure_draw_lock)($t0)
        move $a0, $s2
        move $a1, $s0
        jal picker_panel_routine
        addiu $a2, $zero, 1
9:      lw $ra, 44($sp)
        lw $s0, 40($sp)
        lw $s1, 36($sp)
        lw $s2, 32($sp)
        addiu $sp, $sp, 48
        lui $t9, %hi(process_sleep_routine)
        addiu $t9, $t9, %lo(process_sleep_routine)
        jr $t9
        addiu $a0, $zero, 1
        .size picker_step, . - picker_step

        .org uniform_set_counts - uniform_picker_code
set_counts:
        .space 32
shown:  .byte 0xFF, 0xFF
index:  .byte 0, 0
buttons:
        .half 0, 0
parameters:
        .space 20
        .org uniform_set_buffer - uniform_picker_code
buffer: .space 24
        .org 0x380
