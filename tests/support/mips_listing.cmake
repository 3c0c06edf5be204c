# Writes the cross objdump's listing of the raw instruction words in INPUT,
# placed at ADDRESS, to OUTPUT (run by velmor_objdump_listing()).
execute_process(
  COMMAND ${OBJDUMP} -D -z -b binary -m mips:4300 -EB -M no-aliases --adjust-vma=${ADDRESS} ${INPUT}
  OUTPUT_FILE ${OUTPUT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT})
  message(FATAL_ERROR "objdump failed on ${INPUT}: ${result}")
endif()
