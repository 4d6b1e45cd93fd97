#!/usr/bin/env python3
"""Generates a synthetic BBS tree for the benchmarks: areas of files.bbs
lists (8.3 names, descriptions, comment sections, extended description
lines, wildcard lines, offline entries) with the listed files on disk
(sparse, with sizes and dates), a generic area list and a quorbel.cfg.

    generate_bbs.py tree ROOT --areas N --entries M [--seed S] [--no-files]
                         [--dupes FRACTION] [--short-names]
    generate_bbs.py names FILE --count N [--seed S]

`names` writes only file names, one a line, for sorting benchmarks.
--short-names draws stems of 3 to 8 characters instead of 5 to 8: short
stems repeat by chance, so that about one name in eight has a duplicate
somewhere on the board once extensions are ignored.
"""
import argparse
import os
import random

EXTENSIONS = ["ZIP", "ZIP", "ZIP", "ARJ", "LZH", "ARC", "TXT", "GIF", "EXE", "DOC"]
ALPHABET = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_"
WORDS = ("utility shareware game graphics driver update patch version new fast small "
         "editor viewer archive collection music modem terminal door bbs fido mail "
         "offline reader text adventure arcade demo source code library windows os2 "
         "dos unix network printer font icon sound player tracker compiler basic "
         "pascal assembler tutorial document manual registered freeware beta").split()
FIRST_DAY = 631152000   # 1990-01-01
LAST_DAY = 1704067200   # 2024-01-01


def file_name(rng, taken, shared=None, dupes=0.0, shortest=5):
    """A name not yet in `taken`; with probability `dupes` one that another
    area already uses (from `shared`), so that the BBS holds duplicates."""
    if shared and rng.random() < dupes:
        name = rng.choice(shared)
        if name.lower() not in taken:
            taken.add(name.lower())
            return name
    while True:
        stem = "".join(rng.choice(ALPHABET) for _ in range(rng.randint(shortest, 8)))
        name = stem + "." + rng.choice(EXTENSIONS)
        key = name.lower()
        if key not in taken:
            taken.add(key)
            return name


def description(rng):
    words = [rng.choice(WORDS) for _ in range(rng.randint(3, 9))]
    words[0] = words[0].capitalize()
    return " ".join(words)


def make_file(path, rng):
    size = int(rng.lognormvariate(11.5, 1.5)) % 20_000_000 + 1
    with open(path, "wb") as handle:
        handle.truncate(size)
    when = rng.randint(FIRST_DAY, LAST_DAY)
    os.utime(path, (when, when))


def area_lines(rng, entries, directory, with_files, shared, dupes, on_disk_every, shortest):
    """The lines of one files.bbs; creates the files it lists (every
    `on_disk_every`th of them when that is set, else 95% of them)."""
    lines = []
    taken = set()
    made = 0
    section = 0
    while made < entries:
        if made % 50 == 0:
            section += 1
            lines.append("-" * 10 + " Section %d " % section + "-" * 10)
            if rng.random() < 0.5:
                lines.append(" " + description(rng))
        roll = rng.random()
        if roll < 0.01 and entries - made >= 3:
            stem = "PIC%05d" % made
            taken.add(stem.lower())
            count = 3
            if with_files:
                for letter in "ABC"[:count]:
                    make_file(os.path.join(directory, stem[:7] + letter + ".GIF"), rng)
            lines.append("%s*.GIF  %s" % (stem[:7], description(rng)))
            made += count
            continue
        name = file_name(rng, taken, shared, dupes, shortest)
        if len(shared) < 100000:
            shared.append(name)
        lines.append("%-13s %s" % (name, description(rng)))
        if rng.random() < 0.1:
            lines.append("  + " + description(rng))
        if on_disk_every:
            on_disk = made % on_disk_every == 0
        else:
            on_disk = rng.random() >= 0.05   # 5% offline
        if with_files and on_disk:
            make_file(os.path.join(directory, name), rng)
        made += 1
    if with_files and not on_disk_every:
        for _ in range(max(1, entries // 50)):   # orphans
            make_file(os.path.join(directory, file_name(rng, taken)), rng)
    return lines


def make_tree(args):
    rng = random.Random(args.seed)
    root = os.path.abspath(args.root)
    os.makedirs(root, exist_ok=True)
    area_list = ["AREACOUNT %d" % args.areas]
    shared = []
    for index in range(args.areas):
        name = "AREA%04d" % (index + 1)
        directory = os.path.join(root, "files", name)
        os.makedirs(directory, exist_ok=True)
        lines = area_lines(rng, args.entries, directory, not args.no_files, shared, args.dupes,
                           args.on_disk_every, 3 if args.short_names else 5)
        with open(os.path.join(directory, "files.bbs"), "wb") as handle:
            handle.write(("\r\n".join(lines) + "\r\n").encode("ascii"))
        area_list.append("%s %s" % (name, directory))
    with open(os.path.join(root, "areas.txt"), "w") as handle:
        handle.write("\n".join(area_list) + "\n")
    with open(os.path.join(root, "quorbel.cfg"), "w") as handle:
        handle.write("sysinfo %s\nBBS_TYPE GENERIC\nExtendedDesc +\nAutoFB NO\n"
                     % os.path.join(root, "areas.txt"))


def make_names(args):
    rng = random.Random(args.seed)
    taken = set()
    with open(args.file, "w") as handle:
        for _ in range(args.count):
            handle.write(file_name(rng, taken) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    commands = parser.add_subparsers(dest="command", required=True)
    tree = commands.add_parser("tree")
    tree.add_argument("root")
    tree.add_argument("--areas", type=int, default=1)
    tree.add_argument("--entries", type=int, default=1000)
    tree.add_argument("--seed", type=int, default=1)
    tree.add_argument("--no-files", action="store_true")
    tree.add_argument("--dupes", type=float, default=0.0)
    tree.add_argument("--on-disk-every", type=int, default=0)
    tree.add_argument("--short-names", action="store_true")
    names = commands.add_parser("names")
    names.add_argument("file")
    names.add_argument("--count", type=int, default=1000000)
    names.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if args.command == "tree":
        make_tree(args)
    else:
        make_names(args)


if __name__ == "__main__":
    main()
