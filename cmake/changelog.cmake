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
