#pragma once

#include "designlib/designer/surface/datalink.h"
#include "designlib/designer/surface/gesturecontroller.h"
#include "designlib/designer/surface/grabhandles.h"
#include "designlib/designer/surface/groups.h"
#include "designlib/designer/surface/labelimagesource.h"
#include "designlib/designer/surface/labelorigin.h"
#include "designlib/designer/surface/labelpicturedecoder.h"
#include "designlib/designer/surface/labelshape.h"
#include "designlib/designer/surface/labelwords.h"
#include "designlib/designer/surface/printsettings.h"
#include "designlib/designer/surface/sheetinfo.h"
#include "designlib/designer/surface/undo.h"
#include "designlib/objects/designhost.h"
#include "designlib/objects/graphic.h"
#include "designlib/objects/listinglabel.h"
#include "designlib/objects/objecttype.h"
#include "designlib/objects/picturehost.h"
#include "designlib/objects/textlabelhost.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QSizeF>
#include <QWidget>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class ByteReader;
struct FontChange;
class QTemporaryDir;
class ByteWriter;
struct RecordContext;
class TVLImage;
class QTimer;

// What a stream reader does with the label numbers it reads.
enum class LabelNoOnRead : std::uint8_t {
    PageTag,  // every object read belongs to the designer's page tag
    AsStored, // the numbers stay as stored (undo snapshots)
};

// Mouse gestures the view hands to the designer.
enum class DesignerMouseAction : std::uint8_t {
    Move,
    Down,
    Up,
    DoubleClick,
};

// Kinds whose text the user types straight onto the label.
bool editsInPlace(TObjectType type);

// An object whose texts a design file would change: every character code
// page 949 lacks is stored as "?".
struct UnstorableText
{
    int label = -1; // the label it is on, 0 the common objects; -1 in a design of one layout
    QString kindName;
    QString text; // what it shows now
};

// The designer without its window: the paper record, the current label's
// shape, the design objects in z-order (first is bottom-most), the unit and
// zoom, the modified flag and the events.  The TVLDesigner widget shows it
// and feeds it mouse, wheel, key and drop input; tests drive it directly.
// It serves the text objects too: box marks, the label-image scale, the
// surface their in-place editor lies on (designerhost.cpp).
class TVLDesignerModel : public QObject, public DesignHost, public TextLabelHost, public PictureHost
{
    Q_OBJECT

public:
    // Whether the designer makes a folder of its own for its labels' files;
    // one that only checks a read (ChecksOnly) writes none.
    enum class LabelFolder : std::uint8_t { Own, None };
    explicit TVLDesignerModel(QObject *parent = nullptr,
                              DesignerRevision revision = DesignerRevision::PhotoSheet,
                              LabelFolder folder = LabelFolder::Own);
    ~TVLDesignerModel() override;

    // --- conversions in the designer's unit at its screen resolution and zoom
    std::int32_t UnitsToPixels(Extended x) const;
    Extended PixelsToUnits(std::int32_t n) const;

    // --- view
    int Zoom() const { return m_zoom; }
    void SetZoom(int value);
    TRulerUnit RulerUnit() const { return m_rulerUnit; }
    void SetRulerUnit(TRulerUnit value);
    bool ShowRuler() const { return m_showRuler; }
    void SetShowRuler(bool value);
    int ScreenDpi() const { return m_screenDpi; }
    void SetScreenDpi(int dpi);
    // The visible part of the designer in pixels (400 × 250 until a view
    // reports its own); the shape shows centred in it at every zoom.
    QSize ClientSize() const { return m_clientSize; }
    void SetClientSize(const QSize &size);
    // The area, in pixels at zoom 100, the shape is centred in when its size
    // is set: the client size until a view fixes it at its first showing.
    // The shape and the objects keep their millimetres when the zoom or the
    // client size changes later; only the view origin follows.
    QSize CentringFrame() const { return m_frameSize; }
    // Takes a frame, centres the shape in it and moves the objects with it.
    void SetCentringFrame(const QSize &size);
    // Where content pixel (0, 0) shows: the scroll bars' position plus the
    // view origin.
    QPoint ScrollPosition() const { return m_scroll + m_viewOrigin; }
    // How far the view is moved so that the shape shows centred in the
    // client area at this zoom (0 at zoom 100 in the frame's own size).
    QPoint ViewOrigin() const { return m_viewOrigin; }
    // The view scrolled: objects lay their pixel bounds out again.
    void ScrollChanged(const QPoint &position);
    void SetShiftDown(bool down) { m_shiftDown = down; }

    // --- paper record and label shape
    const TVLSheetInfo &SheetInfo() const { return m_sheetInfo; }
    // Applies a paper record; a record that cannot be laid out is refused
    // (the fault is returned and the current record stays).
    SheetInfoFault SetSheetInfo(const TVLSheetInfo &info);
    // The album's frame names ride in the record without touching its
    // layout, so they can be set whatever paper the designer shows.
    void SetFrameList(const QString &frames) { m_sheetInfo.FrameList = frames; }
    Extended GetLabelWidth() const { return ::GetLabelWidth(m_sheetInfo); }
    Extended GetLabelHeight() const { return ::GetLabelHeight(m_sheetInfo); }
    TVLSheet &Sheet() { return *m_sheet; }
    const TVLSheet &Sheet() const { return *m_sheet; }
    void SetSheet(const TVLSheet &source) { m_sheet->Assign(source); }
    bool ShowSheet() const { return m_showSheet; }
    void SetShowSheet(bool value);

    TVLMixLBLInfo GetMixLabelInfo(int n) const override;
    void SelectMixLabel(int n);
    int GetMixLabelIndex() const { return m_mixLabelIndex; }
    // Sets the shape from one entry, turned: the entry's height becomes the
    // shape's width, its hole top the hole's left, and so on.  Callers that
    // want it upright set the geometry again afterwards.
    void ApplyMixLabelInfo(const TVLMixLBLInfo &entry);
    // 1 ellipse, 2 rounded rectangle, anything else no shape.
    int MixShapeKind() const { return m_mixShapeKind; }
    // The label shape less its hole in designer client pixels; empty when
    // the shape is hidden.
    const QRegion &SheetRegion() const { return m_sheetRegion; }
    bool HasSheetRegion() const { return m_hasSheetRegion; }
    void UpdateSheetRegion();
    void ShiftObjectsWithSheet();
    // Centres the shape in the client size again and moves the objects
    // with it.
    void CentreSheet();

    // The folder paper pictures may come from; nothing outside it is read.
    const QString &PaperPictureFolder() const { return m_paperPictureFolder; }
    void SetPaperPictureFolder(const QString &folder) { m_paperPictureFolder = folder; }
    // The picture a paper record names (null when none or not allowed).
    QImage LoadSheetPicture(const QString &imagePath) const;

    // --- objects, bottom-most first
    TVLGraphic *AddObject(std::unique_ptr<TVLGraphic> object);
    // Takes the object out of the design: no group, selection or handle
    // keeps it.
    std::unique_ptr<TVLGraphic> TakeObject(TVLGraphic *object);
    QList<TVLGraphic *> Objects() const;
    int ObjectCount() const { return static_cast<int>(m_objects.size()); }
    // Frees every object, group and selection; group numbers start again
    // and the undo steps go with the objects they name.  Not modified
    // afterwards.
    void DeleteAllObjects();
    // Records a snapshot undo step, then frees the selected groups (with
    // their objects) and objects; modified.  Nothing when nothing is
    // selected.
    void DeleteSelection();
    // The designer's lasting name for an object on its surface (0 for one
    // that is not); objects read back by undo take the keys they had.
    ObjectKey KeyOf(const TVLGraphic *object) const { return m_keyOf.value(object, 0); }
    TVLGraphic *ObjectOfKey(ObjectKey key) const { return m_objectOfKey.value(key, nullptr); }

