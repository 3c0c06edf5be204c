# The layers' check over the small tree beside this file: the tree as it
# stands configures and passes the build's check of includes, and each
# planted link or include folder that runs upward, or reaches what only
# tests may use, or a library in a folder of no layer, fails the
# configuration, and each planted source that reaches such a file by any
# spelling fails the check, with a line that names it.
set(layer_check_tree ${CMAKE_CURRENT_LIST_DIR})
set(layer_check_build ${CMAKE_BINARY_DIR}/layer_check_tree)
set(layer_check_run -P ${layer_check_tree}/check.cmake -- -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})

add_test(NAME layer_check_accepts_the_layers
  COMMAND ${CMAKE_COMMAND} -DTREE=${layer_check_tree} -DBUILD=${layer_check_build}/accepted ${layer_check_run})

# <test>|<library>|<library it is made to link, "condition:<library>" under
# a generator expression's condition>|<the line the check writes>
set(layer_check_plants
  "game_section_links_product|game_boot|saves|game_boot \\(game_sections\\) links saves \\(product_stores\\)"
  "game_section_links_renderer|game_main|renderer|game_main \\(game_sections\\) links renderer \\(renderer\\)"
  "game_section_links_another|game_ovl_b|game_ovl_a|game_ovl_b \\(game_sections\\) links game_ovl_a \\(game_sections\\)"
  "boot_links_main|game_boot|game_main|game_boot \\(game_sections\\) links game_main \\(game_sections\\)"
  "runtime_links_resumable_core|libdideve|resumable_core|libdideve \\(runtime\\) links resumable_core \\(resumable_core\\)"
  "renderer_links_ui_toolkit|renderer|dideveui|renderer \\(renderer\\) links dideveui \\(ui_toolkit\\)"
  "ui_toolkit_links_product|dideveui|saves|dideveui \\(ui_toolkit\\) links saves \\(product_stores\\)"
  "product_links_test_support|saves|velmor_test_support|saves \\(product_stores\\) links velmor_test_support \\(tests\\)"
  "game_links_a_test_library|game_boot|saves_test_game|game_boot \\(game_sections\\) links saves_test_game \\(tests\\)"
  "product_stores_link_the_shell|content|shell|content \\(product_stores\\) links shell \\(product_shell\\)"
  "product_modes_link_the_shell|presentation|shell|presentation \\(product_modes\\) links shell \\(product_shell\\)"
  "product_stores_link_product_modes|saves|presentation|saves \\(product_stores\\) links presentation \\(product_modes\\)"
  "section_links_the_product_under_a_condition|game_main|condition:saves|game_main \\(game_sections\\) links saves \\(product_stores\\)")
# <test>|<library>|<include folder it is made to name>|<the line the check writes>
set(layer_check_include_plants
  "ui_toolkit_includes_product|dideveui|src/saves/include|dideveui \\(ui_toolkit\\) includes src/saves/include \\(product_stores\\)"
  "runtime_includes_resumable_core|libdideve|resumable/include|libdideve \\(runtime\\) includes resumable/include \\(resumable_core\\)"
  "section_includes_another|game_ovl_b|game/ovl_a/include|game_ovl_b \\(game_sections\\) includes game/ovl_a/include \\(game_sections\\)"
  "boot_includes_main|game_boot|game/main/include|game_boot \\(game_sections\\) includes game/main/include \\(game_sections\\)"
  "product_includes_private_sources|dideveui|src/saves/src|dideveui \\(ui_toolkit\\) includes src/saves/src \\(product_stores\\)"
  "product_includes_tests|saves|tests/support/include|saves \\(product_stores\\) includes tests/support/include \\(tests\\)"
  "game_includes_a_test_folder|game_boot|src/saves/tests/game|game_boot \\(game_sections\\) includes src/saves/tests/game \\(tests\\)"
  "renderer_takes_ui_toolkit_folders|renderer|target:dideveui|renderer \\(renderer\\) includes the include folders of dideveui \\(ui_toolkit\\)"
  "product_stores_include_the_shell|content|src/main/include|content \\(product_stores\\) includes src/main/include \\(product_shell\\)"
  "product_modes_take_the_shell_folders|presentation|target:shell|presentation \\(product_modes\\) includes the include folders of shell \\(product_shell\\)"
  "product_stores_include_product_modes|saves|src/presentation/include|saves \\(product_stores\\) includes src/presentation/include \\(product_modes\\)"
  "section_includes_generated_product_folder|game_main|build/src/saves/generated|game_main \\(game_sections\\) includes src/saves/generated \\(product_stores\\)")
