# Installing like a Linux desktop program: the menu entry, icon, AppStream
# metadata and manual pages in their places, and Debian packages (cpack -G DEB)
# that lintian accepts:
#   brisval           the programs and their data
#   libcelvadra0      the Celvadra library, in the multiarch library folder
#   libcelvadra-dev   its headers, the link and the pkg-config file
# each with its copyright and changelog, and -dbgsym packages holding the debug
# information stripped from the programs and the library. Configure with
# -DCMAKE_INSTALL_PREFIX=/usr for the package, so the library lands where the
# loader looks and the programs need no RUNPATH.
if(BRISVAL_BUILD_GUI)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/brisval.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/brisval.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES ${PROJECT_SOURCE_DIR}/data/desktop/invalid.brisval.Brisval.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  find_program(BRISVAL_DESKTOP_FILE_VALIDATE desktop-file-validate)
  if(BRISVAL_BUILD_TESTS AND BRISVAL_DESKTOP_FILE_VALIDATE)
    add_test(NAME desktop_entry_valid
             COMMAND ${BRISVAL_DESKTOP_FILE_VALIDATE} ${PROJECT_SOURCE_DIR}/data/desktop/brisval.desktop)
    # Hints count as failures too: a menu entry that shows twice is a fault.
    set_tests_properties(desktop_entry_valid PROPERTIES FAIL_REGULAR_EXPRESSION "error|warning|hint")
  endif()
  find_program(BRISVAL_APPSTREAMCLI appstreamcli)
  if(BRISVAL_BUILD_TESTS AND BRISVAL_APPSTREAMCLI)
    add_test(NAME appstream_metainfo_valid
             COMMAND ${BRISVAL_APPSTREAMCLI} validate --no-net
                     ${PROJECT_SOURCE_DIR}/data/desktop/invalid.brisval.Brisval.metainfo.xml)
  endif()
endif()

# Manual pages and the Debian documents, compressed as Debian wants them (gzip -9n: no name, no time).
set(BRISVAL_DOC_STAGE ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${BRISVAL_DOC_STAGE})
foreach(page brisval brisval-cli celvadra brisval-compress brisval-expand)
  set(src ${PROJECT_SOURCE_DIR}/data/man/${page}.1)
  set(gz ${BRISVAL_DOC_STAGE}/${page}.1.gz)
  add_custom_command(OUTPUT ${gz} COMMAND gzip -9n -c ${src} > ${gz} DEPENDS ${src} VERBATIM)
  list(APPEND BRISVAL_MAN_PAGES ${gz})
endforeach()
set(BRISVAL_CHANGELOG_GZ ${BRISVAL_DOC_STAGE}/changelog.Debian.gz)
add_custom_command(OUTPUT ${BRISVAL_CHANGELOG_GZ}
                   COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/data/debian/changelog > ${BRISVAL_CHANGELOG_GZ}
                   DEPENDS ${PROJECT_SOURCE_DIR}/data/debian/changelog VERBATIM)
add_custom_target(brisval_package_docs ALL DEPENDS ${BRISVAL_MAN_PAGES} ${BRISVAL_CHANGELOG_GZ})
install(FILES ${BRISVAL_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT brisval)
foreach(component brisval libcelvadra0 libcelvadra-dev)
  install(FILES ${PROJECT_SOURCE_DIR}/data/debian/copyright ${BRISVAL_CHANGELOG_GZ}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${component} COMPONENT ${component})
endforeach()

set(CPACK_PACKAGE_NAME brisval)
# Each package's description below starts with its own synopsis; CPack puts the
# package summary before it unless the summary is CPack's placeholder.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CMAKE_PROJECT_NAME} built using CMake")
set(CPACK_PACKAGE_VENDOR "Brisval")
set(CPACK_PACKAGE_CONTACT "Brisval maintainers <maintainers@brisval.invalid>")
set(CPACK_PACKAGE_DESCRIPTION
    "Brisval keeps the ship's logbook (trips, days, entries with history, track, GPX and CSV export, trip statistics), monitors NMEA 0183 instruments from serial ports, TCP, UDP and gpsd, and does celestial navigation with its library Celvadra.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE brisval)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL brisval libcelvadra0 libcelvadra-dev)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The programs link the library of the package beside them: dpkg-shlibdeps finds it in the build tree.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/lib)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)

set(CPACK_COMPONENT_BRISVAL_DEPENDS libcelvadra0)
set(CPACK_DEBIAN_BRISVAL_PACKAGE_NAME brisval)
set(CPACK_DEBIAN_BRISVAL_PACKAGE_SECTION science)
# What Qt loads at run time, which dpkg-shlibdeps cannot see: the SVG plugins
# (the window icon), Qt's own texts in the user's language (its dialog buttons), the sound
# back end (voice notes) and a font for the windows.
set(CPACK_DEBIAN_BRISVAL_PACKAGE_DEPENDS "libqt6svg6, qt6-translations-l10n")
set(CPACK_DEBIAN_BRISVAL_PACKAGE_RECOMMENDS "gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, fonts-dejavu-core")
set(CPACK_DEBIAN_BRISVAL_PACKAGE_SUGGESTS "gpsd")

set(CPACK_DEBIAN_LIBCELVADRA0_PACKAGE_NAME libcelvadra0)
set(CPACK_DEBIAN_LIBCELVADRA0_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)  # only the library's package has one
# The loader's cache is refreshed by a trigger, not by maintainer scripts.
set(CPACK_DEBIAN_LIBCELVADRA0_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/data/debian/triggers ${PROJECT_SOURCE_DIR}/data/debian/postinst
    ${PROJECT_SOURCE_DIR}/data/debian/postrm)
set(CPACK_DEBIAN_LIBCELVADRA0_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_COMPONENT_LIBCELVADRA-DEV_DEPENDS libcelvadra0)
set(CPACK_DEBIAN_LIBCELVADRA-DEV_PACKAGE_NAME libcelvadra-dev)
set(CPACK_DEBIAN_LIBCELVADRA-DEV_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_LIBCELVADRA-DEV_DEBUGINFO_PACKAGE OFF)
# Synopsis, then the extended description in lines short enough for every terminal.
set(CPACK_DEBIAN_BRISVAL_DESCRIPTION "${PROJECT_DESCRIPTION}
Brisval keeps the ship's logbook of a sailing yacht (trips, days, entries
with history, track, GPX and CSV export, trip statistics, printouts),
monitors NMEA 0183 instruments from serial ports, TCP, UDP and gpsd, and
does celestial navigation with its library Celvadra. The command-line
programs brisval-cli and celvadra give the same to scripts.")
set(CPACK_DEBIAN_LIBCELVADRA0_DESCRIPTION "celestial navigation library of Brisval
Celvadra computes ephemerides of the Sun, the Moon, the navigational planets
and 55 stars, sextant corrections, sight reduction, the fix from several
lines of position, rise and set times and the identification of a star.")
set(CPACK_DEBIAN_LIBCELVADRA-DEV_DESCRIPTION "celestial navigation library of Brisval (development files)
The headers, the link library and the pkg-config file (celvadra.pc) for
programs that use Celvadra.")
include(CPack)
