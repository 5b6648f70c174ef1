#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the third-party notices of dorvask.exe: every component that the
static program holds, with its copyright lines and the full text of its
licence, worked out from what the build used rather than typed by hand.

  * The linker's map names each object file that went into the program:
    Qt's (archive members and object files of the static Qt), and the
    MinGW-w64 runtime's (libstdc++, libgcc, the CRT, winpthreads).
  * For Qt, the compilers' dependency lists of the Qt build (deps.txt.xz,
    kept beside it by build-qt.sh, with the objects of each of its libraries
    in archives.txt.xz) give the source files that each of its objects was
    compiled from; a third-party component of Qt, as its
    qt_attribution.json files describe it, is in the program when one of
    its files is among them, and is listed anyway when it is data that the
    build turns into code (see in_program). Qt itself comes with its own
    licences and the copyright lines of Debian's description of the
    qt6-base source.
  * For the runtime, each file is traced to the Debian package that
    installed it (dpkg -S), whose copyright file is the notice; licences
    that it names in /usr/share/common-licenses are added in full.
  * The fonts' notice is given ready-made (--fonts).

Usage: third-party-notices.py --map MAP --qt-prefix PREFIX --qt-source SRC
                              --fonts FONTS_NOTICE --out FILE
"""

import argparse
import functools
import json
import lzma
import os
import re
import subprocess
import sys
from collections import defaultdict

RULE = "=" * 78


def linked_files(map_path):
    """The object files and archive members the linker took, from its map:
    a set of (file, member) pairs, member None for an object file."""
    taken = set()
    section = None
    with open(map_path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("Archive member included to satisfy reference by file"):
                section = "members"
                continue
            if line.startswith(("Discarded input sections", "Memory Configuration",
                                "Allocating common symbols")):
                section = None
            if line.startswith("Linker script and memory map"):
                section = "script"
                continue
            if section == "members":
                m = re.match(r"^(\S+\.a)\(([^)]+)\)", line)
                if m:
                    taken.add((os.path.realpath(m.group(1)), m.group(2)))
            elif section == "script":
                m = re.match(r"^LOAD (\S+)\s*$", line)
                if m and not m.group(1).endswith(".a"):
                    taken.add((os.path.realpath(m.group(1)), None))
    if not taken:
        sys.exit(f"{map_path}: no input files found in the linker's map")
    return taken


def qt_sources(taken, prefix, source_dir):
    """The Qt source files (relative to the source root) that the program's
    Qt objects were compiled from."""
    prefix = os.path.realpath(prefix) + os.sep
    # The map names an archive member by its own name only, and members of
    # different libraries share names (unity_0_cxx.cxx.obj): each is looked
    # up in the library that holds it, as the object of the Qt build that
    # it is. Object files linked as such have names of their own.
    members = {}
    with lzma.open(os.path.join(source_dir, "archives.txt.xz"), "rt", encoding="utf-8") as f:
        for line in f:
            library, built = line.split()
            members.setdefault((library, os.path.basename(built)), set()).add(built)
    wanted = set()
    loose = set()
    for path, member in taken:
        if not path.startswith(prefix):
            continue
        if member is None:
            loose.add(os.path.basename(path))
            continue
        built = members.get((os.path.basename(path), member))
        if not built:
            sys.exit(f"{member} of {os.path.basename(path)} is no object of the Qt build")
        wanted |= built  # all of them, should one library hold two of that name
    if not wanted and not loose:
        sys.exit("no object of the Qt at " + prefix + " in the linker's map")
    sources = set()
    used = False
    matched = set()
    with lzma.open(os.path.join(source_dir, "deps.txt.xz"), "rt", encoding="utf-8", errors="replace") as f:
        for line in f:
            if not line.strip():
                used = False
            elif not line[0].isspace():
                target = line.split(":", 1)[0]
                key = target if target in wanted else os.path.basename(target)
                used = key in wanted or key in loose
                if used:
                    matched.add(key)
            elif used:
                path = line.strip()
                if path.startswith("/qt6-base/src/"):
                    sources.add(path[len("/qt6-base/src/"):])
    missing = (wanted | loose) - matched
    if missing:
        sys.exit("no dependency list for these Qt objects: " + ", ".join(sorted(missing)[:20]))
    return sources


def as_list(value):
    if value is None:
        return []
    if isinstance(value, list):
        return value
    return [value]


def attributions(source_root):
    """Every third-party component that Qt's sources describe."""
    found = []
    for directory, dirs, names in os.walk(source_root):
        dirs.sort()
        if "qt_attribution.json" not in names:
            continue
        with open(os.path.join(directory, "qt_attribution.json"), encoding="utf-8") as f:
            # Some of them break a copyright line inside its string.
            data = json.loads(f.read(), strict=False)
        for entry in as_list(data):
            base = os.path.normpath(os.path.join(directory, entry.get("Path", "")))
            files = entry.get("Files", [])
            if isinstance(files, str):
                files = files.split()
            entry["_dir"] = os.path.relpath(base, source_root)
            entry["_files"] = [os.path.normpath(os.path.join(entry["_dir"], name)) for name in files]
            entry["_licences"] = [os.path.join(directory, name) for name in as_list(entry.get("LicenseFile"))]
            if not entry["_licences"]:
                # No text of its own: the texts of the licences its SPDX
                # expression names, which Qt keeps in LICENSES/.
                ids = re.findall(r"[A-Za-z0-9.+-]+", entry.get("LicenseId", ""))
                entry["_licences"] = [os.path.join(source_root, "LICENSES", i + ".txt")
                                      for i in ids if i not in ("AND", "OR", "WITH")]
            for path in entry["_licences"]:
                if not os.path.isfile(path):
                    sys.exit(f"{entry.get('Id')}: no licence text at {path}")
            if entry.get("CopyrightFile"):
                entry["_copyright_file"] = os.path.join(directory, entry["CopyrightFile"])
            found.append(entry)
    if not found:
        sys.exit("no qt_attribution.json under " + source_root)
    return found


