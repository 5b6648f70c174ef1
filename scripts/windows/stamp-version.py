#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Copies a Windows program with another version in its version record, for
the installer tests: a second installer of a raised version, to upgrade to,
without a second build. The fixed part of the record (VS_FIXEDFILEINFO)
and its FileVersion and ProductVersion strings are rewritten in place; the
new version must be as long as the old, which keeps every offset.

Usage: stamp-version.py IN OUT OLD NEW   (versions as 1.0.2)
"""

import struct
import sys


def record(version):
    major, minor, patch = (int(p) for p in version.split("."))
    return major, minor, patch, f"{major}.{minor}.0.{patch}"


def main():
    source, target, old, new = sys.argv[1:5]
    data = bytearray(open(source, "rb").read())
    old_major, old_minor, old_patch, old_text = record(old)
    major, minor, patch, text = record(new)
    if len(text) != len(old_text):
        sys.exit(f"{new} is not as long as {old}")

    signature = struct.pack("<I", 0xFEEF04BD)
    at = data.find(signature)
    if at < 0 or data.find(signature, at + 1) >= 0:
        sys.exit("not exactly one VS_FIXEDFILEINFO")
    # Signature, structure version, then file version MS/LS, product version MS/LS.
    fields = struct.unpack_from("<6I", data, at)
    expected = ((old_major << 16) | old_minor, old_patch)
    if (fields[2], fields[3]) != expected or (fields[4], fields[5]) != expected:
        sys.exit(f"the version record does not say {old}")
    struct.pack_into("<4I", data, at + 8, (major << 16) | minor, patch, (major << 16) | minor, patch)

    old_utf16 = old_text.encode("utf-16-le") + b"\0\0"
    count = data.count(old_utf16)
    if count != 2:
        sys.exit(f"expected FileVersion and ProductVersion as {old_text}, found {count}")
    data = data.replace(old_utf16, text.encode("utf-16-le") + b"\0\0")
    open(target, "wb").write(data)


if __name__ == "__main__":
    main()
