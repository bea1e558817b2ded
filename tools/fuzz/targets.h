#pragma once

#include <QByteArray>
#include <vector>

// One reader under test: the bytes our own writers produce as seeds, and
// what is done with every mutated input (read it, then draw or write what
// was read).  A reader may refuse an input with its own error; anything
// else (a crash, a sanitizer report, a broken invariant, a hang) is a
// finding.  Each new reader adds its target here.
struct FuzzTarget
{
    const char *name;
    std::vector<QByteArray> (*seeds)();
    // True when the reader took the input (it was then drawn or written).
    bool (*run)(const QByteArray &input);
    // A target whose inputs each take long (many picture operations) runs
    // one in `share` of the iterations, so that one target does not hold
    // the whole run up.
    int share = 1;
};

const std::vector<FuzzTarget> &fuzzTargets();
// The design-file record readers (recordtargets.cpp).
std::vector<FuzzTarget> recordFuzzTargets();
// The object stream of the designer (streamtargets.cpp).
std::vector<FuzzTarget> streamFuzzTargets();
// The design-file container (containertargets.cpp).
std::vector<FuzzTarget> containerFuzzTargets();
// The photo-sheet program's paper catalogue, its update client's version
// list and its settings file (photosheet/fuzz).
std::vector<FuzzTarget> catalogueFuzzTargets();
std::vector<FuzzTarget> exifFuzzTargets();
std::vector<FuzzTarget> updateListFuzzTargets();
std::vector<FuzzTarget> settingsFuzzTargets();
// The updater's pending list (updater/fuzz).
std::vector<FuzzTarget> pendingListFuzzTargets();
// The label designer's own design files, opened whole (oldfiletargets.cpp).
std::vector<FuzzTarget> oldFileFuzzTargets();
// Downloaded update archives (nettargets.cpp).
std::vector<FuzzTarget> netFuzzTargets();
// Icon and cursor files and the clipboard's bitmaps (album/icons/fuzz).
std::vector<FuzzTarget> iconFuzzTargets();
// The album's design files and working INI (album/mainwindow/fuzz).
std::vector<FuzzTarget> albumFuzzTargets();
// The photo step's thumbnails of picture files (album/mainwindow/fuzz).
std::vector<FuzzTarget> albumThumbnailFuzzTargets();
// Whole design files as the photo-sheet program opens them, and the
// per-label files of a design (designfiletargets.cpp).
std::vector<FuzzTarget> designFileFuzzTargets();
// The album's resource modules: string tables, frame bitmaps, menu pictures (album/resmodule/fuzz).
std::vector<FuzzTarget> albumResourceFuzzTargets();

// Thrown by a target whose invariant broke on an input.
struct FuzzFinding
{
    const char *what;
};
