#pragma once

#include "designlib/designer/sheets/printerprofiles.h"

#include <QDialog>
#include <QString>
#include <optional>

class PrintDevice;
class QAbstractSpinBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSlider;
class QWidget;
class TVLDesignerModel;
class TVLPPreview;

// Prints the page that lets the user measure a printer's offsets: the
// instructions from (left + 40, top + 40 rounded) mm and two lines 30 mm from
// the paper's edges shifted by the offsets.  penWidth (mm) when given, else
// the canvas's own; album chooses the album program's whole-millimetre
// example.  No device means the program's printer (PrinterInUse); false when
// printing failed, with the device's reason in failure (when given).
bool PrintOffsetTestPage(double left, double top, std::optional<double> penWidth, bool album,
                         PrintDevice *device, QString *failure = nullptr);
// Before a test page goes into a file chosen with "Print to File": a file
// that is already there holds the user's pages, so the user is asked first
// ("질의", Yes/No).  True when the page may be written.
bool MayWriteTestPageTo(QWidget *owner, const QString &file);
// What the margin window names as the target its offsets are measured on:
// the file printed to, else the program's printer queue.
QString PrintTargetCaption(const QString &file);

// "여백설정": the user corrects where a printer puts the page.  A preview's
// margin frame follows the offsets, a test print puts reference lines 30 mm
// from the paper's edges, and OK stores both profiles in the program's
// settings key and gives the selected one to its designer.
//
// The photo program's variant names and chooses either profile.  The album
// program's has the page profile (1) and the cover profile (2), shows only
// the one of the open design tab, shows its offsets turned a quarter for the
// landscape album page, and asks for its print preview to be rebuilt.
class TfrmSetMargin : public QDialog
{
    Q_OBJECT

public:
    static inline const QString kPhotoKey = QStringLiteral("Software\\Velmora\\Pelorin");
    static inline const QString kAlbumKey = QStringLiteral("Software\\Velmora\\Mireva Folibook");

    // The photo program's dialog for its main designer.
    TfrmSetMargin(const PrinterProfiles &profiles, TVLDesignerModel *designer, QWidget *parent = nullptr);
    // The album program's: pageTabOpen chooses the page profile, otherwise
    // the cover profile; the page designer's orientation turns the preview.
    TfrmSetMargin(const PrinterProfiles &profiles, TVLDesignerModel *pageDesigner,
                  TVLDesignerModel *coverDesigner, bool pageTabOpen, QWidget *parent = nullptr);
    ~TfrmSetMargin() override;

    bool IsAlbum() const { return m_album; }
    // The main window's copies, as they stand after OK.
    const PrinterProfiles &Profiles() const { return m_profiles; }
    // Where the test print goes (not owned); none means the file of
    // SetPrintFile or the program's printer.
    void SetPrintDevice(PrintDevice *device) { m_printDevice = device; }
    // The file chosen with "Print to File", empty for the program's printer:
    // the window names it as its target, and its test page goes there (A4
    // upright), after asking when the file is already there.
    void SetPrintFile(const QString &file);
    TVLPPreview *Preview() const { return m_prvMgn; }
    // True while profile 1 is the selected one.
    bool FirstProfileSelected() const;

    // Handlers.
    void rbPrinterClick();
    void SpinEditChange(QAbstractSpinBox *edit);
    void SpinEditExit(QAbstractSpinBox *edit);
    void TrackBarChange(QSlider *bar);
    void NameEditChange(QLineEdit *edit);
    // Prints the test page; false when printing failed, said in an error box.
    bool btTestPrintClick();
    // Stores and applies; false when the settings could not be written, the
    // error box was shown and nothing was applied.
    bool btOKClick();

signals:
    // After OK in the album program: its print preview is to be rebuilt.
    void PreparePrintPreview();

public slots:
    void accept() override;

private:
    TfrmSetMargin(const PrinterProfiles &profiles, TVLDesignerModel *pageDesigner,
                  TVLDesignerModel *coverDesigner, bool album, bool pageTabOpen, QWidget *parent);
    void buildForm();
    QGroupBox *buildPreviewGroup();
    QGroupBox *buildUnitGroup();
    QWidget *buildProfilePanel(int n, QLineEdit *&nameEdit, QGroupBox *&marginGroup, QAbstractSpinBox *&left,
                               QAbstractSpinBox *&top);
    void connectSpinEdit(QAbstractSpinBox *edit);
    QHBoxLayout *buildButtonRow();
    void showValues(bool pageTabOpen);
    QAbstractSpinBox *leftEdit(bool first) const;
    QAbstractSpinBox *topEdit(bool first) const;
    void repaintPreview();
    void showTakenValues();
    static double spinValue(const QAbstractSpinBox *edit);

    bool m_album;
    PrinterProfiles m_profiles;
    TVLDesignerModel *m_pageDesigner;
    TVLDesignerModel *m_coverDesigner;
    PrintDevice *m_printDevice = nullptr;
    QString m_printFile;
    double m_baseLeft = 0;
    double m_baseTop = 0;
    bool m_updating = false;

    TVLPPreview *m_prvMgn = nullptr;
    QSlider *m_trbLeft = nullptr;
    QSlider *m_trbTop = nullptr;
    QRadioButton *m_rbPrinter1 = nullptr;
    QRadioButton *m_rbPrinter2 = nullptr;
    QWidget *m_pnPrint1 = nullptr;
    QWidget *m_pnPrint2 = nullptr;
    QLineEdit *m_edPrinter1 = nullptr;
    QLineEdit *m_edPrinter2 = nullptr;
    QGroupBox *m_marginGroup1 = nullptr;
    QGroupBox *m_marginGroup2 = nullptr;
    QAbstractSpinBox *m_seMargin11 = nullptr;
    QAbstractSpinBox *m_seMargin12 = nullptr;
    QAbstractSpinBox *m_seMargin21 = nullptr;
    QAbstractSpinBox *m_seMargin22 = nullptr;
    QLabel *m_lblPrintTarget = nullptr;
};
