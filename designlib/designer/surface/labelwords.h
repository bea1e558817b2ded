#pragma once

#include <QList>
#include <QString>
#include <functional>

// How a program names the labels of a design to the user, in Korean.  The
// photo sheet's labels are labels to its user ("레이블 2, 3"); a program
// whose labels are something else to the user (the album's pages, its
// cover) gives its designers words of its own, and every text a designer
// words for the user takes them.
struct LabelWords
{
    // A label as a kind of thing: "다른 레이블로 옮기지 않았습니다".  The
    // texts put "로" after it, as after any word ending in a vowel or ㄹ.
    QString kind = QStringLiteral("레이블");
    // Labels (in ascending order) by their names; unset: "레이블 2, 3", the
    // common objects (label 0) as "공통 개체".
    std::function<QString(const QList<int> &labels)> names;
};
