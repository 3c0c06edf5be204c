# Console code of an exported cartridge with announcer files of the user's
# own: the game looks a file up by a halving search of its sorted table,
# which cannot find the entries the export appended at the table's end. This
# routine runs where that search has ended (in place of the branch taken
# when nothing was found): when nothing was found (s3 = 0) it walks every
# entry in order, comparing names with the game's strcmp, and on a match
# leaves the entry's index in s0 and 1 in s3. It returns 0. Assembled with
# ENTRY = 40 for tables of "fs" and 32 for those of "zs".
        .set noreorder
        .set noat
        .include "console_words.inc"
        .text
        .globl name_lookup
        .type name_lookup, @function
name_lookup:
        bnez $s3, 9f
        move $v0, $zero
        addiu $sp, $sp, -32
        sw $ra, 28($sp)
        sw $s1, 24($sp)
        sw $s2, 20($sp)
        sw $s4, 16($sp)
        lui $t0, %hi(fs_header)
        lw $t1, %lo(fs_header)($t0) # the file system's header
        lw $s2, %lo(fs_table)($t0)  # its table
        lw $s1, 12($t1)             # the number of entries
        move $s4, $zero
1:      slt $at, $s4, $s1
        beqz $at, 8f
        addiu $a0, $sp, 32 + 0x28   # the name the caller looks for
        jal string_compare_routine  # strcmp(name, entry)
        move $a1, $s2
        beqz $v0, 7f
        addiu $s2, $s2, ENTRY
        b 1b
        addiu $s4, $s4, 1
7:      move $s0, $s4
        addiu $s3, $zero, 1
8:      lw $ra, 28($sp)
        lw $s1, 24($sp)
        lw $s2, 20($sp)
        lw $s4, 16($sp)
        addiu $sp, $sp, 32
        move $v0, $zero
9:      jr $ra
        nop
        .size name_lookup, . - name_lookup
        .org 35 * 4
