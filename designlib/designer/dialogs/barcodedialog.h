#pragma once

#include "designlib/objects/barcoderenderer.h"

#include <QDialog>
#include <functional>

class DataSource;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class TEan;

// "바코드 등록정보": symbology, value source (typed, a data field, or a
// serial number), font, colours and rotation of a barcode, with a live
// preview and an export box.  Every designer keeps one hidden: its preview
// component draws every barcode object of that designer, and the dialog is
// shown only while an object is edited.
//
// The dialog splits into filling (EditBarcode's first steps, FormShow),
// the handlers below, and reading back, so tests drive it through
// SetModalRunner without a modal loop.
class TfrmBarCode : public QDialog, public BarcodeRenderer
{
    Q_OBJECT

public:
    explicit TfrmBarCode(QWidget *parent = nullptr);
    ~TfrmBarCode() override;

    // --- BarcodeRenderer
    TCustomEAN &component() override;
    bool editBarcode(TVLBarcode &object, EditAction action) override;

    TEan &eaBarCode() const { return *m_ean; }
    bool Active() const { return m_active; }
    // Runs the shown dialog and returns its result; exec() unless replaced.
    void SetModalRunner(std::function<int(TfrmBarCode &)> runner) { m_runner = std::move(runner); }

    // source: 0 typed, 1 field, 2 serial.
    void InitSource(const DataSource *dataSet, const QString &fieldName, int source);

    // Handlers, named after the events they answer.
    void FormShow();
    void edBarCodeChange();
    void cbBarCodeTypeChange();
    void RadioClick();
    void cbPaddingZeroClick();
    void edPrefixChange();
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox4Click();
    void BitBtn3Click();
    void cmbBackColorColorChange(TColor color);
    void cmbBarColorColorChange(TColor color);
    void cmbBarRotChange();
    void RadioGroup1Click();
    void RadioGroup2Click();
    void Button1Click();
    void eaBarCodeChangeBarCode();

    // The export box's choices: format 0 bitmap, 1 metafile; destination
    // -1 none yet, 0 file, 1 clipboard.
    int FormatIndex() const;
    void SetFormatIndex(int index);
    int DestinationIndex() const;
    void SetDestinationIndex(int index);

private:
    void ApplyTexts();
    void buildGeneral(QGroupBox *box);
    void buildFontAndColour(QGroupBox *box);
    void buildExport(QGroupBox *box);
    void applyWidthRule();
    void pickColour(bool background);
    void browseFileName();

    TEan *m_ean = nullptr;
    bool m_active = false;
    TColor m_backColor = 0;
    TColor m_barColor = 0;
    std::function<int(TfrmBarCode &)> m_runner;
};
