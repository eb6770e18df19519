# Fonts held in the program: the stroked faces are generated at build time from
# the Hershey font data (Debian package hershey-fonts-data); the 8x8 bitmap font
# is a committed table (src/graphics/fonts/bitmap_font_8x8.cpp).
set(SPOKEPAD_HERSHEY_DIR "/usr/share/hershey-fonts" CACHE PATH "Folder of the Hershey .jhf font files")
set(SPOKEPAD_HERSHEY_FACES
  Triplex=${SPOKEPAD_HERSHEY_DIR}/rowmant.jhf
  SansSerif=${SPOKEPAD_HERSHEY_DIR}/rowmans.jhf
  Gothic=${SPOKEPAD_HERSHEY_DIR}/gothiceng.jhf)
set(SPOKEPAD_HERSHEY_FILES
  ${SPOKEPAD_HERSHEY_DIR}/rowmant.jhf
  ${SPOKEPAD_HERSHEY_DIR}/rowmans.jhf
  ${SPOKEPAD_HERSHEY_DIR}/gothiceng.jhf)
foreach(face_file ${SPOKEPAD_HERSHEY_FILES})
  if(NOT EXISTS ${face_file})
    message(FATAL_ERROR "Hershey font file ${face_file} is missing: install hershey-fonts-data (scripts/setup.sh)")
  endif()
endforeach()

add_executable(hershey_fonts_to_cpp tools/hershey_fonts_to_cpp.cpp)
# A one-off converter, kept for whoever wants to regenerate the 8x8 table.
add_executable(psf_font_to_cpp EXCLUDE_FROM_ALL tools/psf_font_to_cpp.cpp)

set(SPOKEPAD_HERSHEY_SOURCE ${CMAKE_BINARY_DIR}/generated/graphics/fonts/hershey_fonts.cpp)
add_custom_command(
  OUTPUT ${SPOKEPAD_HERSHEY_SOURCE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/graphics/fonts
  COMMAND hershey_fonts_to_cpp ${SPOKEPAD_HERSHEY_SOURCE} ${SPOKEPAD_HERSHEY_FACES}
  DEPENDS hershey_fonts_to_cpp ${SPOKEPAD_HERSHEY_FILES}
  COMMENT "Generating the stroked fonts from the Hershey font data"
  VERBATIM)
add_custom_target(spokepad_fonts DEPENDS ${SPOKEPAD_HERSHEY_SOURCE})

list(APPEND SPOKEPAD_GENERATED_SOURCES ${SPOKEPAD_HERSHEY_SOURCE})
list(APPEND SPOKEPAD_GENERATED_DEPENDS spokepad_fonts)
