#!/usr/bin/env python3
"""Writes the binary seed inputs of a fuzz target into a directory.

Binary fixtures are not kept in the repository; the area-file seeds are made
here from the same record layouts the tests write. Usage:
make_seeds.py TARGET DIRECTORY (targets without binary seeds write nothing).
"""
import os
import struct
import sys


def record(length, fields):
    data = bytearray(length)
    for offset, value in fields:
        data[offset:offset + len(value)] = value
    return bytes(data)


def maximus():
    first = record(900, [(4, struct.pack("<H", 900)), (8, b"NEW"), (398, b"C:\\FILES\\NEW\\"),
                         (718, b"New uploads")])
    empty = record(900, [(8, b"EMPTY")])
    util = record(900, [(8, b"UTIL"), (398, b"/srv/files/util/"), (638, b"/srv/lists/util.bbs"),
                        (718, b"Utilities")])
    zero = record(800, [(4, b"\0\0"), (8, b"ZERO"), (398, b"/z/")])
    return {"three.dat": first + empty + util, "zero-length.dat": zero + zero,
            "truncated.dat": (first + util)[:1500], "no-nul.dat": b"x" * 800}


def lora():
    one = record(640, [(0, b"Games"), (70, struct.pack("<h", 12)), (112, b"FILES\\NEW\\"),
                       (152, b"LISTS\\NEW.BBS")])
    two = record(640, [(0, b"Root"), (70, struct.pack("<h", -3)), (112, b"\\FILES\\NEW")])
    return {"two.dat": one + two + b"partial", "no-nul.dat": b"y" * 640}


def sbbs():
    one = record(253, [(1, b"Area"), (62, b"files"), (156, b"lists/a.bbs")])
    star = record(253, [(1, b"Star"), (62, b"/srv/files/"), (156, b"*none")])
    return {"two.dat": one + star + b"cut", "no-nul.dat": b"z" * 253}


SEEDS = {"maximus_areas_fuzz": maximus, "lora_areas_fuzz": lora, "sbbs_areas_fuzz": sbbs}


def main():
    target, directory = sys.argv[1], sys.argv[2]
    os.makedirs(directory, exist_ok=True)
    for name, data in SEEDS.get(target, dict)().items():
        with open(os.path.join(directory, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
