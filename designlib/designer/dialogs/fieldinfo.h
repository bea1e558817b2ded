#pragma once

#include "platform/graphics/canvasrecords.h"

#include <QDialog>
#include <QPointer>
#include <QStringList>

class DataSource;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class TColorButton;
class TVLData;
class TextLayoutControls;

// The fields of source a user may bind an object to: every field but the
// internal selection and group-numbering columns.
QStringList ListedFieldNames(const DataSource &source);

// "필드 등록정보": the field a data label shows, its alignment, wrapping,
// line distance, background and font.
class TfrmFieldInfo : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmFieldInfo(QWidget *parent = nullptr);

    // The source's fields with fieldName selected (the first without it).
    void fillFrom(const TVLData &object, DataSource *source, const QString &fieldName);
    void writeBack(TVLData &object) const;

    // The list is filled on the first activation only, so a field chosen
    // before the font dialog survives the dialog's return.
    void FormActivate();
    void btnFontClick();
    void cmbBackColorColorChange();
    const CanvasFont &DialogFont() const { return m_font; }

    QComboBox *cbFields = nullptr;
    TextLayoutControls *layoutControls = nullptr;
    TColorButton *cmbBackColor = nullptr;
    QCheckBox *cbTransparency = nullptr;
    QLabel *Label4 = nullptr;
    QPushButton *btnFont = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancel = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    QPointer<DataSource> m_dataSet;
    QString m_fieldName;
    CanvasFont m_font;
    bool m_filled = false;
};
