#pragma once

#include "platform/graphics/canvasrecords.h"

#include <QDialog>
#include <QWidget>
#include <cstdint>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QPushButton;
class QSpinBox;
class TColorButton;
class TVLCustomLabel;

// The layout controls the text dialogs share: horizontal and vertical
// alignment, the word-wrap unit, the line-pitch mode and the row distance.
class TextLayoutControls : public QWidget
{
    Q_OBJECT

public:
    // alignmentItems: the three captions of the horizontal alignment group.
    TextLayoutControls(const QStringList &alignmentItems, const QString &wordWrapCaption, QWidget *parent);

    void fillFrom(const TVLCustomLabel &label);
    // Alignment, Layout, WordWrap (as not AutoSize), WordWrapGubun,
    // WordWrapBase and RowDist.  No transparency, colour or font.
    void writeLayoutTo(TVLCustomLabel &label) const;
    // Alignment and layout only, for dialogs that write transparency in
    // between.
    void writeAlignmentTo(TVLCustomLabel &label) const;
    void writeWrapTo(TVLCustomLabel &label) const;

    QGroupBox *rgAlignment = nullptr;
    QGroupBox *rgLayout = nullptr;
    QButtonGroup *alignmentGroup = nullptr;
    QButtonGroup *layoutGroup = nullptr;
    QComboBox *cbWordWrapGubun = nullptr;
    QComboBox *cbWordWrapBase = nullptr;
    QSpinBox *seRowDist = nullptr;
    // Their captions; each dialog names them as its own.
    QLabel *wrapLabel = nullptr;
    QLabel *rowLabel = nullptr;

signals:
    // A radio button of either group was clicked by the user.
    void groupClicked();
};

// A caption from the text table, named for tests to find it.
QLabel *namedTextLabel(const QString &name, std::uint32_t text, QWidget *parent);

// The "확인" and "취소" row of the text dialogs, closing dialog with OK or
// Cancel; the buttons come back in ok and cancel.
QLayout *okCancelRow(QDialog *dialog, QPushButton *&ok, QPushButton *&cancel);

// "라벨 등록정보": the property dialog of the text and vertical labels.
// fillFrom, the handlers and writeBack are separate so tests drive the
// dialog without showing it.
class TfrmLabelInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmLabelInfo(QWidget *parent = nullptr);

    void fillFrom(const TVLCustomLabel &label);
    void writeBack(TVLCustomLabel &label) const;
    // The font the font dialog holds.
    const CanvasFont &DialogFont() const { return m_font; }

    void cmbBGColorChange();
    void btnFontClick();

    TextLayoutControls *layoutControls = nullptr;
    QCheckBox *cbTransparency = nullptr;
    TColorButton *cmbBGColor = nullptr;
    QPushButton *btnFont = nullptr;
    QPushButton *btOk = nullptr;
    QPushButton *btCancel = nullptr;

private:
    CanvasFont m_font;
};
