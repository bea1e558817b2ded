#!/usr/bin/env bash
# Fails when the photo-sheet program grows back into one room: a source file
# of photosheet/ (tests included) over the line limit, or a main window
# TfrmPhotoEdit that declares as many member functions or public data
# members as the limits, or more.  What a panel of the window owns belongs
# to that panel, reached through its functions.  Counts come from
# universal-ctags over the program's headers.
#   programsize.sh <source root> [file lines] [member functions] [public data members]
set -euo pipefail
root=$1
lines=${2:-500}
functions=${3:-80}
fields=${4:-20}
cd "$root"
ctags=$(command -v ctags-universal || command -v ctags)
faults=0

while read -r count file; do
  [ "$file" = total ] && continue
  if [ "$count" -gt "$lines" ]; then
    echo "$file: $count lines (at most $lines)"
    faults=$((faults + 1))
  fi
done < <(find photosheet -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z | xargs -0 wc -l)

read -r declared public < <(
  find photosheet -type f -name '*.h' -print | sort |
    "$ctags" -L - --languages=C++ --kinds-C++=+p -x --_xformat='%K|%{scope}|%a|%N|%F|%n' |
    awk -F'|' '$2 == "TfrmPhotoEdit" && ($1 == "prototype" || $1 == "function") { f++ }
               $2 == "TfrmPhotoEdit" && $1 == "member" && $3 == "public" { m++ }
               END { print f + 0, m + 0 }')
if [ "$declared" -ge "$functions" ]; then
  echo "TfrmPhotoEdit: $declared member functions (fewer than $functions)"
  faults=$((faults + 1))
fi
if [ "$public" -ge "$fields" ]; then
  echo "TfrmPhotoEdit: $public public data members (fewer than $fields)"
  faults=$((faults + 1))
fi
[ "$faults" -eq 0 ] || exit 1
echo "program size: files within $lines lines; TfrmPhotoEdit with $declared member functions, $public public data members"
