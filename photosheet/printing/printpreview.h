#pragma once

#include "designlib/printengine/preview.h"

#include <QString>
#include <cstdint>

class TVLDesignerModel;

// The preview's paper for a paper record's name: the six sizes by their exact
// name, "LEGAL" and "LETTER" in any case; anything else is Custom (the
// record's own size).
TVLPPaperSize PreviewPaperFor(const QString &paperName);

// "<label name> -<paper name> 가로용지|세로용지".
QString PrintPaperTextFor(const QString &labelName, const QString &paperName, bool landscape);

// True when the design holds a barcode or a picture that is a metafile: on
// some older systems their clipped printing fails.
bool HasClipSensitiveObject(const TVLDesignerModel &model);

// Whether the older-system exception turns clipping off.  A build turns it
// off on the 95/98/ME and NT 3/4 families; an apply never does.
enum class PreviewPass : std::uint8_t { Build, Apply };
bool OldSystemClipsOff(PreviewPass pass, std::uint32_t versionFlags, bool clippingEnabled,
                       bool clipSensitiveDesign, int labelsToPrint);

// A printer name as the print settings show it: at most 32 characters, a
// longer one cut to 29 and "...".
QString ShortPrinterName(const QString &name);
