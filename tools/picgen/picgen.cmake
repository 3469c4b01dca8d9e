# The installation's pictures but the sprite sheets, the help page and the save folder's default
# files. The title pictures decide the language of a first start, so only EDITION's are made.
if(NOT EDITION MATCHES "^(en|ja)$")
  message(FATAL_ERROR "EDITION must be en or ja, not '${EDITION}'")
endif()

add_executable(picgen
  tools/picgen/main.cpp
  tools/picgen/canvas.cpp
  tools/picgen/text.cpp
  tools/picgen/scenery.cpp
  tools/picgen/titles.cpp
  tools/picgen/ending.cpp
  tools/picgen/panels.cpp
  src/ranking/ranking_file.cpp)
target_include_directories(picgen PRIVATE tools/picgen)
target_link_libraries(picgen PRIVATE quelmira_platform Qt6::Gui)

if(EDITION STREQUAL "ja")
  set(PICGEN_FILES data/title00d3.bmp data/title00d3R.bmp)
else()
  set(PICGEN_FILES data/title00d3e.bmp data/title00d3Re.bmp)
endif()
foreach(side left3d right3d left3d2 right3d2)
  list(APPEND PICGEN_FILES data/${side}.bmp data/${side}R.bmp)
endforeach()
list(APPEND PICGEN_FILES data/open13d.bmp data/open23d.bmp data/open23de.bmp
  data2/end01c.bmp data2/end27c.bmp data2/End26c.bmp)
foreach(n 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20 21 22 23)
  list(APPEND PICGEN_FILES data2/End${n}c.bmp)
endforeach()
foreach(control Image1 Image63 Image21 Image34 Image65 BitBtn1 BitBtn2 BitBtn5 BitBtn6
        about/Image1 about/ProgramIcon about/Image2)
  list(APPEND PICGEN_FILES data/form/${control}.bmp)
endforeach()
list(APPEND PICGEN_FILES help/index.html savedat/optionkx.dat)
foreach(board 1 2 3 4 5)
  list(APPEND PICGEN_FILES savedat/optionkx${board}.dat savedat/optionkx${board}1.dat)
endforeach()
list(TRANSFORM PICGEN_FILES PREPEND ${INSTALL_DIR}/)

add_custom_command(OUTPUT ${PICGEN_FILES}
  COMMAND picgen ${CMAKE_CURRENT_SOURCE_DIR} ${INSTALL_DIR} ${EDITION}
  DEPENDS picgen
    ${CMAKE_CURRENT_SOURCE_DIR}/tools/picgen/help.html
    ${CMAKE_CURRENT_SOURCE_DIR}/src/state/catalogue/en.txt
    ${CMAKE_CURRENT_SOURCE_DIR}/src/state/catalogue/ja.txt
  COMMENT "Drawing the installation's pictures (${EDITION})")
list(APPEND INSTALL_OUTPUTS ${PICGEN_FILES})

# Not part of the build: every picture of both editions as PNG, to look at.
add_custom_target(picture_contacts
  COMMAND picgen --contact ${CMAKE_CURRENT_BINARY_DIR}/contact/pictures
  DEPENDS picgen
  COMMENT "Contact prints of the installation's pictures")
