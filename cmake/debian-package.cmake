# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# A Debian package: cpack -G DEB in the build folder. The Qt libraries it
# needs are worked out by dpkg-shlibdeps; the layout needs its narrow font.
set(CPACK_PACKAGE_NAME dorvask)
set(CPACK_PACKAGE_VENDOR "${DORVASK_VENDOR}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Bike gearing calculator")
set(CPACK_PACKAGE_DESCRIPTION "Shows, for the chainring, the wheel and ten rear sprockets of a bike,
the development per crank turn and the speed for a cadence or the
cadence for a speed. A second window turns a distance and a time into
an average speed.")
set(CPACK_PACKAGE_CONTACT "${DORVASK_CONTACT_1}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DORVASK_VENDOR} <${DORVASK_CONTACT_1}>")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-paratype")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
include(CPack)
