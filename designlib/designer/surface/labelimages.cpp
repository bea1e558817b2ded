/*
 * Renders small preview images of the labels on a sheet, scaled to fit an image box. The scale
 * comes from the box and sheet sizes, and a per-label frame fixes the pixel size, orientation and
 * background. paintLabelImage draws the objects into that frame and stores the result in
 * m_labelImages. When ReadVersion is 300 or higher, labels other than the current one are not read
 * when rendering is requested. Instead, a LabelImageSource holding each file's fingerprint and
 * read version is stored, the label is marked pending, and its objects are read and drawn only
 * when LabelImage asks. m_imageSources, m_pendingImages, m_wantedImages and m_asideImage together
 * track which labels still need drawing.
 */
#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/designer/surface/rotatebitmap.h"
#include "platform/core/bytestream.h"
#include "platform/graphics/canvas.h"

#include <QPainter>

namespace {

std::vector<TVLGraphic *> pointersOf(const std::vector<std::unique_ptr<TVLGraphic>> &owned)
{
    std::vector<TVLGraphic *> list;
    for (const auto &object : owned)
        list.push_back(object.get());
    return list;
}

} // namespace

void TVLDesignerModel::SetImageBoxSize(int width, int height)
{
    m_imageBoxWidth = width;
    m_imageBoxHeight = height;
    const Extended before = m_imageScale;
    UpdateImageScale();
    // Modes 2 to 4 redraw on every resize, while mode 5 redraws only when label images are on and
    // the scale actually moved.
    if (LayoutMode >= 2 && LayoutMode <= 4)
        RenderLabelImages();
    else if (LayoutMode == 5 && LabelImages && m_imageScale != before)
        RenderLabelImages();
}

int TVLDesignerModel::imagePageWidth() const
{
    // Returns -1 when there is no visible sheet with a positive size, so callers keep the previous
    // scale.
    if (!m_sheet->Visible() || m_sheetInfo.SheetWidth <= 0 || m_sheetInfo.SheetHeight <= 0)
        return -1;
    // The whole paper fits the box with its proportions kept.
    int w = static_cast<int>(Trunc(m_imageBoxHeight * m_sheetInfo.SheetWidth / m_sheetInfo.SheetHeight));
    // For example, a 400x300 box and a 210x297 sheet give 300*210/297, truncated to 212, which is
    // under 400 and so is kept.
    if (m_imageBoxWidth < w)
        w = m_imageBoxWidth;
    return w;
}

int TVLDesignerModel::UpdateImageScale()
{
    const int w = imagePageWidth();
    if (w >= 0)
        m_imageScale = w / m_sheetInfo.SheetWidth;
    return w;
}

std::optional<LabelImageFrame> TVLDesignerModel::labelImageFrame(int entry, bool regularSize) const
{
    Extended w = GetLabelWidth();
    Extended h = GetLabelHeight();
    // With mixed labels, each entry carries its own size unless the caller asks for the regular
    // size, and an entry that does not parse yields no frame.
    if (m_sheetInfo.MixedLabelCnt > 0 && !regularSize) {
        const MixLabelEntry e = ParseMixLabelEntry(GetMixLabelInfo(entry));
        if (e.failed)
            return std::nullopt;
        w = e.width;
        h = e.height;
    }
    LabelImageFrame frame;
    frame.scale = m_imageScale;
    frame.width = static_cast<int>(Round(w * frame.scale));
    frame.height = static_cast<int>(Round(h * frame.scale));
    // The box is a few hundred pixels; anything far beyond it is no image.
    constexpr int kLargest = 16384;
    // A zero size also covers a scale that was never set, because then every size rounds to 0.
    if (frame.width <= 0 || frame.height <= 0 || frame.width > kLargest || frame.height > kLargest)
        return std::nullopt;
    // Orientation 1 draws turned, any value other than 0 or 1 gives a plain white image, and 0
    // draws as is.
    frame.blank = Orientation != 0 && Orientation != 1;
    frame.turned = Orientation == 1;
    // The sheet picture replaces the fill colour only for image-style sheets that actually have a
    // picture.
    if (m_sheetInfo.LabelStyle == TVLSheetStyle::stImage && !m_sheet->Picture().isNull())
        frame.picture = m_sheet->Picture();
    frame.color = m_sheetInfo.SheetColor;
    return frame;
}