# <test>|<library>|<source it is made to compile>|<the line the check writes>
set(layer_check_source_plants
  "section_reaches_the_product_by_a_relative_path|game_main|game/main/src/flow/season_start.cpp|game/main/src/flow/season_start.cpp:2 \\(game_sections\\) includes src/saves/include/saves/rescue.hpp \\(product_stores\\)"
  "store_header_reaches_the_shell_by_a_relative_path|content|src/content/src/rom_display.cpp|src/content/include/content/rom_display.hpp:3 \\(product_stores\\) includes src/main/include/quarn/rom_display_name.hpp \\(product_shell\\)"
  "store_reaches_product_modes_by_a_relative_path|saves|src/saves/src/rescue_notice.cpp|src/saves/src/rescue_notice.cpp:2 \\(product_stores\\) includes src/ui/include/ui/notices.hpp \\(product_modes\\)"
  "store_leaves_its_folder_by_dots|saves|src/saves/src/rescue_replay.cpp|src/saves/src/rescue_replay.cpp:2 \\(product_stores\\) includes src/presentation/include/presentation/replay.hpp \\(product_modes\\)"
  "platform_reaches_a_store_by_a_relative_path|platform|src/platform/src/save_folders.cpp|src/platform/src/save_folders.cpp:2 \\(product_platform\\) includes src/saves/include/saves/rescue.hpp \\(product_stores\\)"
  "renderer_reaches_ui_toolkit_by_a_relative_path|renderer|renderer/src/overlay.cpp|renderer/src/overlay.cpp:2 \\(renderer\\) includes dideveui/include/dideveui/panel.hpp \\(ui_toolkit\\)"
  "store_reaches_the_shell_past_a_comment_in_its_include|saves|src/saves/src/rescue_shell_note.cpp|src/saves/src/rescue_shell_note.cpp:2 \\(product_stores\\) includes src/main/include/quarn/rom_display_name.hpp \\(product_shell\\)"
  "store_reaches_the_shell_through_its_own_macro|saves|src/saves/src/rescue_shell_macro.cpp|src/saves/src/rescue_shell_macro.cpp:3 \\(product_stores\\) includes src/main/include/quarn/rom_display_name.hpp \\(product_shell\\)"
  "store_reaches_the_shell_through_a_headers_macro|saves|src/saves/src/rescue_shell_header_macro.cpp|src/saves/src/rescue_shell_header_macro.cpp:3 \\(product_stores\\) includes src/main/include/quarn/rom_display_name.hpp \\(product_shell\\)")
foreach(plant IN LISTS layer_check_plants layer_check_include_plants layer_check_source_plants)
  string(REPLACE "|" ";" fields "${plant}")
  list(GET fields 0 name)
  list(GET fields 1 from)
  list(GET fields 2 to)
  list(GET fields 3 line)
  if(plant IN_LIST layer_check_include_plants)
    set(planted -DVELMOR_PLANT_INCLUDE=${to})
  elseif(plant IN_LIST layer_check_source_plants)
    set(planted -DVELMOR_PLANT_SOURCE=${to})
  elseif(to MATCHES "^condition:(.*)$")
    set(planted -DVELMOR_PLANT_TO=${CMAKE_MATCH_1} -DVELMOR_PLANT_CONDITION=ON)
  else()
    set(planted -DVELMOR_PLANT_TO=${to})
  endif()
  add_test(NAME layer_check_refuses_${name}
    COMMAND ${CMAKE_COMMAND} -DTREE=${layer_check_tree} -DBUILD=${layer_check_build}/${name} ${layer_check_run}
      -DVELMOR_PLANT_FROM=${from} ${planted})
  set_tests_properties(layer_check_refuses_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${line}")
endforeach()

add_test(NAME layer_check_refuses_a_folder_of_no_layer
  COMMAND ${CMAKE_COMMAND} -DTREE=${layer_check_tree} -DBUILD=${layer_check_build}/unlisted ${layer_check_run}
    -DVELMOR_PLANT_UNLISTED=ON)
set_tests_properties(layer_check_refuses_a_folder_of_no_layer PROPERTIES
  PASS_REGULAR_EXPRESSION "stray \\(in unlisted\\) belongs to no layer")
