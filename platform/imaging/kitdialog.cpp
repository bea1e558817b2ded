/*
 * Builds one modal dialog for any photo-editor family. The constructor lays out a form of named
 * controls chosen by the family; fillControls copies the public values into those controls and
 * readControls copies them back. Execute fills the controls, makes a reduced copy of the bound
 * picture and previews on it, then runs the dialog. After OK it reads the values and, with the
 * apply flag, replaces the bound picture with apply's result. Every control change calls
 * updatePreview, which runs apply on the reduced copy and then restores the previous values, so
 * values change for good only after OK.
 */
#include "platform/imaging/kitdialog.h"

#include "platform/core/numbers.h"
#include "platform/imaging/combine.h"
#include "platform/imaging/filters.h"
#include "platform/imaging/imageview.h"
#include "platform/imaging/progress.h"
#include "platform/imaging/qtedge.h"
#include "platform/ui/colorbutton.h"
#include "platform/ui/dialogkit.h"
#include "platform/ui/numberbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace imaging {

namespace {

using Kind = KitDialogKind;

// Side of the square preview label in pixels, and also the upper limit for the longer side of the
// reduced copy.
constexpr int kPreviewSide = 180;
// Number of entries in each hue table, indexes 0..359.
constexpr int kHueLength = 360;

// One form row for a family that takes a single integer: its label and its inclusive spin range.
struct SingleValue
{
    Kind kind;
    const char *label;
    // Inclusive bounds given to the spin box; Posterize, for example, accepts 2..64.
    int low, high;
};
// The single-value families and the range of their value.
constexpr SingleValue kSingleValues[] = {
    {Kind::Brightness, "변화량", -1000, 1000},
    {Kind::HistoContrast, "변화량", -1000, 1000},
    {Kind::Saturation, "변화량", -1000, 1000},
    {Kind::Sharpen, "선명도", -1000, 1000},
    {Kind::Solarize, "기준값", 0, 255},
    {Kind::Posterize, "단계 수", 2, 64},
    {Kind::Mosaic, "타일 크기", 1, 255},
    {Kind::Average, "크기", 1, 99},
    {Kind::Median, "크기", 1, 99},
    {Kind::Oilify, "크기", 1, 99},
};

// A family that chooses from a run of consecutive filter codes, first..last inclusive, which apply
// hands to spatialFilter as values.value.
struct FilterFamily
{
    Kind kind;
    int first, last;
    // Pipe-separated names, one per code from first on; a missing name leaves its item blank,
    // because QStringList::value returns an empty string out of range.
    const char *names;
};
// The filter codes each filter family offers, named in code order.
constexpr FilterFamily kFilterFamilies[] = {
    {Kind::GradientFilter, 8, 15, "북|북동|동|남동|남|남서|서|북서"},
    {Kind::LaplacianFilter, 16, 21, "플러스|전체|십자|대각선|수평|수직"},
    {Kind::SobelFilter, 22, 23, "수평|수직"},
    {Kind::PrewittFilter, 24, 25, "수평|수직"},
    {Kind::ShiftDifferenceFilter, 26, 28, "대각선|수평|수직"},
    {Kind::LineSegmentFilter, 29, 32, "수평|수직|왼쪽에서 오른쪽|오른쪽에서 왼쪽"},
};

// Linear lookup; nullptr tells buildControls that the family has other controls.
const SingleValue *singleValue(Kind kind)
{
    for (const SingleValue &s : kSingleValues)
        if (s.kind == kind)
            return &s;
    return nullptr;
}

// Returns nullptr for every kind that is not a filter family; apply also uses the lookup to route
// all filter families to spatialFilter.
const FilterFamily *filterFamily(Kind kind)
{
    for (const FilterFamily &f : kFilterFamilies)
        if (f.kind == kind)
            return &f;
    return nullptr;
}

// The item index is converted straight to and from Channel by fillControls and readControls, so
// the items must keep Channel's order.
QComboBox *channelBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName("cbChannel");
    box->addItems({"전체", "빨강", "초록", "파랑"});
    return box;
}

