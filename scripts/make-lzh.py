#!/usr/bin/env python3
"""Writes a stored (-lh0-, level 0) LHA archive of the given files.

Debian has no LHA creator; the sample BBS and the tests make their .lzh
archives with this script. Usage: make-lzh.py ARCHIVE FILE...
"""
import os
import struct
import sys
import time


def crc16(data):
    """CRC-16 as LHA uses it (polynomial 0xA001, reflected, start 0)."""
    crc = 0
    for byte in data:
        crc ^= byte
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def dos_stamp(seconds):
    t = time.localtime(seconds)
    dos_time = (t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec // 2)
    dos_date = ((max(t.tm_year, 1980) - 1980) << 9) | (t.tm_mon << 5) | t.tm_mday
    return dos_time, dos_date


def member(path):
    with open(path, "rb") as f:
        data = f.read()
    name = os.path.basename(path).encode("latin-1")
    dos_time, dos_date = dos_stamp(os.stat(path).st_mtime)
    body = (b"-lh0-" + struct.pack("<IIHHBB", len(data), len(data), dos_time, dos_date, 0x20, 0)
            + bytes([len(name)]) + name + struct.pack("<H", crc16(data)))
    header = bytes([len(body), sum(body) & 0xFF]) + body
    return header + data


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: make-lzh.py ARCHIVE FILE...")
    with open(sys.argv[1], "wb") as out:
        for path in sys.argv[2:]:
            out.write(member(path))
        out.write(b"\0")


if __name__ == "__main__":
    main()