    // --- object streams (objectstream.cpp)
    // The version the designer writes: 303, the album's 400.
    std::uint16_t CurrentStreamVersion() const { return static_cast<std::uint16_t>(m_revision); }
    void WriteObject(ByteWriter &out, const TVLGraphic &object);
    void WriteAllObjects(ByteWriter &out);
    // The selected objects in child order, then the selected groups.
    // Answers the objects written, in the order written.
    QList<TVLGraphic *> WriteSelection(ByteWriter &out);
    // 0 everything; -1 common objects; -2 the current label's own; any
    // other value the objects of that label number.  No group records.
    void WriteObjectsOfScope(ByteWriter &out, int scope);
    void WriteGroup(ByteWriter &out, const TGroupInfo &group);
    // Group records of a scope other than 0: each top-level group as far
    // as it holds objects of the scope.
    void WriteGroupsOfScope(ByteWriter &out, int scope);
    // Writes the scope to a file (a label file: the objects, then their
    // groups), replacing it only once it is whole; false (and the file as
    // it was) when it cannot be written.
    bool SaveObjectsToFile(const QString &fileName, int scope);
    // Reads a stream to its end onto the surface: the objects are added
    // (and selected when asked), their groups renumbered afresh.  A record
    // that cannot be read, or an unknown type byte, raises StreamReadError
    // after the objects read so far were placed (then not modified).
    // Answers the objects read, in stream order.  A stream whose word is
    // one of the sixth format's is read as ReadObjectsOld reads it (the
    // objects take the page tag).
    QList<TVLGraphic *> ReadObjects(ByteReader &in, bool select,
                                    LabelNoOnRead labelNo = LabelNoOnRead::PageTag);
    // Reads a stream into a list, nothing on the surface; a group record
    // ends it.  A stream in the sixth format's layout as ReadObjectListOld
    // reads it, the version in force kept.
    void ReadObjectList(ByteReader &in, std::vector<std::unique_ptr<TVLGraphic>> &list);
    // The same for streams of the older layouts (version word below 300).
    // A version above 230 asks whether to go on.
    QList<TVLGraphic *> ReadObjectsOld(ByteReader &in, bool select);
    void ReadObjectListOld(ByteReader &in, std::vector<std::unique_ptr<TVLGraphic>> &list);
    // false when the file cannot be opened.
    bool LoadObjectsFromFile(const QString &fileName, bool select);
    bool LoadObjectsFromFileOld(const QString &fileName, bool select);
    // A label file to read (nothing when it cannot be opened): its bytes,
    // or its texts kept whole when it holds some code page 949 lacks and
    // is still as this designer wrote it (labelfiles.cpp).
    std::optional<ByteReader> OpenLabelFile(const QString &fileName) const;
    // The same as the bytes and whether they are the texts kept whole.
    std::optional<LabelStreamBytes> LabelFileStream(const QString &fileName) const;
    // After a label file was written (written: the fingerprint of what it
    // holds): whole, the same stream with every text kept whole, or empty
    // when the file lost nothing.
    void KeepWholeTexts(const QString &fileName, const StreamFingerprint &written, const QByteArray &whole);
    // What reading the stream's start does to the stream versions in force,
    // without reading its objects.
    void FollowStreamStart(const QByteArray &stream) const;
    // One group record, after its type byte.
    void ReadGroups(ByteReader &in);
    // During a read: the fresh number of a stored group number.
    std::int32_t MapGroupId(std::int32_t storedId);
    // Type bytes of the per-label product's older files, by the version of
    // the older layout (the photo-sheet revision always passes 222).
    static std::uint8_t MapOldTypeCode(std::uint8_t code, std::uint16_t olderVersion = 222);
    // Per label of a per-label product file: its records already use the
    // current type codes.
    QList<bool> KeepTypeCodes;

    // --- undo and internal clipboard (undo.cpp)
    int MaxUndoLevel() const { return m_maxUndoLevel; }
    void SetMaxUndoLevel(int n);
    int UndoCount() const { return static_cast<int>(m_undoSteps.size()); }
    const std::deque<TUndoList> &UndoSteps() const { return m_undoSteps; }
    // Where an edit starts: each records one step before the change.
    void RecordAddUndo(TVLGraphic *object);
    void RecordSnapshotUndo();
    // None: the selected objects.
    void RecordGeometryUndo(const QList<TVLGraphic *> &objects = {});
    void RecordPropertyUndo(const QList<TVLGraphic *> &objects, UndoProperty code);
    void RecordPropertyUndo(const QList<TVLGraphic *> &objects, std::int32_t code);
    // An object's dialog: its record is taken before the dialog opens
    // (empty for an object that is not on the surface or is being
    // created, which records nothing), and a confirmed dialog records one
    // step that brings the whole record back.
    QByteArray RecordOfObject(const TVLGraphic &object);
    void RecordDialogUndo(const TVLGraphic &object, const QByteArray &recordBefore);
    // Before grouping or ungrouping: the groups and the selection as they are.
    void RecordGroupsUndo();
    // Before a picture object's picture is replaced by an edit of it (the
    // photo editor's result, a turn, a flip): the picture with its box,
    // size mode and source file as they are.  RecordPictureUndo makes one
    // step of the records of the pictures that did change; none records
    // nothing.
    TUndoInfo PictureUndoRecord(const TVLImage &image) const;
    void RecordPictureUndo(std::vector<TUndoInfo> records);
    // Runs change on every picture object of the selection; the pictures it
    // changed (it answers true) come back together in one undo step, and
    // the design is marked modified and its label image drawn again.  True
    // when any picture changed.
    bool ChangeSelectedPictures(const std::function<bool(TVLImage &)> &change);
    // The same for one picture object.
    bool ChangePicture(TVLImage &image, const std::function<bool(TVLImage &)> &change);
    // Reverts and drops the newest step.
    void Undo();
    void ClearUndo();
    void TrimUndo();
    void UndoInfoChanged();
    void CopySelection();
    void Paste(bool select);
    void CutSelection();
    bool ClipboardFilled() const { return m_clipboardFilled; }
    const QByteArray &ClipboardStream() const { return *m_clipboard; }
    // The stream the internal clipboard writes and reads; designers given
    // the same stream paste what any of them copied.  Each designer starts
    // with one of its own; null gives it a fresh one again.
    void SetClipboardStream(std::shared_ptr<QByteArray> stream);

    // --- state
    bool Modified() const { return m_modified; }
    void SetModified(bool value);
    bool ClippingScreen() const { return m_clippingScreen; }
    void SetClippingScreen(bool value);
    void SetTextBorder(bool visible, int length, TColor color);
    bool TextBorderVisible() const { return m_textBorderVisible; }
    int TextBorderLength() const { return m_textBorderLength; }
    TColor TextBorderColor() const { return m_textBorderColor; }
    TObjectType DrawObjectType() const { return m_drawObjectType; }
    void SetDrawObjectType(TObjectType type);
    virtual void DrawObjectTypeChanged();
    DesignerRevision Revision() const { return m_revision; }
    // --- the window's drawing-tool choice: the kind changes without the event.
    void SetDrawObjectTypeQuietly(TObjectType type) { m_drawObjectType = type; }

