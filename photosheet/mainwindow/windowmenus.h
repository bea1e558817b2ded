#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>
#include <initializer_list>

class QAction;
class QMainWindow;
class QMenu;
class QToolButton;
class TVLDesigner;

// The photo-sheet window's commands and what carries them: every action by
// name with its caption, check and Tag; the menu bar; the basic and zoom
// tool bars; the designer's pop-up and the insert pop-up of the line and
// shape tools.  The window and its panels bind the actions to their
// handlers.
class TPhotoEditMenus : public QObject
{
    Q_OBJECT

public:
    explicit TPhotoEditMenus(QMainWindow &window);

    // Every command, made once (windowmenus.cpp).
    void BuildActions();
    QAction *Action(const QString &name) const { return m_actions.value(name); }
    // The menu bar's menus.
    void BuildMenus();
    // The basic tool bar with the drawing tools, and the zoom bar.
    void BuildToolBars();
    // A tool button of the tool bars.
    QToolButton *tool(const char *name) const;

    // --- the pop-ups (windowpopups.cpp)
    // The designer's pop-up: undo, paste, the ruler, save and close.
    void BuildDesignerPopup(TVLDesigner &designer);
    void PMDesignerPopup();
    void pmRulerClick();
    // The insert pop-up opened by the line and shape tools.
    void BuildInsertPopup();
    void tbLineArrowClick();
    void tbShapeClick();
    // The items of the tool under which the menu opens at screenPos.
    void pmInsertPopup(const QPoint &screenPos);

    QToolButton *tbEdit = nullptr;
    QMenu *pmDesigner = nullptr;
    QMenu *pmInsert = nullptr;

private:
    QAction *addAction(const char *name, const QString &caption);
    void buildImageMenu();
    void addToolPictures();
    // The insert pop-up lists these tools.
    void showInsertItems(std::initializer_list<const char *> names);
    QPoint insertPopupPoint() const;
    void bindInsertToolButtons();

    QMainWindow &m_window;
    TVLDesigner *m_designer = nullptr;
    QHash<QString, QAction *> m_actions;
};
