# The warnings of the build: every source the project compiles (the program, its modules, its
# tests, benchmarks and fuzzing harnesses alike) is compiled with -Wall -Wextra, so that a test
# file is held to the program's rules.
#
# BRIX_WERROR makes a warning stop the build (CI builds with it, .ci/run); a user's build only
# shows them. No warning is excused from it: the warnings optimised builds guess through inlining
# (maybe-uninitialized, dangling-reference, array-bounds, stringop-overflow, stringop-overread,
# free-nonheap-object, restrict, use-after-free) give no instance in the optimised CI build under
# GCC 12 (Debian 12) nor GCC 14 (Debian 13); one that a later compiler finds stops the build, to
# be mended or excused here with its compiler and place.
option(BRIX_WERROR "Stop the build on any compiler warning (CI builds with it)" OFF)

set(BRIX_WARNINGS -Wall -Wextra)
if(BRIX_WERROR)
  list(APPEND BRIX_WARNINGS -Werror)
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

# The oldest Qt the program builds with (Debian 12). A function a later Qt marks deprecated
# (QApplication::setActiveWindow in Qt 6.8) may have no replacement that the oldest one takes: built
# against a later Qt, its warning is shown but does not stop the build; against the oldest one,
# every deprecation stops it.
set(BRIX_QT_PLUS_ANCIEN 6.4)

# Gives the warnings to every target compiled so far: called once, after the last target (Qt
# found).
function(brix_avertissements)
  set(avertissements ${BRIX_WARNINGS})
  if(BRIX_WERROR AND "${Qt6_VERSION_MAJOR}.${Qt6_VERSION_MINOR}" VERSION_GREATER BRIX_QT_PLUS_ANCIEN)
    list(APPEND avertissements -Wno-error=deprecated-declarations)
  endif()
  brix_cibles_compilees(${CMAKE_SOURCE_DIR} cibles)
  foreach(t IN LISTS cibles)
    target_compile_options(${t} PRIVATE ${avertissements})
  endforeach()
endfunction()
