// The album design file: its writer and reader as the window calls them,
// and the frame list that rides in the page part.
#include "album/albumfile/albumfile.h"
#include "album/albumfile/workingini.h"
#include "album/mainwindow/mainwindow.h"
#include "appkit/common/messageboxes.h"
#include "appkit/designfile/losttexts.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "designlib/designer/surface/designer.h"

namespace {

const QString kOpenError = QStringLiteral("디자인 파일을 여는 중 에러가 발생했습니다.");

} // namespace

bool TfrmMain::SaveAlbumFile(const QString &fileName)
{
    return writeAlbum(fileName, true);
}

bool TfrmMain::mayLoseTexts()
{
    using DesignFile::LostTexts;
    const auto page = [](int label) {
        const int number = PageOfLabel(label);
        return label == 0 ? QStringLiteral("공통 개체")
               : number   ? QStringLiteral("%1 페이지").arg(number)
                          : QString();
    };
    QList<DesignFile::LostText> texts = LostTexts(DesignStep().vlPgDesigner->Model(), page);
    texts += LostTexts(DesignStep().vlCvDesigner->Model(), [](int) { return QStringLiteral("표지"); });
    return DesignFile::AskToSaveLostTexts(this, texts);
}

bool TfrmMain::writeAlbum(const QString &fileName, bool marksSaved)
{
    if (!AlbumFile::Write(DesignStep().vlPgDesigner->Model(), DesignStep().vlCvDesigner->Model(), fileName,
                          marksSaved))
        return false;
    if (marksSaved)
        SaveEnabledState = false;
    return true;
}

bool TfrmMain::LoadAlbumFile(const QString &fileName)
{
    using DesignFile::LoadResult;
    const DesignFile::LoadOutcome out = AlbumFile::Read(DesignStep().vlPgDesigner->Model(),
                                                        DesignStep().vlCvDesigner->Model(), fileName, this);
    DesignStep().vlPgPvLbl->RefreshFromDesigner();
    DesignStep().vlCvPvLbl->RefreshFromDesigner();
    switch (out.result) {
    case LoadResult::Loaded:
        return true;
    case LoadResult::Declined:
        SaveEnabledState = false;
        return false;
    case LoadResult::NotDesign:
        // The reader said so in its own box.
        return false;
    default:
        ShowErrorBox(this, out.message.isEmpty() ? kOpenError : out.message);
        return false;
    }
}

void TfrmMain::JoinFrameList()
{
    DesignStep().vlPgDesigner->Model().SetFrameList(JoinedFrameList(AlbumDir));
}

void TfrmMain::SplitFrameList(const QString &frames)
{
    WriteFrameEntries(AlbumDir, SplitFrameValues(frames));
}