void TVLDesignerModel::paintLabelImage(int n, const LabelImageFrame &frame,
                                       const std::vector<TVLGraphic *> &objects)
{
    QImage &image = m_labelImages[n];
    // A blank image is stored without emitting LabelImageChanged.
    if (frame.blank) {
        image = QImage(frame.width, frame.height, QImage::Format_RGB888);
        image.fill(Qt::white);
        return;
    }
    // A turned label is drawn with its sides swapped and then rotated, so the stored image always
    // has the frame's width and height.
    const int across = frame.turned ? frame.height : frame.width;
    const int down = frame.turned ? frame.width : frame.height;
    QImage work(across, down, QImage::Format_RGB888);
    {
        // The painter lives only in this block, so it has finished with work before work is
        // rotated or moved.
        QPainter painter(&work);
        Canvas canvas(&painter);
        if (!frame.picture.isNull())
            canvas.stretchDraw(DeviceRect{0, 0, across, down}, frame.picture);
        else
            painter.fillRect(QRect(0, 0, across, down), toQColor(frame.color));
        for (TVLGraphic *object : objects)
            object->DrawToCanvas(canvas, frame.scale);
    }
    if (frame.turned)
        RotateBitmap90(work, image);
    else
        image = std::move(work);
    emit LabelImageChanged(n);
}

bool TVLDesignerModel::drawLabelImage(int n, int entry, const std::vector<TVLGraphic *> &objects,
                                      bool regularSize)
{
    const std::optional<LabelImageFrame> frame = labelImageFrame(entry, regularSize);
    if (!frame)
        return false;
    paintLabelImage(n, *frame, objects);
    return true;
}

std::optional<LabelImageStream> TVLDesignerModel::followLabelStream(int label)
{
    // Returns nothing when the label's file stream cannot be had, and then FollowStreamStart is
    // not run.
    const std::optional<LabelStreamBytes> stream = LabelFileStream(LabelFileName(label));
    if (!stream)
        return std::nullopt;
    // Read in order, each file finds the version the one before left.
    LabelImageStream taken{stream->Fingerprint(), stream->wholeTexts, designLibState().ReadVersion};
    // This runs after the version is recorded, so the source keeps the version in force before
    // this file, and the following file sees whatever this stream leaves behind.
    FollowStreamStart(stream->bytes.view());
    return taken;
}

LabelImageSource TVLDesignerModel::takeLabelImageSource(int n, bool withCommon)
{
    LabelImageSource source;
    // Label 0 holds the common objects; label 0 itself gets only this stream, never an own one.
    if ((n == 0 || withCommon) && LabelContent(0))
        source.common = followLabelStream(0);
    if (n != 0 && LabelContent(n))
        source.own = followLabelStream(n);
    source.sourceKind = SourceKind;
    source.sourceWideFont = SourceWideFont;
    // The scale is refreshed first so the frame stored with the source matches the current box.
    UpdateImageScale();
    source.frame = labelImageFrame(n, false);
    return source;
}

namespace {

// The versions and origin in force, put back when it goes: an image drawn
// late reads as it would have been read when it was asked for.
struct KeptReadState
{
    explicit KeptReadState(TVLDesignerModel &m) : model(m) {}
    ~KeptReadState()
    {
        state.ReadVersion = readVersion;
        state.OlderReadVersion = olderReadVersion;
        model.SourceKind = sourceKind;
        model.SourceWideFont = sourceWideFont;
    }
    KeptReadState(const KeptReadState &) = delete;
    KeptReadState &operator=(const KeptReadState &) = delete;

    TVLDesignerModel &model;
    DesignLibState &state = designLibState();
    // These initialisers depend on state and model, which are declared above them, so the member
    // order must stay as it is.
    std::uint16_t readVersion = state.ReadVersion;
    std::uint16_t olderReadVersion = state.OlderReadVersion;
    int sourceKind = model.SourceKind;
    bool sourceWideFont = model.SourceWideFont;
};

} // namespace

