#pragma once

#include <QString>

class PictureBox;
class ResourceModule;

// Shows a picture of a resource module in a picture control: kind "BMP" a
// bitmap resource, "JPEG" a resource of the type "JPEG"; any other kind does
// nothing.  A resource that is missing or does not decode leaves the
// control's picture as it was; the answer says whether it changed.
bool LoadResourcePicture(const ResourceModule &module, PictureBox *control, const QString &name,
                         const QString &kind);
