/*
 * Maps RGB pixels to their nearest palette colour, with or without Floyd–Steinberg dithering, and
 * looks up exact palette indices. NearestColour divides the RGB cube into 32 × 32 × 32 cells of 8
 * levels per axis. For each cell it keeps only the palette colours that can be nearest to some
 * point inside it, sorted so a search can stop early. Each band has its own RecentColours cache in
 * front of it. PaletteIndex is an open-addressed hash table for exact colours. remap hands bands
 * of 256 rows to runBandsReporting, and a dithered band first replays up to 16 rows above it to
 * settle the error it carries.
 */
#include "platform/imaging/remap.h"

#include "platform/imaging/bands.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

namespace imaging::detail {

namespace {

constexpr int kCellBits = 3; // cells of 8 × 8 × 8 colours
// 256 >> 3 gives 32 cells per side, so there are 32768 cells in all.
constexpr int kCellsPerSide = 256 >> kCellBits;
constexpr int kCells = kCellsPerSide * kCellsPerSide * kCellsPerSide;

// Rows a band maps, and rows it dithers before them only to settle its
// error (the error of the rows above, which another band maps).
constexpr int kBandRows = 256;
constexpr int kSettleRows = 16;

constexpr std::uint32_t kNoColour = 0xFFFFFFFFu;

// For example, (200, 100, 50) falls in cell (25, 12, 6), which is (25 × 32 + 12) × 32 + 6 = 25990.
int cellOf(int r, int g, int b)
{
    return ((r >> kCellBits) * kCellsPerSide + (g >> kCellBits)) * kCellsPerSide + (b >> kCellBits);
}

// A multiplicative hash: the product's top 10 bits give a slot from 0 to 1023.
std::uint32_t paletteSlot(std::uint32_t rgb)
{
    return (rgb * 2654435761u) >> 22;
}

// The answers for colours met lately: a photo's neighbouring pixels often
// want the same colour, and a table in the first cache level answers them
// sooner than the search.
class RecentColours
{
public:
    explicit RecentColours(const NearestColour &nearest) : m_nearest(nearest)
    {
        // No key can equal kNoColour, because keys use only 24 bits.
        std::fill(std::begin(m_keys), std::end(m_keys), kNoColour);
    }
    int operator()(int r, int g, int b)
    {
        const std::uint32_t key = std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
        // Each slot holds one colour, and a different colour overwrites it. The cache therefore
        // only saves work: its answer is always what m_nearest gives.
        const std::uint32_t slot = (key * 2654435761u) >> (32 - kSlotBits);
        if (m_keys[slot] != key) {
            m_keys[slot] = key;
            m_values[slot] = std::uint8_t(m_nearest(r, g, b));
        }
        return m_values[slot];
    }

private:
    static constexpr int kSlotBits = 12;
    // This is a reference, so the NearestColour must outlive the cache; in remap it does.
    const NearestColour &m_nearest;
    std::uint32_t m_keys[1 << kSlotBits];
    std::uint8_t m_values[1 << kSlotBits];
};

} // namespace

NearestColour::NearestColour(const QVector<QRgb> &palette)
{
    const int n = int(palette.size());
    // A colour can be nearest to a point of a cell only when its nearest
    // distance to the cell is within the smallest farthest distance of any
    // colour. Each cell's colours are sorted by their distance e from the
    // cell's centre: no point of the cell is nearer to a colour than
    // e - (half the cell's diagonal), so a search may stop at the first
    // colour whose bound exceeds the best distance found. The cells are
    // filled in slices over the cores.
    constexpr int kSide = 1 << kCellBits;
    constexpr int kSliceCells = kCellsPerSide * kCellsPerSide;
    const double halfDiagonal = std::sqrt(3.0) * (kSide - 1) / 2;
    std::vector<std::vector<Candidate>> slices(kCellsPerSide);
    // The counts per cell let each cell's range in m_candidates be worked out after the slices are
    // joined.
    std::vector<std::uint32_t> counts(kCells);
    std::vector<std::array<int, 3>> colours;
    for (QRgb c : palette)
        colours.push_back({qRed(c), qGreen(c), qBlue(c)});
    runBands(kCellsPerSide, [&](int slice, BandWork &) {
        std::vector<int> nearDistance(n);
        std::vector<std::pair<double, int>> order;
        // A slice covers the 1024 cells that share a red cell index, so slices can be filled
        // independently.
        for (int cell = slice * kSliceCells; cell < (slice + 1) * kSliceCells; ++cell) {
            const int low[3] = {(cell / kSliceCells) << kCellBits,
                                (cell / kCellsPerSide % kCellsPerSide) << kCellBits,
                                (cell % kCellsPerSide) << kCellBits};
            // bound becomes the smallest, over all colours, of the farthest squared distance from
            // that colour to the cell. Every point of the cell has some colour within bound, so a
            // colour whose nearest distance exceeds it can never win.
            int bound = INT_MAX;
            for (int i = 0; i < n; ++i) {
                int near = 0, far = 0;
                for (int k = 0; k < 3; ++k) {
                    const int v = colours[i][k], high = low[k] + kSide - 1;
                    const int dn = v < low[k] ? low[k] - v : v > high ? v - high : 0;
                    const int df = std::max(std::abs(v - low[k]), std::abs(v - high));
                    near += dn * dn;
                    far += df * df;
                }
                nearDistance[i] = near;
                bound = std::min(bound, far);
            }
            order.clear();
            for (int i = 0; i < n; ++i) {
                // A colour whose nearest distance equals bound is kept, since it can tie and then
                // win by its lower index.
                if (nearDistance[i] > bound)
                    continue;
                double e2 = 0;
                for (int k = 0; k < 3; ++k) {
                    const double d = colours[i][k] - (low[k] + (kSide - 1) / 2.0);
                    e2 += d * d;
                }
                order.emplace_back(std::sqrt(e2), i);
            }
            // Stable: among equally far colours the palette's order stays.
            std::stable_sort(order.begin(), order.end(),
                             [](const auto &a, const auto &b) { return a.first < b.first; });
            for (const auto &[e, i] : order) {
                // By the triangle inequality, no point of the cell is nearer than e minus the half
                // diagonal, which is about 6.06. The bound is 0 when the colour lies within that
                // distance of the centre.
                const double reach = std::max(0.0, e - halfDiagonal);
                slices[slice].push_back(Candidate{std::uint8_t(colours[i][0]), std::uint8_t(colours[i][1]),
                                                  std::uint8_t(colours[i][2]), std::uint8_t(i),
                                                  std::uint32_t(std::floor(reach * reach * 0.999))});
            }
            // With a non-empty palette, each cell keeps at least one colour, because the colour
            // that set bound has near ≤ far = bound. operator() relies on this when it reads the
            // first candidate.
            counts[cell] = std::uint32_t(order.size());
        }
    });
    // These are prefix sums: a cell's candidates lie from m_cellStart[cell] up to m_cellStart[cell
    // + 1].
    m_cellStart.resize(kCells + 1);
    m_cellStart[0] = 0;
    for (int cell = 0; cell < kCells; ++cell)
        m_cellStart[cell + 1] = m_cellStart[cell] + counts[cell];
    m_candidates.reserve(m_cellStart[kCells]);
    // Slice s holds cells s × 1024 onward, so joining the slices in order matches the prefix sums.
    // Emptying each slice frees its memory as soon as it is copied.
    for (auto &slice : slices) {
        m_candidates.insert(m_candidates.end(), slice.begin(), slice.end());
        slice = {};
    }
}

int NearestColour::operator()(int r, int g, int b) const
{
    const int cell = cellOf(r, g, b);
    const Candidate *c = m_candidates.data() + m_cellStart[cell];
    const Candidate *end = m_candidates.data() + m_cellStart[cell + 1];
    // Candidates are sorted by their bound, so the loop stops once the next bound exceeds the best
    // distance found. Ties go to the lower palette index.
    int best = c->index;
    std::uint32_t bestDistance = UINT32_MAX;
    for (; c != end && c->bound <= bestDistance; ++c) {
        const int dr = r - c->r, dg = g - c->g, db = b - c->b;
        const auto d = std::uint32_t(dr * dr + dg * dg + db * db);
        if (d < bestDistance || (d == bestDistance && c->index < best)) {
            bestDistance = d;
            best = c->index;
        }
    }
    return best;
}

PaletteIndex::PaletteIndex(const QVector<QRgb> &palette)
{
    std::fill(std::begin(m_keys), std::end(m_keys), kNoColour);
    for (int i = 0; i < palette.size(); ++i) {
        // Alpha is dropped. A duplicate colour finds its key already stored and is skipped, so the
        // first index of that colour is kept.
        const std::uint32_t key = palette[i] & 0xFFFFFFu;
        std::uint32_t slot = paletteSlot(key);
        // Linear probing: the search goes on to the next slot, wrapping around at the end.
        while (m_keys[slot] != kNoColour && m_keys[slot] != key)
            slot = (slot + 1) % kSlots;
        if (m_keys[slot] == kNoColour) {
            m_keys[slot] = key;
            m_values[slot] = std::uint8_t(i);
        }
    }
}

int PaletteIndex::find(std::uint32_t rgb) const
{
    for (std::uint32_t slot = paletteSlot(rgb);; slot = (slot + 1) % kSlots) {
        if (m_keys[slot] == rgb)
            return m_values[slot];
        if (m_keys[slot] == kNoColour)
            return -1;
    }
}

bool PaletteIndex::lookUp(const std::uint8_t *rgb, std::size_t count, std::uint8_t *indices) const
{
    // Neighbours often share a colour: the last answer is kept.
    std::uint32_t lastKey = kNoColour;
    int found = -1;
    for (std::size_t i = 0; i < count; ++i, rgb += 3) {
        const std::uint32_t key = std::uint32_t(rgb[0]) << 16 | std::uint32_t(rgb[1]) << 8 | rgb[2];
        if (key != lastKey) {
            found = find(key);
            lastKey = key;
            // The first colour missing from the palette ends the lookup, leaving the indices only
            // partly written.
            if (found < 0)
                return false;
        }
        indices[i] = std::uint8_t(found);
    }
    return true;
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
    // put writes into whichever outputs are non-null; at is the pixel's position in row order.
    const auto put = [&](size_t at, int index) {
        if (indices)
            indices[at] = std::uint8_t(index);
        if (rgb)
            std::memcpy(rgb + at * 3, &colours[size_t(index) * 3], 3);
    };
    // For example, h = 1000 gives 4 bands, and the last band holds 232 rows.
    const int bands = (h + kBandRows - 1) / kBandRows;
    runBandsReporting(
        bands, h,
        [&](int band, BandWork &shared) {
            const int first = band * kBandRows;
            const int last = std::min(h, first + kBandRows);
            RecentColours recent(nearest);
            if (!dither) {
                // Stop is checked once per row. Each finished row is counted in shared.done, which
                // runBandsReporting receives together with h as the total.
                for (int y = first; y < last && !shared.stop; ++y, ++shared.done) {
                    const std::uint8_t *p = src + size_t(y) * w * 3;
                    for (int x = 0; x < w; ++x, p += 3)
                        put(size_t(y) * w + x, recent(p[0], p[1], p[2]));
                }
                return;
            }
            // Errors in sixteenths, for this row and the next, with a spare
            // entry at either end.
            std::vector<int> here(size_t(w + 2) * 3, 0), below(size_t(w + 2) * 3, 0);
            // The first band starts at row 0. Every other band dithers up to 16 rows above it
            // without writing them, so its first row receives error much like the one the band
            // above carries.
            for (int y = std::max(0, first - kSettleRows); y < last && !shared.stop; ++y) {
                const bool settling = y < first;
                const std::uint8_t *row = src + size_t(y) * w * 3;
                // Serpentine: even rows left to right, odd rows back.
                const int step = y % 2 == 0 ? 1 : -1;
                for (int x = step > 0 ? 0 : w - 1; x >= 0 && x < w; x += step) {
                    // here is offset by one entry, so x - 1 and x + 1 stay inside the buffer at
                    // the row's ends. The spare entries take the error that falls off the edges.
                    int *e = &here[size_t(x + 1) * 3];
                    int want[3];
                    for (int k = 0; k < 3; ++k)
                        want[k] = std::clamp(row[x * 3 + k] + ((e[k] + 8) >> 4), 0, 255);
                    const int index = recent(want[0], want[1], want[2]);
                    if (!settling)
                        put(size_t(y) * w + x, index);
                    // The error is split 7/16 ahead, 3/16 below and behind, 5/16 directly below
                    // and 1/16 below and ahead. step mirrors the split on the odd rows that run
                    // backwards.
                    int *ahead = e + step * 3;
                    int *under = &below[size_t(x + 1) * 3];
                    for (int k = 0; k < 3; ++k) {
                        // The error is measured from the clamped colour that was wanted, so it
                        // carries on the error already received.
                        const int error = want[k] - colours[size_t(index) * 3 + k];
                        ahead[k] += error * 7;
                        under[k - step * 3] += error * 3;
                        under[k] += error * 5;
                        under[k + step * 3] += error;
                    }
                }
                // The next row's error becomes here, and the old buffer is zeroed so it can
                // collect the error for the row after.
                here.swap(below);
                std::fill(below.begin(), below.end(), 0);
                if (!settling)
                    ++shared.done;
            }
        },
        firstPercent, lastPercent);
}

} // namespace imaging::detail
