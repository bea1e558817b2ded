#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TVLCustomLabel;
class TVLDesignerModel;
class TVLGraphic;

// The symbol picker "특수문자": six pages of code page 949 symbols.  A picked
// symbol is appended to the text of the object that was selected when the
// picker opened, and always to a collected line that "닫기" puts on the
// clipboard in clipboard mode.  Esc closes without touching the clipboard.
class TfrmJSpecialCharacter : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmJSpecialCharacter(QWidget *parent = nullptr);
    ~TfrmJSpecialCharacter() override;

    // Keeps both and shows the picker modally.  After "닫기" in clipboard
    // mode the End key goes to the widget that gets the focus back.
    void Execute(TVLDesignerModel *designer, TVLGraphic *target);
    // The same without showing it (Execute's first step).
    void SetTarget(TVLDesignerModel *designer, TVLGraphic *target);

    // The objects that take a symbol: those whose own text the user types.
    static TVLCustomLabel *SymbolTarget(TVLGraphic *object);

    QString CollectedText() const;
    QString CurrentSymbol() const;
    // Whether "닫기" asked for the End key (clipboard mode).
    bool EndKeyPending() const { return m_endKeyPending; }

    QList<QTableWidget *> Grids() const { return m_grids; }

    // Handlers.
    void SgFontDoSelectCell(QTableWidget *grid, int row, int column);
    void SgFontDoClick();
    void SpeedButton1Click();
    void Button1Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void styleForm();
    QTableWidget *makeGrid(int pageIndex);

    TVLDesignerModel *m_designer = nullptr;
    TVLGraphic *m_target = nullptr;
    bool m_endKeyPending = false;

    QRadioButton *m_radObj = nullptr;
    QRadioButton *m_radClipboard = nullptr;
    QTabWidget *m_pageControl = nullptr;
    QList<QTableWidget *> m_grids;
    QLabel *m_pSample = nullptr;
    QLineEdit *m_selChar = nullptr;
    QToolButton *m_btnInput = nullptr;
    QToolButton *m_closeButton = nullptr;
    QToolButton *m_button1 = nullptr;
};
