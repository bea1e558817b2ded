// The page slots' slide over the cover slot: at rest they cover it; slid
// aside (to the right) only their handle stays, the cover slot shown.
#include "album/photostep/photostep.h"
#include "album/smallwindows/formwidgets.h"

#include <QLabel>

namespace {

const QString kAlbumCoverDesign = QStringLiteral("ALBUM COVER DESIGN");
const QString kAlbumPageDesign = QStringLiteral("ALBUM PAGE DESIGN");

} // namespace

bool TAlbumPhotoStep::PagesSlidAside() const
{
    return pnDrawBtn1->property("Tag").toInt() == 2;
}

void TAlbumPhotoStep::SlidePages(bool aside)
{
    if (aside) {
        pnDraw1->move(pnDrawBack1->width() - pnDrawBtn1->width(), pnDraw1->y());
        lblDraw1->setText(VerticalText(kAlbumPageDesign));
        pnDrawBtn1->setProperty("Tag", 2);
    } else {
        pnDraw1->move(0, pnDraw1->y());
        lblDraw1->setText(VerticalText(kAlbumCoverDesign));
        pnDrawBtn1->setProperty("Tag", 1);
    }
}

void TAlbumPhotoStep::ClosePagesSlide()
{
    pnDrawBtn1->setProperty("Tag", 1);
    pnDraw1->move(0, pnDraw1->y());
}

void TAlbumPhotoStep::pnDrawBtn1Click()
{
    const bool aside = !PagesSlidAside();
    SlidePages(aside);
    const QPixmap picture = QPixmap::fromImage(interfacePicture(aside ? "Arrow_L1" : "Arrow_R1"));
    imgArrow1->setPixmap(picture);
    imgArrow2->setPixmap(picture);
}

void TAlbumPhotoStep::pnDrawBack1Resize()
{
    if (PagesSlidAside())
        pnDraw1->move(pnDrawBack1->width() - pnDrawBtn1->width(), pnDraw1->y());
}
