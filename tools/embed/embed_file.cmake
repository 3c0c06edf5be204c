# cmake -DSOURCE=<file> -DOUTPUT=<unit.cpp> -DNAMESPACE=<ns> -DSYMBOL=<name> -P embed_file.cmake
file(READ ${SOURCE} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n"
       bytes "${bytes}")
file(WRITE ${OUTPUT}
  "// Generated from ${SOURCE}.\n#include <cstddef>\n\nnamespace ${NAMESPACE} {\n\n"
  "extern const unsigned char ${SYMBOL}[] = {\n${bytes}};\n"
  "extern const size_t ${SYMBOL}_size = sizeof(${SYMBOL});\n\n} // namespace ${NAMESPACE}\n")
