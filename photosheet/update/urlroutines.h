#pragma once

#include <QString>

// Address and name routines of the update client.

// The address up to and including the first "/" that follows neither "/"
// nor ":" (scanning from the second character), or the whole address; ends
// in "/".  For "http://host/a/b" this is "http://host/".
QString UrlSiteRoot(const QString &url);
// The address up to and including its last "/"; ends in "/".
QString UrlBasePath(const QString &url);
// The text after the last "&", "/", "=" or "\", or the whole address.
QString UrlFileName(const QString &url);

// The text before the first "."; empty when the name holds no ".".
QString NameBeforeDot(const QString &name);
// The local name of the archive that brings a file: the name before its
// first dot (the whole name when that is empty) + ".zip".  So "Pelorin.exe"
// and "Pelorin" both come in "Pelorin.zip".
QString ArchiveNameOf(const QString &fileName);

// Compares two version texts part by part ("1.10.0" is above "1.2.10",
// "1.2" equals "1.2.0").  Parts are trimmed decimal numbers; an empty text,
// or one with any part that is not a number, counts as version 0.
// Returns -1, 0 or 1.
int CompareVersions(const QString &a, const QString &b);
