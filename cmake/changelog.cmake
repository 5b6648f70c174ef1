# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Reads the newest entry of CHANGELOG: its version must be project()'s, and
# its date is the release date (DORVASK_RELEASE_DATE, YYYY-MM-DD). The
# entry's lines are kept in DORVASK_RELEASE_NOTES for the Debian changelog.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG changelog_lines)
set(in_entry FALSE)
set(DORVASK_RELEASE_NOTES "")
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^#")
    continue()
  endif()
  if(line MATCHES "^([0-9][0-9.]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    if(in_entry)
      break()
    endif()
    set(in_entry TRUE)
    set(newest_version ${CMAKE_MATCH_1})
    set(DORVASK_RELEASE_DATE ${CMAKE_MATCH_2})
  elseif(in_entry AND NOT line STREQUAL "")
    string(APPEND DORVASK_RELEASE_NOTES "${line}\n")
  endif()
endforeach()
if(NOT newest_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG's newest entry is '${newest_version}', project() says ${PROJECT_VERSION}")
endif()

# The release date as a time stamp, for everything that a build writes a time
# into (packages, archives, the Windows program and installer): midnight UTC
# of that day, in seconds since 1970 (SOURCE_DATE_EPOCH, the convention of
# reproducible builds). Days from the civil date by Howard Hinnant's method.
string(REGEX MATCH "^([0-9]+)-([0-9]+)-([0-9]+)$" _ "${DORVASK_RELEASE_DATE}")
math(EXPR _y "${CMAKE_MATCH_1}")
math(EXPR _m "${CMAKE_MATCH_2}")
math(EXPR _d "${CMAKE_MATCH_3}")
if(_m LESS_EQUAL 2)
  math(EXPR _y "${_y} - 1")
endif()
math(EXPR _era "${_y} / 400")
math(EXPR _yoe "${_y} - ${_era} * 400")
if(_m GREATER 2)
  math(EXPR _mp "${_m} - 3")
else()
  math(EXPR _mp "${_m} + 9")
endif()
math(EXPR _doy "(153 * ${_mp} + 2) / 5 + ${_d} - 1")
math(EXPR _doe "${_yoe} * 365 + ${_yoe} / 4 - ${_yoe} / 100 + ${_doy}")
math(EXPR DORVASK_RELEASE_EPOCH "(${_era} * 146097 + ${_doe} - 719468) * 86400")
