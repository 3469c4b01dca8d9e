# The level designer's route checker: walks data/route.txt through the real game and fails on a
# lost fight, a door without its key or a move the game refuses; its last line, replay, plays the
# recording back with the Play command and fails where the replayed game differs.
add_library(quelmira_route STATIC tools/routecheck/route.cpp)
target_include_directories(quelmira_route PUBLIC tools/routecheck)
target_link_libraries(quelmira_route PUBLIC quelmira_scenario)
target_compile_definitions(quelmira_route PRIVATE QUELMIRA_BUILD_INSTALL="${INSTALL_DIR}")
add_executable(routecheck tools/routecheck/main.cpp)
target_link_libraries(routecheck PRIVATE quelmira_route)
# The route starts the program as a player does, in the build's installation.
add_dependencies(routecheck installation)
enable_testing()
add_test(NAME routecheck COMMAND routecheck ${CMAKE_CURRENT_SOURCE_DIR}/data/route.txt)
