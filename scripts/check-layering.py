#!/usr/bin/env python3
"""Fails when a folder of src/ includes a folder above it, or when code
outside src/platform/ includes an operating-system header.

The order, lowest first: platform, core, filelist | ui (side by side:
neither uses the other), ops, search, batch, app.

Usage: check-layering.py [SRC_DIR]
"""
import pathlib
import re
import sys

RANK = {"platform": 0, "core": 1, "filelist": 2, "ui": 2, "ops": 3, "search": 4, "batch": 5, "app": 6}
OWN_INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z_]+)/')
OS_HEADER = re.compile(
    r"^\s*#\s*include\s+<(unistd|fcntl|dirent|signal|spawn|pthread|termios|poll|curses|"
    r"ncursesw?/.*|term|sys/.*)\.h>")


def faults_in(src: pathlib.Path):
    for path in sorted(src.rglob("*.[ch]pp")):
        folder = path.relative_to(src).parts[0]
        own = RANK.get(folder)
        if own is None:
            yield f"{path}: folder '{folder}' has no place in the layer order"
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            used = OWN_INCLUDE.match(line)
            if used and used.group(1) in RANK:
                other = used.group(1)
                rank = RANK[other]
                if rank > own or (rank == own and other != folder):
                    yield f"{path}:{number}: {folder} may not include {other}/"
            if folder != "platform" and OS_HEADER.match(line):
                yield f"{path}:{number}: only src/platform/ talks to the operating system"


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent / "../src")
    faults = list(faults_in(src))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"layering: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    print("layering: every include points downward")
    return 0


if __name__ == "__main__":
    sys.exit(main())
