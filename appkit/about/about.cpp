/*
 * Builds the about dialog from an AboutProgram: a 72×72 picture rendered from its SVG, the title
 * in bold at twice the label's point size, the build line, clickable labels for the home page and
 * the support mail, an agreement link only when an agreement is given, and a default close button.
 * LinkLabel turns a click into a callback, which the dialog points at its click handlers. Those
 * handlers pass addresses to UrlOpener or open TfrmLegal modally through DialogKit.
 */
#include "appkit/about/about.h"

#include "appkit/about/legal.h"
#include "appkit/common/files.h"
#include "appkit/common/urlopener.h"
#include "platform/ui/dialogkit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// A label that acts as a link: blue, underlined, a hand cursor, and a
// click runs onClick.
class LinkLabel : public QLabel
{
public:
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
    // The base handling runs first, then onClick runs on every release, whichever button it was.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QLabel::mouseReleaseEvent(event);
        m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// The pixmap is cleared to transparent before painting because a new QPixmap holds undefined
// pixels; the renderer scales the SVG to fill the whole 72×72 square.
QPixmap aboutPicture(const QString &file)
{
    QSvgRenderer svg(file);
    QPixmap pm(72, 72);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    svg.render(&p);
    return pm;
}

} // namespace

TfrmAbout::TfrmAbout(AboutProgram program, QWidget *parent) : QDialog(parent), m_program(std::move(program))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(m_program.caption);
    auto *lay = new QVBoxLayout(this);
    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgAbout"));
    picture->setPixmap(aboutPicture(m_program.picture));
    picture->setAlignment(Qt::AlignCenter);
    lay->addWidget(picture);
    auto *title = new QLabel(m_program.title, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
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
    lblHomeLink = new LinkLabel(
        QLatin1String(kHomeUrl), [this] { lblHomeLinkClick(); }, this);
    lblHomeLink->setObjectName(QStringLiteral("lblHomeLink"));
    lblMailTo = new LinkLabel(
        QLatin1String(kSupportMail), [this] { lblMailToClick(); }, this);
    lblMailTo->setObjectName(QStringLiteral("lblMailTo"));
    for (QLabel *link : {lblHomeLink, lblMailTo}) {
        link->setAlignment(Qt::AlignCenter);
        lay->addWidget(link);
    }
    // An empty agreement leaves lblLegal null, so code that uses it must check for that.
    if (!m_program.agreement.isEmpty()) {
        lblLegal = new LinkLabel(
            QStringLiteral("최종 사용자 사용권 계약 보기"), [this] { lblLegalClick(); }, this);
        lblLegal->setObjectName(QStringLiteral("lblLegal"));
        lblLegal->setAlignment(Qt::AlignCenter);
        lay->addWidget(lblLegal);
    }
    // Some desktops draw modal windows without a title bar and so without
    // its close button: the window carries its own.
    lay->addSpacing(8);
    btnClose = new QPushButton(m_program.closeCaption, this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(btnClose, 0, Qt::AlignCenter);
    // SetFixedSize holds the dialog at the layout's size hint, so the user cannot resize it.
    lay->setSizeConstraint(QLayout::SetFixedSize);
    // FormCreate runs last, once lblPGVer exists, and fills in the build text.
    FormCreate();
}

void TfrmAbout::FormCreate()
{
    // The running program's own path is passed, so this shows the stamped version;
    // GetFileVersionText gives unknown only when that path cannot be resolved.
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
    UrlOpener::open(QUrl(QStringLiteral("mailto:") + QLatin1String(kSupportMail)));
}

void TfrmAbout::lblLegalClick()
{
    // The agreement dialog lives on the stack and is gone when runModal returns; running it
    // through DialogKit lets a test's modal runner take its place.
    TfrmLegal legal(m_program.agreement, this);
    DialogKit::runModal(legal);
}
