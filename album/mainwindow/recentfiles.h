#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class QMenu;

// The names of a recent-files list, newest first: one list, however many
// menus show it.
class RecentFileList : public QObject
{
    Q_OBJECT

public:
    explicit RecentFileList(int capacity) : m_capacity(capacity) {}
    int capacity() const { return m_capacity; }
    const QStringList &names() const { return m_names; }
    void setNames(QStringList names);

signals:
    void changed();

private:
    int m_capacity;
    QStringList m_names;
};

// A recent-files menu: up to Capacity names, newest first, shown as the
// menu's entries by their file names without folder.  The album's menu and
// popup show one list, which loads from and saves to the sub-key
// "DesignFiles" of its settings key.
class TRecentFiles : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCapacity = 9;
    static inline const QString kSubKey = QStringLiteral("DesignFiles");

    TRecentFiles(QMenu *menu, int capacity, QObject *parent = nullptr);
    // Another menu of other's list: whichever of the two adds, loads or
    // clears, both show the same names.
    TRecentFiles(QMenu *menu, TRecentFiles &other, QObject *parent = nullptr);

    const QStringList &Strings() const { return m_list->names(); }
    // The name goes to the top; an older entry of the same name goes.
    void Add(const QString &fileName);
    void Remove(const QString &fileName);
    void Clear();
    // How an entry is shown in the menu (its file name without folder
    // until set); the menu is built again with it.
    void SetItemData(std::function<QString(const QString &)> itemData);

    // keyPath: the settings key whose sub-key holds the list.
    void LoadFromRegistry(const QString &keyPath);
    // False when the list could not be written.
    bool SaveToRegistry(const QString &keyPath) const;

signals:
    // An entry was chosen.
    void Click(const QString &fileName);

private:
    void rebuildMenu();

    QPointer<QMenu> m_menu;
    std::function<QString(const QString &)> m_itemData;
    std::shared_ptr<RecentFileList> m_list;
};
