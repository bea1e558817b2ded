#pragma once

#include <QString>
#include <memory>

class ByteReader;
class ByteWriter;
class TVLDesignerModel;

// What a design-file container asks of a designer.  The real one is
// DesignerPart over a program's designer; tests may use their own.
class DesignPartIO
{
public:
    virtual ~DesignPartIO() = default;
    // Writes the designer part; a non-empty text when it was written.
    virtual QString SaveToStream(ByteWriter &out) = 0;
    // Why the last SaveToStream wrote nothing, or the last LoadFromStream
    // stopped, where a file of the designer's own was refused (in Korean);
    // empty otherwise.
    virtual QString SaveFailure() const { return {}; }
    // Replaces the design with the part; unreadable data throws, and so
    // does a file of the designer's own refused (StreamWriteError).
    virtual void LoadFromStream(ByteReader &in, int version) = 0;
    // A file of the two older formats; false when it was not read, and
    // then the user was told why (or declined a newer version).
    virtual bool LoadFromFile(const QString &fileName) = 0;
    virtual void SetStreamVersion(int version) = 0;
    virtual void ClearDesign() = 0;
    virtual void ClearUndo() = 0;
    virtual void SetModified(bool value) = 0;
    virtual bool Modified() const = 0;
    // After each part was read: the sheet navigator follows the designer.
    virtual void PartLoaded() {}
    // The part just read, or written and now on the disk whole, lies at
    // partAt in fileName, fileSize bytes long: the design's own file.
    virtual void PartLiesIn(const QString & /*fileName*/, qint64 /*fileSize*/, qint64 /*partAt*/) {}
    // A designer of the same kind with a design of its own, to read a file
    // into before the user's design is given up for it; none: the file is
    // read straight into this one.
    virtual std::unique_ptr<DesignPartIO> Scratch() const { return nullptr; }
};

// A designer as a container part.
class DesignerPart : public DesignPartIO
{
public:
    explicit DesignerPart(TVLDesignerModel &model) : m_model(model) {}
    QString SaveToStream(ByteWriter &out) override;
    QString SaveFailure() const override { return m_saveFailure; }
    void LoadFromStream(ByteReader &in, int version) override;
    bool LoadFromFile(const QString &fileName) override;
    void SetStreamVersion(int version) override;
    void ClearDesign() override;
    void ClearUndo() override;
    void SetModified(bool value) override;
    bool Modified() const override;
    void PartLiesIn(const QString &fileName, qint64 fileSize, qint64 partAt) override;
    std::unique_ptr<DesignPartIO> Scratch() const override;

private:
    void noteSaveFailure();

    TVLDesignerModel &m_model;
    QString m_saveFailure;
};
