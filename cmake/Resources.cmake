# Data generated at build time.
#
# Font metrics of the PDF writer: the host tool afmgen turns the AFM files of the URW base 35
# fonts (package fonts-urw-base35) into one AFM file per standard PDF font, under the standard
# names and with Windows-1252 codes, in ${CMAKE_BINARY_DIR}/resources/fonts. The writer finds
# them there beside build/brix, or in <prefix>/share/brix/fonts beside the installed program.

set(BRIX_URW_AFM_DIR "/usr/share/fonts/type1/urw-base35" CACHE PATH
    "Folder of the AFM files of the URW base 35 fonts")
if(NOT EXISTS "${BRIX_URW_AFM_DIR}/NimbusSans-Regular.afm")
  message(FATAL_ERROR "The AFM files of the URW base 35 fonts are missing in ${BRIX_URW_AFM_DIR} "
                      "(install fonts-urw-base35 or set BRIX_URW_AFM_DIR).")
endif()

set(BRIX_FONTS_DIR "${CMAKE_BINARY_DIR}/resources/fonts")
set(BRIX_FONT_SOURCES
  NimbusSans-Regular NimbusSans-Bold NimbusSans-Italic NimbusSans-BoldItalic
  NimbusMonoPS-Regular NimbusMonoPS-Bold NimbusMonoPS-Italic NimbusMonoPS-BoldItalic
  NimbusRoman-Regular NimbusRoman-Bold NimbusRoman-Italic NimbusRoman-BoldItalic
  StandardSymbolsPS D050000L)
set(BRIX_FONT_NAMES
  Helvetica Helvetica-Bold Helvetica-Oblique Helvetica-BoldOblique
  Courier Courier-Bold Courier-Oblique Courier-BoldOblique
  Times-Roman Times-Bold Times-Italic Times-BoldItalic
  Symbol ZapfDingbats)
set(brix_afm_inputs)
foreach(src IN LISTS BRIX_FONT_SOURCES)
  list(APPEND brix_afm_inputs "${BRIX_URW_AFM_DIR}/${src}.afm")
endforeach()
set(brix_afm_outputs)
foreach(name IN LISTS BRIX_FONT_NAMES)
  list(APPEND brix_afm_outputs "${BRIX_FONTS_DIR}/${name}.afm")
endforeach()

add_executable(afmgen tools/afmgen/main.cpp)
add_custom_command(
  OUTPUT ${brix_afm_outputs}
  COMMAND afmgen "${BRIX_URW_AFM_DIR}" "${BRIX_FONTS_DIR}"
  DEPENDS afmgen ${brix_afm_inputs}
  COMMENT "Generating the metrics of the 14 standard PDF fonts"
  VERBATIM)
add_custom_target(brix_fonts ALL DEPENDS ${brix_afm_outputs})

install(FILES ${brix_afm_outputs} DESTINATION "${CMAKE_INSTALL_DATADIR}/brix/fonts")

if(TARGET brix_pdf)
  add_dependencies(brix_pdf brix_fonts)
endif()
add_dependencies(brixlib brix_fonts)

# The PDF benchmark compares the writer with libharu, linked to the benchmark only. The bench
# targets are made after this file is included, so the link is added once the whole top-level
# file has been read.
function(brix_link_hpdf_to_bench)
  if(TARGET bench_pdf)
    find_library(BRIX_HPDF_LIBRARY hpdf)
    find_path(BRIX_HPDF_INCLUDE hpdf.h)
    if(BRIX_HPDF_LIBRARY AND BRIX_HPDF_INCLUDE)
      target_link_libraries(bench_pdf PRIVATE "${BRIX_HPDF_LIBRARY}")
      target_include_directories(bench_pdf PRIVATE "${BRIX_HPDF_INCLUDE}")
      target_compile_definitions(bench_pdf PRIVATE BRIX_HAVE_HPDF=1)
    endif()
  endif()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL brix_link_hpdf_to_bench)
