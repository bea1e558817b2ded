#pragma once

#include "platform/core/tcolor.h"
#include "platform/graphics/canvasrecords.h"

#include <QDateTime>
#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TextLayoutControls;
class TVLFxLabel;

namespace FormKit {
class Form;
}

// "사용자정의 문자열 등록정보": the property dialog of the function label.
// The first page builds the template from field codes and sets the serial
// number, transparency, background colour and font; the second holds the
// layout controls of every text dialog.
class TfrmFxLabelInfo : public QDialog
{
    Q_OBJECT

public:
    // Serial numbers wider than this are not asked for: the field would
    // only allocate, never show.
    static constexpr int kMaxNumberWidth = 20;

    explicit TfrmFxLabelInfo(QWidget *parent = nullptr);

    // The clock the examples read; the system clock unless set.
    void SetClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    void fillFrom(const TVLFxLabel &label);
    // What showing the dialog does: the first function chosen, the
    // template edit focused.
    void formShow();
    void writeBack(TVLFxLabel &label) const;

    void cbFunctionsChange();
    void txtWChange();
    void btAddClick();
    void groupClick();
    void button3Click();
    void button4Click();

    const CanvasFont &DialogFont() const { return m_font; }
    TColor DialogColor() const { return m_color; }

    QTabWidget *pages = nullptr;
    QComboBox *cbFunctions = nullptr;
    QPushButton *btAdd = nullptr;
    QLabel *lbFuncDesc = nullptr;
    QLabel *lblCap = nullptr;
    QSpinBox *txtW = nullptr;
    QLineEdit *edTokenStr = nullptr;
    QSpinBox *seStartNo = nullptr;
    QSpinBox *seStepNo = nullptr;
    QSpinBox *seEndNo = nullptr;
    QCheckBox *cbTransparency = nullptr;
    QCheckBox *cbAutoSize = nullptr;
    QPushButton *Button3 = nullptr;
    QPushButton *Button4 = nullptr;
    TextLayoutControls *layoutControls = nullptr;
    QPushButton *btOk = nullptr;
    QPushButton *btCancel = nullptr;

private:
    void buildGeneralPage(FormKit::Form &form);
    QDateTime now() const;

    CanvasFont m_font;
    TColor m_color = clWindow;
    std::function<QDateTime()> m_clock;
};
