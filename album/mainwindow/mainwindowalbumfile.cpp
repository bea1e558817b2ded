// The album design file: its writer and reader.
#include "album/mainwindow/mainwindow.h"

bool TfrmMain::SaveAlbumFile(const QString &)
{
    return false;
}

bool TfrmMain::LoadAlbumFile(const QString &)
{
    return false;
}
