#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# What LISEZMOI.txt must tell the reader of each Windows form, in French: how
# to start the window (from the Start menu, or from the unpacked folder), that
# a file of the chosen name is replaced without a question, that closing the
# window drops the rows not saved, how accents are shown and saved, the tool
# from any folder, and, for the zip alone, that nothing is to be installed.
# Usage: check_readme.sh installed|portable LISEZMOI.txt VERSION
set -eu
form=$1
readme=$2
version=$3
fail() { echo "LISEZMOI.txt ($form): $1" >&2; exit 1; }
text=$(tr -d '\r' < "$readme")
says() { printf '%s\n' "$text" | tr '\n' ' ' | grep -q -F -- "$1" || fail "does not say: $1"; }

head -c 3 "$readme" | od -An -tx1 | grep -q 'ef bb bf' || fail "is not marked as UTF-8"
[ "$(grep -c "$(printf '\r')$" "$readme")" -eq "$(wc -l < "$readme")" ] || fail "has lines without CR LF"
title=$(printf '%s\n' "$text" | sed -n 1p | sed 's/^\xef\xbb\xbf//')
[ "$title" = "Eleves $version" ] || fail "its title is $title"
underline=$(printf '%s\n' "$text" | sed -n 2p)
[ "${#underline}" -eq "${#title}" ] && [ -z "$(printf '%s' "$underline" | tr -d =)" ] ||
    fail "its title is underlined with ${#underline} characters under ${#title}"
says "remplacé sans question"
says "Fermer la fenêtre abandonne, sans question, les lignes qui n'ont pas été enregistrées"
says "est enregistré comme « ? »"
says "Depuis n'importe quel dossier"
says "Le guide d'utilisation (guide.html"
case "$form" in
installed)
    says "Ouvrez le menu Démarrer et choisissez « Eleves »"
    says "eleves.csv est proposé dans votre dossier Documents"
    says '"C:\Program Files\Eleves\eleves-convert.exe" export-ent.csv -o eleves.csv'
    says "msiexec /x"
    ! printf '%s' "$text" | grep -q "Aucune installation" || fail "says that nothing is to be installed"
    ;;
portable)
    says "Lancez eleves.exe depuis le dossier décompressé"
    says "Aucune installation n'est nécessaire pour cette archive"
    ! printf '%s' "$text" | grep -q "menu Démarrer" || fail "speaks of a Start-menu entry"
    ;;
*)
    fail "no such form"
    ;;
esac