    bool ReadOnly = false;
    bool SingleDrawMode = true;
    // Start folders of the picture dialogs of clip-art and calendar
    // clip-art objects.
    QString ClipArtFolder;
    QString CalendarClipArtFolder;
    // The designer's own font: text 1 of the text table at 10 points.
    CanvasFont DesignerFont() const { return m_designerFont; }
    // Loading of designer parts and older files.
    int LoadedLayoutMode = 0;
    int ForcedLayoutMode = 0;
    int SourceKind = 5;
    int FileSourceKind = 0;
    bool SourceWideFont = false;
    int CurrentLabel = 1;
    int LayoutMode = 5;
    int PageTag = 10001;
    bool CommonObjects = true;
    int Orientation = 0;
    // Stored after the paper record in design files.
    TVLDataSourceInfo DataSourceInfo;
    int PrintLabelIndex = 0;
    int GridStepX = 2;
    int GridStepY = 2;
    bool ShowGrid = true;
    bool SnapToGrid = true;
    QString TempDir; // the process's private folder
    // How the program makes the folder it gave the designer (TempDir) again
    // where it was removed while the program runs; run before a label file
    // is written there.  None: the designer's own folder is left as it is.
    std::function<void()> MakeLabelFolder;
    QString TempPrefix = QStringLiteral("00");
    // Quantity, order, offsets and outlines of the page builders.
    TVLPrintSettings Print;
    BarcodeRenderer *Renderer = nullptr;

    // --- data (datalink.cpp).  The source of data-bound objects and of
    // printing one label per record; not owned, and dropped when the
    // application frees it.
    DataSource *GetDataSource() const;
    void SetDataSource(DataSource *value);
    // Run when the source opens, closes, is replaced or freed, and when its
    // records move; a designer that follows them overrides these.
    virtual void DataLinkActiveChanged();
    virtual void DataLinkDataSetChanged();

    // --- selection and grab handles (selection.cpp).  An item is an
    // ungrouped object or a top-level group; a grouped object is always
    // represented by its top-level group.  HandlesAt(i) belongs to
    // Selection()[i].
    const QList<DesignItem> &Selection() const { return m_selection; }
    int HandleCount() const { return static_cast<int>(m_handleList.size()); }
    TGrabHandles *HandlesAt(int index) const;
    // The item that stands for the object: its top group, or itself.
    DesignItem ItemOf(TVLGraphic *object) const;
    void SelectObject(TVLGraphic *object);
    void SelectGroup(TGroupInfo *group);
    void SelectItem(const DesignItem &item);
    void UnselectObject(TVLGraphic *object);
    void ClearSelection();
    // Every object (grouped ones through their top group); one event.
    void SelectAll();
    // Tab and Shift+Tab: the item after (or before) the first selected one
    // in drawing order, bottom-most first, alone selected, going round; the
    // first (or last) when nothing is selected.  False for a design without
    // objects.
    bool StepSelection(bool forward);
    // Adds the objects the rectangle meets (touch) or holds wholly.
    void SelectInRect(const DeviceRect &rect, bool touch);
    // The selected objects, groups flattened.
    QList<TVLGraphic *> GetSelectedObjects() const;
    bool IsSelected(const TVLGraphic *object) const;
    bool PointInSelection(int x, int y) const;
    void AddHandles(const DesignItem &item);
    void RemoveHandles(int index);
    // The handles of the object's item; of every item when it is grouped.
    void ShowHandlesOf(TVLGraphic *object);
    void HideHandlesOf(TVLGraphic *object);
    void UpdateHandlesOf(TVLGraphic *object);
    void RepositionHandles();
    void SelectedChanged();
    // The top-most showing handle at a point; the handle a drag holds.
    TGrabHandle *GrabHandleAt(QPoint pos) const;
    TGrabHandle *CapturingHandle() const;
    // Hands the view's mouse input to the handles: a press on a handle, and
    // every move and release while one captures.  True when a handle took it.
    bool RouteGrabHandleMouse(DesignerMouseAction action, QPoint pos, Qt::MouseButton button,
                              Qt::KeyboardModifiers modifiers);
    // The cursor a handle under the point asks for; none off the handles.
    std::optional<Qt::CursorShape> GrabHandleCursorAt(QPoint pos) const;
    void PaintGrabHandles(Canvas &canvas) const;
    // Handle drags (a press on an enabled handle, moves and the release).
    void HandleGrabMouseDown(TGrabHandle &handle, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                             int y);
    void HandleGrabMouseMove(TGrabHandle &handle, Qt::KeyboardModifiers shift, int x, int y);
    void HandleGrabMouseUp(TGrabHandle &handle, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                           int y);

    // --- groups (selection.cpp)
    TGroups &Groups() { return m_groups; }
    const TGroups &Groups() const { return m_groups; }
    std::int32_t LastGroupId() const { return m_lastGroupId; }
    void SetLastGroupId(std::int32_t id) { m_lastGroupId = id; }
    // Two or more selected items become one new group, then selected.
    void GroupSelection();
    // One selected group is dissolved by one level; its members selected.
    void UngroupSelection();
    // Frees the group, its nested groups and every object in them, after
    // dropping it from the selection.
    void DeleteGroup(TGroupInfo *group);

    // --- keyboard and arrangement commands (arrangement.cpp, keyboard.cpp).
    // Each acts on the selected objects (groups flattened); every geometry
    // command records one geometry undo step first, also for locked objects
    // that then stay where they are.
    void MoveSelectionBy(int dx, int dy);
    // Modified only when at least one object took the new size.
    void ResizeSelectionBy(int dx, int dy);
    // Codes 11..14 line the lefts up on the first object (left edges,
    // centres, right edges, evenly spread between the first and the last);
    // 21..24 the same with tops.  Any other code moves nothing.
    void AlignSelection(int code);
    // None: the selected objects.
    void FitSelectionToSheet(const QList<TVLGraphic *> &objects = {});
    void CenterSelectionOnSheet(const QList<TVLGraphic *> &objects = {});
    // The selected objects end above (below) all others, in the order they
    // had among themselves.  The label shape is always below every object.
    // Nothing when nothing is selected.
    void BringSelectionToFront();
    void SendSelectionToBack();
    // false when nothing is selected.
    bool SetSelectionLocked(bool value);

    // --- the font tools (fontchange.cpp).  One font undo step, the change
    // on the first selected object and on the others it reaches, then the
    // label image drawn again.  Nothing, and false, when the selection is
    // empty or begins with a group, or a size change has no size.
    bool ChangeSelectionFont(const FontChange &change);

    // --- the property command (designerhost.cpp).  The first selected
    // object's dialog; when the user confirms it, every other selected
    // object that reads the style bits as the first does takes all of the
    // first's style.  False when nothing is selected or the dialog is
    // cancelled.
    bool EditSelectionProperties();

