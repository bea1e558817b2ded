#pragma once

// The album window with its pages on a disk a test fills: the boxes said
// meanwhile, the pages' photos and the page cells as pictures.
#include "album/albumfile/albumfolders.h"
#include "album/albumfile/workingini.h"
#include "album/smallwindows/smallwindows.h"
#include "albumprintfixture.h"
#include "designlib/designer/pages/printprog.h"
#include "designlib/designer/sheets/pvlabel.h"
#include "platform/core/inifile.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <functional>
#include <initializer_list>

// What was over the program's windows the moment a box opened.
struct BoxSeen
{
    QString text;
    QStringList covering; // the busy and progress windows shown then
};

inline QStringList coveringWindows()
{
    QStringList out;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->isVisible() && (qobject_cast<TfrmPreviewSet *>(top) || qobject_cast<TfrmPrintProg *>(top)))
            out << top->windowTitle();
    return out;
}

// Answers as the scripted prompter does and notes, for each box, what
// covered it; installed over the fixture's prompter while it lives.
class BoxWatch : public ScriptedPrompter
{
public:
    BoxWatch() : m_before(Prompter::current()) { Prompter::setCurrent(this); }
    ~BoxWatch() override { Prompter::setCurrent(&m_before); }
    Answer ask(QWidget *owner, const QString &caption, const QString &text, Icon icon,
               Buttons buttons) override
    {
        seen.append({text, coveringWindows()});
        if (atBox)
            atBox();
        return ScriptedPrompter::ask(owner, caption, text, icon, buttons);
    }

    QList<BoxSeen> seen;
    std::function<void()> atBox;

private:
    Prompter &m_before;
};

class AlbumFullDiskTest : public AlbumPrintTest
{
protected:
    // A photo with its left half red, its right half blue and a black mark
    // in the top quarter of the left half; grain makes its file large.
    static QImage markedPhoto(int width, int height, int grain)
    {
        QImage image(width, height, QImage::Format_RGB32);
        QRandomGenerator random(7);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                QColor c = x < width / 2 ? (y < height / 4 ? Qt::black : Qt::red) : Qt::blue;
                const int g = grain ? static_cast<int>(random.bounded(grain)) : 0;
                c.setRgb(std::clamp(c.red() + g, 0, 255), std::clamp(c.green() + g, 0, 255),
                         std::clamp(c.blue() + g, 0, 255));
                image.setPixel(x, y, c.rgb());
            }
        return image;
    }
    // Pages 1 to 11 filled as the photo step leaves them, page 8 (label 2)
    // with a large photo, then the design step through the step button.
    void elevenPages() { fillPages(11, 8); }
    // Pages 1 to count filled so, the pages large with the large photo.
    void fillPages(int count, int large) { fillPages(count, {large}); }
    void fillPages(int count, std::initializer_list<int> large)
    {
        IniFile ini(w->AlbumDir + kWorkingIniName);
        for (int page = 1; page <= count; ++page) {
            const bool isLarge = std::find(large.begin(), large.end(), page) != large.end();
            const QImage image = isLarge ? markedPhoto(800, 600, 40) : markedPhoto(400, 300, 0);
            const QString chosen = env.path(QStringLiteral("photo%1.jpg").arg(page));
            ASSERT_TRUE(image.save(chosen, "JPEG", 95));
            ASSERT_TRUE(image.save(w->TempDir + QStringLiteral("%1.jpg").arg(page), "JPEG", 95));
            ASSERT_TRUE(ini.writeString(QStringLiteral("Page"), QString::number(page), chosen));
        }
        w->FileName = w->DesignDir + QStringLiteral("여름.mfb");
        w->pgMain->setCurrentWidget(w->tbStep2);
        w->UpdateStepButtons();
        click(w->btnNext);
        ASSERT_EQ(w->pgMain->currentWidget(), w->tbStep3);
        QApplication::processEvents();
    }
    // "Print to File" chosen in the printer set-up.
    void printToFile()
    {
        const QString file = env.path(QStringLiteral("out/album.pdf"));
        QDir().mkpath(QFileInfo(file).path());
        SetPrinterSetupRunner([file](QWidget *, QString &name, QString &chosen) {
            name.clear();
            chosen = file;
            return true;
        });
        click(w->PrintStep().btnPrinterSet);
        w->ShowPrintSetupInfo = true;
    }
    std::vector<QImage> cells() const
    {
        std::vector<QImage> out;
        for (TVLPvLabel *cell : w->DesignStep().VLPvLbl)
            out.push_back(cell->grab().toImage().convertToFormat(QImage::Format_RGB32));
        return out;
    }
    qint64 labelFileSize(int label) const
    {
        return QFileInfo(w->DesignStep().vlPgDesigner->Model().LabelFileName(label)).size();
    }
    // The largest label file, at least `atLeast` bytes.
    qint64 largestLabelFile(qint64 atLeast = 0) const
    {
        for (int label = 1; label <= 12; ++label)
            atLeast = std::max(atLeast, labelFileSize(label));
        return atLeast;
    }
};

inline bool near(QRgb pixel, QColor colour)
{
    return std::abs(qRed(pixel) - colour.red()) < 70 && std::abs(qGreen(pixel) - colour.green()) < 70 &&
           std::abs(qBlue(pixel) - colour.blue()) < 70;
}

inline QRect areaOf(const QImage &image, QColor colour)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (near(image.pixel(x, y), colour))
                area |= QRect(x, y, 1, 1);
    return area;
}

// How the photo stands in a cell: upright (red left of blue), half turned
// (blue left of red), or sideways (one above the other).
enum class Stand { Upright, HalfTurned, Sideways, Missing };

inline void PrintTo(Stand stand, std::ostream *out)
{
    static const char *const names[] = {"upright", "half turned", "sideways", "missing"};
    *out << names[static_cast<int>(stand)];
}

inline Stand standIn(const QImage &cell)
{
    const QRect red = areaOf(cell, Qt::red), blue = areaOf(cell, Qt::blue);
    if (red.isEmpty() || blue.isEmpty())
        return Stand::Missing;
    const QPoint d = blue.center() - red.center();
    if (std::abs(d.y()) > std::abs(d.x()) || (red | blue).height() > (red | blue).width())
        return Stand::Sideways;
    return d.x() > 0 ? Stand::Upright : Stand::HalfTurned;
}