std::optional<std::vector<std::unique_ptr<TVLGraphic>>>
TVLDesignerModel::readLabelImageObjects(int n, const LabelImageSource &source)
{
    std::vector<std::unique_ptr<TVLGraphic>> list;
    const KeptReadState kept(*this);
    DesignLibState &state = designLibState();
    SourceKind = source.sourceKind;
    SourceWideFont = source.sourceWideFont;
    // Common objects are read before the label's own, the same order followLabelStream recorded
    // the versions in.
    const std::pair<const std::optional<LabelImageStream> *, int> files[] = {{&source.common, 0},
                                                                             {&source.own, n}};
    for (const auto &[stream, label] : files) {
        if (!*stream)
            continue;
        // Read again; the source kept only the bytes' fingerprint.
        const std::optional<LabelStreamBytes> now = LabelFileStream(LabelFileName(label));
        // A missing file or one whose bytes no longer match the fingerprint means the label
        // changed since the source was taken.
        if (!now || !(*stream)->Holds(*now))
            return std::nullopt;
        // Each file is read with the version recorded for it; KeptReadState puts the previous
        // values back on return or on a thrown StreamError.
        state.ReadVersion = (*stream)->readVersion;
        ByteReader in(now->bytes);
        if (now->wholeTexts)
            in.setText(StreamText::Utf8);
        ReadObjectList(in, list);
    }
    return list;
}

bool TVLDesignerModel::drawLabelImageFrom(int n, const LabelImageSource &source)
{
    const auto list = readLabelImageObjects(n, source);
    if (!list)
        return false;
    // A source without a frame still counts as read successfully, but nothing is painted.
    if (source.frame)
        paintLabelImage(n, *source.frame, pointersOf(*list));
    return true;
}

std::optional<TVLDesignerModel::PendingImage> TVLDesignerModel::readPendingImage(int n)
{
    if (m_pendingImages.count(n) == 0)
        return std::nullopt;
    const auto held = m_imageSources.find(n);
    // Without a frame there is nothing to draw (no scale yet, or a free
    // label whose entry does not read).
    if (held == m_imageSources.end() || !held->second.frame) {
        m_pendingImages.erase(n);
        return std::nullopt;
    }
    // A copy: objects read back may have the current label's image drawn,
    // which forgets that label's source.
    PendingImage image{n, held->second, {}};
    try {
        auto objects = readLabelImageObjects(n, image.source);
        if (!objects) {
            // A file written since the image was asked for: the label is
            // drawn as its files are now, and never as what they were.
            {
                // Taking a new source runs FollowStreamStart, and the kept state undoes its
                // version changes before the objects are read again.
                const KeptReadState kept(*this);
                image.source = takeLabelImageSource(n, CommonObjects);
            }
            m_imageSources[n] = image.source;
            objects = readLabelImageObjects(n, image.source);
        }
        // A failed second read also drops the source, while a missing frame only clears the
        // pending mark.
        if (!objects || !image.source.frame) {
            if (!objects)
                m_imageSources.erase(n);
            m_pendingImages.erase(n);
            return std::nullopt;
        }
        image.objects = std::move(*objects);
        return image;
    } catch (const StreamError &e) {
        // The label keeps the image it had; entering the label says that
        // its design does not read.
        m_imageSources.erase(n);
        m_pendingImages.erase(n);
        qWarning("label %d: its image could not be drawn: %s", n, e.what());
        return std::nullopt;
    }
}

void TVLDesignerModel::drawPendingImage(int n)
{
    m_wantedImages.erase(n);
    // A label already being decoded aside is finished from that work instead of being read again.
    if (m_asideImage && m_asideImage->image.label == n) {
        drawAsideImageNow();
        return;
    }
    if (std::optional<PendingImage> image = readPendingImage(n)) {
        m_pendingImages.erase(n);
        paintLabelImage(n, *image->source.frame, pointersOf(image->objects));
    }
}

void TVLDesignerModel::forgetImageSource(int n)
{
    m_imageSources.erase(n);
    m_pendingImages.erase(n);
    m_wantedImages.erase(n);
    // This drops any decoding that is under way for this label.
    if (m_asideImage && m_asideImage->image.label == n)
        dropAsideImage();
}

