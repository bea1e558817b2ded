#pragma once

#include "navigatorfixture.h"
#include "platform/core/savefile.h"
#include "platform/ui/filedialogrunner.h"

#include <QDir>
#include <QTabBar>

// The real window whose designer's private folder, or the label files in
// it, go away while a design is open, as a cleaner of temporary folders or
// a user tidying up leaves them; and what the user is told meanwhile.
class TempFolderFixture : public NavigatorTest
{
protected:
    ~TempFolderFixture() override { bringFolderBack(); }

    // The private folder gone.
    void takeFolderAway()
    {
        m_folder = QDir::cleanPath(m().TempDir);
        ASSERT_TRUE(QDir().rename(m_folder, m_folder + QStringLiteral(".away")));
    }
    void bringFolderBack()
    {
        if (!m_folder.isEmpty() && QDir().rename(m_folder + QStringLiteral(".away"), m_folder))
            m_folder.clear();
    }
    // Only the label files gone; the folder stays.
    void removeLabelFiles()
    {
        QDir folder(m().TempDir);
        for (const QString &name : folder.entryList({QStringLiteral("*.$$$")}, QDir::Files))
            ASSERT_TRUE(folder.remove(name)) << name.toStdString();
    }
    // What the user is told once labels are held in memory.
    QString heldNotice(int why)
    {
        return QStringLiteral(
                   "레이블 디자인을 임시 파일에 저장하지 못했습니다. 디자인은 그대로 있으며 디자인 "
                   "파일로 저장할 수 있습니다.\n") +
               QDir::toNativeSeparators(m().TempDir) + u'\n' + FileFailureReason(why);
    }
    int told(const QString &text)
    {
        return static_cast<int>(
            std::count_if(prompts->calls().begin(), prompts->calls().end(),
                          [&](const ScriptedPrompter::Call &c) { return c.text == text; }));
    }
    // The tab "인쇄 미리보기" clicked: the preview is built.
    void showPreview()
    {
        QTabBar *tabs = w->tbEditImage;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        QCoreApplication::processEvents();
    }
    bool saveAs(const QString &target)
    {
        SetFileDialogRunner(
            [&](QWidget *, const QString &, const QString &, const QString &, bool) { return target; });
        const bool done = w->FileCommands().FileSaveAsCmdExecute();
        SetFileDialogRunner(nullptr);
        return done;
    }

private:
    QString m_folder;
};
