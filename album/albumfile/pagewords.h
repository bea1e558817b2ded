#pragma once

#include "designlib/designer/surface/labelwords.h"

#include <QList>
#include <QString>

// How the album names its designers' labels to the user: the page sheet's
// labels are the pages they hold, the cover sheet's label the cover.  Every
// box of the album that names a label says it so, whether the album or a
// designer words it.

// The pages the user sees for labels of the page sheet, in page order:
// "페이지 5, 6"; the common objects (label 0) by their name, "공통 개체";
// any other number is no page and is left out ("" for none).
QString AlbumPagesText(const QList<int> &labels);

// The words of the page designer (its labels as pages) and of the cover
// designer (its label as "표지").
LabelWords AlbumPageWords();
LabelWords AlbumCoverWords();
