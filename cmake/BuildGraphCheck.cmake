# Tests of the build graph itself: the same call into the game layer (see
# probe/calls_game.cpp), once from a library declared like an engine area,
# which must fail to link with an undefined reference, and once from a
# library declared above the game, which must link (so that the first fails
# for the right reason). The probes are built only by these tests.
add_library(molvane_probe_engine_calls_game SHARED EXCLUDE_FROM_ALL
            ${PROJECT_SOURCE_DIR}/cmake/probe/calls_game.cpp)
target_link_libraries(molvane_probe_engine_calls_game PRIVATE engine_app)
molvane_link_checked(molvane_probe_engine_calls_game)

add_library(molvane_probe_world_calls_game SHARED EXCLUDE_FROM_ALL
            ${PROJECT_SOURCE_DIR}/cmake/probe/calls_game.cpp)
target_link_libraries(molvane_probe_world_calls_game PRIVATE game)
molvane_link_checked(molvane_probe_world_calls_game)

add_test(NAME BuildGraph.AnEngineCallIntoTheGameFailsToLink
         COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR}
                 --target molvane_probe_engine_calls_game)
add_test(NAME BuildGraph.TheSameCallFromAboveTheGameLinks
         COMMAND ${CMAKE_COMMAND} --build ${PROJECT_BINARY_DIR}
                 --target molvane_probe_world_calls_game)
# Both build in the build folder: never two builds there at once.
set_tests_properties(BuildGraph.AnEngineCallIntoTheGameFailsToLink PROPERTIES
  PASS_REGULAR_EXPRESSION "undefined reference to [`']GetServices\\(\\)'"
  RESOURCE_LOCK molvane_build_folder LABELS unit)
set_tests_properties(BuildGraph.TheSameCallFromAboveTheGameLinks PROPERTIES
  RESOURCE_LOCK molvane_build_folder LABELS unit)
