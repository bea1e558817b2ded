#pragma once

#include "designlib/designer/surface/sheetinfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <stdexcept>

// A value of the paper catalogue that is missing where a number is needed,
// or does not convert; the message names the paper and the key.
class CatalogueError : public std::runtime_error
{
public:
    CatalogueError(const QString &code, const QString &key, const QString &value);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// One paper of a zone bar.
struct PaperZoneItem
{
    QString code;          // trimmed
    int pictureIndex = -1; // from the label count; -1 none
};

// The paper catalogue "PhotoCode.ini" of the photo data folder: two zones
// of paper codes and one section per paper.  It is read again at every use;
// a paper is read whole into a record before anyone applies it.
class PaperCatalogue
{
public:
    static constexpr const char *kFileName = "PhotoCode.ini";
    static constexpr const char *kPhotoZone = "PPX_ZONE";
    static constexpr const char *kBrandZone = "QRZ_ZONE";

    // photoDir and imageDir end in "/".
    PaperCatalogue(QString photoDir, QString imageDir);

    QString fileName() const { return m_photoDir + QLatin1String(kFileName); }

    // The papers of a zone in catalogue order.  A paper whose label count
    // does not convert is left out and named in *problems; so is a zone
    // whose count does not.
    QList<PaperZoneItem> ReadZone(const QString &section, QStringList *problems) const;

    // The whole paper record of a code; throws CatalogueError on a number
    // that does not convert.  A picture path is taken only when it names a
    // regular file inside the picture folder.
    TVLSheetInfo ReadSheetDefinition(const QString &code) const;
    TVLMixLBLInfo ReadMixedLabelInfo(const QString &code) const;
    // Whether the catalogue describes the paper at all.
    bool HasPaper(const QString &code) const;

    // The bar picture of a label count: 1, 2, 4, 6, 12, 16 give 0 to 5.
    static int PictureIndexOf(int labelCount);

private:
    QString m_photoDir;
    QString m_imageDir;
};

// The status-bar text of a paper record.
QString SheetStatusText(const TVLSheetInfo &info);
// "Labels" or "Cards" from the catalogue's kind number.
QString LabelKindText(int kind);

// Why a paper record cannot be laid out, as the user reads it: "'<name>'
// 용지를 쓸 수 없습니다: " and the fault.
QString UnusablePaperText(const QString &name, SheetInfoFault fault);

// Reads a paper whole and checks that it can be laid out, before anyone
// shows it; false, with why in *problem (naming the paper and, for a value
// that does not convert, the key), when it cannot be used.
bool ReadUsablePaper(const PaperCatalogue &catalogue, const QString &code, TVLSheetInfo &info,
                     QString *problem);

// The sample paper catalogue and the sheet pictures its papers name are
// copied into the photo data folder when it has no catalogue; false when
// there is none there afterwards.
bool InstallSampleCatalogue(const QString &photoDir, const QString &imageDir);
