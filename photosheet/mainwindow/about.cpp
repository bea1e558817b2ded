/*
 * Builds the about dialog: a picture drawn from an SVG resource, a bold title, a build label and
 * three link labels stacked in one column. Each link label gets a callback into a dialog method.
 * The home and mail links hand an address to UrlOpener, and the agreement link shows TfrmLegal
 * modally. The constructor lays out the widgets and then calls FormCreate, which fills in the
 * build text, so lblPGVer must exist before that call.
 */
#include "photosheet/mainwindow/about.h"

#include "photosheet/common/files.h"
#include "photosheet/common/urlopener.h"
#include "photosheet/mainwindow/legal.h"
#include "platform/ui/dialogkit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A label that acts as a link: blue, underlined, a hand cursor, and a
// click runs onClick.
class LinkLabel : public QLabel
{
public:
    // font() and palette() return copies, so each is changed and then set back. A QLabel draws its
    // text in the WindowText colour.
    LinkLabel(const QString &text, std::function<void()> onClick, QWidget *parent)
        : QLabel(text, parent), m_onClick(std::move(onClick))
    {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, Qt::blue);
        setPalette(p);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // The base handler runs first. The callback then runs on every release this label receives,
    // whichever button it was.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// A new QPixmap's contents are undefined, so it is cleared to transparent before the SVG is
// rendered over all 72×72 pixels. If the resource cannot be loaded, nothing is drawn and the
// picture stays transparent.
QPixmap aboutPicture()
{
    QSvgRenderer svg(QStringLiteral(":/pelorin/zone/labels4.svg"));
    QPixmap pm(72, 72);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p);
    return pm;
}

} // namespace

// Every widget is created with the dialog as parent, so the dialog owns it. The order of the
// addWidget calls is the top-to-bottom order on screen.
TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Pelorin..."));
    auto *lay = new QVBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAbout"));
    picture->setPixmap(aboutPicture());
    picture->setAlignment(Qt::AlignCenter);
    lay->addWidget(picture);
    auto *title = new QLabel(QStringLiteral("Pelorin"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    // The title font is twice the label's default point size.
    big.setPointSize(big.pointSize() * 2);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    lay->addWidget(title);
    lblPGVer = new QLabel(this);
    lblPGVer->setObjectName(QStringLiteral("lblPGVer"));
    lblPGVer->setAlignment(Qt::AlignCenter);
    lay->addWidget(lblPGVer);
    lay->addSpacing(8);
    // The lambdas capture this. The labels are children of the dialog and never outlive it.
    lblHomeLink = new LinkLabel(
        QLatin1String(kHomeUrl), [this] { lblHomeLinkClick(); }, this);
    lblHomeLink->setObjectName(QStringLiteral("lblHomeLink"));
    lblMailTo = new LinkLabel(
        QLatin1String(kSupportMail), [this] { lblMailToClick(); }, this);
    lblMailTo->setObjectName(QStringLiteral("lblMailTo"));
    lblLegal = new LinkLabel(
        QStringLiteral("최종 사용자 사용권 계약 보기"), [this] { lblLegalClick(); }, this);
    lblLegal->setObjectName(QStringLiteral("lblLegal"));
    // The three links share centring and go below the spacing in the order home, mail, agreement.
    for (QLabel *link : {lblHomeLink, lblMailTo, lblLegal}) {
        link->setAlignment(Qt::AlignCenter);
        lay->addWidget(link);
    }
    // The dialog takes the size of its layout and cannot be resized.
    lay->setSizeConstraint(QLayout::SetFixedSize);
    FormCreate();
}

void TfrmAbout::FormCreate()
{
    lblPGVer->setText(QStringLiteral("Build: ") +
                      GetFileVersionText(QCoreApplication::applicationFilePath()));
}

// Failures to start a browser or a mail program are not reported: the
// address stays on the window for the user to copy.
void TfrmAbout::lblHomeLinkClick()
{
    UrlOpener::open(QUrl(QLatin1String(kHomeUrl)));
}

void TfrmAbout::lblMailToClick()
{
    // The mailto: scheme opens a mail program with the support address as recipient.
    UrlOpener::open(QUrl(QStringLiteral("mailto:") + QLatin1String(kSupportMail)));
}

void TfrmAbout::lblLegalClick()
{
    // The agreement dialog is a local object, so it exists only for the length of this call.
    TfrmLegal legal(this);
    DialogKit::runModal(legal);
}
