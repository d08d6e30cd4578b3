#!/usr/bin/env bash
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
[ "$("$root/usr/bin/eleves-convert" --version)" = "eleves-convert $version" ] || fail "eleves-convert --version"
"$root/usr/bin/eleves-convert" "$source/examples/export-ent.csv" | cmp -s - "$source/examples/eleves.csv" ||
    fail "eleves-convert does not convert the example as expected"
! ldd "$root/usr/bin/eleves" | grep -q 'not found' || fail "eleves misses libraries"
desktop-file-validate "$root/usr/share/applications/eleves.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.example.eleves.metainfo.xml" > /dev/null ||
    fail "AppStream file"
[ -s "$root/usr/share/icons/hicolor/32x32/apps/eleves.png" ] || fail "no 32x32 icon"
[ -s "$root/usr/share/icons/hicolor/scalable/apps/eleves.svg" ] || fail "no scalable icon"
zcat "$root/usr/share/man/man1/eleves-convert.1.gz" | grep -q '^\.TH ELEVES-CONVERT 1' || fail "manual page"
zcat "$root/usr/share/man/man1/eleves.1.gz" | grep -q '^\.TH ELEVES 1' || fail "the window's manual page"
"$root/usr/bin/eleves-convert" "$root/usr/share/doc/eleves/examples/export-ent.csv" |
    cmp -s - "$root/usr/share/doc/eleves/examples/eleves.csv" || fail "the examples do not go together"
dpkg-deb -f "$package" Depends | grep -q qt6-translations-l10n || fail "does not depend on Qt's translations"
# Every error and warning of Debian's own checks, pedantic ones included.
findings=$(lintian --pedantic "$package" 2>&1 | grep -E '^[EW]: ' || true)
[ -z "$findings" ] || fail "lintian says:
$findings"
echo "package $(basename "$package") installs and runs"