    // --- in-place editing (designerhost.cpp)
    // The widget in-place editors are placed on (the view's surface); none
    // without a view.
    void SetEditorSurface(QWidget *surface) { m_editorSurface = surface; }
    // The top-most object whose hit test takes a client point; null over
    // empty surface.  A picture that is see-through there yields to an
    // object beneath that takes the point.
    TVLGraphic *ObjectAt(const QPoint &pos) const;
    // The object a mouse event at a client point reaches, as a control
    // would: the top-most whose box holds the point, with the same yielding
    // of see-through pictures.
    TVLGraphic *ObjectReachedAt(const QPoint &pos) const;
    // A double click: text kinds open their in-place editor, every other
    // kind its property dialog.  The result is the object's answer; false
    // over empty surface.
    bool HandleDblClick(const QPoint &pos);

    // --- per-label designs (labelfiles.cpp).  Labels 1..500 each keep
    // their own objects in a file of the designer's private folder, and the
    // objects common to all labels in one more (label 0).
    static constexpr int kMaxLabel = 500;
    static bool LabelInRange(int n) { return n >= 0 && n <= kMaxLabel; }
    // The file of label n (0: the common objects).
    QString LabelFileName(int n) const;
    bool LabelContent(int n) const { return LabelInRange(n) && m_labelContent[static_cast<std::size_t>(n)]; }
    void SetLabelContent(int n, bool value);
    // Writes the current label's objects to their files and sets the
    // content flags; false when a file could not be written (the flags and
    // the files stay as they were), which never happens where the designer
    // holds such a label in memory (KeepsReadLabels).
    bool SaveCurrentLabel();
    void LoadCurrentLabel(bool clear, bool withCommon);
    // Saves the current label and shows label n; a label that cannot be
    // saved is reported and kept on the surface (false).
    // beforeLoad runs once the label is stored and n is current, before
    // its objects are read (a free-layout sheet sets the label's shape).
    // A design that is one for every label (layout 1, or a single-label
    // document) only makes n current: the surface keeps the design.
    bool SwitchToLabel(int n, const std::function<void()> &beforeLoad = {});
    // Label n's objects (and the common ones), read into a list.  A label
    // with content whose design is nowhere adds nothing to the list; its
    // number goes to lost where that is given.
    std::vector<std::unique_ptr<TVLGraphic>> LoadLabelObjectList(int n, bool withCommon,
                                                                 QList<int> *lost = nullptr);
    // What the user is told of label n whose file did not read: in Korean
    // alone; where the reader stopped goes to the log.
    QString UnreadLabelText(int n, const std::exception &fault) const;
    // What the user is told of labels whose design does not read, before
    // what was not done because of them (in Korean).
    QString UnreadLabelsText(const QList<int> &labels, const QString &notDone) const;
    // Whether a label's bytes are known not to read: putting a label that
    // holds them on the surface stopped in them (unreadlabels.cpp).  What
    // was read of such a label is not its design: left as it was read, its
    // files stay as they are, and a save that meets those bytes writes
    // nothing rather than what was read of them.
    bool LabelDoesNotRead(const LabelStreamBytes &stream) const;
    // What the user is told when the label on the surface could not go to
    // its file: what was not done, the private folder and why (in Korean).
    QString UnsavedLabelText(const QString &notDone) const;
    // The same, said as "레이블 디자인을 임시 파일에 저장하지 못해 " and
    // notDone, in the program's words.
    QString UnstoredLabelText(const QString &notDone) const;
    // How the program this designer serves names its labels in the texts
    // the designer words for the user; the photo sheet's words unless the
    // program gives its own.
    void SetLabelWords(LabelWords words) { m_labelWords = std::move(words); }
    const QString &LabelKind() const { return m_labelWords.kind; }
    // The labels as the program names them: "레이블 2, 3", "페이지 5, 6".
    QString LabelNames(const QList<int> &labels) const;
    // Why the last label file was not written (in Korean); empty after one
    // that was, or once forgotten.
    QString LabelSaveFailure() const { return m_labelSaveFailure; }
    void ForgetLabelSaveFailure() { m_labelSaveFailure.clear(); }
    // Why a design was not saved where a label file had no part in it (a
    // label whose design is gone); said like a label file's failure.
    void SetLabelSaveFailure(const QString &why) { m_labelSaveFailure = why; }
    std::vector<std::unique_ptr<TVLGraphic>> LoadLabelObjects(int n, bool withCommon);
    // Forgets every label's content and image and removes the label files
    // of this designer: a new design starts from nothing.
    void ResetLabels();
    // An empty design on label 1: objects, groups, undo steps, labels and
    // their files gone, the shape hidden.
    void ClearDesign();
    // Copies (or, without keepSource, moves) label from's design and image
    // to label to; from -1 is the current label.  False and nothing done
    // when from has no content, is to itself, cannot be read, or its copy
    // cannot be written (held in memory instead where the designer holds
    // its labels, KeepsReadLabels).  The surface is not reloaded.
    bool CopyLabel(int from, int to, bool keepSource);
    // Sets the label shape from the paper record, upright or turned.
    void SetOrientation(int value);
    // The object-stream version in force for reading (0: the current one).
    // Photo sheets mark a version of 300 to 302 for conversion; the album
    // converts while StreamVersion holds such a version.
    void SetStreamVersion(int version);
    int StreamVersion = 0;
    // Set by the photo-sheet program (1); its orientation changes need it,
    // the album's always apply.
    int Tag = 0;
    bool ConvertPending = false;
    bool LabelImages = true;
    // A designer that only checks a design part before the user's own
    // designer is given it: the label blocks are checked, the labels a read
    // shows are kept in memory to be read, and no label file is written.
    bool ChecksOnly = false;
    // A designer whose user waits for the design to show, and whose labels
    // never depend on the private folder's room: the label blocks a read
    // gives it are kept in memory, read from there as their files' bytes,
    // and written to their files a moment after the read, once the program
    // is idle (a label saved, copied over or closed before then needs no
    // writing).  A label whose file cannot be written (a full or missing
    // folder) is held in memory the same way, so saving, switching and
    // copying labels go on; it is written when there is room again, and
    // the user is told once, when nothing else waits for an answer.  Any
    // other designer writes every file as it reads, and a file that cannot
    // be written refuses what needed it.
    bool KeepsReadLabels = false;
    // A label block read: kept in memory where the designer keeps them (all
    // of them), or where it only checks (those a read shows).  The block
    // stays a slice of the bytes read, which it holds: no copy of it is
    // made, and its file is to hold them.  False when a label to be kept has
    // no file to go to (no private folder).  fingerprint: of bytes, where the
    // read took it.
    bool KeepReadLabel(int n, const ByteSlice &bytes,
                       const std::optional<StreamFingerprint> &fingerprint = std::nullopt);
    // Label n's bytes while they are kept in memory in place of its file;
    // null once the file holds them.
    const ByteSlice *KeptLabel(int n) const;
    // The labels kept in memory still to go to their files.
    int KeptLabelCount() const;
    // Label n's latest design is held in memory (changed since the design
    // file was read or saved, or not yet in its file), whatever becomes of
    // its file.
    bool HoldsLabel(int n) const;
    // Writes every kept label to its file, each whole or not at all, and
    // lets go of its bytes; then removes the label files the last design
    // left (such a designer leaves them when the design is cleared, and
    // counts them as no files).  False when a label could not be written:
    // it stays in memory (nothing is lost; a save of the design still
    // carries it) and LabelSaveFailure says why.  Nothing is said.
    bool StoreKeptLabels();
    // Whether label n has a file that holds what the designer put there (or
    // bytes kept in its place, or a design file that still holds it).
    bool HasLabelFile(int n) const { return hasLabelFile(LabelFileName(n)); }
    // Label n's bytes as its file holds them, with their fingerprint: kept
    // in memory, read from the file, or, where the file went away or holds
    // other bytes than the designer wrote there, from the design file; none
    // without any of them.
    std::optional<LabelStreamBytes> LabelBytes(int n) const { return labelFileBytes(LabelFileName(n)); }

