# Installation (make install, cmake --install) and the Debian package (make deb, CPack).
include(GNUInstallDirs)

set(ZOREV_MAINTAINER "Zorev developers <zorev@example.org>" CACHE STRING
  "The maintainer named in the Debian package and its change log")

install(TARGETS zorev RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The man page goes in compressed with gzip -9n (no name, no time stamp: the same bytes on every build).
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
  set(zorev_man_page ${CMAKE_BINARY_DIR}/man/zorev.1.gz)
  add_custom_command(OUTPUT ${zorev_man_page}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/zorev.1 ${CMAKE_BINARY_DIR}/man/zorev.1
    COMMAND ${GZIP_PROGRAM} -9nf ${CMAKE_BINARY_DIR}/man/zorev.1
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/zorev.1 VERBATIM)
else()
  set(zorev_man_page ${CMAKE_SOURCE_DIR}/docs/zorev.1)
endif()
install(FILES ${zorev_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The change log in the form Debian tools read, for this version.
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
set(zorev_change_log ${CMAKE_BINARY_DIR}/doc/changelog.gz)
if(GZIP_PROGRAM)
  add_custom_command(OUTPUT ${zorev_change_log}
    COMMAND ${GZIP_PROGRAM} -9nkf ${CMAKE_BINARY_DIR}/doc/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog VERBATIM)
  install(FILES ${zorev_change_log} DESTINATION ${CMAKE_INSTALL_DOCDIR})
else()
  set(zorev_change_log "")
endif()
# The installed files that are built: make install and make deb build this target and the program.
add_custom_target(zorev_docs ALL DEPENDS ${zorev_man_page} ${zorev_change_log})
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/accuracy.md
              ${CMAKE_CURRENT_LIST_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# make deb: the Debian package of what the rules above install, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorev)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_LIST_DIR}/../LICENSE)
set(CPACK_PACKAGE_CONTACT ${ZOREV_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZOREV_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies are those of the binary, as dpkg-shlibdeps finds them (none for a static binary).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ephemeris of the Sun, the planets, Pluto and the Moon")
# The long description; CPack puts the summary line before it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zorev prints, for one moment or a run of moments, a fixed-width table of the
Sun, the eight planets, Pluto and the Moon: the position in one of five frames
(ecliptic, equatorial, horizontal, hour angle), the distance, the elongation,
the magnitude or the air mass, and the physical aspect of each body. The
places come from short analytic series. With option C it writes a single line
with one body's right ascension and declination, for use by scripts.")
include(CPack)
