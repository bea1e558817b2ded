#pragma once

#include "platform/core/tcolor.h"
#include "platform/imaging/colour.h"
#include "platform/imaging/geometry.h"
#include "platform/imaging/palette.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QFormLayout;

namespace imaging {

class ImageView;

// The kit's modal dialogs of the photo editors, one class for every family:
// each family shows the controls for its values, starts from the values the
// caller set, previews its operation on a reduced copy of the bound picture
// and hands the chosen values back after OK.
enum class KitDialogKind {
    Brightness,
    HistoContrast,
    Saturation,
    Sharpen,
    Solarize,
    Posterize,
    Mosaic,
    Average,
    Median,
    Oilify,
    Gamma,
    IntensityDetect,
    AddNoise,
    Emboss,
    GradientFilter,
    LaplacianFilter,
    SobelFilter,
    PrewittFilter,
    ShiftDifferenceFilter,
    LineSegmentFilter,
    Rotate,
    Shear,
    Resize,
    ColorRes,
    RemapHue,
    RemoveRedeye,
    Color,
};

// What a dialog's show returns.
constexpr int kDlgOk = 100;
constexpr int kDlgCancel = 0;
// Flag word bit 0: OK applies the operation to the bound picture itself.
constexpr unsigned kDlgApplyToBound = 1;

struct KitDialogValues
{
    // The one value of a single-value family: a change, sharpness,
    // threshold, number of levels, tile or neighbourhood size, filter code.
    int value = 0;
    std::array<int, 3> gamma{150, 150, 150};
    int low = 128, high = 255;
    TColor inside = 0x000000, outside = 0xFFFFFF;
    Channel channel = Channel::Master;
    int range = 100;
    int direction = 0, depth = 0;
    int angle = 0; // hundredths of a degree
    bool enlarge = true;
    bool horizontal = true;
    TColor fill = 0xFFFFFF;
    int width = 0, height = 0, xResolution = 96, yResolution = 96, bits = 24, further = 0;
    PaletteChoice palette = PaletteChoice::Optimized;
    bool dither = false;
    int colours = 0;
    QVector<QRgb> paletteColours;
    unsigned options = 0x3FFFFFFF;
    HueTables hue = HueTables::identity(360);
    TColor colour = 0xFFFFFF;
    int threshold = 0, lightness = 100;
};

class KitDialog : public QDialog
{
    Q_OBJECT
public:
    explicit KitDialog(KitDialogKind kind, QWidget *parent = nullptr);
    ~KitDialog() override;

    KitDialogKind kind() const { return m_kind; }
    // Start values before Execute, the chosen ones after OK.
    KitDialogValues values;
    unsigned flags = 0;
    // The picture the dialog previews and, with bit 0, changes; none for
    // the colour dialog.
    void bind(ImageView *view) { m_bound = view; }
    ImageView *bound() const { return m_bound; }

    // Shows the dialog modally: kDlgOk after OK (the values read back and,
    // with bit 0, the bound picture changed), kDlgCancel otherwise. Throws
    // ImagingError when the kit fails.
    int Execute();

    // The family's operation with the current values.
    Image apply(const Image &image) const;

    // The dialog's caption for a family.
    static QString caption(KitDialogKind kind);

private:
    void buildControls();
    // The form on the left, the preview and the buttons on the right.
    void buildFrame();
    // The rows of the families that have more than one value.
    void buildFamilyControls();
    // One form row each; every change updates the preview.
    void addSpin(const char *name, const QString &label, int low, int high);
    void addColour(const char *name, const QString &label);
    void addCheck(const char *name, const QString &label);
    void addCombo(QComboBox *box, const QString &label);
    void addAngle(double limit);
    void fillControls();
    void readControls();
    void preparePreview();
    void updatePreview();

    KitDialogKind m_kind;
    ImageView *m_bound = nullptr;
    QFormLayout *m_form = nullptr;
    QLabel *m_preview = nullptr;
    Image m_reduced;
    bool m_filling = false;
};

} // namespace imaging
