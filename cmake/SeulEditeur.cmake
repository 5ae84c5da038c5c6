# Fails when a source file outside editor/ and app/ includes the main window's header
# (editor/frmMain.h): the other folders reach the main window only through the narrow doors it
# sets (document/ouvert.h, shell/principale.h, settings/page.h, lists/facture_ouverte.h).
# The include trees of BrixFolder.cmake already refuse "editor/frmMain.h" below editor/; this
# check also catches a path that climbs out of a folder ("../editor/frmMain.h").
#
# cmake -DSOURCE_DIR=<source tree> "-DFOLDERS=<folder;...>" -P SeulEditeur.cmake
set(fautes)
foreach(dir IN LISTS FOLDERS)
  if(dir STREQUAL "editor" OR dir STREQUAL "app")
    continue()
  endif()
  file(GLOB_RECURSE sources ${SOURCE_DIR}/${dir}/*.cpp ${SOURCE_DIR}/${dir}/*.h)
  foreach(f IN LISTS sources)
    file(STRINGS ${f} lignes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"][^\">]*frmMain\\.h[\">]")
    if(lignes)
      file(RELATIVE_PATH rel ${SOURCE_DIR} ${f})
      list(APPEND fautes "${rel}: ${lignes}")
    endif()
  endforeach()
endforeach()
if(fautes)
  list(JOIN fautes "\n  " texte)
  message(FATAL_ERROR "The main window's header is included outside editor/ and app/:\n  ${texte}")
endif()
message(STATUS "No folder below editor/ includes the main window's header.")
