// Label images drawn aside: a view that shows every label (the photo-sheet
// window's navigator) never waits for the photos on them.  The labels it
// asks for are read here, one at a time and in the order of their numbers,
// exactly as LabelImage reads them; a label whose photos are large has them
// decoded on the decoder's thread and is drawn here once they hold their
// pixels, with the objects read and the drawing LabelImage does, so the
// image is the same picture.  Any other label is drawn at once.
#include "designlib/designer/surface/designermodel.h"

#include "designlib/objects/image.h"

namespace {

// A picture of more pixels than this takes longer to decode than a frame
// of the screen lasts (a photo of a camera or a phone takes ten to fifty
// times as long); smaller ones are decoded as the label is drawn.
constexpr qint64 kDecodedAsidePixels = 1'000'000;

std::vector<TVLGraphic *> pointersOf(const std::vector<std::unique_ptr<TVLGraphic>> &owned)
{
    std::vector<TVLGraphic *> list;
    for (const auto &object : owned)
        list.push_back(object.get());
    return list;
}

// The pictures among objects whose decoding is long: raster pictures, by the
// size their header gives (read without decoding them).
std::vector<Picture> slowPictures(const std::vector<std::unique_ptr<TVLGraphic>> &objects)
{
    std::vector<Picture> slow;
    for (const auto &object : objects) {
        const auto *image = dynamic_cast<const TVLImage *>(object.get());
        if (!image)
            continue;
        const Picture &picture = image->GetPicture();
        if (picture.kind() == PictureKind::None || picture.kind() == PictureKind::Metafile)
            continue;
        const QSize size = picture.headerSize();
        if (static_cast<qint64>(size.width()) * size.height() > kDecodedAsidePixels)
            slow.push_back(picture);
    }
    return slow;
}

} // namespace

QImage TVLDesignerModel::ShownLabelImage(int label)
{
    if (!DrawsLabelImagesAside || m_pendingImages.count(label) == 0)
        return LabelImage(label);
    m_wantedImages.insert(label);
    drawWantedImages();
    const auto it = m_labelImages.find(label);
    return it == m_labelImages.end() ? QImage() : it->second;
}

void TVLDesignerModel::SetLabelPictureGate(std::shared_ptr<ThreadGate> gate)
{
    m_pictureGate = std::move(gate);
    if (m_pictureDecoder)
        m_pictureDecoder->SetGate(m_pictureGate);
}

void TVLDesignerModel::drawWantedImages()
{
    // Photos decoding for what a label no longer is (another design opened,
    // another scale) hold up no label that is wanted now.
    if (m_asideImage && !asideImageStillDue(*m_asideImage)) {
        if (m_pendingImages.count(m_asideImage->image.label) != 0)
            m_wantedImages.insert(m_asideImage->image.label);
        dropAsideImage();
    }
    while (!m_asideImage && !m_wantedImages.empty()) {
        const int n = *m_wantedImages.begin();
        m_wantedImages.erase(m_wantedImages.begin());
        std::optional<PendingImage> image = readPendingImage(n);
        if (!image)
            continue;
        std::vector<Picture> slow = slowPictures(image->objects);
        if (slow.empty()) {
            m_pendingImages.erase(n);
            paintLabelImage(n, *image->source.frame, pointersOf(image->objects));
            emit LabelImageReady(n);
            continue;
        }
        if (!m_pictureDecoder) {
            m_pictureDecoder = std::make_unique<LabelPictureDecoder>(this);
            m_pictureDecoder->SetGate(m_pictureGate);
            connect(m_pictureDecoder.get(), &LabelPictureDecoder::Decoded, this,
                    &TVLDesignerModel::takeDecodedImage);
        }
        const LabelShapeInfo shape = labelShape();
        m_asideImage = AsideImage{std::move(*image), ++m_asideTickets, shape.Left, shape.Top, LayoutMode};
        m_pictureDecoder->Decode(m_asideImage->ticket, std::move(slow));
    }
}

bool TVLDesignerModel::asideImageStillDue(const AsideImage &aside) const
{
    const int n = aside.image.label;
    const auto held = m_imageSources.find(n);
    if (m_pendingImages.count(n) == 0 || held == m_imageSources.end() ||
        !(held->second == aside.image.source))
        return false;
    // Drawn now, the objects would lie elsewhere than where they were read
    // for: they are read again as the label is now.
    const LabelShapeInfo shape = labelShape();
    return shape.Left == aside.shapeLeft && shape.Top == aside.shapeTop && LayoutMode == aside.layoutMode;
}

void TVLDesignerModel::takeDecodedImage(quint64 ticket)
{
    if (m_asideImage && m_asideImage->ticket == ticket) {
        AsideImage aside = std::move(*m_asideImage);
        m_asideImage.reset();
        const int n = aside.image.label;
        if (asideImageStillDue(aside)) {
            m_pendingImages.erase(n);
            paintLabelImage(n, *aside.image.source.frame, pointersOf(aside.image.objects));
            emit LabelImageReady(n);
        } else if (m_pendingImages.count(n) != 0) {
            m_wantedImages.insert(n);
        }
    }
    // A decoding dropped on its way gives the next label its turn too.
    if (!m_asideImage)
        drawWantedImages();
}

void TVLDesignerModel::dropAsideImage()
{
    if (!m_asideImage)
        return;
    m_pictureDecoder->Skip(m_asideImage->ticket);
    m_asideImage.reset();
}

void TVLDesignerModel::drawAsideImageNow()
{
    // The photos are decoding, or decoded: drawn from them now, the wait
    // for each one's lock is the decoding a drawing does anyway.
    AsideImage aside = std::move(*m_asideImage);
    m_asideImage.reset();
    m_pictureDecoder->Skip(aside.ticket);
    const int n = aside.image.label;
    if (asideImageStillDue(aside)) {
        m_pendingImages.erase(n);
        paintLabelImage(n, *aside.image.source.frame, pointersOf(aside.image.objects));
    } else if (std::optional<PendingImage> image = readPendingImage(n)) {
        m_pendingImages.erase(n);
        paintLabelImage(n, *image->source.frame, pointersOf(image->objects));
    } else {
        return;
    }
    // The view that asked for it shows it too.
    emit LabelImageReady(n);
}
