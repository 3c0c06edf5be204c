# Console code of an exported cartridge: the house rules. The rules routine
# runs where the game sets up a match (in place of its first instruction,
# s4 = 0): it switches on the codes of list A, and outside Season those of
# list B, and sets the home team's field and weather. The touchback routine
# gives the kickoff touchback spot. The export fills the lists, the flags,
# the venue of each team slot and the touchback spot; the CPU opponent's
# routines, when they go in, take the zero words in the middle.
        .set noreorder
        .set noat
        .include "console_words.inc"
        .text

# Stores $t3 at every address of the zero-terminated list (its upper half
# already in $t2), then goes on at `done`.
        .macro switch_on list, done
        addiu $t2, $t2, %lo(\list)
1:      lw $t4, 0($t2)
        beqz $t4, \done
        addiu $t2, $t2, 4
        b 1b
        sw $t3, 0($t4)
        .endm

        .globl rules_block
rules_block:
rules:
        addiu $sp, $sp, -24
        sw $t0, 0($sp)
        sw $t1, 4($sp)
        sw $t2, 8($sp)
        sw $t3, 12($sp)
        sw $t4, 16($sp)
        move $s4, $zero
        lui $t0, %hi(game_mode)
        lw $t1, %lo(game_mode)($t0) # 2 is Season
        addiu $t3, $zero, 15        # a code's word for on
        lui $t2, %hi(list_a)
        switch_on list_a, 2f
2:      addiu $at, $zero, 2
        beq $t1, $at, 4f
        lui $t2, %hi(list_b)
        switch_on list_b, 4f
4:      lui $t0, %hi(flags)
        lbu $t1, %lo(flags)($t0)
        beqz $t1, 9f
        lui $t0, %hi(team_b)
        lw $t2, %lo(team_b)($t0)    # the home team
        sltiu $at, $t2, 32
        beqz $at, 9f
        lui $t0, %hi(venues)
        addu $t0, $t0, $t2
        lbu $t2, %lo(venues)($t0)   # 1 known, 2 turf, 4 roof
        andi $at, $t2, 1
        beqz $at, 9f
        andi $at, $t1, 1
        beqz $at, 6f
        lui $t0, %hi(a_zero_flag)
        andi $at, $t2, 2
        beqzl $at, 6f
        sw $t3, %lo(a_zero_flag)($t0) # grass
        sw $t3, %lo(a_one_flag)($t0) # turf
6:      andi $at, $t1, 2
        beqz $at, 9f
        andi $at, $t2, 4
        bnezl $at, 9f
        sw $t3, %lo(c_zero_flag)($t0) # no rain or snow under a roof
9:      lw $t0, 0($sp)
        lw $t1, 4($sp)
        lw $t2, 8($sp)
        lw $t3, 12($sp)
        lw $t4, 16($sp)
        jr $ra
        addiu $sp, $sp, 24

# The kickoff's touchback spot: the export's when the previous play was of
# kind 1, else the game's 20.
        .org 0xE4
touchback:
        lui $v0, %hi(previous_play_kind)
        lw $v0, %lo(previous_play_kind)($v0)
        addiu $v0, $v0, -1
        bnez $v0, 1f
        addiu $v0, $zero, 20
        lui $v0, %hi(touchback_spot)
        lw $v0, %lo(touchback_spot)($v0)
1:      jr $ra
        nop

        .org 0x2C0
list_a: .space 96
list_b: .space 96
flags:  .byte 0
venues: .space 32
        .org 0x3A4
touchback_spot:
        .word 20
        .org 0x3C0
