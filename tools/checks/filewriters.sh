#!/usr/bin/env bash
# Fails when the product (everything but tests, benchmarks, fuzz targets and
# tools) writes a file any other way than whole or not at all: through
# CheckedSaveFile, SaveFileWhole or CopyFileWhole (platform/core/savefile.h),
# or the imaging kit's save, which writes onto a CheckedSaveFile.  Qt's own
# QSaveFile, a QFile opened for writing, fopen, streams and the libraries'
# own file writers take a write cut short by a full disk for done, and leave
# the user a cut file where the earlier one was.
#   filewriters.sh <source root>
# Each line found is printed as file:line: what it does.  A writer that is
# none of the user's, the album's or the updater's files is named below with
# why it may stay.
set -euo pipefail
root=$1
cd "$root"

# file|rule|why|what the excused line holds (the rest of the line)
exceptions='
platform/core/savefile.h|QSaveFile|the checked save itself, built on QSaveFile|QSaveFile
platform/core/savefile.cpp|QSaveFile|the checked save itself, built on QSaveFile|QSaveFile
platform/core/savefile.cpp|C file writer|the working-file save itself: every write checked, renamed over the earlier file once whole, no disk sync|::mkostemp(part.data(), O_CLOEXEC)
platform/core/settingsstore.cpp|open for writing|creates the settings file empty where none is: no byte written, appended to so a file another program made meanwhile is not emptied|touch.open(QIODevice::WriteOnly | QIODevice::Append)
platform/core/settingsstore.cpp|open for writing|a scratch copy in a private temporary folder, read back at once to compare with the settings: a write cut short fails the comparison (the flush is checked), and a checked save would add a disk sync to every settings write|!out.open(QIODevice::WriteOnly) || out.write(bytes)
platform/core/settingsstore.cpp|QSettings|each sync is compared value by value with what the file holds after it, and the earlier file put back through SaveFileWhole when they differ|QSettings
platform/core/settingsstore.h|QSettings|the store over the QSettings its .cpp checks|QSettings
designlib/designer/files/designpart.cpp|open for writing|the copy of a label in the private folder of the designer, made while a design loads: a write cut short fails the load (the flush is checked), and a rename per label would cost a disk sync each|file.open(QIODevice::WriteOnly | QIODevice::Truncate)
platform/printing/printdevice.cpp|QPdfWriter|writes onto the CheckedSaveFile it is given|make_unique<QPdfWriter>(m_file.get())
platform/printing/printersetup.cpp|QPrinter output file|the printer the print dialog shows, never printed on: a file it names is written by the PDF device|printer.setOutputFileName
appkit/instance/singleinstance.h|QLockFile|a lock held while the program runs, never read as content|QLockFile
updater/frmphotoupdate.h|QLockFile|waits on the lock of the photo-sheet program, never read as content|QLockFile
updater/frmphotoupdate.cpp|QLockFile|waits on the lock of the photo-sheet program, never read as content|QLockFile
appkit/photoedit/camerainfo.cpp|exiv2 write|writes into a picture held in memory; the bytes reach the file through SaveFileWhole|target->writeMetadata
'

