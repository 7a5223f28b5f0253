# Installation (make install, cmake --install) and the Debian packages (make deb, CPack).
# Two components, one Debian package each:
#   program      zorev: the program, its man page and documents
#   development  libzorev-dev: the library (zorev::zorev) to build programs with: the header, the static
#                library, the pkg-config file, the CMake package and docs/library.md
# cmake --install without --component installs both.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(ZOREV_MAINTAINER "Zorev developers <zorev@example.org>" CACHE STRING
  "The maintainer named in the Debian packages and their change log")
# The licence that the library's pkg-config file and CMake package state (SPDX name; the Expat form).
set(ZOREV_LICENSE "MIT")
# The documents of the development package have a directory of their own, as Debian wants.
set(ZOREV_DEV_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/libzorev-dev)
# The library's directory. On a multiarch system (Debian) it is lib/<triplet>, where Debian's pkg-config,
# its cross-compilation wrapper and find_package all look, also under /usr/local: the Debian package is
# configured for /usr/local but packaged under /usr, where GNUInstallDirs itself would choose lib/<triplet>.
if(CMAKE_LIBRARY_ARCHITECTURE AND CMAKE_INSTALL_LIBDIR STREQUAL "lib")
  set(zorev_libdir_default lib/${CMAKE_LIBRARY_ARCHITECTURE})
else()
  set(zorev_libdir_default ${CMAKE_INSTALL_LIBDIR})
endif()
set(ZOREV_INSTALL_LIBDIR ${zorev_libdir_default} CACHE STRING
  "Where the static library, its pkg-config file and its CMake package go (relative to the prefix)")
set(ZOREV_CMAKE_DIR ${ZOREV_INSTALL_LIBDIR}/cmake/zorev)

install(TARGETS zorev RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)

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
install(FILES ${zorev_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)

# zorev-de405: the converter of Debian's casacore-data-jpl-de405 into an SPK file, for an installed program
# to make its file offline: a small command beside zorev that runs the tools' converter, installed under
# share/zorev without their "#!" lines (modules of that command, not scripts of their own).
foreach(tool make_de405_spk de405 spk_write)
  file(READ ${CMAKE_SOURCE_DIR}/tools/${tool}.py tool_text)
  string(REGEX REPLACE "^#![^\n]*\n" "" tool_text "${tool_text}")
  file(WRITE ${CMAKE_BINARY_DIR}/de405_tool/${tool}.py "${tool_text}")
  install(FILES ${CMAKE_BINARY_DIR}/de405_tool/${tool}.py DESTINATION ${CMAKE_INSTALL_DATADIR}/zorev
    COMPONENT program)
endforeach()
install(PROGRAMS ${CMAKE_CURRENT_LIST_DIR}/zorev-de405 DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program)
if(GZIP_PROGRAM)
  set(zorev_de405_man_page ${CMAKE_BINARY_DIR}/man/zorev-de405.1.gz)
  add_custom_command(OUTPUT ${zorev_de405_man_page}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/docs/zorev-de405.1 ${CMAKE_BINARY_DIR}/man/zorev-de405.1
    COMMAND ${GZIP_PROGRAM} -9nf ${CMAKE_BINARY_DIR}/man/zorev-de405.1
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/zorev-de405.1 VERBATIM)
else()
  set(zorev_de405_man_page ${CMAKE_SOURCE_DIR}/docs/zorev-de405.1)
endif()
install(FILES ${zorev_de405_man_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT program)

# The change log in the form Debian tools read, for this version; both packages carry it (they come
# from the one source, zorev).
configure_file(${CMAKE_CURRENT_LIST_DIR}/changelog.in ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)
set(zorev_change_log ${CMAKE_BINARY_DIR}/doc/changelog.gz)
if(GZIP_PROGRAM)
  add_custom_command(OUTPUT ${zorev_change_log}
    COMMAND ${GZIP_PROGRAM} -9nkf ${CMAKE_BINARY_DIR}/doc/changelog
    DEPENDS ${CMAKE_BINARY_DIR}/doc/changelog VERBATIM)
  install(FILES ${zorev_change_log} DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)
  install(FILES ${zorev_change_log} DESTINATION ${ZOREV_DEV_DOCDIR} COMPONENT development)
else()
  set(zorev_change_log "")
endif()
# The installed files that are built: make install and make deb build this target and the program (which
# builds the library).
add_custom_target(zorev_docs ALL DEPENDS ${zorev_man_page} ${zorev_de405_man_page} ${zorev_change_log})
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/accuracy.md
              ${CMAKE_CURRENT_LIST_DIR}/copyright
  DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT program)

# The library: the public header, the static library and its CMake package (find_package(zorev), then
# target_link_libraries(app zorev::zorev)). The exported target's paths are relative to the package's
# own place, so the tree may be moved (DESTDIR, a sysroot). Programs that link it are C++17.
set_property(TARGET zorev_lib APPEND PROPERTY INTERFACE_COMPILE_FEATURES cxx_std_17)
install(TARGETS zorev_lib EXPORT zorevTargets
  ARCHIVE DESTINATION ${ZOREV_INSTALL_LIBDIR} COMPONENT development)
install(FILES ${CMAKE_SOURCE_DIR}/include/zorev/zorev.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/zorev COMPONENT development)
install(EXPORT zorevTargets NAMESPACE zorev:: FILE zorevTargets.cmake
  DESTINATION ${ZOREV_CMAKE_DIR} COMPONENT development)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/zorevConfig.cmake.in
  ${CMAKE_BINARY_DIR}/cmake/zorevConfig.cmake INSTALL_DESTINATION ${ZOREV_CMAKE_DIR})
