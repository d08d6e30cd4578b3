#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# The Windows installer, as IT staff deploy it: its tables, then a silent
# install into a fresh Wine prefix (files, Start-menu shortcut, the entry among
# the installed programs, the installed tool at work), a newer version over it,
# and a silent removal that leaves nothing.
# Usage: check_msi.sh INSTALLER.msi VERSION EXAMPLES_DIR DRIVER.exe
# (under an X display: the installed window is started from its shortcut)
set -eu
msi=$1
version=$2
examples=$3
driver=$4
: "${ELEVES_WINE_PREFIX:?set by the build}"
upgrade_code='{F027A6BA-984A-4142-ADE8-1B5827FD2E0F}'
run() { "$(dirname "$0")/../../cmake/wine-run.sh" "$@"; }
fail() { echo "installer: $1" >&2; exit 1; }
windows_name() { printf 'Z:%s' "$(realpath -m "$1")" | tr / '\\'; }
property() { msiinfo export "$1" Property | tr -d '\r' | sed -n "s/^$2\t//p"; }
uninstall_key() { printf 'HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\%s' "$1"; }
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
rm -rf "$ELEVES_WINE_PREFIX"
# The user's own folders, which the new prefix takes as its Documents.
export HOME="$scratch/home"
documents="$HOME/Documents"
mkdir -p "$documents"

[ "$(property "$msi" UpgradeCode)" = "$upgrade_code" ] || fail "not the fixed upgrade code"
[ "$(property "$msi" ProductVersion)" = "$version" ] || fail "not version $version"
[ "$(property "$msi" ALLUSERS)" = 1 ] || fail "not a per-machine install"
[ "$(property "$msi" ProductLanguage)" = 1036 ] || fail "not in French"
# The product and package codes are the version's, made from the upgrade code.
version_code() { python3 -c 'import sys, uuid; print(str(uuid.uuid5(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' "$upgrade_code" "$1"; }
product=$(property "$msi" ProductCode)
[ "$product" = "{$(version_code "product $version")}" ] || fail "the product code $product is not the version's"
msiinfo suminfo "$msi" | grep -q "^Revision number (UUID): {$(version_code "package $version")}$" ||
    fail "the package code is not the version's"
summary=$(msiinfo suminfo "$msi")
printf '%s\n' "$summary" | grep -q "^Title: Base de données d'installation$" || fail "its summary's title is not French"
printf '%s\n' "$summary" | grep -q "^Template: x64;1036$" || fail "its summary's language is not French"
shortcut_row=$(msiinfo export "$msi" Shortcut | tr -d '\r' | grep "^StartMenuShortcut	")
[ "$(printf '%s' "$shortcut_row" | cut -f 2-3)" = "$(printf 'ProgramMenuFolder\tEleves')" ] ||
    fail "no Start-menu shortcut named Eleves"
# Started in the user's Documents, where a standard account may save.
[ "$(printf '%s' "$shortcut_row" | cut -f 12)" = PersonalFolder ] || fail "the shortcut does not start in Documents"
[ "$(printf '%s' "$shortcut_row" | cut -f 7)" = "Convertit l'export des comptes de l'ENT en fichier d'import des élèves" ] ||
    fail "the shortcut has no French description"

run msiexec /i "$(windows_name "$msi")" /qn || fail "the silent install failed"
installed="$ELEVES_WINE_PREFIX/drive_c/Program Files/Eleves"
guide_row=$(msiinfo export "$msi" Shortcut | tr -d '\r' | grep "^GuideShortcut	")
[ "$(printf '%s' "$guide_row" | cut -f 2-3)" = "$(printf "ProgramMenuFolder\tGuide d'utilisation d'Eleves")" ] ||
    fail "no Start-menu shortcut to the guide"
for file in eleves.exe eleves-convert.exe LISEZMOI.txt guide.html exemples/export-ent.csv exemples/eleves.csv; do
    [ -f "$installed/$file" ] || fail "$file is not installed"
done
"$(dirname "$0")/check_readme.sh" installed "$installed/LISEZMOI.txt" "$version"
"$(dirname "$0")/check_licence.sh" "$installed" || fail "the licence or the notices"
# Windows puts a per-machine shortcut in the Start menu of all users; Wine, in
# that of the user who installs.
shortcut=
for menu in "$ELEVES_WINE_PREFIX/drive_c/ProgramData" "$ELEVES_WINE_PREFIX/drive_c/users/$(id -un)/AppData/Roaming"; do
    [ -f "$menu/Microsoft/Windows/Start Menu/Programs/Eleves.lnk" ] && shortcut="$menu/Microsoft/Windows/Start Menu/Programs/Eleves.lnk"
