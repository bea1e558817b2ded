// The one table of the photo editors' commands; both programs' windows run
// every command from its row.
#include "appkit/photoedit/editorcommands.h"

#include "platform/core/tcolor.h"
#include "platform/imaging/colour.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/geometry.h"

using imaging::Image;
using imaging::KitDialogKind;
using imaging::KitDialogValues;
using E = EditorFailure;
using W = EditorWork;

namespace {

// Each Value makes a separate plain function, which fits the row's start pointer; it sets only the
// dialog's value.
template <int Value> void startAt(KitDialogValues &v)
{
    v.value = Value;
}

// The filter number goes into value, with direction and depth starting at 0.
template <int Filter> void filterStart(KitDialogValues &v)
{
    v.value = Filter;
    v.direction = 0;
    v.depth = 0;
}

template <int Centidegrees> Image turn(const Image &i)
{
    // Centidegrees are hundredths of a degree: turn<9000> is a quarter turn and turn<18000> a half
    // turn.
    return imaging::rotate(i, Centidegrees, true, clWhite);
}

EditorCommand dialogRow(int code, const char *album, const char *sheet, E failure, KitDialogKind kind,
                        unsigned flags, void (*start)(KitDialogValues &))
{
    // The positional initialisers follow EditorCommand's field order, so operation is null.
    // titled, hourglass and showEditPage keep their defaults until makeTable sets them.
    return {code, album, sheet, W::Dialog, failure, nullptr, kind, flags, start};
}

EditorCommand operationRow(int code, const char *album, const char *sheet, E failure,
                           Image (*operation)(const Image &))
{
    // The dialog stays empty, with flags 0 and no start function.
    return {code, album, sheet, W::Operation, failure, operation};
}

EditorCommand workRow(int code, const char *album, const char *sheet, W work, E failure)
{
    // No operation and no dialog: the work value alone decides what runs.
    return {code, album, sheet, work, failure};
}

// The rows go in menu order, one function to a menu group.
std::vector<EditorCommand> basicRows()
{
    // Lambdas without captures convert to plain function pointers, so an operation can carry fixed
    // arguments (sharpen at 800) and still fit the row.
    return {
        // The photo-sheet program's basic page alone.
        operationRow(5001, nullptr, "선명하게", E::Kit,
                     [](const Image &i) { return imaging::sharpen(i, 800); }),
        operationRow(5002, nullptr, "필름입자", E::Kit,
                     [](const Image &i) { return imaging::addNoise(i, 40); }),
        operationRow(5003, nullptr, "판화", E::Kit,
                     [](const Image &i) { return imaging::intensityDetect(i, 82, 255, 0x000000, clWhite); }),
        // The album's "재미기능" and the basic page.
        workRow(5008, "뽀샤시 만들기", "밝게(뽀샤시)", W::SoftFocus, E::Every),
        operationRow(5010, "빛바랜 사진 만들기", "빛바랜 사진 만들기", E::Every,
                     [](const Image &i) { return imaging::colouredGrey(i, 250, 625, 125, 300, 200, 100); }),
        workRow(5011, "흑백사진 만들기", "흑백사진 만들기", W::GreyWhole, E::Application),
        dialogRow(5012, "적목제거(Remove Redeye)", "적목제거", E::Every, KitDialogKind::RemoveRedeye, 12,
                  [](KitDialogValues &v) {
                      // The start values of the red-eye dialog, set each time the command runs.
                      v.colour = 0x808080;
                      v.threshold = 0;
                      v.lightness = 100;
                  }),
    };
}

std::vector<EditorCommand> imageRows()
{
    return {
        // "이미지".
        operationRow(5026, "수평 뒤집기(Horizontal Flip)", "수평 뒤집기(Horizontal Flip)", E::Every,
                     imaging::reverse),
        operationRow(5027, "수직 뒤집기(Vertical Flip)", "수직 뒤집기(Vertical Flip)", E::Every,
                     imaging::flip),
        operationRow(5029, "90도 시계 방향", "회전(Rotate) - 90도 시계방향", E::Every, turn<9000>),
        operationRow(5030, "90도 반시계 방향", "회전(Rotate) - 90도 반시계방향", E::Every, turn<27000>),
        operationRow(5031, "180도 회전", nullptr, E::Every, turn<18000>),
        dialogRow(5032, "임의", "회전(Rotate) - 임의", E::Kit, KitDialogKind::Rotate, 28,
                  [](KitDialogValues &v) {
                      v.angle = 0;
                      v.enlarge = true;
                  }),
        dialogRow(5033, "기울이기(Shear)...", "기울이기(Shear)...", E::Kit, KitDialogKind::Shear, 4,
                  [](KitDialogValues &v) {
                      v.angle = 0;
                      v.horizontal = true;
                  }),
        workRow(5034, "크기(Resize)...", "크기변경(Resize)...", W::Resize, E::Kit),
        workRow(5035, "잘라내기", "자르기", W::Crop, E::Crop),
    };
}

std::vector<EditorCommand> processingRows()
{
    return {
        // "Image Processing".
        dialogRow(5037, "Posterize..", "Posterize...", E::Kit, KitDialogKind::Posterize, 12, startAt<2>),
        dialogRow(5038, "Mosaic...", "Mosaic...", E::Kit, KitDialogKind::Mosaic, 12, startAt<3>),
        dialogRow(5039, "Average...", "Average...", E::Kit, KitDialogKind::Average, 12, startAt<3>),
        dialogRow(5040, "Median...", "Median...", E::Kit, KitDialogKind::Median, 12, startAt<3>),
        dialogRow(5041, "Sharpen...", "Sharpen...", E::Kit, KitDialogKind::Sharpen, 12, startAt<0>),
        operationRow(5042, "Despeckle...", "Despeckle...", E::Silent, imaging::despeckle),
        dialogRow(5043, "Add Noise...", "Add Noise...", E::Kit, KitDialogKind::AddNoise, 12,
                  [](KitDialogValues &v) {
                      v.range = 100;
                      v.channel = imaging::Channel::Master;
                  }),
        dialogRow(5044, "Qilify...", "Qilify...", E::Kit, KitDialogKind::Oilify, 12, startAt<3>),
    };
}

std::vector<EditorCommand> spatialFilterRows()
{
    return {
        // "Spatil Filter".
        dialogRow(5046, "Emboss...", "Emboss...", E::Kit, KitDialogKind::Emboss, 12, filterStart<0>),
        dialogRow(5047, "Gradient...", "Gradient...", E::Kit, KitDialogKind::GradientFilter, 12,
                  filterStart<8>),
        dialogRow(5048, "Laplacian...", "Laplacian...", E::Kit, KitDialogKind::LaplacianFilter, 12,
                  filterStart<16>),
        dialogRow(5049, "Sobel...", "Sobel...", E::Kit, KitDialogKind::SobelFilter, 12, filterStart<22>),
        dialogRow(5050, "Prewitt...", "Prewitt...", E::Kit, KitDialogKind::PrewittFilter, 12,
                  filterStart<24>),
        dialogRow(5051, "Shift and Difference...", "Shift and Difference...", E::Kit,
                  KitDialogKind::ShiftDifferenceFilter, 12, filterStart<26>),
        dialogRow(5052, "Line Segment...", "Line Segment...", E::Kit, KitDialogKind::LineSegmentFilter, 12,
                  filterStart<29>),
    };
}

std::vector<EditorCommand> colourRows()
{
    return {
        // "색상".
        workRow(5054, "회색조(GrayScale)", "회색조(Grayscale)", W::GreyBoth, E::Every),
        workRow(5055, "선명도(Color Resolution)...", "선명도(Color Resoution)...", W::ColourResolution,
                E::Kit),
        dialogRow(5056, "밝기(Brightness)...", "밝기(Brightness)...", E::Kit, KitDialogKind::Brightness, 12,
                  startAt<0>),
        // Both contrast commands are the histogram contrast.
        dialogRow(5057, "대비(Contrast)...", "대비(Contrast)...", E::Every, KitDialogKind::HistoContrast, 12,
                  startAt<0>),
        dialogRow(5058, "색조(Hue)...", "색조(Hue)...", E::Kit, KitDialogKind::RemapHue, 12, nullptr),
        dialogRow(5059, "채도(Saturation)...", "채도(Saturation)...", E::Kit, KitDialogKind::Saturation, 12,
                  startAt<0>),
        dialogRow(5060, "감마(Gamma Correct)...", "감마(Gamma Correct)...", E::Kit, KitDialogKind::Gamma, 28,
                  [](KitDialogValues &v) {
                      // The same start value for all three channels.
                      v.gamma = {150, 150, 150};
                  }),
        operationRow(5062, "Equalize", "Histogram - Equalize", E::Kit,
                     [](const Image &i) { return imaging::histoEqualize(i, 4); }),
        dialogRow(5063, "Contrast...", "Histogram - Contrast...", E::Every, KitDialogKind::HistoContrast, 12,
                  startAt<0>),
        operationRow(5065, "Stretch", "명암(Intensity) - Stretch", E::Kit, imaging::stretchIntensity),
        dialogRow(5066, "Detect...", "명암(Intensity) - Detect...", E::Kit, KitDialogKind::IntensityDetect,
                  12,
                  [](KitDialogValues &v) {
                      v.low = 128;
                      v.high = 255;
                      v.inside = 0x000000;
                      v.outside = clWhite;
                      v.channel = imaging::Channel::Master;
                  }),
        operationRow(5067, "반전(Invert)", "반전(Invert)", E::Every, imaging::invert),
        workRow(5068, "색 채우기(Fill)...", "색 채우기(Fill)...", W::Fill, E::Kit),
        dialogRow(5069, "햇볕 노출(Solarize)", "햇볕 노출(Solarize)", E::Kit, KitDialogKind::Solarize, 12,
                  startAt<0>),
    };
}

std::vector<EditorCommand> makeTable()
{
    std::vector<EditorCommand> t;
    // The order of the groups fixes the table order. If a code ever appeared twice,
    // FindEditorCommand would find only the first row.
    for (auto rows : {basicRows, imageRows, processingRows, spatialFilterRows, colourRows}) {
        std::vector<EditorCommand> group = rows();
        t.insert(t.end(), group.begin(), group.end());
    }
    for (EditorCommand &c : t) {
        // titled is true only for 5008 and 5011, hourglass is false only for 5068, and
        // showEditPage is false only for 5034.
        c.titled = c.work == W::SoftFocus || c.work == W::GreyWhole;
        // The colour dialog changes no picture itself: no hourglass.
        c.hourglass = c.work != W::Fill;
        // The resize dialog asks beside the page the user is on.
        c.showEditPage = c.work != W::Resize;
    }
    return t;
}

} // namespace

const std::vector<EditorCommand> &EditorCommands()
{
    // Built once on the first call; a function-local static is initialised once, even across
    // threads. The table lives to the end of the program, so pointers from FindEditorCommand stay
    // valid.
    static const std::vector<EditorCommand> table = makeTable();
    return table;
}

const EditorCommand *FindEditorCommand(int code)
{
    // A straight search through the 45 rows, returning the first match.
    for (const EditorCommand &c : EditorCommands())
        if (c.code == code)
            return &c;
    return nullptr;
}
