# What `cmake --install` puts where (GNUInstallDirs), the same layout in the build folder, and
# the Debian package made by CPack (`cmake --build build --target package`).
#
#   <bindir>/brix                                  the program
#   <datadir>/brix/server, <datadir>/brix/fonts    the files it ships (platform/ressources.h)
#   lib/<architecture>/brix/modules/libbrix_*.so   the modules it loads when first needed
#   <datadir>/applications/brix.desktop            its menu entry
#   <datadir>/icons/hicolor/<size>/apps/brix.*     its icon, scalable and in PNG sizes
#   <mandir>/man1/brix.1.gz                        its manual page
#   <docdir>/copyright, <docdir>/changelog.gz      what a Debian package documents
#
# In the build folder the program is build/brix and its files are under build/resources: the
# stand-in server's files as a link to the source tree's, the font metrics generated there
# (cmake/Resources.cmake).

# ---- The build folder's files beside build/brix ----------------------------------------------
file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/resources")
if(NOT EXISTS "${CMAKE_BINARY_DIR}/resources/server")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/resources/server" "${CMAKE_BINARY_DIR}/resources/server"
       SYMBOLIC)
endif()

# ---- The icon, drawn at build time by tools/icone ---------------------------------------------
set(BRIX_ICON_DIR "${CMAKE_BINARY_DIR}/resources/icons")
set(BRIX_ICON_SIZES 16 22 24 32 48 64 128 256 512)
set(brix_icon_outputs "${BRIX_ICON_DIR}/brix.svg")
foreach(taille IN LISTS BRIX_ICON_SIZES)
  list(APPEND brix_icon_outputs "${BRIX_ICON_DIR}/brix-${taille}.png")
endforeach()
add_executable(icone tools/icone/main.cpp)
target_link_libraries(icone PRIVATE Qt6::Gui)
add_custom_command(
  OUTPUT ${brix_icon_outputs}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${BRIX_ICON_DIR}"
  COMMAND icone "${BRIX_ICON_DIR}"
  DEPENDS icone
  COMMENT "Drawing the program's icon"
  VERBATIM)
add_custom_target(brix_icone ALL DEPENDS ${brix_icon_outputs})

# ---- Installation -----------------------------------------------------------------------------
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS brix RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
# The modules are installed byte for byte as linked, never stripped again (the program checks them
# against the digests the build took, cmake/BrixModule.cmake); a library is not executable.
foreach(m IN LISTS BRIX_MODULES)
  install(FILES "$<TARGET_FILE:${m}>" DESTINATION "${BRIX_MODULES_DIR}"
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endforeach()
install(DIRECTORY resources/server DESTINATION "${CMAKE_INSTALL_DATADIR}/brix"
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
install(FILES resources/brix.desktop DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${BRIX_ICON_DIR}/brix.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
foreach(taille IN LISTS BRIX_ICON_SIZES)
  install(FILES "${BRIX_ICON_DIR}/brix-${taille}.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${taille}x${taille}/apps"
          RENAME brix.png)
endforeach()

# ---- The release the package is made for ------------------------------------------------------
# A package built on Debian 12 depends on Debian 12's libraries: its version and its changelog
# name that release (1.0.0~deb12u1, "bookworm"), so that the packages of two releases differ in
# name and apt orders them. Elsewhere the version is the program's, the changelog UNRELEASED.
set(BRIX_PACKAGE_CONTACT "Brix Facturation <brix@example.org>" CACHE STRING
    "Maintainer of the Debian package (\"Name <address>\")")
set(BRIX_DEB_VERSION "${PROJECT_VERSION}")
set(BRIX_DEB_DISTRIBUTION UNRELEASED)
if(EXISTS /etc/os-release)
  file(STRINGS /etc/os-release brix_os_release)
  set(brix_os_id "")
  set(brix_os_version "")
  set(brix_os_codename "")
  foreach(ligne IN LISTS brix_os_release)
    if(ligne MATCHES "^ID=\"?([^\"]*)\"?$")
      set(brix_os_id "${CMAKE_MATCH_1}")
    elseif(ligne MATCHES "^VERSION_ID=\"?([0-9]+)\"?$")
      set(brix_os_version "${CMAKE_MATCH_1}")
    elseif(ligne MATCHES "^VERSION_CODENAME=\"?([a-z]+)\"?$")
      set(brix_os_codename "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(brix_os_id STREQUAL "debian" AND brix_os_version)
    set(BRIX_DEB_VERSION "${PROJECT_VERSION}~deb${brix_os_version}u1")
  endif()
  if(brix_os_id STREQUAL "debian" AND brix_os_codename)
    set(BRIX_DEB_DISTRIBUTION "${brix_os_codename}")
  endif()
endif()

# ---- Manual page, copyright and changelog (compressed the way Debian wants: gzip -9n) ----------
configure_file(resources/brix.1.in "${CMAKE_BINARY_DIR}/man/brix.1" @ONLY)
configure_file(cmake/debian/changelog.in "${CMAKE_BINARY_DIR}/debian/changelog" @ONLY)
foreach(fichier IN ITEMS man/brix.1 debian/changelog)
  add_custom_command(
    OUTPUT "${CMAKE_BINARY_DIR}/${fichier}.gz"
    COMMAND gzip -9nkf "${CMAKE_BINARY_DIR}/${fichier}"
    DEPENDS "${CMAKE_BINARY_DIR}/${fichier}"
    VERBATIM)
endforeach()
add_custom_target(brix_changelog ALL
                  DEPENDS "${CMAKE_BINARY_DIR}/debian/changelog.gz" "${CMAKE_BINARY_DIR}/man/brix.1.gz")
install(FILES "${CMAKE_BINARY_DIR}/man/brix.1.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man1")
set(CMAKE_INSTALL_DOCDIR "${CMAKE_INSTALL_DATADIR}/doc/brix")
install(FILES cmake/debian/copyright "${CMAKE_BINARY_DIR}/debian/changelog.gz"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")

# ---- The Debian package -----------------------------------------------------------------------
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brix)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_VERSION "${BRIX_DEB_VERSION}")
set(CPACK_PACKAGE_CONTACT "${BRIX_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "French invoicing program for small businesses")
set(CPACK_PACKAGE_DESCRIPTION
    "Brix Facturation writes quotes and invoices on a page laid out with the\n\
mouse, and keeps clients, articles, the journal of invoices and payments\n\
and every setting in plain files of a data folder, byte-compatible with\n\
the data folders of the original Windows program.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_STRIP_FILES ON)
# The libraries the program links are found by dpkg-shlibdeps; what it reads at run time is
# named here: the fonts its pages are drawn and printed with, Qt's French texts and the French
# word list of the spelling check.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "fonts-urw-base35, fonts-dejavu-core, fonts-dejavu-extra, fonts-liberation2, qt6-translations-l10n, wfrench")
# The desktop's opener of web pages and files.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
