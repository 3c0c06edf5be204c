# Console code of an exported cartridge: team select steps through the teams
# in A-Z order (by city, then name). Assembled twice: with TEAMS = 32, DATA =
# 0x168 and CLASH = 1 into the team table block of a 32-team cartridge, with
# TEAMS = 31, DATA = 0x138 and CLASH = 0 into the boot segment of a 31-team
# one. The game's code reaches the entries at fixed offsets by jal (the
# clash entry by j); the export writes the saved call target, the order and
# its inverse into the data at DATA.
        .set noreorder
        .set noat
        .include "console_words.inc"
        .text
        .globl team_order
team_order:

# The A-Z neighbour of team $t3 in direction $t4 (+1 or -1), into $s3 and
# $t3. A team number out of range counts as the first team.
        .type az_step, @function
az_step:
        sltiu $at, $t3, TEAMS
        bnez $at, 1f
        nop
        move $t3, $zero
1:      lui $at, %hi(inverse)
        addu $at, $at, $t3
        lbu $t3, %lo(inverse)($at)
        addu $t3, $t3, $t4
        bltzl $t3, 2f
        addiu $t3, $t3, TEAMS
2:      slti $at, $t3, TEAMS
        beql $at, $zero, 3f
        addiu $t3, $t3, -TEAMS
3:      lui $at, %hi(order)
        addu $at, $at, $t3
        lbu $t3, %lo(order)($at)
        jr $ra
        move $s3, $t3
        .size az_step, . - az_step

# Entering team select: nobody's team is remembered; then the call this
# replaced.
        .org 0x54
        .type reset, @function
reset:
        lui $at, %hi(remembered)
        addiu $t3, $zero, -1
        sh $t3, %lo(remembered)($at)
        lui $at, %hi(saved)
        lw $t3, %lo(saved)($at)
        jr $t3
        nop
        .size reset, . - reset

# A player ($s5) picked team $s6. When it is the game's own neighbour of the
# team remembered for him, it becomes the A-Z neighbour in that direction.
# Then the replaced work: $s0 = $s6's low halfword, sign-extended.
        .org 0x7C
        .type store, @function
store:
        sltiu $at, $s5, 2
        beqz $at, 9f
        lui $t4, %hi(remembered)
        addu $t4, $t4, $s5
        lbu $t3, %lo(remembered)($t4)
        addiu $at, $t3, 1
        xori $at, $at, TEAMS
        bnel $at, $zero, 1f
        xori $at, $at, TEAMS
1:      beq $at, $s6, 7f
        addiu $t4, $zero, 1
        addiu $at, $t3, -1
        bltzl $at, 2f
        addiu $at, $at, TEAMS
2:      bne $at, $s6, 8f
        addiu $t4, $zero, -1
7:      move $s6, $ra
        bal az_step
        move $s0, $s3
        move $ra, $s6
        move $s6, $t3
        move $s3, $s0
8:      lui $t4, %hi(remembered)
        addu $t4, $t4, $s5
        sb $s6, %lo(remembered)($t4)
9:      sll $s0, $s6, 16
        jr $ra
        sra $s0, $s0, 16
        .size store, . - store

# The game's steps through the list, each now the A-Z step.
        .org 0xF0
        .type back_from_fp, @function
back_from_fp:
        move $t3, $fp
        j az_step
        addiu $t4, $zero, -1
        .size back_from_fp, . - back_from_fp
        .org 0xFC
        .type back_from_s3, @function
back_from_s3:
        move $t3, $s3
        j az_step
        addiu $t4, $zero, -1
        .size back_from_s3, . - back_from_s3
        .org 0x108
        .type on_from_fp, @function
on_from_fp:
        move $t3, $fp
        j az_step
        addiu $t4, $zero, 1
        .size on_from_fp, . - on_from_fp
        .org 0x114
        .type on_from_s1, @function
on_from_s1:
        lwc1 $f2, 0($s7)
        move $t3, $s1
        j az_step
        addiu $t4, $zero, 1
        .size on_from_s1, . - on_from_s1

        .if CLASH
# Whether the match's two teams clash, from the 32x32 matrix; entered by a
# jump, it jumps back to the game's store of the answer with $at as the
# replaced lui left it.
        .org 0x138
clash:
        lui $at, %hi(team_id)
        lw $v0, %lo(team_id)($at)
        andi $v0, $v0, 31
        sll $v0, $v0, 5
        lw $at, %lo(team_b)($at)
        andi $at, $at, 31
        addu $v0, $v0, $at
        lui $at, %hi(cartridge_clash_matrix)
        addu $at, $at, $v0
        lbu $v0, %lo(cartridge_clash_matrix)($at)
        j uniform_clash_store
        lui $at, %hi(uniform_clash)
        .endif

        .org DATA
saved:  .word 0
remembered:
        .byte 0xFF, 0xFF
order:  .space TEAMS
inverse:
        .space TEAMS
        .balign 4
