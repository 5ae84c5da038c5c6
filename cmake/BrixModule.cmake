# The program's modules (platform/module.h): shared libraries loaded while it runs, each checked
# against the SHA-256 digest the build records in the program.
#
# brix_module(<target>) makes the MODULE library <target> one of them. Its file is final when it
# is linked: stripped there (BRIX_STRIP_MODULES, its debugging information kept beside it in
# <file>.debug, found by gdb through its debug link), and installed without any later change
# (cmake/Installation.cmake), so that the digest taken of the build folder's file holds for the
# build folder, an installed or moved tree and the Debian package alike.
option(BRIX_STRIP_MODULES
       "Strip the modules as they are linked, as the package ships them (debugging information in <module>.debug)"
       ON)

function(brix_module target)
  set_property(GLOBAL APPEND PROPERTY BRIX_MODULES ${target})
  if(BRIX_STRIP_MODULES AND CMAKE_STRIP AND CMAKE_OBJCOPY)
    set(f "$<TARGET_FILE:${target}>")
    # What dh_strip does to a shared library, after its debugging information is set apart.
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND "${CMAKE_OBJCOPY}" --only-keep-debug "${f}" "${f}.debug"
      COMMAND "${CMAKE_STRIP}" --remove-section=.comment --remove-section=.note --strip-unneeded
              "${f}"
      COMMAND "${CMAKE_OBJCOPY}" "--add-gnu-debuglink=${f}.debug" "${f}"
      VERBATIM)
  endif()
endfunction()

# brix_module_digests(<target>): compiles into <target> (the folder that checks the modules) the
# digest of every module made by brix_module, taken once each module is linked. Call it after the
# last module is defined. A module linked again rewrites the digests only when they change, and
# then the program is compiled and linked again with them.
function(brix_module_digests target)
  get_property(modules GLOBAL PROPERTY BRIX_MODULES)
  set(sortie "${CMAKE_BINARY_DIR}/generated/modules_construits.cpp")
  set(fichiers)
  foreach(m IN LISTS modules)
    list(APPEND fichiers ${m} "$<TARGET_FILE:${m}>")
  endforeach()
  add_custom_command(
    OUTPUT "${sortie}"
    COMMAND "${CMAKE_COMMAND}" "-DSORTIE=${sortie}"
            -P "${CMAKE_SOURCE_DIR}/cmake/EmpreintesModules.cmake" -- ${fichiers}
    DEPENDS ${modules} "${CMAKE_SOURCE_DIR}/cmake/EmpreintesModules.cmake"
    COMMENT "Recording the digests of the modules"
    VERBATIM)
  add_custom_target(brix_modules_construits DEPENDS "${sortie}")
  target_sources(${target} PRIVATE "${sortie}")
  add_dependencies(${target} brix_modules_construits)
endfunction()
