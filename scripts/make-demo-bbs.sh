#!/usr/bin/env bash
# Lays out the sample BBS from demo/ in the directory given: copies the
# configuration, area list and file areas, builds the sample archives (zip,
# arj, lzh, arc, 7z, rar, tar.gz and a zip named .ARJ) from their text sources
# with the real archivers, gives the files
# a spread of dates and makes one file read-only.
set -euo pipefail
repo="$(cd "$(dirname "$0")/.." && pwd)"
dest="${1:?usage: make-demo-bbs.sh DIRECTORY}"
mkdir -p "$dest"
dest="$(cd "$dest" && pwd)"

cp -R "$repo/demo/quorbel.cfg" "$repo/demo/areas.lst" "$repo/demo/files" "$repo/demo/lists" "$dest/"
chmod -R u+w "$dest"

# Builds ARCHIVE from the files of SOURCE with the archiver its extension
# names, or the one SOURCE/.made-by names (a zip named .ARJ, as uploads
# sometimes are).
build_archive() {
    local source="$1" archive="$2"
    local members kind
    members=$(cd "$source" && ls)
    rm -f "$archive"
    kind="${archive##*.}"
    [[ -f "$source/.made-by" ]] && kind=$(tr a-z A-Z <"$source/.made-by")
    case "$kind" in
        7Z) (cd "$source" && 7zz a -bd -bso0 "$archive" $members) </dev/null >/dev/null ;;
        # Fixed times and owners: the same bytes, and so the same size, on
        # every machine.
        GZ) (cd "$source" && tar --sort=name --mtime=@0 --owner=0 --group=0 --numeric-owner \
            -cf - $members | gzip -n -9 >"$archive") ;;
        ZIP) (cd "$source" && zip -q -j -X "$archive" $members) ;;
        ARJ) (cd "$source" && arj a -y "$archive" $members) </dev/null >/dev/null ;;
        ARC) (cd "$source" && arc a "$archive" $members) </dev/null >/dev/null ;;
        LZH) (cd "$source" && jlha a "$archive" $members) </dev/null >/dev/null ;;
        # No free RAR creator: a stored RAR 4 from the block layout.
        RAR) (cd "$source" && python3 "$repo/scripts/make-rar.py" "$archive" $members) ;;
    esac
    chmod 0644 "$archive"
}

for area_dir in "$repo"/demo/archive-sources/*/; do
    area=$(basename "$area_dir")
    case "$area" in
        newup) target="$dest/files/newup" ;;
        utils) target="$dest/files/utils" ;;
        games) target="$dest/files/games" ;;
        *) continue ;;
    esac
    for source in "$area_dir"*/; do
        build_archive "$source" "$target/$(basename "$source")"
    done
done

# A spread of dates, so that sorting by date shows something.
touch -d '1995-06-14 10:00' "$dest/files/texts/RFC0959.TXT"
touch -d '1999-12-31 23:59' "$dest/files/ham/LOGBOOK.TXT"
touch -d '2003-02-01 08:30' "$dest/files/utils/DISKCHK.ARJ"
touch -d '2011-09-09 09:09' "$dest/files/utils/OLDTOOL.ARC"
touch -d '2020-05-05 12:00' "$dest/files/graphics/LOGO.TXT"

# A sysop's write-protected file: never deleted, replaced or overwritten.
chmod a-w "$dest/files/newup/QMODEM.TXT"
