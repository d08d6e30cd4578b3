#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The eleves authors
"""Writes the Windows form of the main icon: the same picture as the PNG that
Linux uses, a 32 x 32 image in 16 colours, as an icon file of one image whose
palette entries that the PNG makes transparent are masked out.
Usage: png_to_ico.py MAINICON.png MAINICON.ico"""
import struct
import sys
import zlib


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG file")
    at = 8
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        yield kind, data[at + 8:at + 8 + length]
        at += 12 + length


def paeth(left, up, corner):
    guess = left + up - corner
    best = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
    return best[2]


def unfiltered_rows(pixels, width, height, bits):
    stride = (width * bits + 7) // 8
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind, row = pixels[at], bytearray(pixels[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = row[i - 1] if i else 0
            corner = previous[i - 1] if i else 0
            up = previous[i]
            add = {0: 0, 1: left, 2: up, 3: (left + up) // 2, 4: paeth(left, up, corner)}[kind]
            row[i] = (row[i] + add) & 0xFF
        yield bytes(row)
        previous = row


def read_png(path):
    data = open(path, "rb").read()
    idat, palette, alpha = b"", b"", b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            width, height, bits, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat += body
    if (width, height, bits, colour, interlace) != (32, 32, 4, 3, 0):
        sys.exit("the icon must be a 32 x 32 PNG of 16 palette colours, not interlaced")
    rows = list(unfiltered_rows(zlib.decompress(idat), width, height, bits))
    colours = [tuple(palette[i:i + 3]) for i in range(0, len(palette), 3)]
    colours += [(0, 0, 0)] * (16 - len(colours))
    clear = {index for index, value in enumerate(alpha) if value < 128}
    return rows, colours, clear


def write_ico(path, rows, colours, clear):
    size = 32
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, 0, 0, 0, 16, 0)
    palette = b"".join(bytes((blue, green, red, 0)) for red, green, blue in colours)
    # Bottom-up, as a bitmap's rows are; both row lengths are multiples of 4.
    image = b"".join(reversed(rows))
    mask = b""
    for row in reversed(rows):
        bits = 0
        for x in range(size):
            index = row[x // 2] >> 4 if x % 2 == 0 else row[x // 2] & 0x0F
            bits = bits << 1 | (index in clear)
        mask += bits.to_bytes(4, "big")
    body = header + palette + image + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(body), 22)
    with open(path, "wb") as out:
        out.write(directory + body)


if __name__ == "__main__":
    write_ico(sys.argv[2], *read_png(sys.argv[1]))
