# The five sprite sheets, generated from the character pictures in data/art (see its README).
add_library(artgen_lib STATIC tools/artgen/art.cpp tools/artgen/render.cpp tools/artgen/contact.cpp)
target_include_directories(artgen_lib PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(artgen_lib PUBLIC quelmira_platform)

add_executable(artgen tools/artgen/main.cpp)
target_link_libraries(artgen PRIVATE artgen_lib)

file(GLOB ART_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/art/*.txt)
set(ART_CONTACT_DIR ${CMAKE_BINARY_DIR}/contact)
set(ART_SHEETS "")
foreach(sheet chtable3 chtableb cht3d kabe3d key)
  list(APPEND ART_SHEETS ${INSTALL_DIR}/data/${sheet}.vq)
endforeach()
set(ART_CONTACT "")
foreach(name chtable3 chtableb cht3d kabe3d key floor-terrain floor-terrain-lap2 floor-creatures floor-terrain-2x)
  list(APPEND ART_CONTACT ${ART_CONTACT_DIR}/${name}.png)
endforeach()
add_custom_command(OUTPUT ${ART_SHEETS} ${ART_CONTACT}
  COMMAND artgen ${CMAKE_SOURCE_DIR}/data/art ${INSTALL_DIR} ${ART_CONTACT_DIR}
  DEPENDS artgen ${ART_FILES}
  COMMENT "Generating the sprite sheets")
list(APPEND INSTALL_OUTPUTS ${ART_SHEETS} ${ART_CONTACT})
