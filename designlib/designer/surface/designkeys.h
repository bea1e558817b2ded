#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QMainWindow;
class QMenu;
class QShortcut;
class QWidget;
class TVLDesigner;

// Keeps the design's keys (Ctrl+Z and the other Ctrl letters, Delete, Esc
// and the arrows) with the design a main window shows, whatever the user
// clicked last, as long as no text is being typed:
// - the window's buttons take no focus from a click (Tab still reaches
//   them), so the keyboard stays where it was;
// - a design key that no control of the window used goes to the designer;
// - Esc closing a menu of the menu bar leaves the bar too, as a second Esc
//   would, so the keys go back to where they were;
// - a designer whose page appears takes the keyboard.
// Lists and combo boxes the user clicked keep the keys they use themselves.
class DesignKeys : public QObject
{
public:
    // designers: the window's designers, one shown at a time.  The window's
    // buttons are the ones it has now.
    DesignKeys(QMainWindow &window, const QList<TVLDesigner *> &designers);

    // Whether the designer acts on the key.
    static bool IsDesignKey(const QKeyEvent &key);
    // Whether the control takes typed text (a line, a text box, a number box,
    // an editable combo box): it keeps every key it gets.
    static bool TakesText(const QWidget &control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watchMenu(QMenu *menu);
    void leaveMenuBar();
    TVLDesigner *shownDesigner() const;
    void followShownDesigner();
    bool routeToDesigner(const QKeyEvent &key);
    void designerShown(TVLDesigner &designer);

    QMainWindow &m_window;
    // The window takes its designers and shortcuts down before this.
    QList<QPointer<TVLDesigner>> m_designers;
    QList<QPointer<QShortcut>> m_letters;
    // What had the keys when Esc closed a menu of the bar.
    QPointer<QWidget> m_beforeMenu;
};
