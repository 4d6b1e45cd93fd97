#!/usr/bin/env python3
"""Writes a stored (method 0x30) RAR 4 archive of the given files.

Debian has no free RAR creator; the sample BBS and the tests make their
.rar archives with this script, from the RAR 4 block layout: the marker,
the archive header, a file header and the stored bytes per member, and the
end of the archive. Usage: make-rar.py ARCHIVE FILE...
"""
import os
import struct
import sys
import time
import zlib

MARKER = b"Rar!\x1a\x07\x00"


def block(head_type, flags, fields):
    """A block: its CRC (the low 16 bits of the CRC-32 of what follows it),
    type, flags, size and fields."""
    body = struct.pack("<BHH", head_type, flags, 7 + len(fields)) + fields
    return struct.pack("<H", zlib.crc32(body) & 0xFFFF) + body


def dos_stamp(seconds):
    t = time.localtime(seconds)
    dos_time = (t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec // 2)
    dos_date = ((max(t.tm_year, 1980) - 1980) << 9) | (t.tm_mon << 5) | t.tm_mday
    return (dos_date << 16) | dos_time


def member(path):
    with open(path, "rb") as f:
        data = f.read()
    name = os.path.basename(path).encode("latin-1")
    # Packed and unpacked size, host OS (Windows), CRC-32, DOS time, the
    # version to unpack (2.0), method (store), name size, attributes.
    fields = struct.pack("<IIBIIBBHI", len(data), len(data), 2, zlib.crc32(data),
                         dos_stamp(os.stat(path).st_mtime), 20, 0x30, len(name), 0x20) + name
    return block(0x74, 0x8000, fields) + data


def main():
    archive, files = sys.argv[1], sys.argv[2:]
    parts = [MARKER, block(0x73, 0, b"\x00" * 6)]
    parts += [member(path) for path in files]
    parts.append(block(0x7B, 0x4000, b""))
    with open(archive, "wb") as f:
        f.write(b"".join(parts))


if __name__ == "__main__":
    main()
