// Making design objects: the kind table behind every new object, whether
// the user draws it, a picture file is dropped, or a design is read.

#include "designlib/designer/surface/designermodel.h"
#include "designlib/objects/barcodeobject.h"
#include "designlib/objects/cddisc.h"
#include "designlib/objects/customword.h"
#include "designlib/objects/datalabel.h"
#include "designlib/objects/fxlabel.h"
#include "designlib/objects/gradrect.h"
#include "designlib/objects/image.h"
#include "designlib/objects/labelkinds.h"
#include "designlib/objects/line.h"
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/shapes.h"
#include "designlib/objects/table.h"
#include "designlib/objects/texttable.h"
#include "designlib/objects/wordart.h"
#include "designlib/objects/zipbarcode.h"

namespace {

// Keys of the kind names and of the address field, looked up through GetLanguageText.
constexpr std::uint32_t kTextClipArt = 9;
constexpr std::uint32_t kTextCalendarClipArt = 10;
constexpr std::uint32_t kTextImage = 11;
constexpr std::uint32_t kTextAddress = 12;
constexpr Extended kRoundCorner = 2.0;

// An address field clicked onto the label gets twice the room.
constexpr Extended kDataWidth = 30;
constexpr Extended kAddressWidth = 60;
// Twice the data field's default height of 4.5 as well.
constexpr Extended kAddressHeight = 9;

// The three picture kinds share one class and differ only in the clip-art and calendar flags and
// in the kind name shown.
std::unique_ptr<TVLImage> makeImage(DesignHost *owner, bool clipArt, bool calendar, std::uint32_t kindText)
{
    auto image = std::make_unique<TVLImage>(owner);
    image->SetClipArt(clipArt);
    image->SetCalendarClipArt(calendar);
    image->SetKindName(GetLanguageText(kindText));
    return image;
}

// Returns null for any kind without an object; CreateObject passes that null on to its callers.
std::unique_ptr<TVLGraphic> makeObject(TObjectType kind, DesignHost *owner)
{
    using enum TObjectType;
    switch (kind) {
    case otLabel:
        return std::make_unique<TVLLabel>(owner);
    case otMemo:
        return std::make_unique<TVLMemo>(owner);
    case otLine:
        return std::make_unique<TVLLine>(owner);
    case otArrow: {
        auto line = std::make_unique<TVLLine>(owner);
        // An arrow is a line with a solid arrow at its end only; the current arrow sizes are
        // passed back unchanged.
        line->SetArrows(TArrowStyle::asNone, TArrowStyle::asSolidArrow, line->StartArrowSize(),
                        line->EndArrowSize());
        return line;
    }
    case otRect:
        return std::make_unique<TVLRect>(owner);
    case otRoundRect: {
        auto rect = std::make_unique<TVLRect>(owner);
        rect->SetRoundWidth(kRoundCorner);
        rect->SetRoundHeight(kRoundCorner);
        return rect;
    }
    case otEllipse:
        return std::make_unique<TVLEllipse>(owner);
    case otData:
        return std::make_unique<TVLData>(owner);
    case otBarcode:
        return std::make_unique<TVLBarcode>(owner);
    case otZipBarcode:
        return std::make_unique<TVLZipBarcode>(owner);
    case otImage:
        return makeImage(owner, false, false, kTextImage);
    case otClipArt:
        return makeImage(owner, true, false, kTextClipArt);
    case otCalClipArt:
        return makeImage(owner, false, true, kTextCalendarClipArt);
    case otWordArt:
        return std::make_unique<TVLWordArt>(owner);
    case otFxLabel:
        return std::make_unique<TVLFxLabel>(owner);
    case otGradRect:
        return std::make_unique<TVLGradRect>(owner);
    case otTable:
        return std::make_unique<TVLTable>(owner);
    case otCDDisc:
        return std::make_unique<TVLCDDisc>(owner);
    case otDF:
        return std::make_unique<TVLDF>(owner);
    case otAutoCD:
        return std::make_unique<TVLAutoCD>(owner);
    case otCustomWord:
        return std::make_unique<TVLCustomWord>(owner);
    case otVLabel:
        return std::make_unique<TVLVLabel>(owner);
    default: // ot2DBarcode and the codes that are no object
        return nullptr;
    }
}

// The kinds AddNewObject treats as a TVLCustomLabel; a kind added here must derive from it for
// that cast to hold.
bool isTextBox(TObjectType kind)
{
    using enum TObjectType;
    return kind == otLabel || kind == otData || kind == otFxLabel || kind == otDF || kind == otAutoCD ||
           kind == otVLabel;
}

} // namespace

QRect TVLDesignerModel::ToolInsertRect(TObjectType kind, int top) const
{
    const QSizeF size = DefaultObjectSize(kind);
    const int width = UnitsToPixels(size.width());
    const int height = UnitsToPixels(size.height());
    // Centred across the client area: a client 800 pixels wide and an object of 200 give left 300.
    const int left = (ClientSize().width() - width) / 2;
    return {QPoint(left, top), QPoint(left + width, top + height)};
}

