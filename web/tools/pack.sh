#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Dorvask developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Packs the page's folder into dorvask-VERSION-web.zip, the same bytes for
# whoever packs it: the files in one order, each of one mode and of the
# time that the folder gives it (web/tools/content_names.py: the release
# date, and an offset within that day from the file's content, which a
# zip keeps to the even second), the folder of the release's, and the
# zip's times (DOS times, local) in UTC.
# Usage: pack.sh PAGE VERSION EPOCH OUT.zip
set -euo pipefail
page="$1"
version="$2"
epoch="$3"
out="$(realpath -m "$4")"
stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
folder="dorvask-$version-web"
mkdir "$stage/$folder"
cp --preserve=timestamps "$page"/* "$stage/$folder/"
chmod 0755 "$stage/$folder"
chmod 0644 "$stage/$folder"/*
touch -d "@$epoch" "$stage/$folder"
rm -f "$out"
(cd "$stage" && find "$folder" -print | LC_ALL=C sort | TZ=UTC zip -q -X -9 -@ "$out")
