#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
"""Gives a Windows installer made by wixl a French summary: the title and the
template's language, which wixl writes in English whatever the description
says (msitools' own library, through its GObject bindings).
Usage: french_summary.py INSTALLER.msi"""

import sys

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

FRENCH = 1036


def main(path):
    database = Libmsi.Database.new(path, Libmsi.DbFlags.TRANSACT, None)
    summary = Libmsi.SummaryInfo.new(database, 2)
    platform = summary.get_string(Libmsi.Property.TEMPLATE).split(";")[0]
    summary.set_string(Libmsi.Property.TITLE, "Base de données d'installation")
    summary.set_string(Libmsi.Property.TEMPLATE, f"{platform};{FRENCH}")
    summary.persist()
    database.commit()


if __name__ == "__main__":
    main(sys.argv[1])
