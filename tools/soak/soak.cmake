# The soak: a seeded random player on the headless host, the game's invariants checked after
# every action. ctest runs ten thousand actions; `make soak` a hundred thousand under the sanitizers.
add_library(quelmira_soak STATIC tools/soak/soak.cpp)
target_include_directories(quelmira_soak PUBLIC tools/soak)
target_link_libraries(quelmira_soak PUBLIC quelmira_route)
target_compile_definitions(quelmira_soak PRIVATE QUELMIRA_ROUTE="${CMAKE_CURRENT_SOURCE_DIR}/data/route.txt")
add_executable(soak tools/soak/main.cpp)
target_link_libraries(soak PRIVATE quelmira_soak)
add_dependencies(soak installation)
enable_testing()
add_test(NAME soak.short COMMAND soak --seed 1 --actions 10000)
