// Step 3: word art, photos and clip art inserted at the default place, and
// picture files dropped on a designer.
#include "album/designstep/designcommands.h"
#include "appkit/common/messageboxes.h"
#include "appkit/photoedit/picturefiles.h"
#include "designlib/designer/surface/designer.h"

#include <QAction>
#include <QDir>

namespace {

// Pixels between the label's top edge and an inserted object.
constexpr int kInsertBelowTop = 19;

} // namespace

void TAlbumDesignCommands::DrawToolSelected(int tag)
{
    TVLDesigner *designer = ActiveDesigner();
    if (!designer)
        return;
    TVLDesignerModel &m = designer->Model();
    // The keys go to the design the object goes into: Ctrl+Z, Delete and
    // the arrows act on it at once.
    if (!m.ReadOnly && designer->isVisible())
        designer->setFocus();
    // The kind goes into the designer without its event, which would come
    // back here.
    if (m_toolSelectEnabled) {
        const DesignCommandSettings settings = m_host.CommandSettings();
        if (tag == 21) {
            m.SetDrawObjectTypeQuietly(TObjectType::otWordArt);
        } else if (tag == 22) {
            m.SetDrawObjectTypeQuietly(TObjectType::otImage);
        } else if (tag == 23) {
            if (settings.clipArtDirGubun == 0) {
                ShowInfo(
                    QStringLiteral("클립아트경로가 지정되지 않았습니다.\r\n클립아트를 사용하기 위해서는 먼저 "
                                   "클립아트 경로를 설정하여야 합니다."));
                m_host.AskClipArtFolder();
                if (m_host.CommandSettings().clipArtDirGubun != 0)
                    m.SetDrawObjectTypeQuietly(TObjectType::otClipArt);
            } else if (!settings.clipArtFolder.isEmpty() && QDir(settings.clipArtFolder).exists()) {
                m.SetDrawObjectTypeQuietly(TObjectType::otClipArt);
            } else if (settings.clipArtDirGubun == 1) {
                ShowInfoBox(window(),
                            QStringLiteral("클립아트경로가 CD-ROM으로 설정되어 있습니다.\r\n유효한 CD-ROM "
                                           "경로가 아니거나 해당드라이브에 벨모라 CD가 들어있지 "
                                           "않습니다.\r\n클립아트경로를 변경하시려면 '파일'->'클립아트경로 "
                                           "설정'을 사용하여 변경 하십시요."));
            } else if (settings.clipArtDirGubun == 3) {
                ShowInfoBox(window(),
                            QStringLiteral("클립아트경로가 임의위치지정으로 설정되어 있습니다.\r\n임의지정된 "
                                           "클립아트경로가 삭제되거나 변경되어 찾을 수 없습니다.\r\n클립아트"
                                           "경로를 변경하시려면 '파일'->'클립아트경로 설정'을 사용하여 "
                                           "변경 하십시요."));
            }
        }
    }
    // The designer's current kind, whatever was chosen above: "none" makes
    // nothing.
    const TObjectType kind = m.DrawObjectType();
    if (kind == TObjectType::otNone)
        return;
    const QRect place = m.ToolInsertRect(kind, m.UnitsToPixels(m.Sheet().GetTop()) + kInsertBelowTop);
    m_host.InsertObjectIn(place.left(), place.top(), place.right(), place.bottom());
}

void TAlbumDesignCommands::afterDrawObjectTypeChange(TObjectType objectType)
{
    m_toolSelectEnabled = false;
    if (objectType == TObjectType::otImage)
        DrawToolSelected(Action(QStringLiteral("VLImageCmd"))->property("Tag").toInt());
    else if (objectType == TObjectType::otWordArt)
        DrawToolSelected(Action(QStringLiteral("VLWordartCmd"))->property("Tag").toInt());
    m_toolSelectEnabled = true;
}

void TAlbumDesignCommands::vlPgDesignerAfterDrawObjectTypeChange(TObjectType objectType)
{
    afterDrawObjectTypeChange(objectType);
}

void TAlbumDesignCommands::vlCvDesignerAfterDrawObjectTypeChange(TObjectType objectType)
{
    afterDrawObjectTypeChange(objectType);
}

void TAlbumDesignCommands::designerDropFiles(TVLDesigner &designer, const QString &fileName)
{
    if (!m_host.AlbumOpen()) {
        ShowInfoBox(window(), QStringLiteral("작업중인 디자인이 없습니다."));
        return;
    }
    if (!IsDroppablePictureFile(fileName))
        return;
    const QPoint at = DropPointIn(designer.viewport());
    try {
        designer.Model().AddImage(fileName, 1, at.x(), at.y(), -1, -1);
    } catch (const PictureLoadError &e) {
        // A file named as a picture that is none: said, and nothing made.
        ShowErrorBox(window(), e.message());
    }
}

void TAlbumDesignCommands::vlPgDesignerDropFiles(const QString &fileName)
{
    designerDropFiles(m_host.PageDesigner(), fileName);
}

void TAlbumDesignCommands::vlCvDesignerDropFiles(const QString &fileName)
{
    designerDropFiles(m_host.CoverDesigner(), fileName);
}
