#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;

// The programs' help: a help file "X.chm" names the HTML pages in the folder
// "X/" beside it.  "index.html" there is the table of contents and
// "contexts.txt" maps context numbers to pages, a line "<number> <page>"
// each (blank lines and lines starting with "#" are skipped).  Pages open in
// the user's browser through UrlOpener.
class THtmHelp : public QObject
{
    Q_OBJECT

public:
    explicit THtmHelp(QObject *parent = nullptr);
    // The help windows belong to the user's browser, which the program
    // neither can nor should close; nothing to do here.
    ~THtmHelp() override;

    const QString &HelpFile() const { return m_helpFile; }
    // Reads the context table of the new file's folder.
    void SetHelpFile(const QString &fileName);

    // The folder of a help file's pages, with "/".
    static QString PagesFolder(const QString &helpFile);
    // True when the help file and its table of contents are there: help is
    // offered only then.
    static bool HasPages(const QString &helpFile);

    // Opens the table of contents.
    void ShowContents();
    // Help for a context number: its page, or the contents for a number the
    // table does not know.  callHelp := false and the result is true, so no
    // other help is ever asked (the same without a help file).
    bool ApplicationHelp(int command, int data, bool &callHelp);
    // The page a context number opens; empty when the table has none.
    QString ContextPage(int context) const;

    // F1 in window asks for the context of the focused control, or of the
    // nearest of its parents that has one ("helpContext" property, > 0);
    // without one the contents open.
    void InstallF1(QWidget *window);
    void HelpForWidget(const QWidget *widget);

    static constexpr int kHelpContext = 15;

private:
    void openPage(const QString &page);

    QString m_helpFile;
    QHash<int, QString> m_contexts;
};