void TVLDesignerModel::RenderCurrentLabelImage()
{
    if (Print.SingleLabelDocument || LayoutMode == 1 || !LabelImages)
        return;
    if (!LabelInRange(CurrentLabel))
        return;
    // The current label's design may live only in m_objects; saving it first gives it content, and
    // if it still has none there is nothing to draw.
    if (!LabelContent(CurrentLabel))
        saveCurrentLabel(false);
    if (!LabelContent(CurrentLabel))
        return;
    UpdateImageScale();
    if (drawLabelImage(CurrentLabel, m_mixLabelIndex, pointersOf(m_objects), false))
        forgetImageSource(CurrentLabel);
}

void TVLDesignerModel::RenderLabelImage(int n, bool withCommon)
{
    if (!LabelInRange(n))
        return;
    // Below version 300, labels are loaded and drawn at once rather than deferred.
    if (designLibState().ReadVersion < 300) {
        // The older readers leave the version they read behind: drawn as
        // they are read.
        const auto list = LoadLabelObjectList(n, withCommon);
        UpdateImageScale();
        if (drawLabelImage(n, n, pointersOf(list), false))
            forgetImageSource(n);
        return;
    }
    LabelImageSource source = takeLabelImageSource(n, withCommon);
    // Forgetting first clears pending and aside state; the source is stored afterwards even when
    // drawing failed.
    forgetImageSource(n);
    drawLabelImageFrom(n, source);
    m_imageSources[n] = std::move(source);
}

void TVLDesignerModel::RenderLabelImageOld(int n, bool withCommon)
{
    if (!LabelInRange(n))
        return;
    const auto list = LoadLabelObjects(n, withCommon);
    UpdateImageScale();
    // Passing true sizes every label by the regular label size, ignoring mixed entries.
    if (drawLabelImage(n, n, pointersOf(list), true))
        forgetImageSource(n);
}

void TVLDesignerModel::RenderLabelImages()
{
    if (Print.SingleLabelDocument || LayoutMode == 1 || !LabelImages)
        return;
    RenderCurrentLabelImage();
    const int count = m_sheetInfo.MixedLabelCnt > 0 ? m_sheetInfo.MixedLabelCnt
                                                    : m_sheetInfo.LabelRows * m_sheetInfo.LabelCols;
    // Labels are numbered from 1, and the count is capped at kMaxLabel.
    for (int n = 1; n <= std::min(count, kMaxLabel); ++n) {
        if (n == CurrentLabel || !LabelContent(n))
            continue;
        if (designLibState().ReadVersion < 300) {
            RenderLabelImage(n, CommonObjects);
            continue;
        }
        // Reading every label's objects and breaking their texts into lines
        // is most of the work: it waits until the image is shown.
        LabelImageSource source = takeLabelImageSource(n, CommonObjects);
        const auto held = m_imageSources.find(n);
        // An unchanged source keeps whatever image or pending mark the label already has.
        if (held != m_imageSources.end() && held->second == source)
            continue;
        m_imageSources[n] = std::move(source);
        m_pendingImages.insert(n);
        // Objects read from what the label was are drawn from no more; the
        // view that asked for it still wants it.
        if (m_asideImage && m_asideImage->image.label == n) {
            dropAsideImage();
            m_wantedImages.insert(n);
        }
    }
}

void TVLDesignerModel::RenderLabelImagesOld()
{
    // Unlike RenderLabelImages, this version neither checks SingleLabelDocument nor uses the mixed
    // label count.
    if (LayoutMode == 1 || !LabelImages)
        return;
    RenderCurrentLabelImage();
    const int count = m_sheetInfo.LabelRows * m_sheetInfo.LabelCols;
    for (int n = 1; n <= std::min(count, kMaxLabel); ++n)
        if (n != CurrentLabel && LabelContent(n))
            RenderLabelImageOld(n, CommonObjects);
}

QImage TVLDesignerModel::LabelImage(int label)
{
    // Any pending drawing is finished first; a label that never got an image returns a null
    // QImage.
    drawPendingImage(label);
    const auto it = m_labelImages.find(label);
    return it == m_labelImages.end() ? QImage() : it->second;
}
