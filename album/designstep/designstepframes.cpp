// The design step's frame picker: a strip of the template folder's frame
// bitmaps; picking one puts its metafile on the current page label and
// records the turned metafile in the working INI.
#include "album/albumfile/albumfolders.h"
#include "album/designstep/designstep.h"
#include "designlib/designer/surface/designer.h"
#include "designlib/designer/surface/designermodel.h"
#include "platform/core/inifile.h"
#include "platform/imaging/fileio.h"
#include "platform/imaging/imagingerror.h"
#include "platform/imaging/qtedge.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

namespace {

constexpr int kPickerWidth = 150;
constexpr QSize kFrameItem(122, 94);

bool plainFile(const QFileInfo &info)
{
    // A link could name a file outside the template folder.
    return info.isFile() && !info.isSymLink();
}

// A frame item: the frame in its own colours, the chosen one with a mark
// around it.  The view's own drawing tints a selected picture with the
// selection colour, so the frame chosen would not look like the one placed.
class FrameItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    static constexpr int kMark = 2;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QPixmap picture =
            index.data(Qt::DecorationRole).value<QIcon>().pixmap(option.decorationSize, QIcon::Normal);
        const QSize size =
            picture.isNull() ? option.decorationSize : picture.deviceIndependentSize().toSize();
        QRect box(QPoint(), size);
        box.moveCenter(option.rect.center());
        painter->save();
        painter->drawPixmap(box, picture);
        if (option.state.testFlag(QStyle::State_Selected)) {
            QPainterPath mark;
            mark.addRect(box.adjusted(-kMark, -kMark, kMark, kMark));
            mark.addRect(box);
            painter->fillPath(mark, option.palette.color(QPalette::Active, QPalette::Highlight));
        }
        painter->restore();
    }
};

} // namespace

QStringList TAlbumDesignStep::CompleteFrameBitmaps(const QString &folder)
{
    QStringList out;
    if (folder.isEmpty())
        return out;
    const QDir dir(folder);
    const QFileInfoList bitmaps = dir.entryInfoList({QStringLiteral("*.bmp")}, QDir::Files | QDir::Readable,
                                                    QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &bitmap : bitmaps) {
        if (!plainFile(bitmap))
            continue;
        // A bitmap is offered only with both metafiles beside it: without
        // them the old frame would go and [Frame] would name nothing.
        const QString base = bitmap.fileName().chopped(4);
        if (plainFile(QFileInfo(dir.filePath(base + QStringLiteral(".wmf")))) &&
            plainFile(QFileInfo(dir.filePath(base + QStringLiteral("_.wmf")))))
            out.append(bitmap.fileName());
    }
    return out;
}

void TAlbumDesignStep::buildFramePicker()
{
    auto *lay = new QVBoxLayout(pnAlbumFrame);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->setSpacing(2);
    btnCloseDsp = new QPushButton(QStringLiteral(">>"), pnAlbumFrame);
    btnCloseDsp->setObjectName(QStringLiteral("btnCloseDsp"));
    lay->addWidget(btnCloseDsp);
    lstSelectFrame = new QListWidget(pnAlbumFrame);
    lstSelectFrame->setObjectName(QStringLiteral("lstSelectFrame"));
    lstSelectFrame->setViewMode(QListView::IconMode);
    lstSelectFrame->setFlow(QListView::TopToBottom);
    lstSelectFrame->setWrapping(false);
    lstSelectFrame->setMovement(QListView::Static);
    lstSelectFrame->setIconSize(kFrameItem);
    lstSelectFrame->setSpacing(2);
    lstSelectFrame->setSelectionMode(QAbstractItemView::SingleSelection);
    lstSelectFrame->setItemDelegate(new FrameItemDelegate(lstSelectFrame));
    lay->addWidget(lstSelectFrame, 1);
    connect(btnCloseDsp, &QPushButton::clicked, this, &TAlbumDesignStep::btnCloseDspClick);
    // A click picks a frame, also the one already current.
    connect(lstSelectFrame, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { lstSelectFrameItemSelected(lstSelectFrame->row(item)); });
    connect(lstSelectFrame, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { lstSelectFrameItemSelected(lstSelectFrame->row(item)); });
}

void TAlbumDesignStep::frameAreaResized()
{
    vlPgDesigner->Model().ShiftObjectsWithSheet();
    m_host.LayOutSheets();
    // The sheets were set afresh: the navigators and cells draw them again.
    RefreshNavigators();
    m_host.RefreshPageThumbnails();
}

void TAlbumDesignStep::VLFrameCmdExecute()
{
    const int width = pnAlbumFrame->width();
    if (width == kPickerWidth) {
        pnAlbumFrame->setFixedWidth(0);
    } else if (width == 0) {
        pnAlbumFrame->setFixedWidth(kPickerWidth);
        lstSelectFrame->clear();
        LoadFrameList();
        // The names come sorted already: the list's order is flstTemp's.
        if (lstSelectFrame->count() > 0)
            lstSelectFrame->setCurrentRow(0);
        lstSelectFrame->setFocus();
    }
    frameAreaResized();
}

void TAlbumDesignStep::btnCloseDspClick()
{
    const int width = pnAlbumFrame->width();
    if (width == kPickerWidth)
        pnAlbumFrame->setFixedWidth(0);
    else if (width == 0)
        pnAlbumFrame->setFixedWidth(kPickerWidth);
    frameAreaResized();
}

void TAlbumDesignStep::LoadFrameList()
{
    const QString templates = m_host.TemplateFolder();
    flstTemp = CompleteFrameBitmaps(templates);
    for (const QString &name : flstTemp) {
        QPixmap picture;
        try {
            const QImage image = imaging::toQImage(imaging::load(QDir(templates).filePath(name)));
            picture =
                QPixmap::fromImage(image.scaled(kFrameItem, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        } catch (const imaging::ImagingError &) {
            // An unreadable bitmap keeps its place with an empty picture.
        }
        auto *item = new QListWidgetItem(QIcon(picture), QString(), lstSelectFrame);
        item->setSizeHint(kFrameItem + QSize(4, 4));
        item->setToolTip(name);
    }
    if (lstSelectFrame->count() > 0)
        lstSelectFrame->setCurrentRow(lstSelectFrame->count() - 1);
}

void TAlbumDesignStep::lstSelectFrameItemSelected(int nIndex)
{
    if (nIndex < 0 || nIndex >= flstTemp.size())
        return;
    const QString name = flstTemp.at(nIndex);
    const QDir templates(m_host.TemplateFolder());
    const QString picture = templates.filePath(name.chopped(3) + QStringLiteral("wmf"));
    // The files may have gone since the list was filled: the old frame stays.
    if (!plainFile(QFileInfo(picture)) ||
        !plainFile(QFileInfo(templates.filePath(name.chopped(4) + QStringLiteral("_.wmf")))))
        return;
    TVLDesignerModel &m = vlPgDesigner->Model();
    // The label's clip art is its old frame; grouped photos and texts stay.
    m.DeleteClipArtObjects();
    if (!m.AddCenteredObject(TObjectType::otClipArt, picture))
        return;
    IniFile(m_host.AlbumFolder() + kWorkingIniName)
        .writeString(QStringLiteral("Frame"), QString::number(m.CurrentLabel),
                     name.chopped(4) + QStringLiteral("_.wmf"));
    m.FitSelectionToSheet();
    m_host.RefreshPageThumbnails();
}