# Programs written against 1.x keep building with any later 1.x.
write_basic_package_version_file(${CMAKE_BINARY_DIR}/cmake/zorevConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMajorVersion)
install(FILES ${CMAKE_BINARY_DIR}/cmake/zorevConfig.cmake ${CMAKE_BINARY_DIR}/cmake/zorevConfigVersion.cmake
  DESTINATION ${ZOREV_CMAKE_DIR} COMPONENT development)

# The pkg-config file. Its prefix is found from the file's own directory (${pcfiledir}), so that it holds
# wherever the tree is installed or moved; an absolute libdir or includedir is written as it is.
set(zorev_pc_dir ${ZOREV_INSTALL_LIBDIR}/pkgconfig)
if(IS_ABSOLUTE "${zorev_pc_dir}")
  set(ZOREV_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH zorev_pc_up "/zorev_prefix/${zorev_pc_dir}" "/zorev_prefix")
  string(REGEX REPLACE "/$" "" zorev_pc_up "${zorev_pc_up}")
  set(ZOREV_PC_PREFIX "\${pcfiledir}/${zorev_pc_up}")
endif()
set(ZOREV_PC_LIBDIR "\${prefix}/${ZOREV_INSTALL_LIBDIR}")
if(IS_ABSOLUTE "${ZOREV_INSTALL_LIBDIR}")
  set(ZOREV_PC_LIBDIR "${ZOREV_INSTALL_LIBDIR}")
endif()
set(ZOREV_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
if(IS_ABSOLUTE "${CMAKE_INSTALL_INCLUDEDIR}")
  set(ZOREV_PC_INCLUDEDIR "${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/zorev.pc.in ${CMAKE_BINARY_DIR}/pkgconfig/zorev.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/pkgconfig/zorev.pc DESTINATION ${zorev_pc_dir} COMPONENT development)

install(FILES ${CMAKE_SOURCE_DIR}/docs/library.md ${CMAKE_CURRENT_LIST_DIR}/copyright
  DESTINATION ${ZOREV_DEV_DOCDIR} COMPONENT development)

# make deb: one Debian package per component, of what the rules above install, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zorev)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_LIST_DIR}/../LICENSE)
set(CPACK_PACKAGE_CONTACT ${ZOREV_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${ZOREV_MAINTAINER})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL program development)
# Each package's description is its summary line, then the long description. (CPack would put the one
# CPACK_PACKAGE_DESCRIPTION_SUMMARY before both, so that stays unset.)

# zorev: the program.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_NAME zorev)
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SECTION science)
# The dependencies are those of the binary, as dpkg-shlibdeps finds them (none for a static binary), and
# ERFA's shared library, which the dynamic program opens on its first call of an ERFA function
# (src/erfa_on_demand.cpp) and so does not name among the libraries it is linked with.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SHLIBDEPS ON)
if(NOT ZOREV_STATIC)
  set(CPACK_DEBIAN_PROGRAM_PACKAGE_DEPENDS "liberfa1")
endif()
# What zorev-de405 runs on: Debian's DE405 tables and the Python that reads them.
set(CPACK_DEBIAN_PROGRAM_PACKAGE_SUGGESTS "casacore-data-jpl-de405, python3-casacore, python3-numpy, python3")
set(CPACK_DEBIAN_PROGRAM_DESCRIPTION "ephemeris of the Sun, the planets, Pluto and the Moon
Zorev prints, for one moment or a run of moments, a fixed-width table of the
Sun, the eight planets, Pluto and the Moon: the position in one of five frames
(ecliptic, equatorial, horizontal, hour angle), the distance, the elongation,
the magnitude or the air mass, and the physical aspect of each body. The
places come from short analytic series, or in the precise mode from a JPL
file (zorev-de405 writes DE405's from casacore-data-jpl-de405). With option
C it writes a single line with one body's right ascension and declination,
for use by scripts.")

# libzorev-dev: the library. A static library has no run-time dependencies of its own; programs built
# with it need the C++ compiler's runtime, libm and ERFA (liberfa-dev, for the precise mode).
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libzorev-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SOURCE zorev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "liberfa-dev")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "C++ ephemeris library of the Sun, the planets, Pluto and the Moon
The library behind Zorev, for C++17 programs: for a moment and an observing
place it computes the places of the Sun, the eight planets, Pluto and the
Moon in one of five frames (ecliptic, equatorial, horizontal, hour angle),
with their distances, magnitudes, air masses and physical aspect, as the
records that the zorev program writes in CSV and JSON Lines. The computation
holds no state between calls and may run on many threads at once.
.
This package holds the header, the static library, a pkg-config file and
a CMake package (find_package(zorev), target zorev::zorev).")
include(CPack)
