# Writes the bytes of INPUT to OUTPUT as a comma-separated list of C++
# literals, for an array initialiser.
file(READ ${INPUT} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${bytes}\n" @ONLY)
