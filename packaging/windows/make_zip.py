#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
"""Makes the portable zip of a folder so that the same files always give the
same bytes: entries in name order, each with the time of SOURCE_DATE_EPOCH
(in UTC; the time of each file when it is not set), the rights a program or a
text has, and nothing of the builder (owner, extra fields).
Usage: make_zip.py ARCHIVE.zip FOLDER   (FOLDER relative to the working folder)"""

import os
import sys
import time
import zipfile

PROGRAM = 0o755
TEXT = 0o644


def entry_time(path):
    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    seconds = int(epoch) if epoch else int(os.stat(path).st_mtime)
    # The zip format's times start in 1980.
    return time.gmtime(max(seconds, 315532800))[:6]


def entry(path, is_folder):
    info = zipfile.ZipInfo(path + "/" if is_folder else path, entry_time(path))
    rights = PROGRAM if is_folder or os.access(path, os.X_OK) else TEXT
    info.external_attr = ((0o040000 if is_folder else 0o100000) | rights) << 16
    if is_folder:
        info.external_attr |= 0x10  # the folder mark of MS-DOS
    info.create_system = 3  # Unix, whose rights the entries carry
    info.compress_type = zipfile.ZIP_STORED if is_folder else zipfile.ZIP_DEFLATED
    return info


def main(archive, folder):
    paths = [(folder, True)]
    for top, folders, files in os.walk(folder):
        paths += [(os.path.join(top, name), True) for name in folders]
        paths += [(os.path.join(top, name), False) for name in files]
    with zipfile.ZipFile(archive, "w") as packed:
        for path, is_folder in sorted(paths):
            if is_folder:
                packed.writestr(entry(path, True), b"")
            else:
                with open(path, "rb") as content:
                    packed.writestr(entry(path, False), content.read(), compresslevel=9)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
