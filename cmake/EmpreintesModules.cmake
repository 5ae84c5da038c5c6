# Writes SORTIE, the source that gives the program the SHA-256 digest of each of its modules
# (platform/module.h, kModulesConstruits), from the modules as linked.
#
# cmake -DSORTIE=<file.cpp> -P EmpreintesModules.cmake -- <name> <file> [<name> <file>...]
# The file is rewritten only when what it holds changes.
set(arguments)
set(apres FALSE)
math(EXPR dernier "${CMAKE_ARGC} - 1")
foreach(i RANGE ${dernier})
  if(apres)
    list(APPEND arguments "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(apres TRUE)
  endif()
endforeach()
list(LENGTH arguments n)
math(EXPR impair "${n} % 2")
if(NOT SORTIE OR n EQUAL 0 OR impair)
  message(FATAL_ERROR
          "usage: cmake -DSORTIE=<file.cpp> -P EmpreintesModules.cmake -- <name> <file>...")
endif()

set(lignes "")
math(EXPR dernier "${n} - 1")
foreach(i RANGE 0 ${dernier} 2)
  math(EXPR j "${i} + 1")
  list(GET arguments ${i} nom)
  list(GET arguments ${j} fichier)
  if(NOT EXISTS "${fichier}")
    message(FATAL_ERROR "module ${nom}: ${fichier} is missing")
  endif()
  file(SHA256 "${fichier}" empreinte)
  string(APPEND lignes "    {\"${nom}\", \"${empreinte}\"},\n")
endforeach()

set(texte "// Made by the build (cmake/EmpreintesModules.cmake): each module's SHA-256 as linked.
#include \"platform/module.h\"

namespace platform::module {

const ModuleConstruit kModulesConstruits[] = {
${lignes}    {nullptr, nullptr},
};

}  // namespace platform::module
")
set(ancien "")
if(EXISTS "${SORTIE}")
  file(READ "${SORTIE}" ancien)
endif()
if(NOT ancien STREQUAL texte)
  file(WRITE "${SORTIE}" "${texte}")
endif()
