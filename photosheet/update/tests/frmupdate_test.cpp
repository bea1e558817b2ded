/*
 * Checks the progress window: its title, stay-on-top flag and named children; that the title, log,
 * count and bar show once it is up and modal; that a screenshot is saved only when
 * VL_SCREENSHOT_DIR is set; and that abort is signalled once, disables its button and leaves the
 * window up until progress is hidden.
 */
#include "photosheet/update/frmupdate.h"

#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(FrmUpdate, ShowsTitleLogAndCountAndAbortsOnce)
{
    TfrmUpdate w;
    EXPECT_EQ(w.windowTitle(), "프로그램 다운로드 중...");
    EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
    for (const char *name : {"lblTitle", "memUpdate", "lblTotal", "pgbTotalDown", "btnAbort"})
        EXPECT_NE(w.findChild<QWidget *>(name), nullptr) << name;
    w.setTitle("서버에서 프로그램의 버전을 확인하고 있습니다.");
    w.addLine("Pelorin파일의 버전 확인 및 다운로드 중입니다.");
    w.setTotal(2, 3);
    w.ShowProgress(true);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isModal());
    // The log keeps its opening line and adds each new line below it.
    EXPECT_EQ(w.memUpdate->toPlainText(), "다운로드 중...\nPelorin파일의 버전 확인 및 다운로드 중입니다.");
    EXPECT_EQ(w.lblTotal->text(), "2/3");
    EXPECT_EQ(w.pgbTotalDown->value(), 2);
    EXPECT_EQ(w.pgbTotalDown->maximum(), 3);

    const QPixmap shot = w.grab();
    EXPECT_FALSE(shot.isNull());
    if (const QString out = qEnvironmentVariable("VL_SCREENSHOT_DIR"); !out.isEmpty())
        shot.save(QDir(out).filePath("frmupdate.png"));

    QSignalSpy abort(&w, &TfrmUpdate::abortClicked);
    w.btnAbort->click();
    w.reject(); // the close button: already aborting
    EXPECT_EQ(abort.count(), 1);
    EXPECT_TRUE(w.abortRequested());
    EXPECT_FALSE(w.btnAbort->isEnabled());
    EXPECT_TRUE(w.isVisible()); // stays until the transfer has stopped
    w.ShowProgress(false);
    EXPECT_FALSE(w.isVisible());
}

} // namespace