    // Where the labels lie in the design file last read or saved, so that a
    // label whose file went away behind the designer's back can be read
    // from there while it is still what that file holds.  Reading or
    // writing a per-label part notes each label block from the start of
    // the part (a new part starts with BeginLabelBlocks); once the part is
    // in a file, the container says where (LabelBlocksLieIn).
    void BeginLabelBlocks() { m_origin.beginPart(); }
    void NoteLabelBlock(int n, qint64 atInPart, const StreamFingerprint &fingerprint);
    void LabelBlocksLieIn(const QString &fileName, qint64 fileSize, qint64 partAt);
    // Label n kept whole while the caller changes it for a while (the
    // album's print turns): the bytes it is read from now, wherever they lie
    // (in memory, in its file or in the design file), held in memory, so
    // that nothing in the private folder, which may go or change meanwhile,
    // is needed to give it back.  GiveLabelBack makes them the label's again
    // (its file, which holds the changed label, is written over with them
    // where it can be, and is only a copy either way).  Neither needs room
    // on the disk.  False, and why in reason, where the label's design is
    // nowhere (KeepLabelAside) or none is held for it (GiveLabelBack).
    // DropLabelAside lets go of what is held.
    bool KeepLabelAside(int n, QString *reason);
    bool GiveLabelBack(int n, QString *reason);
    void DropLabelAside(int n) { m_asideLabels.erase(n); }
    // The designer's own folder for its label files (and the process's
    // folder it lies in) made again, owner-only, where it was removed while
    // the program runs; a folder the program gave it (TempDir set from
    // outside) is the program's to make.  False, and why in reason, where
    // it cannot be made.
    bool MakeOwnLabelFolder(QString *reason) const;
    // Labels with content whose design is nowhere any more: not held in
    // memory (unchanged since the design file was read or saved), their
    // files gone or holding other bytes than the designer wrote there (cut
    // short, another label's, damaged), and the design file no longer
    // holding them (it changed since).  Read as they are, they would be
    // empty or wrong, and saved, missing.
    QList<int> LostLabels() const;
    bool LabelLost(int n) const { return LabelContent(n) && !ChecksOnly && !HasLabelFile(n); }
    // What the user is told of lost labels, before what was not done
    // because of them (in Korean).
    QString LostLabelsText(const QList<int> &labels, const QString &notDone) const;
    // The same for what a program names in its own words ("페이지 5, 6").
    static QString LostDesignsText(const QString &names, const QString &notDone);

    // --- texts a design file cannot hold (storabletexts.cpp)
    // Every object of the design, on the surface and in the other labels'
    // files, whose texts a save would change, in label order; empty when
    // the file keeps every text.
    QList<UnstorableText> UnstorableTexts();

    // --- label files of older designs (labelconvert.cpp)
    // Label files written by a design of 300 to 302 carry no version word,
    // so they read right only while that version is in force.  Rewrites
    // them in the current layout (the version becomes the current one);
    // false, with the version and every file left readable, when one
    // cannot be written.  Nothing to do for any other version.
    bool ConvertLabelFiles();

    // --- label images (labelimages.cpp): small pictures of each label's
    // design for the sheet views, the whole paper fitted into the box.
    void SetImageBoxSize(int width, int height);
    // Pixels per millimetre of the label images.
    Extended ImageScale() const { return m_imageScale; }
    // The paper width in image pixels; -1 while the label shape is hidden.
    int UpdateImageScale();
    // Draws the objects on the surface into the current label's image.
    void RenderCurrentLabelImage();
    // Draws label n from its files into its image.
    void RenderLabelImage(int n, bool withCommon);
    void RenderLabelImageOld(int n, bool withCommon);
    // The current label at once; every other label with content when its
    // image is first asked for (LabelImage), from its files as they are
    // now.  A label whose files, paper and scale are those its image was
    // drawn from keeps it: a zoom or a second call draws nothing again.
    void RenderLabelImages();
    void RenderLabelImagesOld();
    // Null until the label was rendered.  An image asked for but not yet
    // drawn is drawn first; a label whose files no longer read keeps the
    // image it had (the reader's complaint goes to the log).
    QImage LabelImage(int label);
    // The image a view shows of a label: as LabelImage, except where the
    // designer draws images aside (DrawsLabelImagesAside), a label whose
    // photos take long to decode is not waited for.  The image it had (null
    // if none) comes back at once, its photos are decoded on a thread of
    // their own, and LabelImageReady says when the label is drawn from them:
    // the picture LabelImage would have drawn.  Labels asked for this way
    // are drawn one after another, in the order of their numbers.
    QImage ShownLabelImage(int label);
    // The photo-sheet window's designer: its user waits for no photo of a
    // label the navigator shows.
    bool DrawsLabelImagesAside = false;
    // Labels whose images are asked for and not yet drawn (drawing aside
    // or not).
    int PendingLabelImages() const { return static_cast<int>(m_pendingImages.size()); }
    // The decoding thread waits there before each label's photos, for the
    // tests of its races; null: it never waits.
    void SetLabelPictureGate(std::shared_ptr<ThreadGate> gate);

    // --- object creation (objectcreation.cpp)
    // A new object of the kind with this designer as its designer, kind
    // presets applied; null for ot2DBarcode and codes that are no object.
    // Placing it is the caller's (AddObject).  With LiveCreation it takes
    // the designer's zoom at once.
    std::unique_ptr<TVLGraphic> CreateObject(TObjectType kind);
    // Creates, places and selects an object of the kind in rect (client
    // pixels, first corner where the drag began); null when the kind makes
    // none or the object refuses its creation step (then nothing is left).
    TVLGraphic *AddNewObject(TObjectType kind, DeviceRect rect);
    // A picture file as a new picture object at (x, y) client pixels,
    // width and height in designer units; a negative value takes the
    // default (10 pixels, 50 units).  A file that cannot be read throws
    // PictureLoadError before anything is made.
    TVLGraphic *AddImage(const QString &fileName, std::int32_t sizeMode, Extended x, Extended y,
                         Extended width, Extended height);
    // Width and height in designer units of an object made by a click.
    static QSizeF DefaultObjectSize(TObjectType kind);
    // Where a tool button puts a new object of kind: its default size in
    // client pixels, centred across the client area, its top at top.
    QRect ToolInsertRect(TObjectType kind, int top) const;
    bool LiveCreation = false;

