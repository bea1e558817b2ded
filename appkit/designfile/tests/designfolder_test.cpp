// A whole design file opened into a designer whose private folder cannot
// take its labels (removed, or on a full disk): the open fails and says the
// folder and why; the file is never called damaged.
#include "appkit/common/messageboxes.h"
#include "appkit/designfile/designfile.h"
#include "designlib/designer/files/designerpart.h"
#include "designlib/designer/surface/tests/streamtestdesign.h"
#include "designlib/designer/surface/tests/testsheets.h"
#include "platform/core/savefile.h"
#include "platform/testmain/fulldisk.h"

#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

TEST(DesignFileOpen, AFolderThatCannotTakeTheLabelsIsSaidAndTheFileIsNotCalledDamaged)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("design.dgi"));
    {
        StreamDesign source;
        ASSERT_EQ(source.model.SetSheetInfo(twoByTwo()), SheetInfoFault::None);
        source.model.LayoutMode = source.model.ForcedLayoutMode = 5;
        source.model.CurrentLabel = 2;
        source.add(5, 5);
        ASSERT_TRUE(source.model.SwitchToLabel(3));
        source.add<TVLEllipse>(20, 5, 7, 3);
        DesignerPart part(source.model);
        ASSERT_TRUE(DesignFile::Save(DesignFile::kPhotoFormat, {&part}, file));
    }
    enum class Folder { Gone, Full };
    for (const Folder folder : {Folder::Gone, Folder::Full}) {
        SCOPED_TRACE(folder == Folder::Gone ? "gone" : "full");
        // A designer that writes its labels as it reads them.
        TVLDesignerModel model;
        model.LayoutMode = model.ForcedLayoutMode = 5;
        DesignerPart part(model);
        const QString labels = QDir::cleanPath(model.TempDir);
        std::optional<FullDisk> disk;
        if (folder == Folder::Gone)
            ASSERT_TRUE(QDir(labels).removeRecursively());
        else
            disk.emplace(4);
        const DesignFile::LoadOutcome out =
            DesignFile::Load(DesignFile::kPhotoFormat, {&part}, file, nullptr);
        disk.reset();
        EXPECT_EQ(out.result, DesignFile::LoadResult::Failed);
        EXPECT_EQ(out.message,
                  FileMessage(QStringLiteral(
                                  "레이블 디자인을 임시 파일에 저장하지 못해 디자인 파일을 열지 못했습니다."),
                              file,
                              QDir::toNativeSeparators(model.TempDir) + u'\n' +
                                  FileFailureReason(folder == Folder::Gone ? ENOENT : EFBIG)));
        QDir().mkpath(labels);
    }
}

} // namespace
