#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
"""Gives a Windows installer made by wixl the summary it should have, through
msitools' own library and its GObject bindings: a French title and template
language, which wixl writes in English whatever the description says; the
version's package code, where wixl draws a new one at each build; and, when
SOURCE_DATE_EPOCH is set, that time as its creation and last save, instead of
the build's.
Usage: installer_summary.py INSTALLER.msi PACKAGE_CODE"""

import os
import sys

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import Libmsi  # noqa: E402

FRENCH = 1036
# A FILETIME counts tenths of microseconds from 1601.
FILETIME_OF_1970 = 116444736000000000
FILETIME_PER_SECOND = 10_000_000


def main(path, package_code):
    database = Libmsi.Database.new(path, Libmsi.DbFlags.TRANSACT, None)
    summary = Libmsi.SummaryInfo.new(database, 5)
    platform = summary.get_string(Libmsi.Property.TEMPLATE).split(";")[0]
    summary.set_string(Libmsi.Property.TITLE, "Base de données d'installation")
    summary.set_string(Libmsi.Property.TEMPLATE, f"{platform};{FRENCH}")
    summary.set_string(Libmsi.Property.UUID, "{" + package_code + "}")
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if epoch:
        time = FILETIME_OF_1970 + int(epoch) * FILETIME_PER_SECOND
        summary.set_filetime(Libmsi.Property.CREATED_TM, time)
        summary.set_filetime(Libmsi.Property.LASTSAVED_TM, time)
    summary.persist()
    database.commit()


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