# What a compiler reads: a component made of such files is in the program
# exactly when one of them went into one of its objects.
CODE = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp", ".hxx", ".inc", ".m", ".mm", ".s", ".S",
        ".asm", ".macros")


def in_program(entry, sources):
    files = entry["_files"]
    if not files:
        inside = entry["_dir"].rstrip("/") + "/"
        return any(path.startswith(inside) for path in sources)
    if any(name in sources for name in files):
        return True
    # Data that Qt's build turns into code or resources (a MIME database, a
    # shader, a colour profile, gradient presets) reaches the program by a
    # way that the compilers' lists do not show: it is listed, a component
    # too many being harmless where one too few is not.
    return not any(name.endswith(CODE) for name in files)


def read(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read().rstrip() + "\n"


# A static library gives the link hundreds of members, and each dpkg -S
# reads dpkg's whole list of files: each path is asked about once.
@functools.lru_cache(maxsize=None)
def debian_package_of(path):
    out = subprocess.run(["dpkg", "-S", path], capture_output=True, text=True)
    if out.returncode != 0:
        # dpkg knows a file by the path it installed it at.
        for alias in (path.replace("/usr/lib/", "/lib/", 1), path.replace("/lib/", "/usr/lib/", 1)):
            out = subprocess.run(["dpkg", "-S", alias], capture_output=True, text=True)
            if out.returncode == 0:
                break
    if out.returncode != 0:
        sys.exit(f"no Debian package installed {path}")
    return out.stdout.split(":", 1)[0].strip()


@functools.lru_cache(maxsize=None)
def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                          capture_output=True, text=True, check=True).stdout


def with_common_licences(text):
    """A Debian copyright file, and the full texts of the licences it only
    names by their place in /usr/share/common-licenses (each text once: GPL
    is GPL-3 there)."""
    named = sorted(set(re.findall(r"/usr/share/common-licenses/([A-Za-z0-9.+_-]+[A-Za-z0-9+])", text)))
    seen = set()
    for name in named:
        path = "/usr/share/common-licenses/" + name
        if os.path.isfile(path) and os.path.realpath(path) not in seen:
            seen.add(os.path.realpath(path))
            text += f"\n--- {path} ---\n\n" + read(path)
    return text


