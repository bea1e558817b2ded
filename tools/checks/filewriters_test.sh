#!/usr/bin/env bash
# The file-writer check on small trees of its own: every way of writing a
# file planted in product code (truncations, renames, writers reached by a
# pointer or a macro, writer classes made by a smart pointer's maker or as a
# template's default argument among them) is reported on its line under its rule (in
# any file kind, split over lines or not), the checked saves and what tests,
# benchmarks and fuzz targets write are not; a device is excused only as a
# CheckedSaveFile of its own function (in scope there) or class; an
# exception excuses its one place and nothing else, not another writer on
# its line, and one that excuses no place, or two, fails.
# Writers planted in copies of real product files are caught as well.
#   filewriters_test.sh <the check>
set -euo pipefail
check=$(realpath "$1")
root=$(cd "$(dirname "$check")/../.." && pwd)
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{platform/core,designlib,appkit,photosheet/settings,updater}
mkdir -p "$tree"/album/photostep/tests "$tree"/album/bench
none=$tree/none.exceptions
echo '# none' > "$none"

# line => what the check must say of it (-: nothing), "@n" when it says it
# of another line than the first; "\n" breaks the line.
cases='
QSaveFile out(name); => QSaveFile
QTemporaryFile scratch; => QTemporaryFile
auto lock = std::make_unique<QLockFile>(name); => QLockFile
QSettings settings(name, QSettings::IniFormat); => QSettings
class Store : public QSaveFile {}; => QSaveFile
std::optional<QSaveFile> out;\nout.emplace(name); => QSaveFile
std::optional<QSettings> settings; settings.emplace(name, QSettings::IniFormat); => QSettings
std::optional<QTemporaryFile> scratch; => QTemporaryFile
std::map<QString, QTemporaryFile> scratches; => QTemporaryFile
auto out = std::make_shared<QSaveFile>(name); => QSaveFile
auto out = QSharedPointer<QSaveFile>::create(name); => QSaveFile
auto settings = QSharedPointer<QSettings>::create(name, QSettings::IniFormat); => QSettings
auto settings = QSharedPointer<QSettings>\n    ::create(name, QSettings::IniFormat); => QSettings
auto scratch = std::allocate_shared<QTemporaryFile>(pool); => QTemporaryFile
run(std::make_unique<QLockFile, QString>, name); => QLockFile
auto make = &QSharedPointer<QSettings>::create<QString>; => QSettings
}\ntemplate <typename W = QSaveFile>\nclass Store { W m_file; };\nvoid g() { => QSaveFile @2
}\ntemplate <class T, class Settings = ::QSettings, int N = 2>\nSettings *open(const QString &name); => QSettings @2
}\ntemplate <typename... Rest, typename L =\n          QLockFile>\nbool held(); => QLockFile @2
QFile::copy(from, to); => QFile::copy
QFile source(from); source.copy(to); => QFile::copy
fs::copy_file(source, part, fs::copy_options::overwrite_existing); => filesystem copy
std::filesystem::copy(from, to); => filesystem copy
FILE *f = fopen(path, "wb"); => C file writer
FILE *f = fopen(path, "a"); => C file writer
FILE *f = fopen(path, mode); => C file writer
FILE *f = fopen(path,\n      "w"); => C file writer
FILE *f = g_fopen(name, "w"); => C file writer
if (ok && fopen(path, "w")) {} => C file writer
int fd = mkstemp(name); => C file writer
int fd = ::creat(path, 0644); => C file writer
truncate(path, 0); => truncate
if (::ftruncate(fd, 0) != 0) {} => truncate
std::filesystem::resize_file(path, 0); => truncate
QFile::resize(name, 0); => truncate
if (::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, size) != 0) {} => truncate
posix_fallocate(fd, 0, size); => truncate
QFile f(name);\nf.resize(0); => truncate @2
QFile(name).resize(0); => truncate
std::rename(part, name); => rename
if (ok && ::rename(part, name) != 0) {} => rename
QFile::rename(from, to); => rename
QFile f(from); f.rename(to); => rename
QDir(folder).rename(from, to); => rename
fs::rename(from, to, ec); => rename
std::filesystem::rename(from, to); => rename
zip_t *za = zip_open(name, 0, &error); => libzip writer
zip_t *za = zip_open(name, flags, &error); => libzip writer
zip_t *za = zip_open(name, ZIP_RDONLY, &error);\nzip_file_replace(za, 0, source, ZIP_FL_OVERWRITE); => libzip writer @2
zip_delete(za, 0); => libzip writer
auto opener = &::fopen; => pointer, macro or alias
FILE *(*opener)(const char *, const char *) = fopen; => pointer, macro or alias
std::function<int(const char *, const char *)> move = std::rename; => pointer, macro or alias
QTimer::singleShot(0, [&] { run(ftruncate, fd, 0); }); => pointer, macro or alias
auto cut = std::mem_fn(&QFile::resize); => pointer, macro or alias
bool (*move)(const QString &, const QString &) = QFile::rename; => pointer, macro or alias
std::function<bool(const QString &, const QString &)> copy = QFile::copy; => pointer, macro or alias
bool (*cut)(const QString &, qint64) = QFile::resize; => pointer, macro or alias
run(QFile::rename, from, to); => pointer, macro or alias
auto grow = ::fallocate; => pointer, macro or alias
\n#define MOVE QFile::rename\nMOVE(from, to); => pointer, macro or alias @2
\n#define COPY QFile::copy\nCOPY(from, to); => pointer, macro or alias @2
\n#define CUT QFile::resize\nCUT(name, 0); => pointer, macro or alias @2
using Store = QSaveFile; => pointer, macro or alias
\n#define OPEN_FOR_WRITING fopen\nFILE *f = OPEN_FOR_WRITING(path, "w"); => pointer, macro or alias @2
\n#define SCRATCH QTemporaryFile\nSCRATCH scratch; => pointer, macro or alias @2
\n#define MAKE(T, name) T name(path)\nMAKE(QSaveFile, out); => pointer, macro or alias @3
int fd = ::open(path, O_WRONLY | O_CREAT, 0644); => open flags
int fd = ::open(path, 0101, 0644); => open flags
int fd = open(path, 1); => open flags
int fd = ::open(path, flags); => open flags
const int flags = O_RDWR; => open flags
std::ofstream out(path); => C++ stream
g_file_set_contents(name, data, length, &error); => GLib file writer
QImageWriter writer(path, "png"); => QImageWriter
QImageWriter writer;\nwriter.setFileName(path); => QImageWriter @2
QSvgGenerator generator; generator.setFileName(name); => QSvgGenerator
QTextDocumentWriter writer(name, "odf"); => QTextDocumentWriter
QPdfWriter writer(name); => QPdfWriter
QIODevice *device = target(); QPdfWriter writer(device); => QPdfWriter
QFile file(name); QImageWriter writer(&file, "png"); => QImageWriter
image.save(path, "PNG"); => save to a file
QFile file(name); image.save(&file, "PNG"); => save to a file
printer.setOutputFileName(name); => QPrinter output file
process.setStandardOutputFile(name); => process output file
vips.write_to_file(name); => libvips file writer
image.jpegsave(name); => libvips file writer
image.jpegsave_target(target); => libvips file writer
VipsTarget *target = vips_target_new_to_file(name); => libvips file writer
auto target = vips::VTarget::new_to_file(name); => libvips file writer
vips_image_write_to_target(in, ".png", target, NULL); => libvips file writer
EGifOpenFileName(name, false, &error); => giflib file writer
zip_t *za = zip_open(name, ZIP_CREATE | ZIP_TRUNCATE, &error); => libzip writer
image->writeMetadata(); => exiv2 write
std::system("convert a.png b.jpg > log.txt"); => shell command
FILE *p = popen("ls > list.txt", "r"); => shell command
QFile plain(name); if (plain.open(QIODevice::WriteOnly)) {} => open for writing
QFile(name).open(QIODevice::Append); => open for writing
log->open(QIODevice::ReadWrite | QIODevice::Truncate); => open for writing
QFile f(name);\nif (!f.open(QIODevice::Text\n          | QIODevice::WriteOnly)) {} => open for writing @2
QFile f(name);\nf\n  .open(QIODevice::Append); => open for writing @2
QFile f(name); const auto mode = QIODevice::WriteOnly;\nf.open(mode); => open for writing @2
QFile in(a); CheckedSaveFile out(b); if (!out.open(QIODevice::WriteOnly) || !in.open(QIODevice::ReadWrite)) {} => open for writing
zip_t *za = zip_open(name, ZIP_RDONLY, &error); => -
zip_t *za = zip_open(name, ZIP_RDONLY | ZIP_CHECKCONS, &error); => -
bytes.truncate(got); std::vector<int> rows; rows.resize(count); => -
std::unique_ptr<QSettings> held; const QSettings &settings = *held; => -
QSharedPointer<QSettings> shared = store.settings(); std::shared_ptr<QSaveFile> held; => -
}\ntemplate <typename T = QString, typename Store = QSettingsStore>\nclass Keep {};\nvoid g() { => -
Layers layers; layers.rename(index, name); => -
const bool open = isOpen(); body->setVisible(open); => -
const QString system = QLocale::system().name(); text.prepend(system); => -
FILE *f = fopen(path, "rb"); => -
FILE *f = g_fopen(name, "rb"); => -
int fd = ::open(path, O_RDONLY | O_CLOEXEC); => -
CheckedSaveFile file(name); file.open(QIODevice::WriteOnly); => -
auto file = std::make_unique<CheckedSaveFile>(name); file->open(QIODevice::WriteOnly); => -
QBuffer buffer(&bytes); buffer.open(QIODevice::WriteOnly); => -
CheckedSaveFile file(name); QImageWriter writer(&file, "jpeg"); => -
QBuffer buffer(&bytes); image.save(&buffer, "PNG"); => -
QBuffer buffer(&bytes); QSvgGenerator generator; generator.setOutputDevice(&buffer); => -
QFile file(name); file.setFileName(other); => -
painter.save(); => -
const QString name = QLocale::system().name(); => -
QFile in(name); in.open(QIODevice::ReadOnly | QIODevice::Text); => -
QFile in(a); CheckedSaveFile out(b); if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {} => -
auto blob = image.jpegsave_buffer(); => -
const auto text = QStringLiteral("fopen(path, \"w\") and QSaveFile out(name);"); => -
// QSaveFile alone commits a cut file => -
/* QSaveFile out(name); */ => -
'

run() {
  set +e
  "$check" "$tree" "${1:-$none}" > "$tree/said" 2>&1
  status=$?
  set -e
}
faults=0
fail() {
  echo "$1"
  faults=$((faults + 1))
}
# says <file> <line> <rule>: the check named a writer there.
says() {
  grep -q "^$1:$2: writes a file through $3," "$tree/said"
}

# Each case in a file of its own, all read in one run.
n=0
while read -r entry; do
  [ -z "$entry" ] && continue
  n=$((n + 1))
  line=${entry% => *}
  printf '%s\n' "void f() { ${line//\\n/$'\n'} }" > "$tree/platform/planted$n.cpp"
done <<< "$cases"
run
n=0
while read -r entry; do
  [ -z "$entry" ] && continue
  n=$((n + 1))
  line=${entry% => *}
  expected=${entry##* => }
  at=1
  if [[ $expected == *" @"* ]]; then
    at=${expected##* @}
    expected=${expected% @*}
  fi
  said=$(grep "^platform/planted$n.cpp:" "$tree/said" || true)
  if [ "$expected" != - ]; then
    says "platform/planted$n.cpp" "$at" "$expected" ||
      fail "said '$said' of: $line (expected $expected on line $at)"
  else
    [ -z "$said" ] || fail "refused the line: $line ($said)"
  fi
done <<< "$cases"
rm -f "$tree"/platform/planted*.cpp

# Every kind of C and C++ file is read.
for ext in h hpp hh hxx cc cxx c; do
  echo 'void f() { QSaveFile out(name); }' > "$tree/platform/planted.$ext"
  run
  says "platform/planted.$ext" 1 QSaveFile || fail "missed a writer in a .$ext file: $(cat "$tree/said")"
  rm "$tree/platform/planted.$ext"
done

# Tests and benchmarks write as they like.
echo 'void f() { QSaveFile out(name); }' > "$tree/album/photostep/tests/slots_test.cpp"
echo 'void f() { std::ofstream out(path); }' > "$tree/album/bench/bench_slots.cpp"
run
[ "$status" -eq 0 ] || fail "refused writers in tests or benchmarks: $(cat "$tree/said")"

# A device is a checked save only where its own function (or its class)
# declares it one, never because another function names one the same (a
# brace in a string ends no function).
cat > "$tree/platform/devices.cpp" <<'EOF'
void a() { CheckedSaveFile out(x); out.open(QIODevice::WriteOnly); }
void b() { QFile out(y); out.open(QIODevice::WriteOnly); }
void c() { CheckedSaveFile file(x); }
void d() { QFile file(y); QImageWriter writer(&file, "png"); }
void e() { const char *brace = "{"; CheckedSaveFile log(x); }
void g() { log.open(QIODevice::WriteOnly); }
EOF
cat > "$tree/platform/transfer.h" <<'EOF'
class T { std::unique_ptr<CheckedSaveFile> m_file; };
EOF
cat > "$tree/platform/transfer.cpp" <<'EOF'
void T::f() { m_file->open(QIODevice::WriteOnly); QPdfWriter writer(m_file.get()); }
void T::g() { QFile m_file(name); m_file.open(QIODevice::WriteOnly); }
EOF
run
names=$(grep -c ': writes a file' "$tree/said" || true)
{ says platform/devices.cpp 2 'open for writing' && says platform/devices.cpp 4 QImageWriter &&
  says platform/devices.cpp 6 'open for writing' && says platform/transfer.cpp 2 'open for writing' &&
  [ "$names" -eq 4 ]; } ||
  fail "devices not judged by their own function or class: $(cat "$tree/said")"
rm "$tree"/platform/{devices.cpp,transfer.h,transfer.cpp}

# Nor where a checked save of that name is out of scope: an inner block, a
# lambda, an if or for that closed before, each hiding a QFile of the same
# name (or a member) that is opened after it.
cat > "$tree/platform/scopes.h" <<'EOF'
class S { QFile m_log; };
EOF
cat > "$tree/platform/scopes.cpp" <<'EOF'
void a() { QFile out(y); { CheckedSaveFile out(x); out.open(QIODevice::WriteOnly); } out.open(QIODevice::WriteOnly); }
void b() { QFile out(y); auto w = [](CheckedSaveFile &out) mutable -> bool { return out.open(QIODevice::WriteOnly); };
  out.open(QIODevice::WriteOnly); }
void c() { QFile out(y); if (CheckedSaveFile out(x); out.open(QIODevice::WriteOnly)) { out.commit(); } out.open(QIODevice::WriteOnly); }
void d() { QFile out(y); for (CheckedSaveFile out(x); !out.isOpen();) { out.open(QIODevice::WriteOnly); }
  QImageWriter writer(&out, "png"); }
void S::e() { { CheckedSaveFile m_log(x); } m_log.open(QIODevice::WriteOnly); }
void f() { CheckedSaveFile out(x); { QFile out(y); } out.open(QIODevice::WriteOnly); }
void g() { QFile in(y); { CheckedSaveFile out(x); { QBuffer in; } out.open(QIODevice::WriteOnly); } }
EOF
run
names=$(grep -c ': writes a file' "$tree/said" || true)
{ says platform/scopes.cpp 1 'open for writing' && says platform/scopes.cpp 3 'open for writing' &&
  says platform/scopes.cpp 4 'open for writing' && says platform/scopes.cpp 6 QImageWriter &&
  says platform/scopes.cpp 7 'open for writing' && [ "$names" -eq 5 ]; } ||
  fail "a device judged by a checked save out of its scope: $(cat "$tree/said")"
rm "$tree"/platform/{scopes.cpp,scopes.h}

# An exception excuses its one place: its file, function, rule and fragment.
store=$tree/platform/core/store.cpp
touched='touch.open(QIODevice::WriteOnly | QIODevice::Append);'
cat > "$tree/store.exceptions" <<EOF
platform/core/store.cpp | Store::open | open for writing | $touched
    creates the file empty
EOF
printf '%s\n' "bool Store::open() { QFile touch(file); return $touched }" > "$store"
run "$tree/store.exceptions"
[ "$status" -eq 0 ] || fail "the exception did not excuse its place: $(cat "$tree/said")"
printf '%s\n' "bool Store::open() { QFile touch(file); return $touched }" \
  "bool Store::copy() { QFile touch(file); return $touched }" \
  "bool Store::open(int) { QFile touch(file); return $touched }" > "$store"
run "$tree/store.exceptions"
{ [ "$status" -ne 0 ] && says platform/core/store.cpp 2 'open for writing' &&
  grep -q 'exception excuses 2 places, not one' "$tree/said" &&
  ! says platform/core/store.cpp 1 'open for writing'; } ||
  fail "an exception excused a writer of another function, or more than one place: $(cat "$tree/said")"
printf '%s\n' "bool Store::open()" "{" "    QFile touch(file);" "    QSaveFile spare(file);" \
  "    return $touched" "}" > "$store"
run "$tree/store.exceptions"
{ says platform/core/store.cpp 4 QSaveFile && ! says platform/core/store.cpp 5 'open for writing'; } ||
  fail "an exception excused another rule in its function: $(cat "$tree/said")"
# Nor a second writer on its line, of its rule or another, before or after
# it; a fragment that names two writers excuses two places.
touch=${touched%;}
sed "s/$touched/$touch/" "$tree/store.exceptions" > "$tree/line.exceptions"
for body in "other.open(QIODevice::WriteOnly) && $touch" "$touch && QFile::rename(file, spare)"; do
  printf '%s\n' "bool Store::open() { QFile touch(file), other(spare); return $body; }" > "$store"
  run "$tree/line.exceptions"
  { [ "$status" -ne 0 ] && [ "$(grep -c ': writes a file' "$tree/said")" -eq 1 ] &&
    ! grep -q '^exception' "$tree/said"; } ||
    fail "an exception excused a second writer on its line ($body): $(cat "$tree/said")"
done
printf '%s\n' "bool Store::open() { QFile touch(file); return $touch || $touch; }" > "$store"
run "$tree/line.exceptions"
{ [ "$status" -ne 0 ] && grep -q 'exception excuses 2 places, not one' "$tree/said"; } ||
  fail "an exception excused two writers on its line: $(cat "$tree/said")"
printf '%s\n' 'bool Store::open() { QFile touch(file); return touch.open(QIODevice::ReadOnly); }' > "$store"
run "$tree/store.exceptions"
{ [ "$status" -ne 0 ] && grep -q '^exception excuses nothing' "$tree/said"; } ||
  fail "a stale exception passed: $(cat "$tree/said")"
printf '%s\n' "bool Store::open() { QFile touch(file); return $touched }" > "$store"
head -1 "$tree/store.exceptions" > "$tree/bare.exceptions"
run "$tree/bare.exceptions"
{ [ "$status" -ne 0 ] && grep -q 'says not why' "$tree/said"; } || fail "an exception without its reason passed"
rm "$store"

# Copies of real product files: they pass with their own exceptions, and a
# writer planted in one is caught in its function.  The plant goes into the
# named function's body; if the product file no longer has it, choose another.
exceptions_of() {
  awk -v file="$1" '/^[^ #]/ { keep = index($0, file " | ") == 1 } keep' "$root/tools/checks/filewriters.exceptions"
}
plant_real() { # <file> <function head> <lines> <where the check must name it> <rule>
  local file=$1 head=$2 lines=$3 place=$4 rule=$5
  mkdir -p "$tree/$(dirname "$file")"
  cp "$root/$file" "$tree/$file"
  exceptions_of "$file" > "$tree/real.exceptions"
  run "$tree/real.exceptions"
  [ "$status" -eq 0 ] || fail "refused the real $file: $(cat "$tree/said")"
  HEAD="$head" LINES="$lines" perl -0pi -e 's/^\Q$ENV{HEAD}\E\n\{\n\K/$ENV{LINES}\n/m or exit 1' "$tree/$file" ||
    { fail "no '$head' in $file to plant into"; return; }
  local at
  at=$(grep -nF "${lines##*$'\n'}" "$tree/$file" | head -1 | cut -d: -f1)
  run "$tree/real.exceptions"
  { [ "$status" -ne 0 ] && says "$file" "$at" "$rule" && grep -q "\[in $place\]" "$tree/said" &&
    [ "$(grep -c ': writes a file' "$tree/said")" -eq 1 ]; } ||
    fail "missed a writer planted in the real $file: $(cat "$tree/said")"
  rm "$tree/$file"
}
plant_real platform/core/settingsstore.cpp 'QByteArray fileBytes(const QString &fileName)' \
  "    QFile touch(fileName); touch.open(QIODevice::WriteOnly | QIODevice::Append);" fileBytes 'open for writing'
plant_real platform/core/savefile.cpp \
  'bool SaveWorkingFileWhole(const QString &fileName, const QByteArray &bytes, QString *reason)' \
  "    ::truncate(QFile::encodeName(fileName).constData(), 0);" SaveWorkingFileWhole truncate
plant_real photosheet/update/updatesections.cpp \
  'UpdateClient::Fetched UpdateClient::fetchEntry(const Entry &e, const QString &title)' \
  "    QFile::rename(workFile(e.name), workFile(title));" UpdateClient::fetchEntry rename
plant_real photosheet/settings/photosettings.cpp 'QString execQuoted(const QString &path)' \
  "    QFile out(path);"$'\n'"    out.open(QIODevice::WriteOnly);" execQuoted 'open for writing'

if [ "$faults" -ne 0 ]; then
  echo "$faults fault(s) in the file-writer check"
  exit 1
fi
echo "file-writer check: every planted writer caught, nothing else; each exception excuses its one place"
