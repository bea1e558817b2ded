#!/usr/bin/env bash
# Fails when a routine of the product (everything but tests, benchmarks and
# fuzz targets) runs over the limit: a long routine is where a form, a table
# or two concerns wait to be named.  Lengths come from universal-ctags,
# from a definition's first line to its closing brace.
#   routinelength.sh <source root> [limit]
set -euo pipefail
root=$1
limit=${2:-80}
cd "$root"
ctags=$(command -v ctags-universal || command -v ctags)
find platform designlib appkit photosheet album updater \
    -type d \( -name tests -o -name bench -o -name fuzz \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' \) -print |
  sort |
  "$ctags" -L - --languages=C++ --kinds-C++=f --fields=+ne -x --_xformat='%N|%F|%n|%{end}' |
  awk -F'|' -v limit="$limit" '
    $1 !~ /^__anon/ && $4 != "" && $4 - $3 + 1 > limit {
      printf "%s:%d: %s runs %d lines (at most %d)\n", $2, $3, $1, $4 - $3 + 1, limit; long++
    }
    END { if (long) exit 1; print "routines: none over " limit " lines" }'
