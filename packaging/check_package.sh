#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Builds the Debian package from a release build, unpacks it into a scratch
# root as dpkg would install it, and checks what a user would get: programs that
# start and convert, a valid desktop entry and AppStream file, manual pages, the
# examples; and that lintian finds nothing to say of it.
# Usage: check_package.sh BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
version=$3
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

(cd "$build" && cpack -G DEB > /dev/null)
package=$(ls "$build"/eleves_*_*.deb)
dpkg -x "$package" "$root"

fail() { echo "package: $1" >&2; exit 1; }
dpkg-deb -f "$package" Depends | grep -q libqt6widgets6 || fail "does not depend on Qt's widgets"
dpkg-deb -f "$package" Depends | grep -q libqscintilla2-qt6 || fail "does not depend on the text editing component"
[ "$("$root/usr/bin/eleves-convert" --version | sed -n 1p)" = "eleves-convert $version" ] || fail "eleves-convert --version"
"$root/usr/bin/eleves-convert" --version | grep -q "GNU GPL version 3 ou ultérieure" || fail "--version says no licence"
grep -q "Guide d&#39;utilisation d&#39;Eleves" "$root/usr/share/doc/eleves/guide.html" || fail "no user guide"
[ -f "$root/usr/share/doc/eleves/copyright" ] && grep -q '^License: GPL-3+$' "$root/usr/share/doc/eleves/copyright" ||
    fail "the copyright file does not give the GPL"
"$root/usr/bin/eleves-convert" "$source/examples/export-ent.csv" | cmp -s - "$source/examples/eleves.csv" ||
    fail "eleves-convert does not convert the example as expected"
! ldd "$root/usr/bin/eleves" | grep -q 'not found' || fail "eleves misses libraries"
desktop-file-validate "$root/usr/share/applications/eleves.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.eleves.metainfo.xml" > /dev/null ||
    fail "AppStream file"
[ -s "$root/usr/share/icons/hicolor/32x32/apps/eleves.png" ] || fail "no 32x32 icon"
[ -s "$root/usr/share/icons/hicolor/scalable/apps/eleves.svg" ] || fail "no scalable icon"
# The manual pages in English, and in French where a French locale looks; the
# tool's pages list the options that its help lists.
# A French locale of the check's own (Debian's locales has its definitions).
pages="$root/usr/share/man"
mkdir "$root/locales"
localedef -i fr_FR -f UTF-8 "$root/locales/fr_FR.UTF-8" || fail "cannot make a French locale"
shown() { LOCPATH="$root/locales" LC_ALL="$1" MANPATH="$pages" MANWIDTH=80 man "${@:2}" 2> /dev/null; }
options_of_page() { zcat "$1" | sed -n 's/^\.BR \\-\([a-zA-Z]\) ", " \\-\\-\([a-z]*\).*/-\1, --\2/p'; }
help_options=$("$root/usr/bin/eleves-convert" --help | sed -n 's/^  \(-[a-zA-Z], --[a-z]*\).*/\1/p')
for page in eleves eleves-convert; do
    [ "$(shown C.UTF-8 -w "$page")" = "$pages/man1/$page.1.gz" ] || fail "no English manual page of $page"
    [ "$(shown fr_FR.UTF-8 -w "$page")" = "$pages/fr/man1/$page.1.gz" ] ||
        fail "no French manual page of $page under a French locale"
    shown fr_FR.UTF-8 "$page" | grep -q '^NOM$' || fail "the French manual page of $page is not French"
done
for page in man1 fr/man1; do
    [ "$(options_of_page "$pages/$page/eleves-convert.1.gz")" = "$help_options" ] ||
        fail "$page/eleves-convert.1 lists other options than the tool's help"
done
! shown C.UTF-8 eleves-convert | grep -q 'eleves-convert: \.' || fail "a stray full stop after eleves-convert:"
"$root/usr/bin/eleves-convert" "$root/usr/share/doc/eleves/examples/export-ent.csv" |
    cmp -s - "$root/usr/share/doc/eleves/examples/eleves.csv" || fail "the examples do not go together"
dpkg-deb -f "$package" Depends | grep -q qt6-translations-l10n || fail "does not depend on Qt's translations"
# Every error and warning of Debian's own checks, pedantic ones included.
findings=$(lintian --pedantic "$package" 2>&1 | grep -E '^[EW]: ' || true)
[ -z "$findings" ] || fail "lintian says:
$findings"
echo "package $(basename "$package") installs and runs"
