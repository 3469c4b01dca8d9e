# The sound effects and the music, synthesized and composed at build time into the installation.
add_library(quelmira_soundgen STATIC
  ${CMAKE_CURRENT_LIST_DIR}/score.cpp
  ${CMAKE_CURRENT_LIST_DIR}/effects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/soundgen.cpp)
target_include_directories(quelmira_soundgen PUBLIC ${CMAKE_CURRENT_LIST_DIR})
add_executable(soundgen ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(soundgen PRIVATE quelmira_soundgen)

# The same names as musicFiles() in soundgen.cpp; each piece is composed in data/music/<stem>.txt.
set(SOUNDGEN_MUSIC ${PROJECT_SOURCE_DIR}/data/music)
set(SOUNDGEN_OUTPUTS "")
set(SOUNDGEN_SCORES "")
foreach(name open get taisen zeno 3f 20f kai kai2)
  list(APPEND SOUNDGEN_OUTPUTS ${INSTALL_DIR}/wav/${name}.wav)
endforeach()
foreach(stem b_067xgw b_058xgw a_008xgw a_118xgw a_019xgw b_018xgw a_050xgw a_085xgw a_032xgw
             a_046xgw a_005xgw a_007xgw b_110xgw a_023xgw b_117xgw b_014xgw A_027xgw B_095xgw)
  list(APPEND SOUNDGEN_OUTPUTS ${INSTALL_DIR}/midi/${stem}.mid)
  list(APPEND SOUNDGEN_SCORES ${SOUNDGEN_MUSIC}/${stem}.txt)
endforeach()
add_custom_command(OUTPUT ${SOUNDGEN_OUTPUTS}
  COMMAND soundgen ${INSTALL_DIR} ${SOUNDGEN_MUSIC}
  DEPENDS soundgen ${SOUNDGEN_SCORES}
  COMMENT "Synthesizing the sound effects and composing the music")
add_custom_target(soundgen_files DEPENDS ${SOUNDGEN_OUTPUTS})
list(APPEND INSTALL_OUTPUTS ${SOUNDGEN_OUTPUTS})

# The installation and the tests are defined after this file is read: once they are, the tests
# read the files this makes, and both wait for soundgen_files so the command never runs twice.
function(soundgen_hook_up)
  if(TARGET installation)
    add_dependencies(installation soundgen_files)
  endif()
  if(TARGET quelmira_tests)
    add_dependencies(quelmira_tests soundgen_files)
    target_link_libraries(quelmira_tests PRIVATE quelmira_soundgen)
    target_compile_definitions(quelmira_tests PRIVATE
      SOUNDGEN_INSTALL_DIR="${INSTALL_DIR}" SOUNDGEN_MUSIC_DIR="${SOUNDGEN_MUSIC}")
  endif()
endfunction()
cmake_language(DEFER CALL soundgen_hook_up)
