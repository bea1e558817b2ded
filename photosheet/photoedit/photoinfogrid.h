#pragma once

#include <QString>

class QTableWidget;

// Fills the camera rows of the photo editor's information grid from row 2
// on: a Korean caption and the value (decoded into words for a few entries)
// for every entry of the photo's camera information that names one of the
// shown kinds.  The grid keeps its size; rows past its end are not shown and
// cells not written keep their text.
void FillPhotoInfoGrid(const QString &fileName, QTableWidget *grid);
