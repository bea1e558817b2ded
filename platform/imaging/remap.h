#pragma once

// Mapping pictures onto a palette; not part of the kit's interface.

#include "platform/imaging/image.h"

#include <cstdint>
#include <vector>

namespace imaging::detail {

// Finds the nearest (plain RGB distance; the first on a tie) of up to 256
// palette colours. The colour cube is cut into cells, and each cell keeps
// the few colours that can be nearest to some point of it, so a search
// looks at a handful of colours, and the answer is still exact.
class NearestColour
{
public:
    explicit NearestColour(const QVector<QRgb> &palette);
    int operator()(int r, int g, int b) const;

private:
    // A colour that may be nearest within a cell, with a lower bound of its
    // squared distance to any point of the cell.
    struct Candidate
    {
        std::uint8_t r, g, b, index;
        std::uint32_t bound;
    };
    std::vector<std::uint32_t> m_cellStart; // cell i: m_candidates[start[i]..start[i+1])
    std::vector<Candidate> m_candidates;
};

// Maps every pixel of a memory 8-bit RGB picture to its nearest palette
// colour (at most 256), spreading each pixel's error onto its neighbours
// (Floyd-Steinberg, serpentine) when dither is set. Writes each pixel's
// palette index to indices and/or its colour to rgb (either may be null;
// each holds width × height entries). Rows go over the cores in bands that
// start a few rows early to settle their error, so no seam shows and the
// result does not depend on the machine. Reports progress between the two
// figures; an abort throws ImagingError(Aborted).
void remap(const vips::VImage &in, const QVector<QRgb> &palette, bool dither, std::uint8_t *indices,
           std::uint8_t *rgb, int firstPercent = 0, int lastPercent = 100);

} // namespace imaging::detail