// The filter codes of a family, each item named and carrying its code.
QComboBox *filterBox(QWidget *parent, const FilterFamily &f)
{
    auto *box = new QComboBox(parent);
    box->setObjectName("cbFilter");
    const QStringList names = QString::fromUtf8(f.names).split('|');
    // Each item carries its code as data, so readControls reads the code, not the index; for
    // Sobel, codes 22 and 23 sit at indexes 0 and 1.
    for (int code = f.first; code <= f.last; ++code)
        box->addItem(names.value(code - f.first), code);
    return box;
}

QComboBox *directionBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->setObjectName("cbDirection");
    // The index is values.direction, which fillControls clamps to 0..7 to match these eight items.
    box->addItems({"북", "북동", "동", "남동", "남", "남서", "서", "북서"});
    return box;
}

QComboBox *bitsBox(QWidget *parent)
{
    auto *bits = new QComboBox(parent);
    bits->setObjectName("cbBits");
    // Each item carries its bit depth as data; when filled, a depth missing from this list falls
    // back to the first item.
    for (int b : {1, 2, 4, 8, 16, 24, 32})
        bits->addItem(QString::number(b) + QStringLiteral(" 비트/픽셀"), b);
    return bits;
}

QComboBox *paletteBox(QWidget *parent)
{
    auto *palette = new QComboBox(parent);
    palette->setObjectName("cbPalette");
    // Index 1 means PaletteChoice::Fixed; any other index means Optimized.
    palette->addItems({"최적화", "고정"});
    return palette;
}

// Hue shifted by shift degrees, saturation and value changed by percent.
HueTables hueTables(int shift, int saturation, int value)
{
    // Starts from the identity tables, then every entry is overwritten and enabled in the mask.
    HueTables t = HueTables::identity(kHueLength);
    for (int i = 0; i < kHueLength; ++i) {
        t.mask[i] = 1;
        // The double modulo keeps negative shifts in range: i = 10 with shift -30 gives (-20 % 360
        // + 360) % 360 = 340.
        t.hue[i] = ((i + shift) % kHueLength + kHueLength) % kHueLength;
        // Scales by percent and clamps to the table: i = 200 at +50 gives 300, i = 300 at +50
        // gives 450, which clamps to 359; at -100 every entry becomes 0.
        t.saturation[i] = std::clamp(i + i * saturation / 100, 0, kHueLength - 1);
        t.value[i] = std::clamp(i + i * value / 100, 0, kHueLength - 1);
    }
    return t;
}

} // namespace

// Controls are built at once from the kind, but values reach them only when Execute runs, so
// values set after construction still take effect.
KitDialog::KitDialog(KitDialogKind kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    setObjectName("KitDialog");
    setWindowTitle(caption(kind));
    buildControls();
}

KitDialog::~KitDialog() = default;

QString KitDialog::caption(KitDialogKind kind)
{
    // The photo editor's own names of the commands that open them.
    static const char *const names[] = {
        "밝기(Brightness)",
        "대비(Contrast)",
        "채도(Saturation)",
        "선명하게(Sharpen)",
        "햇볕 노출(Solarize)",
        "포스터화(Posterize)",
        "모자이크(Mosaic)",
        "평균(Average)",
        "중간값(Median)",
        "유화(Oilify)",
        "감마(Gamma Correct)",
        "명암(Intensity) - Detect",
        "노이즈 추가(Add Noise)",
        "엠보스(Emboss)",
        "경사 필터(Gradient)",
        "라플라시안 필터(Laplacian)",
        "소벨 필터(Sobel)",
        "프리윗 필터(Prewitt)",
        "이동과 차이 필터(Shift and Difference)",
        "선분 필터(Line Segment)",
        "회전(Rotate) - 임의",
        "기울이기(Shear)",
        "크기변경(Resize)",
        "선명도(Color Resolution)",
        "색조(Hue)",
        "적목제거",
        "색 채우기(Fill)",
    };
    // The array is indexed by the enum's position, so its 27 names must follow KitDialogKind's
    // order one for one.
    return QString::fromUtf8(names[int(kind)]);
}

