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
const QString kNotOpened = QStringLiteral("디자인 파일을 열지 않았습니다.");

} // namespace

bool TfrmMain::SaveAlbumFile(const QString &fileName, QString *reason)
{
    return writeAlbum(fileName, true, reason);
}

void TfrmMain::showSaveError(const QString &fileName, const QString &reason)
{
    ShowErrorBox(this, FileMessage(QStringLiteral("디자인 파일을 저장 하는중 에러가 발생했습니다."), fileName,
                                   reason));
}

bool TfrmMain::mayLoseTexts()
{
    using DesignFile::LostTexts;
    QList<DesignFile::LostText> texts;
    for (TVLDesigner *designer : {DesignStep().vlPgDesigner, DesignStep().vlCvDesigner}) {
        // Each place as the designer's words name it: "페이지 7", "표지".
        TVLDesignerModel &m = designer->Model();
        texts += LostTexts(m, [&m](int label) { return m.LabelNames({label}); });
    }
    return DesignFile::AskToSaveLostTexts(this, texts);
}

QString TfrmMain::MakeWorkingFolders()
{
    return AlbumFile::MakeWorkingFolders(DesignStep().vlPgDesigner->Model(),
                                         DesignStep().vlCvDesigner->Model());
}

bool TfrmMain::writeAlbum(const QString &fileName, bool marksSaved, QString *reason,
                          QList<qint64> *partStarts)
{
    // The designers write the labels on their surfaces first: a working
    // folder removed since the album was opened is made again, as an open
    // makes it.
    if (const QString problem = MakeWorkingFolders(); !problem.isEmpty()) {
        if (reason)
            *reason = problem;
        return false;
    }
    if (!AlbumFile::Write(DesignStep().vlPgDesigner->Model(), DesignStep().vlCvDesigner->Model(), fileName,
                          marksSaved, reason, partStarts))
        return false;
    if (marksSaved)
        SaveEnabledState = false;
    return true;
}

bool TfrmMain::ReadAlbumFile(const QString &fileName, DesignFile::ReadDesign &file)
{
    using DesignFile::LoadResult;
    file = AlbumFile::Check(DesignStep().vlPgDesigner->Model(), DesignStep().vlCvDesigner->Model(), fileName,
                            this);
    switch (file.outcome.result) {
    case LoadResult::Loaded: {
        // The designers write the album into their folders as they are
        // given it, after the open album was given up: a folder that cannot
        // take it is found while that album is still whole.
        const QString problem = AlbumFile::CheckWorkingRoom(file, DesignStep().vlPgDesigner->Model(),
                                                            DesignStep().vlCvDesigner->Model(), AlbumDir);
        if (problem.isEmpty())
            return true;
        ShowErrorBox(this, FileMessage(kNotOpened, fileName, problem));
        return false;
    }
    case LoadResult::Declined:
    case LoadResult::NotDesign:
        // Declined needs no word; the reader said the other in its own box.
        return false;
    default:
        ShowErrorBox(this, file.outcome.message.isEmpty() ? FileMessage(kOpenError, fileName)
                                                          : file.outcome.message);
        return false;
    }
}

bool TfrmMain::ApplyAlbumFile(const DesignFile::ReadDesign &file)
{
    const DesignFile::LoadOutcome out =
        AlbumFile::Apply(DesignStep().vlPgDesigner->Model(), DesignStep().vlCvDesigner->Model(), file);
    DesignStep().vlPgPvLbl->RefreshFromDesigner();
    DesignStep().vlCvPvLbl->RefreshFromDesigner();
    if (out.result == DesignFile::LoadResult::Loaded)
        return true;
    ShowErrorBox(this, out.message.isEmpty() ? FileMessage(kOpenError, file.fileName) : out.message);
    return false;
}

bool TfrmMain::LoadAlbumFile(const QString &fileName)
{
    DesignFile::ReadDesign file;
    return ReadAlbumFile(fileName, file) && ApplyAlbumFile(file);
}

void TfrmMain::JoinFrameList()
{
    DesignStep().vlPgDesigner->Model().SetFrameList(JoinedFrameList(AlbumDir));
}

void TfrmMain::SplitFrameList(const QString &frames)
{
    WriteFrameEntries(AlbumDir, SplitFrameValues(frames));
}
