#!/usr/bin/env bash
# Makes the release package: build/release/vetlomar-<version>-win32.zip with
# the 32-bit utility, Blip.wav, an empty Res folder, Data\Skills\44x44 with our
# generated icons, the demo and icon tools beside them, the player's guide in
# English and in Russian, and the training game with its archive in a folder
# of its own, Training.
# Usage: scripts/release.sh   (installs what is missing and builds first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ "${VETLOMAR_SKIP_SETUP:-}" = 1 ] || "$root/scripts/setup.sh"
"$root/scripts/build.sh" win32 >/dev/null

version=$(sed -n 's/^project(Vetlomar VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
[ -n "$version" ] || { echo "release: no version in CMakeLists.txt" >&2; exit 1; }
name="vetlomar-$version"
from="$root/build/win32/rundir"
out="$root/build/release"
stage="$out/$name"

rm -rf "$out"
mkdir -p "$stage/Res" "$stage/Data/Skills/44x44" "$stage/Training/Data"
cp "$from/vetlomar.exe" "$from/Blip.wav" "$from/vetlomar-icons.exe" "$from/vetlomar-demo.exe" "$stage/"
cp "$from"/Data/Skills/44x44/*.bmp "$stage/Data/Skills/44x44/"
# The guides, a page each, as Notepad reads them: CR LF, the Russian one in
# UTF-8 with its byte order mark.
guides=(README.txt ПРОЧТИ.txt)
for guide in "${guides[@]}"; do cp "$root/package/$guide" "$stage/"; done
# The training game's archive has the name of the game's own: beside the
# utility it would replace the game's when the package is unpacked into the
# game's folder, so the training game and its Data live apart.
cp "$from/training-game.exe" "$stage/Training/"
cp "$from/Data/H3sprite.lod" "$stage/Training/Data/"
# The builds keep their debugging information; a player has no use for it.
i686-w64-mingw32-strip "$stage"/*.exe "$stage"/Training/*.exe
# The utility is a download that must stay small: the release fails when it
# passes 768 KB, and tells its size either way.
limit=786432
grouped() { sed ':a; s/\B[0-9]\{3\}\>/,&/; ta' <<<"$1"; }
size=$(stat -c %s "$stage/vetlomar.exe")
echo "release: vetlomar.exe $(grouped "$size") bytes (limit $(grouped "$limit"))"
[ "$size" -le "$limit" ] || { echo "release: vetlomar.exe is larger than $(grouped "$limit") bytes" >&2; exit 1; }
count=$(find "$stage/Data/Skills/44x44" -name '*.bmp' | wc -l)
[ "$count" -eq 84 ] || { echo "release: $count icon files, not 84" >&2; exit 1; }
# Every program must be a 32-bit one that needs no DLL beyond what Windows ships.
for exe in "$stage"/*.exe "$stage"/Training/*.exe; do
  i686-w64-mingw32-objdump -f "$exe" | grep -q "file format pei-i386" ||
    { echo "release: $exe is not a 32-bit program" >&2; exit 1; }
  if i686-w64-mingw32-objdump -p "$exe" | grep "DLL Name" | grep -qiE "libstdc|libgcc|libwinpthread|zlib"; then
    echo "release: $exe needs a DLL of the toolchain" >&2; exit 1
  fi
done

for guide in "${guides[@]}"; do
  file="$stage/$guide"
  [ -s "$file" ] || { echo "release: the guide $guide is missing" >&2; exit 1; }
  [ "$(grep -c $'\r$' "$file")" -eq "$(wc -l <"$file")" ] ||
    { echo "release: $guide has a line that does not end in CR LF" >&2; exit 1; }
done
[ "$(head -c 3 "$stage/ПРОЧТИ.txt" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
  { echo "release: ПРОЧТИ.txt does not begin with the UTF-8 byte order mark" >&2; exit 1; }
LC_ALL=C grep -q $'[\x80-\xff]' "$stage/README.txt" &&
  { echo "release: README.txt is not plain ASCII" >&2; exit 1; }
echo "release: the guides ${guides[*]}, $(wc -l <"$stage/README.txt") and $(wc -l <"$stage/ПРОЧТИ.txt") lines"

(cd "$out" && cmake -E tar cf "$name-win32.zip" --format=zip "$name")
echo "release: $out/$name-win32.zip, $(stat -c %s "$out/$name-win32.zip") bytes:"
(cd "$out" && cmake -E tar tvf "$name-win32.zip") | grep -v '/44x44/.*\.bmp$'
echo "release: and $count icon files in $name/Data/Skills/44x44/"
