// The design step's slide: the page cells slide down over the cover
// navigator, and the designer shown follows them (pnDrawBtn2's Tag is 2
// while they are down and the cover designer shows).
#include "album/designstep/designstep.h"
#include "album/smallwindows/formwidgets.h"

#include <QEvent>
#include <QLabel>
#include <QStackedWidget>

namespace {

const QString kAlbumCoverDesign = QStringLiteral("ALBUM COVER DESIGN");
const QString kAlbumPageDesign = QStringLiteral("ALBUM PAGE DESIGN");

} // namespace

bool TAlbumDesignStep::CoverShown() const
{
    return pnDrawBtn2->property("Tag").toInt() == 2;
}

void TAlbumDesignStep::ShowCoverDesigner(bool cover)
{
    pgDesigner->setCurrentWidget(cover ? tbCoverDesigner : tbPageDesigner);
    pnDraw2->move(pnDraw2->x(), cover ? pnDrawBack2->height() - pnDrawBtn2->height() : 0);
    lblDrawBtn2->setText(cover ? kAlbumPageDesign : kAlbumCoverDesign);
    pnDrawBtn2->setProperty("Tag", cover ? 2 : 1);
}

void TAlbumDesignStep::pnDrawBtn2Click()
{
    const bool cover = !CoverShown();
    ShowCoverDesigner(cover);
    const QPixmap picture = QPixmap::fromImage(
        m_host.InterfacePicture(cover ? QStringLiteral("Arrow_U1") : QStringLiteral("Arrow_D1")));
    imgArrow3->setPixmap(picture);
    imgArrow4->setPixmap(picture);
}

bool TAlbumDesignStep::eventFilter(QObject *watched, QEvent *event)
{
    // The slide is as large as its back; slid down, it keeps its handle at
    // the bottom edge.
    if (watched == pnDrawBack2 && event->type() == QEvent::Resize) {
        pnDraw2->resize(pnDrawBack2->size());
        if (CoverShown())
            pnDraw2->move(pnDraw2->x(), pnDrawBack2->height() - pnDrawBtn2->height());
    }
    return QObject::eventFilter(watched, event);
}