void KitDialog::buildControls()
{
    // Must run first: it creates m_form and m_preview, which every add method and the Color case
    // use.
    buildFrame();
    // Single-value and filter families need one row each and return early; all the rest get their
    // rows from buildFamilyControls.
    if (const SingleValue *s = singleValue(m_kind)) {
        addSpin("seValue", s->label, s->low, s->high);
        return;
    }
    if (const FilterFamily *f = filterFamily(m_kind)) {
        addCombo(filterBox(this, *f), "필터");
        return;
    }
    buildFamilyControls();
}

void KitDialog::buildFrame()
{
    auto *outer = new QHBoxLayout(this);
    m_form = new QFormLayout;
    outer->addLayout(m_form);
    auto *right = new QVBoxLayout;
    m_preview = new QLabel(this);
    m_preview->setObjectName("lblPreview");
    m_preview->setFixedSize(kPreviewSide, kPreviewSide);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFrameShape(QFrame::StyledPanel);
    right->addWidget(m_preview);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName("bbButtons");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    right->addWidget(buttons);
    outer->addLayout(right);
}

void KitDialog::buildFamilyControls()
{
    switch (m_kind) {
    case Kind::Gamma:
        addSpin("seGamma0", "빨강 (1/100)", 1, 1000);
        addSpin("seGamma1", "초록 (1/100)", 1, 1000);
        addSpin("seGamma2", "감마 (1/100)", 1, 1000);
        break;
    case Kind::IntensityDetect:
        addSpin("seLow", "하한", 0, 255);
        addSpin("seHigh", "상한", 0, 255);
        addColour("btnInside", "범위 안의 색");
        addColour("btnOutside", "범위 밖의 색");
        addCombo(channelBox(this), "채널");
        break;
    case Kind::AddNoise:
        addSpin("seRange", "범위", 0, 1000);
        addCombo(channelBox(this), "채널");
        break;
    case Kind::Emboss:
        addCombo(directionBox(this), "방향");
        addSpin("seDepth", "깊이", 0, 1000);
        break;
    case Kind::Rotate:
        // Rotate accepts -360..360 degrees and Shear -45..45; both store hundredths of a degree in
        // values.angle.
        addAngle(360);
        addCheck("cbEnlarge", "캔버스 넓히기");
        addColour("btnFill", "채울 색");
        break;
    case Kind::Shear:
        addAngle(45);
        addCheck("cbHorizontal", "수평");
        addColour("btnFill", "채울 색");
        break;
    case Kind::Resize:
        addSpin("seWidth", "너비", 1, kMaxSide);
        addSpin("seHeight", "높이", 1, kMaxSide);
        break;
    case Kind::ColorRes:
        addCombo(bitsBox(this), "색 수");
        addCombo(paletteBox(this), "팔레트");
        addCheck("cbDither", "디더링");
        addSpin("seColours", "색의 개수 (0: 모두)", 0, 256);
        break;
    case Kind::RemapHue:
        addSpin("seHueShift", "색상 (도)", -180, 180);
        addSpin("seSatChange", "채도 (%)", -100, 100);
        addSpin("seValChange", "명도 (%)", -100, 100);
        break;
    case Kind::RemoveRedeye:
        addColour("btnColor", "바꿀 색");
        addSpin("seThreshold", "기준값", 0, 255);
        addSpin("seLightness", "밝기 (%)", 0, 200);
        break;
    case Kind::Color:
        addColour("btnColor", "색");
        // The colour dialog has no preview, and preparePreview skips it too, so the label is
        // hidden rather than left blank.
        m_preview->hide();
        break;
    default:
        break;
    }
}

// Each control is named so that fillControls and readControls can find it later; every change
// reruns the preview.
void KitDialog::addSpin(const char *name, const QString &label, int low, int high)
{
    auto *s = new NumberSpinBox(this);
    s->setObjectName(name);
    s->setRange(low, high);
    m_form->addRow(label, s);
    connect(s, &QSpinBox::valueChanged, this, &KitDialog::updatePreview);
}

