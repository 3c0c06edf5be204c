# The layers' check over the small tree beside this file: the tree as it
# stands configures, and each planted link or include folder that runs
# upward, or reaches what only tests may use, or a library in a folder of no
# layer, fails the configuration with a line that names it.
set(layer_check_tree ${CMAKE_CURRENT_LIST_DIR})
set(layer_check_build ${CMAKE_BINARY_DIR}/layer_check_tree)

add_test(NAME layer_check_accepts_the_layers
  COMMAND ${CMAKE_COMMAND} -S ${layer_check_tree} -B ${layer_check_build}/accepted
    -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})

# <test>|<library>|<library it is made to link>|<the line the check writes>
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
  "product_stores_link_product_modes|saves|presentation|saves \\(product_stores\\) links presentation \\(product_modes\\)")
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
foreach(plant IN LISTS layer_check_plants layer_check_include_plants)
  string(REPLACE "|" ";" fields "${plant}")
  list(GET fields 0 name)
  list(GET fields 1 from)
  list(GET fields 2 to)
  list(GET fields 3 line)
  set(planted -DVELMOR_PLANT_TO=${to})
  if(plant IN_LIST layer_check_include_plants)
    set(planted -DVELMOR_PLANT_INCLUDE=${to})
  endif()
  add_test(NAME layer_check_refuses_${name}
    COMMAND ${CMAKE_COMMAND} -S ${layer_check_tree} -B ${layer_check_build}/${name}
      -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DVELMOR_PLANT_FROM=${from} ${planted})
  set_tests_properties(layer_check_refuses_${name} PROPERTIES PASS_REGULAR_EXPRESSION "${line}")
endforeach()

add_test(NAME layer_check_refuses_a_folder_of_no_layer
  COMMAND ${CMAKE_COMMAND} -S ${layer_check_tree} -B ${layer_check_build}/unlisted
    -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER} -DVELMOR_PLANT_UNLISTED=ON)
set_tests_properties(layer_check_refuses_a_folder_of_no_layer PROPERTIES
  PASS_REGULAR_EXPRESSION "stray \\(in unlisted\\) belongs to no layer")
