#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
"""Writes a large, realistic ENT account export on standard output, for the
benchmarks: a header line, then one account a line, twelve ";"-ended fields,
pupils about 40 % of them. The same arguments always give the same bytes."""

import argparse
import random
import sys
import unicodedata

FIRST_NAMES = ["Léa", "Noé", "Chloé", "Zoé", "Inès", "Maël", "Anaïs", "Hélène", "Jérôme", "François",
               "Gaëlle", "Loïc", "Mathis", "Camille", "Hugo", "Emma", "Nathan", "Louise", "Raphaël", "Jade"]
LAST_NAMES = ["Martin", "Lefèvre", "Durand", "Moreau", "Girard", "Bérard", "Müller", "Nguyen", "Dupré",
              "Lemaître", "Roux", "Fontaine", "Chevalier", "Benoît", "Garnier", "Faure", "Mercier", "Brun"]
CLASSES = ["6A", "6B", "5A", "5C", "4B", "3A", "2nde 3", "1ère G2", "Tle G1"]
PROFILES = ["Eleve"] * 40 + ["Responsable"] * 35 + ["Enseignant"] * 15 + ["Personnel"] * 8 + ["Invité", "eleve"]
HEADER = ("Identifiant;Numéro;Classe;Profil;Prénom;Nom;Date de naissance;Courriel;UAI;"
          "Identifiant de connexion;Code d'activation;Date de création;")
CODE_LETTERS = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789"


def plain(text):
    return (text.lower().replace("é", "e").replace("è", "e").replace("ë", "e").replace("ï", "i")
            .replace("ü", "u").replace("â", "a").replace("î", "i").replace("ç", "c").replace(" ", ""))


def unaccented(text):
    return unicodedata.normalize("NFKD", text).encode("ascii", "ignore").decode("ascii")


def account(number, pick, ascii_only):
    profile = pick.choice(PROFILES)
    first, last = pick.choice(FIRST_NAMES), pick.choice(LAST_NAMES)
    if ascii_only:
        first, last = unaccented(first), unaccented(last)
    login = f"{plain(first)}.{plain(last)}{number % 97}"
    pupil = profile.lower() == "eleve"
    fields = [
        f"U{number:08d}",
        str(2400 + number),
        (unaccented if ascii_only else str)(pick.choice(CLASSES)) if pupil else "",
        profile,
        first,
        last,
        f"{pick.randint(1, 28):02d}/{pick.randint(1, 12):02d}/{pick.randint(2007, 2014)}" if pupil else "",
        f"{login}@ent.example",
        "0999001A",
        login,
        "".join(pick.choice(CODE_LETTERS) for _ in range(8)),
        "2025-09-01",
    ]
    extra = ["Latin", "Section europeenne" if ascii_only else "Section européenne"] if pick.random() < 0.05 else []
    return ";".join(fields + extra) + ";"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--lines", type=int, default=100000, help="accounts after the header line")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--encoding", choices=["cp1252", "utf8"], default="cp1252")
    parser.add_argument("--mixed-eol", action="store_true",
                        help="end lines with CR LF, LF or a lone CR, mixed, instead of CR LF alone")
    parser.add_argument("--ascii-names", action="store_true",
                        help="names and classes without accents, as many schools have them: then only"
                             " the header and a few profiles hold a byte past ASCII")
    arguments = parser.parse_args()
    pick = random.Random(arguments.seed)
    breaks = ["\r\n"] * 6 + ["\n"] * 3 + ["\r"] if arguments.mixed_eol else ["\r\n"]
    out = sys.stdout.buffer
    lines = [HEADER] + [account(number, pick, arguments.ascii_names) for number in range(1, arguments.lines + 1)]
    chunk = []
    for line in lines:
        chunk.append(line + pick.choice(breaks))
        if len(chunk) == 10000:
            out.write("".join(chunk).encode(arguments.encoding))
            chunk = []
    out.write("".join(chunk).encode(arguments.encoding))


if __name__ == "__main__":
    main()