def debian_qt_copyright(source_root):
    """The copyright lines of Qt's own code, from Debian's description of
    the qt6-base source: its "Files: *" stanza."""
    path = os.path.join(source_root, "debian", "copyright")
    stanza = []
    on = False
    for line in read(path).splitlines():
        if line.strip() == "Files: *":
            on = True
        elif on and not line.strip():
            break
        if on:
            stanza.append(line)
    if not stanza:
        sys.exit(f"{path}: no 'Files: *' stanza")
    return "\n".join(stanza) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--map", required=True)
    parser.add_argument("--qt-prefix", required=True)
    parser.add_argument("--qt-source", required=True)
    parser.add_argument("--fonts", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()

    taken = linked_files(args.map)
    prefix = os.path.realpath(args.qt_prefix)
    sources = qt_sources(taken, prefix, os.path.join(prefix, "source"))
    components = sorted((e for e in attributions(args.qt_source) if in_program(e, sources)),
                        key=lambda e: (e.get("Name", e.get("Id", "")).lower(), e.get("Id", "")))

    # The runtime: every file of the link that is neither Qt's nor the
    # program's own, by the Debian package that installed it.
    runtime = defaultdict(set)
    for path, member in sorted(taken, key=lambda t: (t[0], t[1] or "")):
        if path.startswith(prefix + os.sep) or not path.startswith("/usr/"):
            continue
        runtime[debian_package_of(path)].add(os.path.basename(path))

    qt_version = os.path.basename(prefix).split("-mingw")[0].removeprefix("qt-")
    out = []
    out.append("Third-party notices for dorvask.exe\n")
    out.append(
        "dorvask.exe is Dorvask, free software under the GNU General Public License,\n"
        "version 3 or later (LICENSE.txt), linked statically with the parts of the\n"
        "software below. Each is listed with its copyright lines and the full text\n"
        "of its licence. This list was made by the build from what it linked into\n"
        "the program.\n")
    out.append("Contents:\n")
    out.append(f"  Qt (qtbase {qt_version})")
    for e in components:
        out.append(f"  {e.get('Name', e.get('Id'))}{' ' + e['Version'] if e.get('Version') else ''}"
                   f" (in Qt, {e['_dir']})")
    for package in sorted(runtime):
        out.append(f"  {package} {package_version(package)} (MinGW-w64 runtime)")
    out.append("  PT Sans and PT Sans Narrow (fonts)\n")

    out.append(RULE)
    out.append(f"Qt (qtbase {qt_version}), from Debian's qt6-base source package\n")
    out.append("Qt is used under the GNU Lesser General Public License, version 3; the\n"
               "source of the Qt that dorvask.exe was built from is published beside it\n"
               "(see README.txt). Copyright, as Debian's description of that source gives it:\n")
    out.append(debian_qt_copyright(args.qt_source))
    for licence in ("LGPL-3.0-only.txt", "GPL-3.0-only.txt"):
        path = os.path.join(args.qt_source, "LICENSES", licence)
        out.append(f"--- {licence} ---\n")
        out.append(read(path))

    for e in components:
        out.append(RULE)
        title = e.get("Name", e.get("Id"))
        if e.get("Version"):
            title += " " + e["Version"]
        out.append(f"{title}\n")
        for key, label in (("QtUsage", "Used"), ("Homepage", "Homepage"), ("License", "Licence")):
            if e.get(key):
                out.append(f"{label}: {' '.join(as_list(e[key]))}")
        out.append("")
        copyright_lines = as_list(e.get("Copyright"))
        if copyright_lines:
            out.append("\n".join(copyright_lines) + "\n")
        if e.get("_copyright_file"):
            out.append(read(e["_copyright_file"]))
        if not e["_licences"]:
            sys.exit(f"{title}: its qt_attribution.json names no licence")
        for path in e["_licences"]:
            out.append(f"--- {os.path.basename(path)} ---\n")
            out.append(read(path))

    # Packages of one source share one copyright file: it is given once.
    by_copyright = defaultdict(list)
    for package in sorted(runtime):
        copyright_file = f"/usr/share/doc/{package}/copyright"
        if not os.path.isfile(copyright_file):
            sys.exit(f"{package} has no {copyright_file}")
        by_copyright[os.path.realpath(copyright_file)].append(package)
    for copyright_file, packages in sorted(by_copyright.items(), key=lambda kv: kv[1]):
        out.append(RULE)
        out.append(", ".join(f"{p} {package_version(p)}" for p in packages) + ": part of the MinGW-w64 runtime")
        out.append("Linked from: " + ", ".join(sorted(set().union(*(runtime[p] for p in packages)))) + "\n")
        out.append(with_common_licences(read(copyright_file)))

    out.append(RULE)
    out.append(read(args.fonts))

    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(out))
    print(f"third-party notices: Qt, {len(components)} components in Qt, "
          f"{len(runtime)} runtime packages, the fonts: {args.out}")


if __name__ == "__main__":
    main()
