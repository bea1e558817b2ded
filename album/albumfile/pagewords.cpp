/*
 * Turns label numbers into the words an album box shows. Labels of the page sheet become their
 * pages, sorted, after "페이지". Label 0 becomes "공통 개체". Any label of the cover sheet becomes "표지".
 * AlbumPageWords and AlbumCoverWords each pair a designer's noun with its text function.
 */
#include "album/albumfile/pagewords.h"

#include "album/albumfile/workingini.h"

#include <QStringList>
#include <algorithm>

QString AlbumPagesText(const QList<int> &labels)
{
    QList<int> pages;
    bool common = false;
    for (int label : labels) {
        if (label == 0)
            common = true;
        else if (const int page = PageOfLabel(label); page > 0)
            pages << page;
    }
    std::sort(pages.begin(), pages.end());
    QStringList numbers;
    for (int page : pages)
        numbers << QString::number(page);
    QStringList names;
    if (!numbers.isEmpty())
        names << QStringLiteral("페이지 ") + numbers.join(QStringLiteral(", "));
    if (common)
        names << QStringLiteral("공통 개체");
    return names.join(QStringLiteral(", "));
}

LabelWords AlbumPageWords()
{
    return {QStringLiteral("페이지"), AlbumPagesText};
}

LabelWords AlbumCoverWords()
{
    return {QStringLiteral("표지"),
            [](const QList<int> &labels) { return labels.isEmpty() ? QString() : QStringLiteral("표지"); }};
}