    // --- album operations (albumops.cpp)
    // The selected objects as an object stream in a clip file; an existing
    // file is replaced only by a whole new one.  false when it could not
    // be written (the old file stays).
    bool SaveSelectionToFile(const QString &fileName);
    // The clip-art pictures (frames) become the selection, grouped ones
    // through their top group; one AfterSelectedChange.
    void SelectClipArtObjects();
    // Deletes the clip-art pictures (frames) on the surface, grouped ones
    // too, and nothing else: their groups keep the other members.  With
    // picture bytes given, only the clip art showing that picture goes.
    // One undo step brings them back.  Answers how many went; none records
    // no step and leaves the design unmodified.
    int DeleteClipArtObjects(const QByteArray &picture = {});
    // A new object of the kind with the picture file, placed by rect and
    // selected: picture kinds take left, top, width and height in pixels,
    // other kinds client pixels (left, top, right, bottom).  Null, with the
    // design unchanged, when the kind makes no object or the file is
    // refused.
    TVLGraphic *AddObjectFromFile(TObjectType type, const QString &fileName, const DeviceRect &rect);
    // The same, 60 units on the picture's longer side, centred on the
    // label shape; null also for a kind that reports no picture size.
    TVLGraphic *AddCenteredObject(TObjectType type, const QString &fileName);
    // Label n's picture replaced by a copy of image (the album's page
    // cells show another designer's pictures); the label counts as having
    // content.
    void SetLabelImage(int n, const QImage &image);
    // The album notices a change once more after the label image was drawn
    // again (deleting, moving and resizing); the photo sheet does not.
    void ModifiedAfterRender();

    // --- mouse editing (gesturecontroller.cpp)
    GestureController &Gestures() { return *m_gestures; }
    const GestureController &Gestures() const { return *m_gestures; }
    // Moved or resized objects are in place: handles follow, the design
    // is modified and the label image drawn again.
    void GeometryEdited();

    // --- input from the view (client pixels); sender is the object the
    // event reached, null on the surface.
    void HandleMouse(DesignerMouseAction action, const QPoint &pos, Qt::MouseButton button,
                     Qt::KeyboardModifiers modifiers, TObjectType source, TVLGraphic *sender = nullptr);
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // Reports the pointer position in millimetres, whatever the unit.
    void ReportRulerPosition(int x, int y);
    // Files dropped on the view; only the first is taken: DropFiles fires
    // when something listens to it, else the designer opens the file as an
    // older design file (LoadFromFile).
    void HandleDroppedFiles(const QStringList &fileNames);

    // The centring frame's width and height in the designer's unit.
    Extended FrameWidthUnits() const;
    Extended FrameHeightUnits() const;

    // Called by the shape.
    void SheetChanged();
    void SheetIndentChanged(Qt::Orientation orientation, int pixels);

    // --- DesignHost
    int screenDpi() const override { return m_screenDpi; }
    int zoom() const override { return m_zoom; }
    QPoint scrollPosition() const override { return ScrollPosition(); }
    TRulerUnit rulerUnit() const override { return m_rulerUnit; }
    bool shiftDown() const override { return m_shiftDown; }
    DesignerRevision revision() const override { return m_revision; }
    int pageTag() const override { return PageTag; }
    int layoutMode() const override { return LayoutMode; }
    LabelShapeInfo labelShape() const override;
    bool groupExists(int groupId) const override;
    TVLSheetStyle labelStyle() const override { return m_sheetInfo.LabelStyle; }
    TVLHoleStyle holeStyle() const override { return m_sheetInfo.HoleStyle; }
    int mixedLabelCount() const override { return m_sheetInfo.MixedLabelCnt; }
    int printLabelIndex() const override { return PrintLabelIndex; }
    bool clippingScreen() const override { return m_clippingScreen; }
    QRegion sheetRegion() const override { return m_sheetRegion; }
    void drawBandShape(const BandShape &shape) override { emit bandShapeRequested(shape); }
    void repaintObject(TVLGraphic &object) override { emit objectRepaintRequested(&object); }
    void updateHandlesOf(TVLGraphic &object) override { UpdateHandlesOf(&object); }
    void setModified(bool modified) override { SetModified(modified); }
    void recordGeometryUndo(const QList<TVLGraphic *> &objects) override;
    BarcodeRenderer *barcodeRenderer() override { return Renderer; }
    bool holdsObject(const TVLGraphic &object) const override;
    void objectMouseDown(TVLGraphic &sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                         QPoint pos) override;
    void objectMouseMove(TVLGraphic &sender, Qt::KeyboardModifiers shift, QPoint pos) override;
    void objectMouseUp(TVLGraphic &sender, Qt::MouseButton button, Qt::KeyboardModifiers shift,
                       QPoint pos) override;
    void objectDblClick(TVLGraphic &sender, Qt::KeyboardModifiers shift, QPoint pos) override;

    // --- TextLabelHost
    bool textBorderVisible() const override { return m_textBorderVisible; }
    TColor textBorderColor() const override { return m_textBorderColor; }
    int textBorderLength() const override { return m_textBorderLength; }
    Extended paperWidthMM() const override { return m_sheetInfo.SheetWidth; }
    int imagePageWidth() const override;
    QWidget *inPlaceEditorParent() override { return m_editorSurface; }
    void hideHandlesOf(TVLGraphic &object) override { HideHandlesOf(&object); }
    void showHandlesOf(TVLGraphic &object) override { ShowHandlesOf(&object); }
    void setReadOnly(bool on) override { ReadOnly = on; }
    void renderCurrentLabelImage() override { RenderCurrentLabelImage(); }
    bool editProperties(TVLGraphic &object) override;
    bool runFolderListingDialog(TVLGraphic &object, FolderListingResult &result) override;
    bool runMP3ListDialog(TVLGraphic &object, MP3ListResult &result) override;
    void leaveDrawModeQuietly() override { m_drawObjectType = TObjectType::otNone; }
    void reportEditFault(const EditFault &fault) override
    {
        emit EditFaultReported(fault.caption, fault.text);
    }
    DataLink *dataLink() override { return m_dataLink.get(); }

    // --- PictureHost
    QString clipArtFolder() const override { return ClipArtFolder; }
    QString calendarClipArtFolder() const override { return CalendarClipArtFolder; }
    QString privateTempFolder() const override { return TempDir; }
    QWidget *dialogOwner() override { return m_editorSurface; }
    bool runPictureDialog(TVLImage &object, PictureDialogValues &values) override;

    // --- state of the design-file part and older files (files/)
    // The labels a part may hold blocks for, 1..this (0 is the common
    // objects): the free-layout count, else the grid, at most 500.
    int PartLabelCount() const;
    // The version of the older design file last read (0: none).  Its labels
    // keep their layout until the design is saved, which writes every
    // label in the current one.
    int V6FileVersion = 0;
    // --- per-label pages (labelpagebuilder.cpp)
    // Common objects on every label of the sheet, used or not (and those
    // numbered 1, which are left out otherwise).
    bool PrintAllLabels = true;

signals:
    void AfterDrawObjectTypeChange(TObjectType objectType);
    void AfterLoadFromFile();
    void ChangeModified();
    void SetRulerPosition(Extended x, Extended y);
    void DropFiles(const QString &fileName);
    // Declared for the programs that connect to them; never fired.
    void AfterFirstPagePrint();
    void AfterLastPagePrint();
    void AddNewObjectEvent(TObjectType objectType);
    // A property dialog is asked for; a handler that confirms it sets
    // *accepted (nothing listening keeps the object as it is).
    void PropertiesRequested(TVLGraphic *object, bool *accepted);
    // The folder-listing and MP3 list dialogs are asked for, result holding
    // their starting values; a handler fills it and sets *accepted when the
    // user confirms.
    void FolderListingRequested(TVLGraphic *object, FolderListingResult *result, bool *accepted);
    void MP3ListRequested(TVLGraphic *object, MP3ListResult *result, bool *accepted);
    // The picture dialog is asked for, filled from *values; a handler that
    // shows it writes the user's choices back into *values and sets
    // *accepted (nothing listening keeps the object as it is).
    void PictureDialogRequested(TVLImage *object, PictureDialogValues *values, bool *accepted);
    // An object's edit went wrong; the window warns the user with this
    // caption and text.
    void EditFaultReported(const QString &caption, const QString &text);
    // The current label's image was drawn again.
    void LabelImageChanged(int label);
    // The image of a label ShownLabelImage did not wait for is drawn.
    void LabelImageReady(int label);
    // The undo steps changed; count is how many there are.
    void AfterUndoInfoChange(int count);
    void ChangeClipboard();