done
[ -n "$shortcut" ] || fail "no shortcut in the Start menu"
[ -f "$(dirname "$shortcut")/Guide d'utilisation d'Eleves.lnk" ] || fail "no shortcut to the guide in the Start menu"
# Started from it, as the Start menu starts it, the window's dialogs start in
# the user's Documents, where a standard account may write: an export named
# there without its folder loads, and the first save proposes eleves.csv there.
cp "$examples/export-ent.csv" "$documents/export-ent.csv"
ELEVES_WINE_ON_X=1 run explorer /desktop=eleves,1280x800 "$(windows_name "$driver")" "$(windows_name "$shortcut")" \
    export-ent.csv - "$(windows_name "$scratch")" "$(windows_name "$scratch/report")" || true
[ "$(cat "$scratch/report" 2> /dev/null)" = ok ] || fail "started from its shortcut: $(cat "$scratch/report" 2> /dev/null)"
cmp -s "$documents/eleves.csv" "$examples/eleves.csv" || fail "the first save from the shortcut is not eleves.csv in Documents"
run reg query "$(uninstall_key "$product")" > "$scratch/entry" 2> /dev/null || fail "no entry among the installed programs"
tr -d '\r' < "$scratch/entry" > "$scratch/entry.txt"
grep -q "DisplayVersion.*REG_SZ.*$version" "$scratch/entry.txt" || fail "the entry does not give the version"
grep -q "DisplayName.*REG_SZ.*Eleves, conversion des comptes ENT" "$scratch/entry.txt" || fail "the entry is not named"
# The icon that the list shows: the installer's own record of the product.
run reg query 'HKLM\Software\Classes\Installer\Products' /s 2> /dev/null | tr -d '\r' |
    grep -a -F -q "\\Installer\\$product\\eleves.ico" || fail "the entry has no icon"
[ -f "$ELEVES_WINE_PREFIX/drive_c/windows/Installer/$product/eleves.ico" ] || fail "the entry's icon is not kept"
run 'C:\Program Files\Eleves\eleves-convert.exe' 'C:\Program Files\Eleves\exemples\export-ent.csv' > "$scratch/eleves.csv" ||
    fail "the installed tool did not convert the example"
cmp -s "$scratch/eleves.csv" "$examples/eleves.csv" || fail "the installed tool converts the example otherwise"

# A newer version replaces this one: one entry left, the newer one's.
mkdir -p "$scratch/newer"
# Made from the folder that the build laid the installer out from.
cp -r "$(dirname "$msi")/packaging/windows/staging/." "$scratch/newer/"
sed -i -e "s/Version=\"$version\"/Version=\"9.0.0.0\"/" \
    -e "s/$(version_code "product $version")/$(version_code "product 9.0.0.0")/" "$scratch/newer/eleves.wxs"
(cd "$scratch/newer" && wixl --arch x64 -o newer.msi eleves.wxs 2> /dev/null) || fail "could not make a newer installer"
newer_product=$(property "$scratch/newer/newer.msi" ProductCode)
run msiexec /i "$(windows_name "$scratch/newer/newer.msi")" /qn || fail "the newer version did not install"
run reg query "$(uninstall_key "$product")" > /dev/null 2>&1 && fail "the older version stays beside the newer one"
run reg query "$(uninstall_key "$newer_product")" > /dev/null 2>&1 || fail "the newer version has no entry"
[ -f "$installed/eleves.exe" ] || fail "the upgrade lost the program"

run msiexec /x "$(windows_name "$scratch/newer/newer.msi")" /qn || fail "the silent removal failed"
[ ! -e "$installed" ] || fail "files are left in Program Files: $(ls -R "$installed")"
[ ! -e "$shortcut" ] || fail "the shortcut is left in the Start menu"
run reg query "$(uninstall_key "$newer_product")" > /dev/null 2>&1 && fail "the entry is left among the installed programs"
echo "installer: $(stat -c %s "$msi") bytes, installs, upgrades and goes cleanly"
