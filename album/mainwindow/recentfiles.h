#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>

class QMenu;

// A recent-files list: up to Capacity names, newest first, shown as the
// entries of a menu by their file names without folder.  The album's two
// lists load from and save to the sub-key "DesignFiles" of its settings key.
class TRecentFiles : public QObject
{
    Q_OBJECT

public:
    static constexpr int kCapacity = 9;
    static inline const QString kSubKey = QStringLiteral("DesignFiles");

    TRecentFiles(QMenu *menu, int capacity, QObject *parent = nullptr);

    const QStringList &Strings() const { return m_names; }
    // The name goes to the top; an older entry of the same name goes.
    void Add(const QString &fileName);
    void Remove(const QString &fileName);
    void Clear();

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
    int m_capacity;
    QStringList m_names;
};
