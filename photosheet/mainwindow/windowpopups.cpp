// The designer's pop-up and the insert pop-up of the line and shape tools.
#include "designlib/designer/surface/designer.h"
#include "photosheet/mainwindow/windowmenus.h"
#include "platform/ui/named.h"

#include <QAction>
#include <QCursor>
#include <QMainWindow>
#include <QMenu>
#include <QToolButton>

void TPhotoEditMenus::BuildDesignerPopup(TVLDesigner &designer)
{
    m_designer = &designer;
    pmDesigner = named(new QMenu(&m_window), "pmDesigner");
    pmDesigner->addAction(Action(QStringLiteral("EditCancelCmd")));
    pmDesigner->addAction(Action(QStringLiteral("EditPasteCmd")));
    QAction *clip = named(pmDesigner->addAction(QStringLiteral("클립파일 저장...")), "mnSaveClip");
    clip->setVisible(false);
    QAction *ruler = named(pmDesigner->addAction(QStringLiteral("눈금자")), "pmRuler");
    ruler->setCheckable(true);
    ruler->setChecked(true);
    // The handler toggles the check itself.
    connect(ruler, &QAction::triggered, this, [this, ruler] {
        ruler->setChecked(!ruler->isChecked());
        pmRulerClick();
    });
    connect(pmDesigner, &QMenu::aboutToShow, this, &TPhotoEditMenus::PMDesignerPopup);
    // The designer's pop-up also saves and closes the design.
    pmDesigner->addSeparator();
    for (const char *name : {"FileSaveCmd", "FileSaveAsCmd", "FileCloseCmd"})
        pmDesigner->addAction(Action(QLatin1String(name)));
    designer.SetPopupDesigner(pmDesigner);
}

void TPhotoEditMenus::PMDesignerPopup()
{
    const QList<DesignItem> &selection = m_designer->Model().Selection();
    pmDesigner->findChild<QAction *>(QStringLiteral("mnSaveClip"))
        ->setEnabled(selection.size() == 1 && selection.first().IsObject());
}

void TPhotoEditMenus::pmRulerClick()
{
    QAction *ruler = pmDesigner->findChild<QAction *>(QStringLiteral("pmRuler"));
    ruler->setChecked(!ruler->isChecked());
    m_designer->Model().SetShowRuler(ruler->isChecked());
}

void TPhotoEditMenus::BuildInsertPopup()
{
    // The line and shape tools open it, each with the items of its own row.
    // The items are the tool actions themselves, put into the menu when it
    // opens: hiding an action would disable it, and with it its button.
    pmInsert = named(new QMenu(&m_window), "pmInsert");
    for (const auto &[name, text] : {std::pair{"tbLineArrow", "선, 화살표"}, std::pair{"tbShape", "도형"}}) {
        QToolButton *b = tool(name);
        if (!b)
            continue;
        if (QAction *old = b->defaultAction())
            b->removeAction(old);
        b->setCheckable(false);
        b->setText(QString::fromUtf8(text));
        b->setMenu(pmInsert);
        b->setPopupMode(QToolButton::InstantPopup);
    }
    connect(pmInsert, &QMenu::aboutToShow, this, [this] { pmInsertPopup(insertPopupPoint()); });
    tbLineArrowClick();
    bindInsertToolButtons();
}

QPoint TPhotoEditMenus::insertPopupPoint() const
{
    // A tool button opens its menu under its bottom-left corner. The button
    // doing so is down (mouse) or has the focus (keyboard); a menu opened
    // otherwise opens where the pointer is.
    for (const bool focus : {false, true})
        for (const char *name : {"tbLineArrow", "tbShape"}) {
            const QToolButton *b = tool(name);
            if (b && b->isVisible() && (focus ? b->hasFocus() : b->isDown()))
                return b->mapToGlobal(QPoint(0, b->height()));
        }
    return QCursor::pos();
}

void TPhotoEditMenus::bindInsertToolButtons()
{
    // Each button is on while one of the tools of its row is.
    const auto follow = [this](const char *button, std::initializer_list<const char *> tools) {
        QToolButton *b = tool(button);
        if (!b)
            return;
        QList<QAction *> actions;
        for (const char *name : tools)
            actions.append(Action(QLatin1String(name)));
        const auto update = [b, actions] {
            bool on = false;
            for (QAction *a : actions)
                on = on || a->isEnabled();
            b->setEnabled(on);
        };
        for (QAction *a : actions)
            connect(a, &QAction::enabledChanged, b, update);
        update();
    };
    follow("tbLineArrow", {"VLLineCmd", "VLArrowCmd"});
    follow("tbShape", {"VLRectCmd", "VLRoundRectCmd", "VLCircleCmd"});
}

void TPhotoEditMenus::showInsertItems(std::initializer_list<const char *> names)
{
    pmInsert->clear();
    for (const char *name : names)
        pmInsert->addAction(Action(QLatin1String(name)));
}

void TPhotoEditMenus::tbLineArrowClick()
{
    showInsertItems({"VLLineCmd", "VLArrowCmd"});
}

void TPhotoEditMenus::tbShapeClick()
{
    showInsertItems({"VLRectCmd", "VLRoundRectCmd", "VLCircleCmd"});
}

void TPhotoEditMenus::pmInsertPopup(const QPoint &screenPos)
{
    // The items of the button under which the menu opens. Both buttons sit
    // in one row of the tool bar, so the column decides as much as the row;
    // a point under neither leaves the items as they are.
    for (const auto &[name, lineRow] : {std::pair{"tbLineArrow", true}, std::pair{"tbShape", false}}) {
        const QToolButton *b = tool(name);
        if (!b || !b->isVisible())
            continue;
        const QRect under(b->mapToGlobal(QPoint(0, 0)), QSize(b->width(), b->height() + 5));
        if (under.contains(screenPos)) {
            lineRow ? tbLineArrowClick() : tbShapeClick();
            return;
        }
    }
}
