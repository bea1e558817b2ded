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

// Palette indices by colour, for pictures whose every colour is in the
// palette: a small open-addressed table, the first entry of a colour winning.
class PaletteIndex
{
public:
    explicit PaletteIndex(const QVector<QRgb> &palette);
    // The index of 0xRRGGBB, or -1.
    int find(std::uint32_t rgb) const;
    // Looks up count RGB pixels; answers false at the first one not in the
    // palette.
    bool lookUp(const std::uint8_t *rgb, std::size_t count, std::uint8_t *indices) const;

private:
    static constexpr std::uint32_t kSlots = 1024; // four times the largest palette
    std::uint32_t m_keys[kSlots];
    std::uint8_t m_values[kSlots];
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
