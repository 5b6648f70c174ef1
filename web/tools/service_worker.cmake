# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Writes the service worker: the files it keeps for offline use, and a
# version that is the hash of all of them, so that a changed page replaces
# the cached one.
# Usage: cmake -DPAGE=folder -DTEMPLATE=sw.js.in -DFILES=a,b,... -P service_worker.cmake
string(REPLACE "," ";" FILES "${FILES}")
set(hashes "")
set(list "'./'")
foreach(file IN LISTS FILES)
  file(SHA256 ${PAGE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND list ", '${file}'")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 VERSION)
set(FILES ${list})
configure_file(${TEMPLATE} ${PAGE}/sw.js @ONLY)