    // For the view.
    void repaintRequested();
    void objectRepaintRequested(TVLGraphic *object);
    void handlesUpdateRequested(TVLGraphic *object);
    void bandShapeRequested(const BandShape &shape);
    void zoomChanged(int zoom);
    void rulerUnitChanged(TRulerUnit unit);
    void showRulerChanged(bool show);
    void sheetIndentChanged(Qt::Orientation orientation, int pixels);
    void contentChanged();
    void mouseInput(DesignerMouseAction action, const QPoint &pos, TObjectType source);
    void keyInput(int key, Qt::KeyboardModifiers modifiers);
    void AfterSelectedChange(const QList<DesignItem> &selection, int count);
    void grabHandleInput(DesignerMouseAction action, TGrabHandle *handle, const QPoint &pos);

private:
    std::int32_t mmToPixels(Extended mm) const;
    // Computes the view origin again; when it moved, the objects, handles
    // and clip region follow (false when it stayed).
    bool relayViewOrigin();
    QRegion holeRegion(const QRect &shapeBox) const;

    DesignerRevision m_revision;
    int m_zoom = 100;
    TRulerUnit m_rulerUnit = TRulerUnit::ruMM;
    bool m_showRuler = true;
    int m_screenDpi = kDefaultScreenDpi;
    QSize m_clientSize{400, 250};
    QSize m_frameSize{400, 250};
    QPoint m_scroll;
    QPoint m_viewOrigin;
    bool m_shiftDown = false;

    TVLSheetInfo m_sheetInfo;
    std::unique_ptr<TVLSheet> m_sheet;
    bool m_showSheet = false;
    int m_mixLabelIndex = 1;
    MixLabelEntry m_mixEntry; // the entry in force, converted once
    int m_mixShapeKind = 0;
    QRegion m_sheetRegion;
    bool m_hasSheetRegion = false;
    QString m_paperPictureFolder;

    std::vector<std::unique_ptr<TVLGraphic>> m_objects;
    std::unique_ptr<GestureController> m_gestures;
    void placeNewObject(TVLGraphic *object);
    std::unique_ptr<TVLGraphic> createFromPicture(TObjectType type,
                                                  const std::function<bool(TVLGraphic &)> &load);
    TVLGraphic *placeFromPicture(std::unique_ptr<TVLGraphic> made,
                                 const std::function<void(TVLGraphic &)> &bounds);

    void appendToSelection(const DesignItem &item);
    template <typename Apply> void forHandlesOf(TVLGraphic *object, Apply apply);
    // An object leaves the design: no group or selection keeps it.
    void forgetObject(TVLGraphic *object);
    QList<DesignItem> m_selection;
    std::vector<std::unique_ptr<TGrabHandles>> m_handleList;
    TGroups m_groups;
    std::int32_t m_lastGroupId = 0;

    // Object streams and undo.
    RecordContext recordContext(bool liveCreation);
    template <typename ReadOne>
    QList<TVLGraphic *> readOntoSurface(ByteReader &in, bool select, LabelNoOnRead labelNo, ReadOne readOne);
    void pushUndo(TUndoList step);
    void undoAdd(const TUndoList &step);
    void undoSnapshot(const TUndoInfo &record);
    void undoProperty(const TUndoInfo &record);
    void undoRecord(const TUndoInfo &record);
    // One undo step of the pictures changed, the design modified and its
    // label image drawn again.
    void commitPictureChanges(std::vector<TUndoInfo> changed);
    void undoPicture(const TUndoInfo &record);
    // Groups, nesting and selection (undogroups.cpp).
    std::shared_ptr<const UndoGroupLayout> groupLayout() const;
    void restoreGroupLayout(const UndoGroupLayout &layout);
    // Puts the object at index in the drawing order (clamped).
    void moveObjectTo(TVLGraphic *object, int index);
    // The replacement takes the object's place in the drawing order, its
    // key, its groups and its selection; the object is freed.
    TVLGraphic *replaceObject(TVLGraphic *object, std::unique_ptr<TVLGraphic> replacement);
    // The top-most object accepts takes at pos, see-through pictures
    // yielding to one beneath (ObjectAt, ObjectReachedAt).
    template <typename Accepts> TVLGraphic *topmostAt(const QPoint &pos, Accepts accepts) const;
    // Runs a dialog of the object and records a step when it is confirmed.
    template <typename Run> bool withDialogUndo(TVLGraphic &object, Run run);
    // The objects that took a confirmed dialog's style, as they were before:
    // they join the dialog's step when it recorded one since pushesBefore,
    // or make a step of their own.
    void recordFollowersUndo(std::uint64_t pushesBefore, const QList<TVLGraphic *> &followers,
                             const QList<QByteArray> &recordsBefore);
    // The object asking for its content while it is created: its dialogs
    // record nothing, its creation is one step.
    const TVLGraphic *m_creating = nullptr;
    QHash<const TVLGraphic *, ObjectKey> m_keyOf;
    QHash<ObjectKey, TVLGraphic *> m_objectOfKey;
    ObjectKey m_nextKey = 1;
    std::optional<QHash<std::int32_t, std::int32_t>> m_groupIdMap;
    std::deque<TUndoList> m_undoSteps;
    // Steps recorded so far (trimming keeps the list's length, not this).
    std::uint64_t m_undoPushes = 0;
    int m_maxUndoLevel = 0;
    std::shared_ptr<QByteArray> m_clipboard = std::make_shared<QByteArray>();
    bool m_clipboardFilled = false;