QSizeF TVLDesignerModel::DefaultObjectSize(TObjectType kind)
{
    using enum TObjectType;
    // Sizes are in the designer's unit, turned into pixels by UnitsToPixels; lines and arrows get
    // height 0.
    switch (kind) {
    case otLabel:
        return {40, 8};
    case otLine:
    case otArrow:
        return {20, 0};
    case otRect:
    case otEllipse:
    case otRoundRect:
    case otCDDisc:
        return {20, 20};
    case otData:
        return {kDataWidth, 4.5};
    case otZipBarcode:
        return {69.22, 4.2};
    case otImage:
        return {50, 50};
    case otWordArt:
    case otCustomWord:
        return {50, 40};
    case otFxLabel:
        return {50, 3.5};
    case otGradRect:
        return {50, 30};
    case otTable:
        return {80, 40};
    case otDF:
    case otAutoCD:
        return {50, 70};
    case otVLabel:
        return {8, 40};
    default: // memo, barcodes and clip art
        return {30, 20};
    }
}

std::unique_ptr<TVLGraphic> TVLDesignerModel::CreateObject(TObjectType kind)
{
    std::unique_ptr<TVLGraphic> object = makeObject(kind, this);
    if (!object)
        return nullptr;
    object->SetDesigner(this);
    // Only live creation takes the designer's current zoom; an object made with LiveCreation unset
    // keeps its own.
    if (LiveCreation)
        object->SetZoom(m_zoom);
    return object;
}

TVLGraphic *TVLDesignerModel::AddNewObject(TObjectType kind, DeviceRect rect)
{
    // Set and never cleared here, so every object made afterwards through CreateObject takes the
    // zoom too.
    LiveCreation = true;
    std::unique_ptr<TVLGraphic> made = CreateObject(kind);
    if (!made)
        return nullptr;
    // The object lies on the designer while it asks for its content, as
    // its dialogs expect; one that refuses leaves no trace.
    TVLGraphic *object = AddObject(std::move(made));
    bool accepted = false;
    {
        m_creating = object;
        // The guard clears m_creating when the block ends, even if Edit throws, so it points at
        // the object only while its dialogs run.
        struct Creating
        {
            const TVLGraphic *&mark;
            ~Creating() { mark = nullptr; }
        } creating{m_creating};
        accepted = object->Edit(EditAction::Create);
    }
    if (!accepted) {
        // A refused object is taken back off the designer, and the caller gets null.
        TakeObject(object);
        return nullptr;
    }
    if (kind == TObjectType::otData) {
        auto *data = static_cast<TVLData *>(object);
        // A right edge exactly the default data width from the drag start means a click rather
        // than a drag; when the chosen field ends with the address word, the box grows to 60 by 9
        // units, e.g. at 4 pixels a unit a start at x 100 moves the right edge from 220 to 340.
        if (rect.right == m_gestures->DragStart().x() + UnitsToPixels(kDataWidth) &&
            data->GetDataField().endsWith(GetLanguageText(kTextAddress))) {
            rect.right = m_gestures->DragStart().x() + UnitsToPixels(kAddressWidth);
            rect.bottom = m_gestures->DragStart().y() + UnitsToPixels(kAddressHeight);
        }
    }
    // Bounds go on before the turned-text adjustment and the line build, which both work from
    // them.
    object->SetBoundsRect(rect);
    // Straight word art takes room for its turned text at once.
    if (auto *turned = dynamic_cast<TurnedTextLabel *>(object))
        turned->AdjustBounds();
    if (isTextBox(kind)) {
        auto *label = static_cast<TVLCustomLabel *>(object);
        // A text box keeps the size drawn and wraps its text; BuildLines then lays the lines out
        // for those bounds.
        label->SetAutoSize(false);
        label->SetWordWrap(true);
        label->BuildLines();
    }
    placeNewObject(object);
    return object;
}

TVLGraphic *TVLDesignerModel::AddImage(const QString &fileName, std::int32_t sizeMode, Extended x, Extended y,
                                       Extended width, Extended height)
{
    const QSizeF defaults = DefaultObjectSize(TObjectType::otImage);
    // A negative argument asks for the default: 10 for x and y, 50 by 50 units for the size.
    if (x < 0)
        x = 10;
    if (y < 0)
        y = 10;
    if (width < 0)
        width = defaults.width();
    if (height < 0)
        height = defaults.height();
    // x and y are taken as pixels and only truncated, while the size goes through UnitsToPixels: x
    // 12.7, y -1 and width -1 give left 12, top 10 and right 12 plus the pixels of 50 units.
    const int left = static_cast<int>(Trunc(x));
    const int top = static_cast<int>(Trunc(y));
    const DeviceRect rect{left, top, left + UnitsToPixels(width), top + UnitsToPixels(height)};
    // The file is read before anything is made: a file that cannot be
    // taken (PictureLoadError reaches the caller) leaves the design as it was.
    const Picture picture = Picture::load(fileName);
    LiveCreation = true;
    std::unique_ptr<TVLGraphic> made = CreateObject(TObjectType::otImage);
    // makeImage always gives a TVLImage for otImage, so the cast holds and made is not null.
    auto *image = static_cast<TVLImage *>(made.get());
    image->SetSizeMode(sizeMode);
    image->SetPicture(picture);
    image->SetSourceFileName(fileName);
    TVLGraphic *object = AddObject(std::move(made));
    object->SetBoundsRect(rect);
    placeNewObject(object);
    return object;
}

void TVLDesignerModel::placeNewObject(TVLGraphic *object)
{
    // The new object becomes the only selection; the label's image is drawn again before the undo
    // step is recorded and the object repainted.
    ClearSelection();
    SelectObject(object);
    SetModified(true);
    RenderCurrentLabelImage();
    RecordAddUndo(object);
    emit objectRepaintRequested(object);
}
