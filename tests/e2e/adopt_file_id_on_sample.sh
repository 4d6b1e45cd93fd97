#!/usr/bin/env bash
# -file_id and -adopt as cron runs them on the bundled sample BBS (archives
# of all four template kinds made by the real archivers, and a 7z, a rar, a tar.gz
# and a zip named .ARJ read in the process): descriptions imported from
# FILE_ID.DIZ and DESC.SDI, orphans adopted, one "." per area, only changed
# lists rewritten, and a second run that finds nothing to do and writes
# nothing. No temporary directory is left.
source "$(dirname "$0")/lib/preamble.sh" adopt

lay_out_sample_bbs
mkdir "$work/tmp"
export TMP="$work/tmp"
cd "$work/bbs" || exit 1
cp files/texts/files.bbs "$work/texts-before"

setsid "$binary" -file_id -adopt </dev/null >"$work/out" 2>"$work/err"
status=$?
[[ $status -eq 0 ]] || fail "exit status $status"

dots=$(grep -oE '^\.+' "$work/out" | tr -d '\n' | wc -c)
[[ $dots -eq 12 ]] || fail "$dots progress dots for two runs over six areas"
for kind in zip arj arc; do
    grep -q "^PACKED.${kind^^}    Packed Demo v1.0 ($kind)\$" files/newup/files.bbs ||
        fail "PACKED.${kind^^} did not get its FILE_ID.DIZ"
done
grep -q '^PACKED.LZH    Packed Demo v1.0 (lzh) - description from DESC.SDI$' files/newup/files.bbs ||
    fail "PACKED.LZH did not get its DESC.SDI"
grep -q '^ORPHAN.TXT    No description available$' files/newup/files.bbs ||
    fail "ORPHAN.TXT was not adopted with the default description"
grep -q '^DOOMWAD.ZIP   Doom WAD collection'$'\r$' files/games/files.bbs ||
    fail "the area without a list did not get the adopted archive"
# Read in the process: a 7z and a zip named .ARJ adopted, a tar.gz imported.
grep -q '^STARS.7Z      Star map of the galaxy (7z)'$'\r$' files/games/files.bbs ||
    fail "STARS.7Z was not adopted with its FILE_ID.DIZ"
grep -q '^CHESS.ARJ     Chess for two (a zip named .ARJ)'$'\r$' files/games/files.bbs ||
    fail "CHESS.ARJ (a zip) was not adopted with its FILE_ID.DIZ"
grep -q '^ROGUE.RAR     Rogue-like dungeon crawl (rar)'$'\r$' files/games/files.bbs ||
    fail "ROGUE.RAR was not adopted with its FILE_ID.DIZ"
grep -q '^QUAKE.TAR.GZ  Quake levels (tar.gz)$' files/newup/files.bbs ||
    fail "QUAKE.TAR.GZ did not get its FILE_ID.DIZ"
[[ -f files/newup/files.bkp ]] || fail "the changed list has no backup"
# TEXTS has neither an archive nor an orphan.
[[ -e files/texts/files.bkp ]] && fail "the unchanged list of TEXTS was rewritten"
cmp -s files/texts/files.bbs "$work/texts-before" || fail "the list of TEXTS changed"
[[ -z "$(ls -A "$work/tmp")" ]] || fail "temporary files left: $(ls -A "$work/tmp")"

# Nothing new: nothing printed but the progress, nothing written.
before=$(md5sum files/*/files.bbs lists/*.bbs)
setsid "$binary" -file_id -adopt </dev/null >"$work/out2" 2>>"$work/err"
[[ $? -eq 0 ]] || fail "second run: exit status not 0"
grep -qE 'Extracting|adopting' "$work/out2" && fail "the second run found something to do"
[[ "$(md5sum files/*/files.bbs lists/*.bbs)" == "$before" ]] || fail "the second run changed a list"

if ((failures > 0)); then
    echo "--- standard output"; cat "$work/out"
    echo "--- standard error"; cat "$work/err"
fi
finish "-file_id and -adopt on the sample BBS: all checks passed"
