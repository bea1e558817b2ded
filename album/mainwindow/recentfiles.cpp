#include "album/mainwindow/recentfiles.h"

#include "platform/core/settingsstore.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

TRecentFiles::TRecentFiles(QMenu *menu, int capacity, QObject *parent)
    : QObject(parent), m_menu(menu), m_capacity(capacity)
{
    rebuildMenu();
}

void TRecentFiles::Add(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    m_names.removeAll(fileName);
    m_names.prepend(fileName);
    while (m_names.size() > m_capacity)
        m_names.removeLast();
    rebuildMenu();
}

void TRecentFiles::Remove(const QString &fileName)
{
    if (m_names.removeAll(fileName))
        rebuildMenu();
}

void TRecentFiles::Clear()
{
    m_names.clear();
    rebuildMenu();
}

void TRecentFiles::LoadFromRegistry(const QString &keyPath)
{
    m_names.clear();
    if (auto store = SettingsStore::open(keyPath + u'\\' + kSubKey, false))
        for (int i = 1; i <= m_capacity; ++i) {
            const QString name = store->readString(QString::number(i));
            if (!name.isEmpty() && !m_names.contains(name))
                m_names.append(name);
        }
    rebuildMenu();
}

bool TRecentFiles::SaveToRegistry(const QString &keyPath) const
{
    auto store = SettingsStore::open(keyPath + u'\\' + kSubKey, true);
    if (!store)
        return false;
    bool ok = true;
    for (int i = 1; i <= m_capacity; ++i) {
        const QString key = QString::number(i);
        if (i <= m_names.size())
            ok = store->writeString(key, m_names[i - 1]) && ok;
        else if (store->valueExists(key))
            ok = store->deleteValue(key) && ok;
    }
    return ok;
}

void TRecentFiles::rebuildMenu()
{
    if (!m_menu)
        return;
    m_menu->clear();
    for (int i = 0; i < m_names.size(); ++i) {
        const QString name = m_names[i];
        QAction *entry =
            m_menu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(QFileInfo(name).fileName()));
        entry->setToolTip(name);
        connect(entry, &QAction::triggered, this, [this, name] { emit Click(name); });
    }
    m_menu->setEnabled(!m_names.isEmpty());
}
