# The level designer's route checker: walks data/route.txt through the real game and fails on a
# lost fight, a door without its key or a move the game refuses.
add_executable(routecheck tools/routecheck/main.cpp tools/routecheck/route.cpp)
target_link_libraries(routecheck PRIVATE quelmira_scenario)
target_compile_definitions(routecheck PRIVATE QUELMIRA_BUILD_INSTALL="${INSTALL_DIR}")
# The route starts the program as a player does, in the build's installation.
add_dependencies(routecheck installation)
enable_testing()
add_test(NAME routecheck COMMAND routecheck ${CMAKE_CURRENT_SOURCE_DIR}/data/route.txt)
