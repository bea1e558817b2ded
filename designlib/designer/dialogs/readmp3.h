#pragma once

#include "designlib/designer/dialogs/mp3tracks.h"
#include "platform/graphics/canvasrecords.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class TVLGraphic;
struct MP3ListResult;

// "MP3 등록정보": reads the MP3 files of a folder (tag titles and artists,
// playing times) and lays them out as a track list for the MP3 list label.
class TfrmReadMP3 : public QDialog
{
    Q_OBJECT

public:
    // The playing time of a file in milliseconds.
    using LengthReader = std::function<std::int64_t(const QString &path)>;

    explicit TfrmReadMP3(QWidget *parent = nullptr);

    // Starting values: the caption's kind name, the remembered folder and
    // whether it is kept, then what showing the form does.
    void fillFrom(const TVLGraphic &object, const MP3ListResult &start);
    // The track list, the font and the folder read, with the folder setting.
    void writeBack(MP3ListResult &result) const;

    void SetLengthReader(LengthReader reader) { m_length = std::move(reader); }

    void btnReadMP3Click();
    // Reads the tracks of the files found in folder (ending in "/").
    void ReadFolder(const QString &folder);
    void columnClick();
    void chkMP3PSaveClick();
    void btnFontClick();

    const QList<TCDContent> &Tracks() const { return m_tracks; }

    QLabel *lblMPInfo = nullptr;
    QProgressBar *ggProcess = nullptr;
    QPushButton *btnReadMP3 = nullptr;
    QCheckBox *chkTitle = nullptr;
    QCheckBox *chkArtist = nullptr;
    QCheckBox *chkTime = nullptr;
    QPlainTextEdit *memMP3Dsp = nullptr;
    QPushButton *btnFont = nullptr;
    QCheckBox *chkMP3PSave = nullptr;
    QLineEdit *odMP3 = nullptr;
    QWidget *pnMP3Path = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    void buildForm();
    QString chooseFolder();
    bool readTracks(const QString &folder, const QStringList &files);
    void layOut();
    void setReading(bool reading);

    CanvasFont m_font;
    LengthReader m_length;
    QList<TCDContent> m_tracks;
    // The folder of the last complete read; confirming needs one.
    QString m_readFolder;
    bool m_tracksRead = false;
};
