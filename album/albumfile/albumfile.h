#pragma once

#include "appkit/designfile/designfile.h"

#include <QList>
#include <QString>

class QWidget;
class TVLDesignerModel;

// The album design file (".mfb"): the design-file container in the album's
// format around the page designer's part and the cover designer's part.
namespace AlbumFile {

// Whether a designer's part names a linked data file (its header names the
// file while the source is open): the album then counts 1000 parts and the
// designer writes a single design.
bool NamesLinkedDataFile(const TVLDesignerModel &designer);

// Writes the album to fileName, replacing the file only once both parts
// are written.  Both designers' second data-link number is set to 0 first.
// marksSaved: the file is the album's own, so both designers count as
// saved afterwards; otherwise (a copy such as the print step's temp
// design) they keep their modified flags.  On failure the old file and
// the flags stay and *error says why.  partStarts (if given) takes where
// each part starts in the file written.
bool Write(TVLDesignerModel &page, TVLDesignerModel &cover, const QString &fileName, bool marksSaved,
           QString *error = nullptr, QList<qint64> *partStarts = nullptr);

// A copy written earlier (the temp design, whose parts start at partStarts)
// is now the album's own file, fileName, fileSize bytes long: the labels
// whose files went are read from it from now on.
void PartsLieIn(TVLDesignerModel &page, TVLDesignerModel &cover, const QString &fileName, qint64 fileSize,
                const QList<qint64> &partStarts);

// Reads an album into the page and cover designers.  A file of another
// kind, a damaged header, index or part, or a newer version the user
// declines leaves both designers' designs as they were (the declined one
// unmarked); owner owns the boxes.
DesignFile::LoadOutcome Read(TVLDesignerModel &page, TVLDesignerModel &cover, const QString &fileName,
                             QWidget *owner);

// Reads an album without touching the designers (both parts are read into
// designers of their kind first); what it found goes to them by Apply.
DesignFile::ReadDesign Check(TVLDesignerModel &page, TVLDesignerModel &cover, const QString &fileName,
                             QWidget *owner);
DesignFile::LoadOutcome Apply(TVLDesignerModel &page, TVLDesignerModel &cover,
                              const DesignFile::ReadDesign &file);

// The album's working folders made again where they were removed while the
// program runs, each for its owner alone, as the first start makes them: the
// temporary folder (the page designer's label folder) and the cover
// designer's own folder.  Answers the folder that could not be made and why,
// for the user (empty when both are there).
QString MakeWorkingFolders(const TVLDesignerModel &page, const TVLDesignerModel &cover);

// What stands in the way of giving the album read into file to the page
// and cover designers and writing the working INI in albumDir afterwards,
// found while the open album is still whole: the working folders are made
// again where they were removed (MakeWorkingFolders);
// each part is written once, as the album reader's part file
// ("zovtemp_0.$$$", "zovtemp_1.$$$"), into the folder where its designer
// writes the part's labels, and removed again; the working INI is rewritten
// as it is.  Answers the folder or file and why, for the user (empty when
// nothing stands in the way).
QString CheckWorkingRoom(const DesignFile::ReadDesign &file, const TVLDesignerModel &page,
                         const TVLDesignerModel &cover, const QString &albumDir);

} // namespace AlbumFile

// The index of an album file: count entries "start,length/", missing ones 0.
// A number that does not convert throws StreamReadError.
void ParseSectionIndex(const QString &text, int count, QList<qint64> &starts, QList<qint64> &lengths);
