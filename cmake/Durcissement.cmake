# The flags Debian builds its packages with, hardening included (`-D_FORTIFY_SOURCE`,
# `-fstack-protector-strong`, `-z relro`, `-z now` …), read from dpkg-buildflags where it exists.
# Every optimised build takes them, for the program, its modules, its tools and its tests alike:
# the tests run the code as the package ships it, and a package made from any build folder is
# hardened. The build type alone decides optimisation and debug information (dpkg's -O and -g are
# left out), and a build without optimisation (Debug) keeps its own flags, since _FORTIFY_SOURCE
# needs it. The fuzzing build keeps its sanitizers' flags.
#
# DEB_BUILD_MAINT_OPTIONS of the environment comes after "hardening=+all", so it may still turn a
# feature off; source paths are recorded relative to the source folder (dpkg's file-prefix-map).
option(BRIX_DEBIAN_BUILDFLAGS "Build with Debian's build flags (dpkg-buildflags), hardening included" ON)
find_program(BRIX_DPKG_BUILDFLAGS dpkg-buildflags)
mark_as_advanced(BRIX_DPKG_BUILDFLAGS)

if(BRIX_DEBIAN_BUILDFLAGS AND BRIX_DPKG_BUILDFLAGS AND NOT BRIX_BUILD_FUZZ
   AND CMAKE_BUILD_TYPE MATCHES "^(RelWithDebInfo|Release|MinSizeRel)$")
  set(brix_deb_options "hardening=+all $ENV{DEB_BUILD_MAINT_OPTIONS}")
  foreach(variable IN ITEMS CPPFLAGS CXXFLAGS LDFLAGS)
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${brix_deb_options}"
              ${BRIX_DPKG_BUILDFLAGS} --get ${variable}
      WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
      OUTPUT_VARIABLE brix_flags_${variable}
      OUTPUT_STRIP_TRAILING_WHITESPACE
      RESULT_VARIABLE brix_rc)
    if(NOT brix_rc EQUAL 0)
      message(FATAL_ERROR "dpkg-buildflags --get ${variable} failed (${brix_rc}); "
                          "configure with -DBRIX_DEBIAN_BUILDFLAGS=OFF to build without Debian's flags")
    endif()
    separate_arguments(brix_flags_${variable} UNIX_COMMAND "${brix_flags_${variable}}")
  endforeach()
  set(brix_compile_flags ${brix_flags_CPPFLAGS} ${brix_flags_CXXFLAGS})
  list(FILTER brix_compile_flags EXCLUDE REGEX "^-(O.*|g.*)$")
  add_compile_options(${brix_compile_flags})
  add_link_options(${brix_flags_LDFLAGS})
  message(STATUS "Debian's build flags: ${brix_compile_flags}; linking: ${brix_flags_LDFLAGS}")
endif()
