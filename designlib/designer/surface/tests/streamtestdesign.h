#pragma once

#include "designlib/designer/surface/designermodel.h"
#include "designlib/designer/surface/designerstate.h"
#include "designlib/objects/records/objectrecords.h"
#include "designlib/objects/shapes.h"
#include "platform/core/bytestream.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <gtest/gtest.h>
#include <functional>

// A designer with rectangles and ellipses placed in millimetres on its
// label shape, for the stream, undo and per-label tests.
struct StreamDesign
{
    explicit StreamDesign(DesignerRevision revision = DesignerRevision::PhotoSheet) : model(nullptr, revision)
    {
        designLibState().Reset();
        designLibState().ReadVersion = model.CurrentStreamVersion();
        model.SetScreenDpi(96);
        model.Sheet().SetVisible(true);
        model.Sheet().SetWidth(80);
        model.Sheet().SetHeight(50);
    }
    template <typename Kind = TVLRect>
    Kind *add(Extended left, Extended top, Extended width = 10, Extended height = 10)
    {
        auto owned = std::make_unique<Kind>(&model);
        owned->SetObjectBounds(model.Sheet().LeftMM() + left, model.Sheet().TopMM() + top, width, height);
        return static_cast<Kind *>(model.AddObject(std::move(owned)));
    }
    // The record of one object as the stream carries it: type byte, record.
    QByteArray item(const TVLGraphic &object)
    {
        QByteArray bytes;
        ByteWriter out(&bytes);
        out.writeUInt8(static_cast<std::uint8_t>(object.ObjectType()));
        RecordContext context;
        context.version = designLibState().ReadVersion;
        context.revision = model.Revision();
        context.designer = &model;
        VLDFileStream::WriteObject(out, context, object);
        return bytes;
    }
    QByteArray write(const std::function<void(ByteWriter &)> &writer)
    {
        QByteArray bytes;
        ByteWriter out(&bytes);
        writer(out);
        return bytes;
    }
    QList<TVLGraphic *> read(const QByteArray &bytes, bool select = false)
    {
        ByteReader in(bytes);
        return model.ReadObjects(in, select);
    }
    // Labels 1..labels each drawn from the surface while current, then
    // label 1 current again.
    QList<QImage> drawnCurrent(int labels)
    {
        QList<QImage> images;
        for (int n = 1; n <= labels; ++n) {
            EXPECT_TRUE(model.SwitchToLabel(n));
            model.RenderCurrentLabelImage();
            images.append(model.LabelImage(n));
        }
        EXPECT_TRUE(model.SwitchToLabel(1));
        return images;
    }
    TVLDesignerModel model;
};

// A little-endian hex fixture: "2F01 19 01000000".
inline QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}
