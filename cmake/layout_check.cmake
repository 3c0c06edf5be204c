# Run as `cmake -DROOT=<top of the tree> -P layout_check.cmake`: fails unless
# docs/layout.md names every component folder of the tree as `<folder>/`,
# and every folder that the first column of its tables names exists. A
# component folder is one with a CMakeLists.txt, but for the build's own
# helpers in cmake/, the benchmark groups inside bench/ and a component's
# test folders (tests/support is a component of its own).
file(READ ${ROOT}/docs/layout.md layout)
# Build folders inside the clone are left out before they are searched.
file(GLOB tops RELATIVE ${ROOT} LIST_DIRECTORIES true ${ROOT}/*)
list(FILTER tops EXCLUDE REGEX "^(build.*|cmake|\\..*)$")
set(lists)
foreach(top IN LISTS tops)
  if(NOT IS_DIRECTORY ${ROOT}/${top})
    continue()
  endif()
  file(GLOB_RECURSE found RELATIVE ${ROOT} ${ROOT}/${top}/CMakeLists.txt)
  list(APPEND lists ${found})
endforeach()
set(faults)
foreach(list_file IN LISTS lists)
  get_filename_component(folder ${list_file} DIRECTORY)
  if(folder MATCHES "^bench/."
      OR (folder MATCHES "(^|/)tests(/|$)" AND NOT folder MATCHES "^tests/support(/|$)"))
    continue()
  endif()
  string(FIND "${layout}" "`${folder}/`" found)
  if(found EQUAL -1)
    list(APPEND faults "the component folder ${folder}/ is not in docs/layout.md")
  endif()
endforeach()

string(REGEX MATCHALL "\n\\| `[^`]+/` \\|" rows "${layout}")
foreach(row IN LISTS rows)
  string(REGEX REPLACE "^\n\\| `([^`]+)/` \\|$" "\\1" folder "${row}")
  if(NOT IS_DIRECTORY ${ROOT}/${folder})
    list(APPEND faults "docs/layout.md names ${folder}/, which is not in the tree")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The map of the tree is out of date:\n  ${text}")
endif()
