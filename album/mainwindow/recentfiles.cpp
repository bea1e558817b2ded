/*
 * Several menus show one shared RecentFileList: each TRecentFiles holds it through a shared
 * pointer, and the second constructor reuses another menu's list. Add, Remove, Clear and
 * LoadFromRegistry each build a new name list and hand it to setNames. setNames tidies the list
 * and emits changed only when the result differs. Every TRecentFiles connected to the list then
 * rebuilds its own menu, so all menus show the same entries.
 */
#include "album/mainwindow/recentfiles.h"

#include "platform/core/settingsstore.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

// The order of steps matters. Empty names are dropped first. Duplicates are removed next, keeping
// the first and newest copy. The list is then cut from the end. With capacity 9, adding a tenth
// name drops the oldest one.
void RecentFileList::setNames(QStringList names)
{
    names.removeAll(QString());
    names.removeDuplicates();
    while (names.size() > m_capacity)
        names.removeLast();
    // An unchanged list emits nothing, so no menu is rebuilt.
    if (names == m_names)
        return;
    m_names = std::move(names);
    emit changed();
}

TRecentFiles::TRecentFiles(QMenu *menu, int capacity, QObject *parent)
    : QObject(parent), m_menu(menu), m_list(std::make_shared<RecentFileList>(capacity))
{
    connect(m_list.get(), &RecentFileList::changed, this, &TRecentFiles::rebuildMenu);
    rebuildMenu();
}

TRecentFiles::TRecentFiles(QMenu *menu, TRecentFiles &other, QObject *parent)
    : QObject(parent), m_menu(menu), m_list(other.m_list)
{
    connect(m_list.get(), &RecentFileList::changed, this, &TRecentFiles::rebuildMenu);
    rebuildMenu();
}

void TRecentFiles::Add(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    QStringList names = m_list->names();
    names.removeAll(fileName);
    names.prepend(fileName);
    m_list->setNames(names);
}

void TRecentFiles::Remove(const QString &fileName)
{
    QStringList names = m_list->names();
    names.removeAll(fileName);
    m_list->setNames(names);
}

void TRecentFiles::Clear()
{
    m_list->setNames({});
}

void TRecentFiles::SetItemData(std::function<QString(const QString &)> itemData)
{
    m_itemData = std::move(itemData);
    rebuildMenu();
}

void TRecentFiles::LoadFromRegistry(const QString &keyPath)
{
    QStringList names;
    // If the key cannot be opened, the list stays empty and the menus are cleared. Empty values
    // that are read are dropped by setNames.
    if (auto store = SettingsStore::open(keyPath + u'\\' + kSubKey, false))
        for (int i = 1; i <= m_list->capacity(); ++i)
            names.append(store->readString(QString::number(i)));
    m_list->setNames(names);
}

bool TRecentFiles::SaveToRegistry(const QString &keyPath) const
{
    auto store = SettingsStore::open(keyPath + u'\\' + kSubKey, true);
    if (!store)
        return false;
    const QStringList &names = m_list->names();
    bool ok = true;
    // Slots past the list's length are deleted, so a shorter list leaves no stale entries behind.
    // Because ok sits on the right of the &&, every slot is still tried after a failure.
    for (int i = 1; i <= m_list->capacity(); ++i) {
        const QString key = QString::number(i);
        if (i <= names.size())
            ok = store->writeString(key, names[i - 1]) && ok;
        else if (store->valueExists(key))
            ok = store->deleteValue(key) && ok;
    }
    return ok;
}

void TRecentFiles::rebuildMenu()
{
    // m_menu is a QPointer, so it becomes null once the menu is destroyed.
    if (!m_menu)
        return;
    m_menu->clear();
    const QStringList &names = m_list->names();
    for (int i = 0; i < names.size(); ++i) {
        const QString name = names[i];
        const QString shown = m_itemData ? m_itemData(name) : QFileInfo(name).fileName();
        QAction *entry = m_menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
        entry->setToolTip(name);
        // The name is captured by value, so each entry emits the name it was built for.
        connect(entry, &QAction::triggered, this, [this, name] { emit Click(name); });
    }
    m_menu->setEnabled(!names.isEmpty());
}
