# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
# Keeps, of a text written for several variants at once (a manual page in
# English and in French, LISEZMOI.txt installed and portable), the lines of
# one: those after a mark naming it, a line ".\" [NAME]", and those after
# ".\" [all]". The marks, and the lines before the first, go.
# Usage: awk -v variant=NAME -f variant.awk SOURCE > TEXT
/^\.\\" \[[a-z]+\]$/ {
    name = substr($0, 6, length($0) - 6)
    keep = name == "all" || name == variant
    next
}
keep { print }