    // Per-label designs and images.
    bool saveCurrentLabel(bool renderImage);
    // Label files whose texts code page 949 could not hold, by file name:
    // the fingerprint of the bytes written, and the stream with the texts
    // whole.
    struct WholeTexts
    {
        StreamFingerprint written;
        QByteArray whole;
        StreamFingerprint wholeFingerprint;
    };
    std::map<QString, WholeTexts> m_wholeTexts;
    // Labels held in memory, by label file name, and read from there
    // whatever their files hold: label blocks read and not yet in their
    // files (KeepsReadLabels), those whose files could not be written
    // (KeepsReadLabels), those a read shows (ChecksOnly: the common objects,
    // the current label and the first label), and every label changed since
    // the design file was read or saved, whose file is only a copy (inFile):
    // a label that file does not hold as it is now is nowhere else once its
    // file goes.
    struct KeptBytes
    {
        ByteSlice bytes;
        std::optional<StreamFingerprint> fingerprint; // of bytes, where taken
        bool inFile = false;                          // its file holds them too
    };
    std::map<QString, KeptBytes> m_keptLabels;
    int m_checkedFirstLabel = 0;
    // Writes the kept labels a few at a time, each turn short and only while
    // the program is idle, until all are in their files; after a file that
    // cannot be written it tries again now and then.
    std::unique_ptr<QTimer> m_keptStore;
    // The user was told that labels are held in memory; told again only
    // after all of them reached their files.
    bool m_heldLabelsTold = false;
    // Label files of the last design, still on the disk until the kept
    // labels are written: no label reads them, and writing a label's file
    // takes its name off the list.
    std::set<QString> m_staleLabelFiles;
    // The label files written since the design was last cleared: where the
    // read labels are kept, those are the files clearing leaves stale.
    std::set<QString> m_labelFilesWritten;
    void storeKeptLabelsLater(int afterMs);
    void storeKeptLabelsTurn();
    enum class StoreTurn : std::uint8_t { Done, More, Failed };
    StoreTurn storeKeptLabels(qint64 turnMs);
    // Writes a label file whole.  A file that cannot be written is held in
    // memory where the designer holds labels (KeepsReadLabels: true, and
    // the user is told once), else false with the file as it was; either
    // way LabelSaveFailure says why.  Its fingerprint is the stream's, taken
    // where none came with it.
    bool storeLabelFile(const QString &fileName, const LabelStreamBytes &stream);
    void tellHeldLabelsOnce();
    // A label's file was written whole with stream: it holds the label now,
    // and the label is held in memory too unless the design file holds it
    // as it is.
    void labelFileWritten(const QString &fileName, const LabelStreamBytes &stream);
    // Lets go of the labels held in memory that the design file now holds.
    void releaseLabelsInDesignFile();
    // The bytes a label file holds: kept, or read from the file while it
    // holds what the designer wrote there, else from the design file;
    // none without any of them.
    std::optional<LabelStreamBytes> labelFileBytes(const QString &fileName) const;
    bool hasLabelFile(const QString &fileName) const;
    // The files entering label n reads, each read once: the common
    // objects' (n 0, or withCommon) and its own; a label with content whose
    // design is nowhere is in lost.
    struct LabelFilesRead
    {
        std::optional<LabelStreamBytes> common;
        std::optional<LabelStreamBytes> own;
        QList<int> lost;
    };
    LabelFilesRead readLabelFiles(int n, bool withCommon) const;
    // Those files onto the surface, as LoadCurrentLabel reads them.
    void loadLabelFiles(const LabelFilesRead &files, bool clear);
    // A reader of a label file's stream, in the texts it holds.
    static ByteReader labelReader(const LabelStreamBytes &stream);
    // Why the last label file was not written; empty after one that was.
    QString m_labelSaveFailure;
    LabelWords m_labelWords;
    // What each label file holds (or is to hold, where it is kept in
    // memory), by file name: what a label read again from the design file
    // must be.
    std::map<QString, StreamFingerprint> m_labelHolds;
    LabelOrigin m_origin;
    // Labels kept aside (KeepLabelAside), by number: their bytes and their
    // texts kept whole.
    struct AsideLabel
    {
        LabelStreamBytes stream;
        std::optional<WholeTexts> whole;
    };
    std::map<int, AsideLabel> m_asideLabels;
    // Label streams that did not read onto the surface, and the surface as
    // that read left it, for the label it was (unreadlabels.cpp).
    struct UnreadSurface
    {
        int label = 0;
        std::optional<StreamFingerprint> objects;
    };
    std::vector<StreamFingerprint> m_unreadStreams;
    std::optional<UnreadSurface> m_unreadSurface;
    // The label loaded onto the surface did not read whole.
    void noteUnreadLabel(const LabelFilesRead &files);
    // The label on the surface is one that did not read, left as the read
    // left it: its files keep what they hold.
    bool keepsUnreadLabel();
    std::optional<StreamFingerprint> surfaceFingerprint();
    // false when nothing was drawn (an entry or size that gives no image).
    bool drawLabelImage(int n, int entry, const std::vector<TVLGraphic *> &objects, bool regularSize);
    std::optional<LabelImageFrame> labelImageFrame(int entry, bool regularSize) const;
    void paintLabelImage(int n, const LabelImageFrame &frame, const std::vector<TVLGraphic *> &objects);
    // What label n's image is drawn from now; the stream versions follow
    // the files as reading them would.
    LabelImageSource takeLabelImageSource(int n, bool withCommon);
    std::optional<LabelImageStream> followLabelStream(int label);
    // Reads the source's objects as they were when it was taken and draws
    // them; the library's state is left as it was.  False, and nothing
    // drawn, when a file no longer holds what the source took of it.
    bool drawLabelImageFrom(int n, const LabelImageSource &source);
    // A label's objects read for its image, with what they were read from.
    struct PendingImage
    {
        int label = 0;
        LabelImageSource source; // with a frame
        std::vector<std::unique_ptr<TVLGraphic>> objects;
    };
    std::optional<std::vector<std::unique_ptr<TVLGraphic>>>
    readLabelImageObjects(int n, const LabelImageSource &source);
    // Pending label n's objects, read from the source kept for it, or from
    // its files as they are now where one was written since; none, and n
    // no longer pending, where nothing is to be drawn.  n stays pending.
    std::optional<PendingImage> readPendingImage(int n);
    void drawPendingImage(int n);
    // Drawing aside (labelimagesaside.cpp): the wanted labels' objects are read
    // here one label at a time; a label whose photos are large goes to the
    // decoder, any other is drawn at once.
    struct AsideImage
    {
        PendingImage image;
        quint64 ticket = 0;
        // What the drawing reads of the designer, as it was when the
        // objects were read: the label's place and the layout.
        Extended shapeLeft = 0, shapeTop = 0;
        int layoutMode = 0;
    };
    void drawWantedImages();
    void takeDecodedImage(quint64 ticket);
    void dropAsideImage();
    bool asideImageStillDue(const AsideImage &aside) const;
    void drawAsideImageNow();
    // Label n's image no longer comes from its files (drawn from the
    // surface, given, or gone).
    void forgetImageSource(int n);
    // The sources of the images drawn from files, and those still to draw.
    std::map<int, LabelImageSource> m_imageSources;
    std::set<int> m_pendingImages;
    std::vector<bool> m_labelContent = std::vector<bool>(kMaxLabel + 1, false);
    std::unique_ptr<QTemporaryDir> m_labelFolder;

    int m_imageBoxWidth = 0;
    int m_imageBoxHeight = 0;
    Extended m_imageScale = 0;
    std::map<int, QImage> m_labelImages;
    // Labels a view asked for without waiting, the one whose photos are
    // being decoded, and the decoder (declared after the image it decodes
    // for, so that its thread stops before that image goes).
    std::set<int> m_wantedImages;
    std::optional<AsideImage> m_asideImage;
    quint64 m_asideTickets = 0;
    std::shared_ptr<ThreadGate> m_pictureGate;
    std::unique_ptr<LabelPictureDecoder> m_pictureDecoder;

    bool m_modified = false;
    bool m_clippingScreen = true;
    bool m_textBorderVisible = true;
    int m_textBorderLength = 4;
    TColor m_textBorderColor = clGray;
    TObjectType m_drawObjectType = TObjectType::otNone;
    CanvasFont m_designerFont;
    QPointer<QWidget> m_editorSurface;
    // Declared last: objects bound through it may go before or after it.
    std::unique_ptr<TVLDataLink> m_dataLink = std::make_unique<TVLDataLink>(*this);
};
