# The warnings of the build: every source the project compiles (the program, its modules, its
# tests, benchmarks and fuzzing harnesses alike) is compiled with -Wall -Wextra, so that a test
# file is held to the program's rules.
#
# BRIX_WERROR makes a warning stop the build (CI builds with it, .ci/run); a user's build only
# shows them. Under it, the warnings that optimised builds give on correct code, and whose
# findings change from one compiler version to the next (uninitialised or dangling values guessed
# through inlining, array and string bounds, overlaps and uses after free guessed the same way),
# are still shown but do not stop the build.
include(CheckCXXCompilerFlag)

option(BRIX_WERROR "Stop the build on any compiler warning (CI builds with it)" OFF)

set(BRIX_WARNINGS -Wall -Wextra)
if(BRIX_WERROR)
  list(APPEND BRIX_WARNINGS -Werror)
  foreach(w IN ITEMS maybe-uninitialized dangling-reference null-dereference array-bounds
                     stringop-overflow stringop-overread free-nonheap-object restrict
                     use-after-free)
    string(MAKE_C_IDENTIFIER "BRIX_HAS_W_${w}" has)
    check_cxx_compiler_flag("-W${w}" ${has})
    if(${has})
      list(APPEND BRIX_WARNINGS "-Wno-error=${w}")
    endif()
  endforeach()
endif()

# Every target compiled in folder Dir and the folders below it.
function(brix_cibles_compilees dir out)
  get_property(cibles DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(trouvees)
  foreach(t IN LISTS cibles)
    get_target_property(type ${t} TYPE)
    if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      list(APPEND trouvees ${t})
    endif()
  endforeach()
  get_property(sous DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(s IN LISTS sous)
    brix_cibles_compilees(${s} t)
    list(APPEND trouvees ${t})
  endforeach()
  set(${out} ${trouvees} PARENT_SCOPE)
endfunction()

# Gives the warnings to every target compiled so far: called once, after the last target.
function(brix_avertissements)
  brix_cibles_compilees(${CMAKE_SOURCE_DIR} cibles)
  foreach(t IN LISTS cibles)
    target_compile_options(${t} PRIVATE ${BRIX_WARNINGS})
  endforeach()
endfunction()