void KitDialog::addColour(const char *name, const QString &label)
{
    auto *b = new TColorButton(this);
    b->setObjectName(name);
    m_form->addRow(label, b);
    connect(b, &TColorButton::colorChosen, this, &KitDialog::updatePreview);
}

void KitDialog::addCheck(const char *name, const QString &label)
{
    auto *c = new QCheckBox(label, this);
    c->setObjectName(name);
    // An empty label keeps the checkbox in the field column, with its text on the box itself.
    m_form->addRow(QString(), c);
    connect(c, &QCheckBox::toggled, this, &KitDialog::updatePreview);
}

void KitDialog::addCombo(QComboBox *box, const QString &label)
{
    m_form->addRow(label, box);
    connect(box, &QComboBox::currentIndexChanged, this, &KitDialog::updatePreview);
}

void KitDialog::addAngle(double limit)
{
    // Two decimals match the hundredths of a degree that readControls stores.
    auto *a = new DecimalSpinBox(this);
    a->setObjectName("dsAngle");
    a->setRange(-limit, limit);
    a->setDecimals(2);
    m_form->addRow(QStringLiteral("각도 (도)"), a);
    connect(a, &QDoubleSpinBox::valueChanged, this, &KitDialog::updatePreview);
}

void KitDialog::fillControls()
{
    // Each setter below fires its control's change signal; m_filling makes updatePreview return at
    // once instead of previewing half-filled controls.
    m_filling = true;
    // Each setter looks its control up by name and does nothing when the family lacks that
    // control, so this one routine fills every family.
    const auto set = [this](const char *name, int v) {
        if (auto *s = findChild<QSpinBox *>(name))
            s->setValue(v);
    };
    const auto setColour = [this](const char *name, TColor c) {
        if (auto *b = findChild<TColorButton *>(name))
            b->setColor(c);
    };
    const auto setCheck = [this](const char *name, bool on) {
        if (auto *c = findChild<QCheckBox *>(name))
            c->setChecked(on);
    };
    // findData gives -1 for a value that no item carries, and max turns that into the first item;
    // a filter value of 0, for example, selects the family's first code.
    const auto setData = [this](const char *name, int data) {
        if (auto *box = findChild<QComboBox *>(name))
            box->setCurrentIndex(std::max(0, box->findData(data)));
    };
    const KitDialogValues &v = values;
    set("seValue", v.value);
    // seValue and cbFilter both use values.value; a family has at most one of them.
    setData("cbFilter", v.value);
    set("seGamma0", v.gamma[0]);
    set("seGamma1", v.gamma[1]);
    set("seGamma2", v.gamma[2]);
    set("seLow", v.low);
    set("seHigh", v.high);
    setColour("btnInside", v.inside);
    setColour("btnOutside", v.outside);
    if (auto *box = findChild<QComboBox *>("cbChannel"))
        box->setCurrentIndex(int(v.channel));
    set("seRange", v.range);
    if (auto *box = findChild<QComboBox *>("cbDirection"))
        box->setCurrentIndex(std::clamp(v.direction, 0, 7));
    set("seDepth", v.depth);
    // angle is stored in hundredths, so 1235 shows as 12.35.
    if (auto *a = findChild<QDoubleSpinBox *>("dsAngle"))
        a->setValue(v.angle / 100.0);
    setCheck("cbEnlarge", v.enlarge);
    setCheck("cbHorizontal", v.horizontal);
    setColour("btnFill", v.fill);
    set("seWidth", v.width);
    set("seHeight", v.height);
    setData("cbBits", v.bits);
    if (auto *box = findChild<QComboBox *>("cbPalette"))
        box->setCurrentIndex(v.palette == PaletteChoice::Fixed ? 1 : 0);
    setCheck("cbDither", v.dither);
    set("seColours", v.colours);
    set("seHueShift", 0);
    set("seSatChange", 0);
    set("seValChange", 0);
    setColour("btnColor", v.colour);
    set("seThreshold", v.threshold);
    set("seLightness", v.lightness);
    m_filling = false;
}

