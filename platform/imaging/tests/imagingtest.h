#pragma once

#include "platform/imaging/image.h"

#include <QString>
#include <QStringList>
#include <initializer_list>
#include <vector>

namespace imaging::test {

// A small picture from rows of 0xRRGGBB values.
Image picture(std::initializer_list<std::initializer_list<unsigned>> rows);
// A width × height picture whose every pixel differs (a colour ramp).
Image ramp(int width, int height);
// The pixels row by row as 0xRRGGBB.
std::vector<unsigned> pixels(const Image &image);
// Distinct colours of a picture.
int colourCount(const Image &image);

// Runs a program; answers its exit code (-1 when it cannot start).
int run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr);

} // namespace imaging::test
