#!/usr/bin/env python3
"""Fails when a folder of src/ includes a folder above it, when a file of
ops/, search/ or batch/ reaches a ui/ header (directly or through other
headers of src/: those folders ask the sysop only through the operations'
dialog seam), or when code outside src/platform/ includes an
operating-system header.

The order, lowest first: platform, core, filelist | ui (side by side:
neither uses the other), ops, search, batch, app.

Usage: check-layering.py [SRC_DIR]
"""
import pathlib
import re
import sys

RANK = {"platform": 0, "core": 1, "filelist": 2, "ui": 2, "ops": 3, "search": 4, "batch": 5, "app": 6}
# Folders that never reach the window layer, not even through a header.
WITHOUT_UI = ("ops", "search", "batch")
OWN_INCLUDE = re.compile(r'^\s*#\s*include\s+"(([a-z_]+)/[^"]+)"')
OS_HEADER = re.compile(
    r"^\s*#\s*include\s+<(unistd|fcntl|dirent|signal|spawn|pthread|termios|poll|curses|"
    r"ncursesw?/.*|term|sys/.*)\.h>")


def folder_of(relative: str) -> str:
    return relative.split("/", 1)[0]


def own_includes(src: pathlib.Path, path: pathlib.Path):
    """(line number, included path relative to src) for each include of src/."""
    for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
        used = OWN_INCLUDE.match(line)
        if used:
            yield number, used.group(1)


def ui_route(start: str, graph: dict) -> list:
    """The shortest chain of includes from `start` to a ui/ header, or []."""
    seen = {start}
    queue = [[start]]
    while queue:
        chain = queue.pop(0)
        for included in graph.get(chain[-1], ()):
            if included in seen:
                continue
            if folder_of(included) == "ui":
                return chain + [included]
            seen.add(included)
            queue.append(chain + [included])
    return []


def ui_faults(src: pathlib.Path, files: list):
    graph = {}
    for path in files:
        relative = path.relative_to(src).as_posix()
        graph[relative] = [included for _, included in own_includes(src, path)
                           if (src / included).is_file()]
    for path in files:
        relative = path.relative_to(src).as_posix()
        folder = folder_of(relative)
        if folder not in WITHOUT_UI:
            continue
        for number, included in own_includes(src, path):
            if folder_of(included) == "ui":
                yield (f"{path}:{number}: {folder} may not include ui/ "
                       "(it asks through ops/operation_dialogs.hpp)")
            elif (src / included).is_file():
                route = ui_route(included, graph)
                if route:
                    yield (f"{path}:{number}: {folder} may not reach ui/ through its includes: "
                           + " -> ".join(route))


def faults_in(src: pathlib.Path):
    files = sorted(src.rglob("*.[ch]pp"))
    for path in files:
        folder = path.relative_to(src).parts[0]
        own = RANK.get(folder)
        if own is None:
            yield f"{path}: folder '{folder}' has no place in the layer order"
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            used = OWN_INCLUDE.match(line)
            if used and used.group(2) in RANK:
                other = used.group(2)
                rank = RANK[other]
                if rank > own or (rank == own and other != folder):
                    yield f"{path}:{number}: {folder} may not include {other}/"
            if folder != "platform" and OS_HEADER.match(line):
                yield f"{path}:{number}: only src/platform/ talks to the operating system"
    yield from ui_faults(src, files)


def main() -> int:
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent / "../src")
    faults = list(faults_in(src))
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"layering: {len(faults)} fault(s)", file=sys.stderr)
        return 1
    print("layering: every include points downward, and no operation reaches ui/")
    return 0


if __name__ == "__main__":
    sys.exit(main())