void KitDialog::readControls()
{
    // Mirrors fillControls: only controls that exist overwrite their fields, so fields of other
    // families keep what the caller set.
    const auto get = [this](const char *name, int &v) {
        if (auto *s = findChild<QSpinBox *>(name))
            v = s->value();
    };
    const auto getColour = [this](const char *name, TColor &c) {
        if (auto *b = findChild<TColorButton *>(name))
            c = b->color();
    };
    const auto getCheck = [this](const char *name, bool &on) {
        if (auto *c = findChild<QCheckBox *>(name))
            on = c->isChecked();
    };
    KitDialogValues &v = values;
    get("seValue", v.value);
    // Read after seValue, so filter families take the selected code from the item data.
    if (auto *box = findChild<QComboBox *>("cbFilter"))
        v.value = box->currentData().toInt();
    get("seGamma0", v.gamma[0]);
    get("seGamma1", v.gamma[1]);
    get("seGamma2", v.gamma[2]);
    get("seLow", v.low);
    get("seHigh", v.high);
    getColour("btnInside", v.inside);
    getColour("btnOutside", v.outside);
    if (auto *box = findChild<QComboBox *>("cbChannel"))
        v.channel = Channel(box->currentIndex());
    get("seRange", v.range);
    if (auto *box = findChild<QComboBox *>("cbDirection"))
        v.direction = box->currentIndex();
    get("seDepth", v.depth);
    if (auto *a = findChild<QDoubleSpinBox *>("dsAngle"))
        v.angle = int(Round(Extended(a->value()) * 100));
    getCheck("cbEnlarge", v.enlarge);
    getCheck("cbHorizontal", v.horizontal);
    getColour("btnFill", v.fill);
    get("seWidth", v.width);
    get("seHeight", v.height);
    if (auto *box = findChild<QComboBox *>("cbBits"))
        v.bits = box->currentData().toInt();
    if (auto *box = findChild<QComboBox *>("cbPalette"))
        v.palette = box->currentIndex() == 1 ? PaletteChoice::Fixed : PaletteChoice::Optimized;
    getCheck("cbDither", v.dither);
    get("seColours", v.colours);
    // Hue tables are rebuilt only for the hue family, so every other family keeps the tables the
    // caller set.
    if (m_kind == Kind::RemapHue) {
        int shift = 0, saturation = 0, value = 0;
        get("seHueShift", shift);
        get("seSatChange", saturation);
        get("seValChange", value);
        v.hue = hueTables(shift, saturation, value);
    }
    getColour("btnColor", v.colour);
    get("seThreshold", v.threshold);
    get("seLightness", v.lightness);
}

Image KitDialog::apply(const Image &image) const
{
    const KitDialogValues &v = values;
    // All filter families share one operation, with values.value as the filter code taken from
    // cbFilter.
    if (filterFamily(m_kind))
        return spatialFilter(image, v.value);
    switch (m_kind) {
    case Kind::Brightness:
        return changeIntensity(image, v.value);
    case Kind::HistoContrast:
        return histoContrast(image, v.value);
    case Kind::Saturation:
        return changeSaturation(image, v.value);
    case Kind::Sharpen:
        return sharpen(image, v.value);
    case Kind::Solarize:
        return solarize(image, v.value);
    case Kind::Posterize:
        return posterize(image, v.value);
    case Kind::Mosaic:
        return mosaic(image, v.value);
    case Kind::Average:
        return averageFilter(image, v.value);
    case Kind::Median:
        return medianFilter(image, v.value);
    case Kind::Oilify:
        return oilify(image, v.value);
    case Kind::Gamma:
        return gammaCorrect(image, v.gamma[2]);
    case Kind::IntensityDetect:
        return intensityDetect(image, v.low, v.high, v.inside, v.outside, v.channel);
    case Kind::AddNoise:
        return addNoise(image, v.range, v.channel);
    case Kind::Emboss:
        return emboss(image, v.direction, v.depth);
    case Kind::Rotate:
        return rotate(image, v.angle, v.enlarge, v.fill);
    case Kind::Shear:
        return shear(image, v.angle, v.horizontal, v.fill);
    case Kind::Resize:
        return imaging::size(image, v.width, v.height);
    case Kind::ColorRes:
        // A caller-set palette list switches to the user palette with values.colours; without one,
        // the combo's choice is used and the colour count passed is 0.
        return colourResolution(image, v.bits, v.paletteColours.isEmpty() ? v.palette : PaletteChoice::User,
                                v.dither, v.paletteColours.isEmpty() ? 0 : v.colours, v.paletteColours);
    case Kind::RemapHue:
        return remapHue(image, v.hue);
    case Kind::RemoveRedeye:
        return removeRedeye(image, v.colour, v.threshold, v.lightness);
    case Kind::Color:
        return fill(image, v.colour);
    default:
        return image;
    }
}

