#include "platform/imaging/remap.h"

#include "platform/imaging/bands.h"

#include <algorithm>
#include <numeric>

namespace imaging::detail {

namespace {

constexpr int kCellBits = 3; // cells of 8 × 8 × 8 colours
constexpr int kCellsPerSide = 256 >> kCellBits;
constexpr int kCells = kCellsPerSide * kCellsPerSide * kCellsPerSide;

// Rows a band maps, and rows it dithers before them only to settle its
// error (the error of the rows above, which another band maps).
constexpr int kBandRows = 256;
constexpr int kSettleRows = 16;

int cellOf(int r, int g, int b)
{
    return ((r >> kCellBits) * kCellsPerSide + (g >> kCellBits)) * kCellsPerSide + (b >> kCellBits);
}

// Squared distances from v to the nearest and the farthest point of the
// span [low, low + size).
void spanDistance(int v, int low, int &nearest, int &farthest)
{
    const int high = low + (1 << kCellBits) - 1;
    const int n = v < low ? low - v : v > high ? v - high : 0;
    const int f = std::max(std::abs(v - low), std::abs(v - high));
    nearest = n * n;
    farthest = f * f;
}

} // namespace

NearestColour::NearestColour(const QVector<QRgb> &palette)
{
    const int n = int(palette.size());
    for (QRgb c : palette) {
        m_red.push_back(qRed(c));
        m_green.push_back(qGreen(c));
        m_blue.push_back(qBlue(c));
    }
    // A colour can be nearest to a point of a cell only when its nearest
    // distance to the cell is within the smallest farthest distance of any
    // colour. The cells are filled in slices over the cores.
    std::vector<std::vector<std::uint8_t>> lists(kCells);
    runBands(kCellsPerSide, 0, [&](int slice, BandWork &) {
        std::vector<int> nearest(n);
        std::vector<int> order(n);
        for (int cell = slice * kCellsPerSide * kCellsPerSide; cell < (slice + 1) * kCellsPerSide * kCellsPerSide;
             ++cell) {
            const int lowR = (cell / (kCellsPerSide * kCellsPerSide)) << kCellBits;
            const int lowG = (cell / kCellsPerSide % kCellsPerSide) << kCellBits;
            const int lowB = (cell % kCellsPerSide) << kCellBits;
            int bound = INT_MAX;
            for (int i = 0; i < n; ++i) {
                int nr, fr, ng, fg, nb, fb;
                spanDistance(m_red[i], lowR, nr, fr);
                spanDistance(m_green[i], lowG, ng, fg);
                spanDistance(m_blue[i], lowB, nb, fb);
                nearest[i] = nr + ng + nb;
                bound = std::min(bound, fr + fg + fb);
            }
            std::vector<std::uint8_t> &list = lists[cell];
            for (int i = 0; i < n; ++i)
                if (nearest[i] <= bound)
                    list.push_back(std::uint8_t(i));
        }
    });
    m_cellStart.resize(kCells + 1);
    m_cellStart[0] = 0;
    for (int cell = 0; cell < kCells; ++cell)
        m_cellStart[cell + 1] = m_cellStart[cell] + std::uint32_t(lists[cell].size());
    m_candidates.reserve(m_cellStart[kCells]);
    for (const auto &list : lists)
        m_candidates.insert(m_candidates.end(), list.begin(), list.end());
}

int NearestColour::operator()(int r, int g, int b) const
{
    const int cell = cellOf(r, g, b);
    const std::uint8_t *c = m_candidates.data() + m_cellStart[cell];
    const std::uint8_t *end = m_candidates.data() + m_cellStart[cell + 1];
    int best = *c;
    int bestDistance = INT_MAX;
    for (; c != end; ++c) {
        const int dr = r - m_red[*c], dg = g - m_green[*c], db = b - m_blue[*c];
        const int d = dr * dr + dg * dg + db * db;
        // The lists are in palette order: the first of equals wins.
        if (d < bestDistance) {
            bestDistance = d;
            best = *c;
        }
    }
    return best;
}

void remap(const vips::VImage &in, const QVector<QRgb> &palette, bool dither, std::uint8_t *indices,
           std::uint8_t *rgb, int firstPercent, int lastPercent)
{
    const NearestColour nearest(palette);
    std::vector<std::uint8_t> colours(size_t(palette.size()) * 3);
    for (int i = 0; i < palette.size(); ++i) {
        colours[i * 3] = std::uint8_t(qRed(palette[i]));
        colours[i * 3 + 1] = std::uint8_t(qGreen(palette[i]));
        colours[i * 3 + 2] = std::uint8_t(qBlue(palette[i]));
    }
    const int w = in.width(), h = in.height();
    const auto *src = static_cast<const std::uint8_t *>(in.data());
    const auto put = [&](size_t at, int index) {
        if (indices)
            indices[at] = std::uint8_t(index);
        if (rgb)
            std::memcpy(rgb + at * 3, &colours[size_t(index) * 3], 3);
    };
    const int bands = (h + kBandRows - 1) / kBandRows;
    runBands(
        bands, h,
        [&](int band, BandWork &shared) {
            const int first = band * kBandRows;
            const int last = std::min(h, first + kBandRows);
            if (!dither) {
                for (int y = first; y < last && !shared.stop; ++y, ++shared.done) {
                    const std::uint8_t *p = src + size_t(y) * w * 3;
                    for (int x = 0; x < w; ++x, p += 3)
                        put(size_t(y) * w + x, nearest(p[0], p[1], p[2]));
                }
                return;
            }
            // Errors in sixteenths, for this row and the next, with a spare
            // entry at either end.
            std::vector<int> here(size_t(w + 2) * 3, 0), below(size_t(w + 2) * 3, 0);
            for (int y = std::max(0, first - kSettleRows); y < last && !shared.stop; ++y) {
                const bool settling = y < first;
                const std::uint8_t *row = src + size_t(y) * w * 3;
                // Serpentine: even rows left to right, odd rows back.
                const int step = y % 2 == 0 ? 1 : -1;
                for (int x = step > 0 ? 0 : w - 1; x >= 0 && x < w; x += step) {
                    int *e = &here[size_t(x + 1) * 3];
                    int want[3];
                    for (int k = 0; k < 3; ++k)
                        want[k] = std::clamp(row[x * 3 + k] + ((e[k] + 8) >> 4), 0, 255);
                    const int index = nearest(want[0], want[1], want[2]);
                    if (!settling)
                        put(size_t(y) * w + x, index);
                    int *ahead = e + step * 3;
                    int *under = &below[size_t(x + 1) * 3];
                    for (int k = 0; k < 3; ++k) {
                        const int error = want[k] - colours[size_t(index) * 3 + k];
                        ahead[k] += error * 7;
                        under[k - step * 3] += error * 3;
                        under[k] += error * 5;
                        under[k + step * 3] += error;
                    }
                }
                here.swap(below);
                std::fill(below.begin(), below.end(), 0);
                if (!settling)
                    ++shared.done;
            }
        },
        firstPercent, lastPercent);
}

} // namespace imaging::detail
