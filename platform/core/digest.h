#pragma once

#include <QByteArray>

// A 128-bit digest of bytes that tells one content from another: two
// different contents share one only by a chance of 2^-128, and it takes a
// small part of the time reading the bytes took (a label file can hold
// several photos).  Not for anything an adversary chooses.
QByteArray ContentDigest(const QByteArray &bytes);