void KitDialog::preparePreview()
{
    // Cleared first, so any early return or failure leaves previews off, which updatePreview
    // checks.
    m_reduced = Image();
    if (!m_bound || !m_bound->hasBitmap() || m_kind == Kind::Color)
        return;
    const Image &picture = m_bound->picture();
    // Previews are quick work on a reduced copy while the dialog asks: they
    // report to no one, so no progress box of the caller opens over the
    // dialog and blocks it.
    ProgressScope quiet([](int) { return true; });
    // Caps the longer side at kPreviewSide: 1800x900 gives scale 0.1 and a 180x90 copy, while a
    // picture already smaller keeps scale 1.
    const double scale = std::min(1.0, double(kPreviewSide) / std::max(picture.width(), picture.height()));
    try {
        // The reduced copy carries the region along, so the preview changes
        // only what the command will.
        m_reduced = imaging::size(picture, std::max(1, int(picture.width() * scale)),
                                  std::max(1, int(picture.height() * scale)), SizeMode::Resample);
    } catch (const ImagingError &) {
        // A failed reduction only disables the preview; the dialog still opens.
        m_reduced = Image();
    }
}

void KitDialog::updatePreview()
{
    // Skips the signals fired while fillControls sets the controls, and every change when there is
    // no reduced copy.
    if (m_filling || m_reduced.isNull())
        return;
    // apply reads values, so the controls are copied in only for this preview and the earlier
    // values are put back afterwards; they change for good only in Execute after OK.
    KitDialogValues chosen = values;
    readControls();
    ProgressScope quiet([](int) { return true; });
    try {
        // The result is scaled to the label with its aspect ratio kept, so it fits the fixed
        // square.
        const QImage image = toQImage(apply(m_reduced));
        m_preview->setPixmap(QPixmap::fromImage(
            image.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    } catch (const ImagingError &) {
        // A failing operation leaves the preview empty instead of letting the exception leave the
        // signal handler.
        m_preview->clear();
    }
    values = std::move(chosen);
}

int KitDialog::Execute()
{
    checkFailureHook();
    {
        // The small preview is quick: while the user chooses, no progress
        // window of the command may cover the dialog or abort the preview.
        const ProgressScope quietWhileChoosing([](int) { return true; });
        // Runs before preparePreview, so the change signals it fires find no reduced copy and do
        // nothing.
        fillControls();
        preparePreview();
        if (!m_reduced.isNull()) {
            m_filling = false;
            // One preview of the start values, since no control change has fired yet.
            updatePreview();
        }
        if (DialogKit::runModal(*this) != QDialog::Accepted)
            return kDlgCancel;
    }
    // The picture itself: the command's progress shows from here on.
    readControls();
    // The bound picture changes only with kDlgApplyToBound and a bound view holding a bitmap;
    // otherwise the caller uses the values read back.
    if ((flags & kDlgApplyToBound) && m_bound && m_bound->hasBitmap())
        m_bound->setPicture(apply(m_bound->picture()));
    return kDlgOk;
}

} // namespace imaging
