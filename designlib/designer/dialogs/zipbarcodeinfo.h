#pragma once

#include <QDialog>

class DataSource;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TColorButton;
class TVLZipBarcode;

namespace FormKit {
class Form;
}

// "우편번호 바코드 등록정보": a typed postal code or a field, the bar and
// background colours and the transparency.
class TfrmZipBarCode : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmZipBarCode(QWidget *parent = nullptr);

    void fillFrom(const TVLZipBarcode &object, DataSource *source);
    void writeBack(TVLZipBarcode &object) const;

    // Fills the field list from source (none: no source) and chooses the
    // code's origin; fieldMode: the code comes from fieldName.
    void InitSource(DataSource *source, const QString &fieldName, bool fieldMode);
    void RadioClick();
    void cmbBackColorColorChange();
    void FormShow();

    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheetNormal = nullptr;
    QWidget *TabSheetColor = nullptr;
    QRadioButton *rbFixed = nullptr;
    QLineEdit *edBarCode = nullptr;
    QRadioButton *rbField = nullptr;
    QComboBox *cbFields = nullptr;
    TColorButton *cmbBackColor = nullptr;
    TColorButton *cmbBarColor = nullptr;
    QCheckBox *cbTransparent = nullptr;
    QPushButton *btOK = nullptr;
    QPushButton *btCancel = nullptr;

private:
    void buildPages(FormKit::Form &form);
};
