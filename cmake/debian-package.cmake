# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A Debian package: cpack -G DEB in the build folder. The Qt libraries it
# needs are worked out by dpkg-shlibdeps; the layout needs its narrow font.
# Its copyright file, changelog and manual page are made here from the
# project's own facts.
include(GNUInstallDirs)
find_program(GZIP gzip REQUIRED)

# The changelog of a native package, from CHANGELOG's newest entry.
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${DORVASK_RELEASE_DATE}")
set(y ${CMAKE_MATCH_1})
math(EXPR m "${CMAKE_MATCH_2}")
math(EXPR d "${CMAKE_MATCH_3}")
# The weekday by Sakamoto's method (0 is Sunday).
set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
math(EXPR m_index "${m} - 1")
list(GET month_offsets ${m_index} offset)
if(m LESS 3)
  math(EXPR y "${y} - 1")
endif()
math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${d}) % 7")
set(day_names Sun Mon Tue Wed Thu Fri Sat)
set(month_names Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET day_names ${weekday} day_name)
list(GET month_names ${m_index} month_name)
string(SUBSTRING "${DORVASK_RELEASE_DATE}" 0 4 year)
set(debian_date "${day_name}, ${d} ${month_name} ${year} 00:00:00 +0000")
file(WRITE ${CMAKE_BINARY_DIR}/debian/changelog
  "dorvask (${PROJECT_VERSION}) unstable; urgency=medium\n\n"
  "${DORVASK_RELEASE_NOTES}\n"
  " -- ${DORVASK_VENDOR} <${DORVASK_CONTACT_1}>  ${debian_date}\n")
configure_file(${CMAKE_CURRENT_LIST_DIR}/copyright.in ${CMAKE_BINARY_DIR}/debian/copyright @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/app/dist/dorvask.1.in ${CMAKE_BINARY_DIR}/debian/dorvask.1 @ONLY)

# Compressed as Debian wants them: the most, and without a time stamp.
foreach(file changelog dorvask.1)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/debian/${file}.gz
    COMMAND ${GZIP} -9nc ${CMAKE_BINARY_DIR}/debian/${file} > ${CMAKE_BINARY_DIR}/debian/${file}.gz
    DEPENDS ${CMAKE_BINARY_DIR}/debian/${file}
    VERBATIM)
endforeach()
add_custom_target(debian_docs ALL
  DEPENDS ${CMAKE_BINARY_DIR}/debian/changelog.gz ${CMAKE_BINARY_DIR}/debian/dorvask.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/debian/changelog.gz ${CMAKE_BINARY_DIR}/debian/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_BINARY_DIR}/debian/dorvask.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# What dh_strip does beyond install --strip: the compiler's notes go too.
install(CODE "execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
                \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/dorvask\")")

set(CPACK_PACKAGE_NAME dorvask)
set(CPACK_PACKAGE_VENDOR "${DORVASK_VENDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bike gearing calculator with a Russian interface")
set(CPACK_PACKAGE_DESCRIPTION "Dorvask shows, for the chainring, the wheel and ten rear sprockets of
a bike, the development per crank turn and the speed for a given
cadence, or the cadence for a given speed. A second window turns a
distance and a time into an average speed.")
set(CPACK_PACKAGE_CONTACT "${DORVASK_CONTACT_1}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DORVASK_VENDOR} <${DORVASK_CONTACT_1}>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${DORVASK_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-paratype")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

# The same package whoever makes it, wherever, whenever: every time in it is
# the release date (or the builder's SOURCE_DATE_EPOCH), and no mode
# in it follows the builder's umask (folders here, the members of the .deb
# itself in deb-member-modes.cmake).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(WRITE ${CMAKE_BINARY_DIR}/cpack-project.cmake
  "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})\n"
  "  set(ENV{SOURCE_DATE_EPOCH} ${DORVASK_SOURCE_DATE_EPOCH})\n"
  "endif()\n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/cpack-project.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb-member-modes.cmake)
include(CPack)
