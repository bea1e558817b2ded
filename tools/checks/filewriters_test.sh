#!/usr/bin/env bash
# The file-writer check on a small tree of its own: every way of writing a
# file planted in product code is reported on its line, the checked saves
# and what tests, benchmarks and fuzz targets write are not, and a named
# exception excuses only the line it names.
#   filewriters_test.sh <the check>
set -euo pipefail
check=$(realpath "$1")
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{platform,designlib,appkit,photosheet,updater}
mkdir -p "$tree"/album/photostep/tests "$tree"/album/bench "$tree"/platform/core

# line => what the check must say of it (-: nothing)
cases='
QSaveFile out(name); => QSaveFile
QTemporaryFile scratch; => QTemporaryFile
QFile::copy(from, to); => QFile::copy
fs::copy_file(source, part, fs::copy_options::overwrite_existing); => filesystem copy
std::filesystem::copy(from, to); => filesystem copy
FILE *f = fopen(path, "wb"); => C file writer
FILE *f = fopen(path, "a"); => C file writer
int fd = ::open(path, O_WRONLY | O_CREAT, 0644); => open flags
std::ofstream out(path); => C++ stream
QImageWriter writer(path, "png"); => QImageWriter on a path
image.save(path, "PNG"); => save to a path
QPdfWriter writer(name); => QPdfWriter
printer.setOutputFileName(name); => QPrinter output file
vips.write_to_file(name); => libvips file writer
image.jpegsave(name); => libvips file writer
EGifOpenFileName(name, false, &error); => giflib file writer
zip_t *za = zip_open(name, ZIP_CREATE | ZIP_TRUNCATE, &error); => libzip writer
zip_t *za = zip_open(name, ZIP_RDONLY, &error); => -
QFile plain(name); if (plain.open(QIODevice::WriteOnly)) {} => open for writing
QFile(name).open(QIODevice::Append); => open for writing
log->open(QIODevice::ReadWrite | QIODevice::Truncate); => open for writing
FILE *f = fopen(path, "rb"); => -
CheckedSaveFile file(name); file.open(QIODevice::WriteOnly); => -
QBuffer buffer(&bytes); buffer.open(QIODevice::WriteOnly); => -
QImageWriter writer(&file, "jpeg"); => -
image.save(&buffer, "PNG"); => -
painter.save(); => -
QFile in(name); in.open(QIODevice::ReadOnly); => -
QFile in(a); CheckedSaveFile out(b); if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {} => -
QFile in(a); CheckedSaveFile out(b); if (!out.open(QIODevice::WriteOnly) || !in.open(QIODevice::ReadWrite)) {} => open for writing
auto blob = image.jpegsave_buffer(); => -
// QSaveFile alone commits a cut file => -
'

run() {
  set +e
  "$check" "$tree" > "$tree/said" 2>&1
  status=$?
  set -e
}
faults=0
fail() {
  echo "$1"
  faults=$((faults + 1))
}

while read -r entry; do
  [ -z "$entry" ] && continue
  line=${entry% => *}
  expected=${entry##* => }
  printf '%s\n' "void f() { $line }" > "$tree/platform/planted.cpp"
  run
  said=$(grep '^platform/planted.cpp:1:' "$tree/said" || true)
  if [ "$expected" != - ]; then
    [ "$status" -ne 0 ] || fail "passed a tree that writes by: $line"
    [[ "$said" == *"through $expected,"* ]] || fail "said '$said' of: $line (expected $expected)"
  else
    [ "$status" -eq 0 ] || fail "refused a tree whose only line is: $line ($(cat "$tree/said"))"
  fi
done <<< "$cases"
rm -f "$tree/platform/planted.cpp"

# Tests and benchmarks write as they like.
echo 'void f() { QSaveFile out(name); }' > "$tree/album/photostep/tests/slots_test.cpp"
echo 'void f() { std::ofstream out(path); }' > "$tree/album/bench/bench_slots.cpp"
run
[ "$status" -eq 0 ] || fail "refused writers in tests or benchmarks: $(cat "$tree/said")"

# The settings store's touch is excused; another open of the same file is not.
printf '%s\n' 'void a() { QFile touch(file); touch.open(QIODevice::WriteOnly | QIODevice::Append); }' \
  'void b() { QFile out(copy); out.open(QIODevice::WriteOnly); }' > "$tree/platform/core/settingsstore.cpp"
run
[ "$status" -ne 0 ] || fail "passed a second writer beside an excused one"
grep -q '^platform/core/settingsstore.cpp:2:' "$tree/said" || fail "did not name the second writer: $(cat "$tree/said")"
! grep -q '^platform/core/settingsstore.cpp:1:' "$tree/said" || fail "named the excused writer"

# A device declared in the header beside the file is found there.
printf '%s\n' 'class T { std::unique_ptr<CheckedSaveFile> m_file; };' > "$tree/platform/transfer.h"
printf '%s\n' 'void T::f() { m_file->open(QIODevice::WriteOnly); }' > "$tree/platform/transfer.cpp"
rm -f "$tree/platform/core/settingsstore.cpp"
run
[ "$status" -eq 0 ] || fail "refused a CheckedSaveFile its header declares: $(cat "$tree/said")"

if [ "$faults" -ne 0 ]; then
  echo "$faults fault(s) in the file-writer check"
  exit 1
fi
echo "file-writer check: every planted writer caught, nothing else"