find platform designlib appkit photosheet album updater \
    -type d \( -name tests -o -name bench -o -name fuzz \) -prune -o \
    -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.cc' \) -print |
  sort |
  EXCEPTIONS="$exceptions" perl -e '
    use strict;
    use warnings;
    my %excused; # "file|rule" => the fragments its excused lines hold
    for (split /\n/, $ENV{EXCEPTIONS}) {
        my ($file, $rule, $why, $what) = split /\|/, $_, 4;
        push @{$excused{"$file|$rule"}}, $what if defined $what;
    }
    # name => pattern of a line that writes a file that way
    my @rules = (
        ["QSaveFile", qr/\bQSaveFile\b/],
        ["QTemporaryFile", qr/\bQTemporaryFile\b/],
        ["QLockFile", qr/\bQLockFile\b/],
        ["QSettings", qr/\bQSettings\b/],
        ["QFile::copy", qr/\bQFile::(copy|link)\s*\(/],
        ["filesystem copy", qr/\b(copy_file|copy_symlink)\s*\(|\b(fs|filesystem)::copy\s*\(/],
        ["C file writer", qr/\b(fopen|freopen|fdopen)\s*\([^;]*"[^"]*[wa+][^"]*"|\b(tmpfile|mkstemp|mkostemp|creat)\s*\(/],
        ["open flags", qr/\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\b/],
        ["C++ stream", qr/\b(ofstream|fstream|basic_ofstream|basic_fstream|filebuf)\b/],
        ["QImageWriter on a path", qr/\bQImageWriter\b(\s+\w+\s*[({]|\s*>?\s*\()(?!\s*&)|\bQImageWriter\b.*\bsetFileName\b/],
        ["save to a path", qr/(\.|->)save\s*\(\s*(?![&)])\S/],
        ["QPdfWriter", qr/\bQPdfWriter\b(\s+\w+\s*[({]|\s*>?\s*\()/],
        ["QPrinter output file", qr/\bsetOutputFileName\s*\(/],
        ["process output file", qr/\bsetStandardOutputFile\s*\(|\bsetStandardErrorFile\s*\(/],
        ["libvips file writer", qr/\b(write_to_file|vips_image_write_to_file)\s*\(|\b(vips_)?(jpeg|png|tiff|webp|gif|heif|jp2k|jxl|magick|ppm|csv|matrix|raw|fits|dz|vips)save\s*\(/],
        ["giflib file writer", qr/\bEGifOpen(FileName|FileHandle)\b/],
        ["libzip writer", qr/\bZIP_(CREATE|TRUNCATE)\b|\bzip_(file_add|dir_add|source_file)\s*\(/],
        ["exiv2 write", qr/\bwriteMetadata\s*\(/],
    );
    my $faults = 0;
    my %text;
    sub lines_of {
        my ($file) = @_;
        return $text{$file} if exists $text{$file};
        my @lines;
        if (open(my $in, "<", $file)) {
            @lines = <$in>;
            close $in;
        }
        # Comments go: they name writers without writing.
        s{//.*$}{} for @lines;
        return $text{$file} = \@lines;
    }
    # Whether name is declared a CheckedSaveFile or a buffer in memory, in
    # the file or in the header beside it.
    sub checked_device {
        my ($file, $name) = @_;
        (my $header = $file) =~ s/\.(cpp|cc|c)$/.h/;
        for my $f ($file, $header) {
            next unless -f $f;
            for (@{lines_of($f)}) {
                return 1 if /\b(CheckedSaveFile|QBuffer)\s*[>&*]*\s*\Q$name\E\b/ ||
                             /\b\Q$name\E\s*=\s*std::make_unique<(CheckedSaveFile|QBuffer)>/;
            }
        }
        return 0;
    }
    sub fault {
        my ($file, $n, $rule, $line) = @_;
        for my $what (@{$excused{"$file|$rule"} // []}) {
            return if index($line, $what) >= 0;
        }
        print "$file:$n: writes a file through $rule, not whole or not at all (CheckedSaveFile, SaveFileWhole, CopyFileWhole)\n";
        $faults++;
    }
    while (my $file = <STDIN>) {
        chomp $file;
        my $lines = lines_of($file);
        for my $i (0 .. $#$lines) {
            my $line = $lines->[$i];
            for my $rule (@rules) {
                fault($file, $i + 1, $rule->[0], $line) if $line =~ $rule->[1];
            }
            # A device opened for writing that is no checked save.
            while ($line =~ /(?:\b(\w+)\s*|\)\s*)(?:\.|->)\s*open\s*\(([^;)]*)/g) {
                my ($name, $mode) = ($1, $2);
                next unless $mode =~ /\b(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b/;
                fault($file, $i + 1, "open for writing", $line) unless defined $name && checked_device($file, $name);
            }
        }
    }
    if ($faults) {
        print "$faults writer(s) of files outside the checked save\n";
        exit 1;
    }
    print "file writers: every file written whole or not at all\n";
  '
