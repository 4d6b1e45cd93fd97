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


def archives():
    import io
    import tarfile
    import zipfile

    def zipped(entries, method=zipfile.ZIP_DEFLATED):
        out = io.BytesIO()
        with zipfile.ZipFile(out, "w", method) as z:
            for name, data in entries:
                z.writestr(name, data)
        return out.getvalue()

    def tarred(mode, entries):
        out = io.BytesIO()
        with tarfile.open(fileobj=out, mode=mode) as t:
            for name, kind, data in entries:
                info = tarfile.TarInfo(name)
                info.type = kind
                if kind == tarfile.SYMTYPE:
                    info.linkname = "/etc/passwd"
                info.size = len(data) if kind == tarfile.REGTYPE else 0
                t.addfile(info, io.BytesIO(data) if kind == tarfile.REGTYPE else None)
        return out.getvalue()

    diz = b"A game\r\nfor two\r\n"
    plain = zipped([("FILE_ID.DIZ", diz), ("GAME.EXE", b"MZ" * 500)])
    hostile = [("../up.txt", tarfile.REGTYPE, b"up"), ("/abs.txt", tarfile.REGTYPE, b"abs"),
               ("link", tarfile.SYMTYPE, b""), ("link/in.txt", tarfile.REGTYPE, b"in"),
               ("dev", tarfile.CHRTYPE, b""), ("bell\x07.txt", tarfile.REGTYPE, b"b"),
               ("FILE_ID.DIZ", tarfile.REGTYPE, diz)]
    return {"plain.zip": plain, "stored.zip": zipped([("desc.sdi", diz)], zipfile.ZIP_STORED),
            "cut.zip": plain[:len(plain) // 2], "hostile.tar": tarred("w", hostile),
            "hostile.tgz": tarred("w:gz", hostile), "hostile.tbz": tarred("w:bz2", hostile),
            "hostile.txz": tarred("w:xz", hostile), "arj-head.bin": b"\x60\xea" + b"\0" * 40}


SEEDS = {"archive_reader_fuzz": archives, "maximus_areas_fuzz": maximus, "lora_areas_fuzz": lora, "sbbs_areas_fuzz": sbbs}


def main():
    target, directory = sys.argv[1], sys.argv[2]
    os.makedirs(directory, exist_ok=True)
    for name, data in SEEDS.get(target, dict)().items():
        with open(os.path.join(directory, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
