# One object library per source folder, and the folders each may use.
#
# brix_folder(<name> [NO_WIDGETS] [USES <folder>...] [EXCLUDE <file>...]) makes brix_<name> from the folder's sources.
# Its code sees only its own headers and those of the folders it may use, directly or through
# them: the includes resolve in a tree of links under ${CMAKE_BINARY_DIR}/inc/<name> that holds
# just those folders, so an include that runs up a layer does not compile. NO_WIDGETS links the
# folder without Qt Widgets (nor PrintSupport), so a window cannot creep into it. No folder links
# Qt Charts nor Qt Network: what needs them is in a module loaded when first used
# (stats/graphique_vue.h, platform/reseau.h), so that the start does not load them.
# The test executable of a folder links the folder and what it may use, nothing else: a call
# that runs up a layer does not link either.
set(BRIX_QT_NO_WIDGETS Qt6::Core Qt6::Gui)
set(BRIX_QT_WIDGETS ${BRIX_QT_NO_WIDGETS} Qt6::Widgets Qt6::PrintSupport)

# A tree of links to the source folders in Folders, in Dir.
function(brix_include_tree dir)
  file(MAKE_DIRECTORY ${dir})
  foreach(f IN LISTS ARGN)
    if(NOT EXISTS ${dir}/${f})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${f} ${dir}/${f} SYMBOLIC)
    endif()
  endforeach()
endfunction()

function(brix_folder name)
  cmake_parse_arguments(B "NO_WIDGETS" "" "USES;EXCLUDE;UNTIL_MOVED" ${ARGN})
  # What the folder may use: the folders it names and everything they may use, bottom first.
  set(closure)
  foreach(u IN LISTS B_USES)
    get_property(defined GLOBAL PROPERTY BRIX_DEFINED_${u})
    if(NOT defined)
      message(FATAL_ERROR "${name}/ uses ${u}/, which is not defined before it")
    endif()
    get_property(sub GLOBAL PROPERTY BRIX_FOLDER_${u})
    list(APPEND closure ${sub} ${u})
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY BRIX_FOLDER_${name} ${closure})
  set_property(GLOBAL PROPERTY BRIX_DEFINED_${name} TRUE)
  set_property(GLOBAL APPEND PROPERTY BRIX_FOLDERS ${name})

  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(x IN LISTS B_EXCLUDE)
    list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${x})
  endforeach()
  add_library(brix_${name} OBJECT ${sources})
  set(tree ${CMAKE_BINARY_DIR}/inc/${name})
  # UNTIL_MOVED: folders above this one whose headers it still reads (and whose code its tests
  # link) until what it reads there has come down.
  brix_include_tree(${tree} ${name} ${closure} ${B_UNTIL_MOVED})
  set_property(GLOBAL PROPERTY BRIX_UNTIL_MOVED_${name} ${B_UNTIL_MOVED})
  target_include_directories(brix_${name} PRIVATE ${tree})
  target_compile_definitions(brix_${name} PUBLIC BRIX_VERSION="${PROJECT_VERSION}")
  if(B_NO_WIDGETS)
    target_link_libraries(brix_${name} PUBLIC ${BRIX_QT_NO_WIDGETS})
  else()
    target_link_libraries(brix_${name} PUBLIC ${BRIX_QT_WIDGETS})
  endif()
endfunction()

# Links Target with the objects of folder Name and of every folder it may use (an object library
# gives its objects only to the targets that link it directly).
function(brix_link_folder target name)
  get_property(uses GLOBAL PROPERTY BRIX_FOLDER_${name})
  foreach(u IN LISTS uses name)
    target_link_libraries(${target} PRIVATE brix_${u})
  endforeach()
endfunction()
