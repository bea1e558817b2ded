#pragma once

// What the command-state tests of both programs' windows share: the rows
// of commands and selections, the design put back with a selection chosen
// anew, and the check that every command is on exactly where it acts, read
// from the window's actions, tool buttons, menu items and pop-up items.
#include "appkit/common/colorselectpanel.h"
#include "designlib/designer/surface/designermodel.h"
#include "platform/core/bytestream.h"
#include "platform/ui/scriptedprompter.h"

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace commandstates {

// One command: where the user finds it and how one of those runs it.
struct Command
{
    char key;
    const char *what;
    // Actions, controls and menu items by name ("pop:" an item of the
    // object pop-up, "menu:" of the menu bar).
    std::vector<const char *> places;
    const char *run; // the place that runs it
};

// A selection by the design's object indexes (-1 stands for its first
// group) and the keys of the commands that act on it.
struct Selection
{
    const char *what;
    std::vector<int> items;
    const char *on;
};

// The selections both windows' tests check, made of the design each builds
// with these objects by index: 0 a photo, 1 a GIF picture, 2 a picture
// object without a picture, 3 a label, 4 word art, 5 a rectangle, 6 and 7
// two rectangles grouped (-1 stands for their group).  on: the keys of the
// commands that act on each, in this order.
inline std::vector<Selection> Selections(const std::vector<const char *> &on)
{
    const std::pair<const char *, std::vector<int>> made[] = {
        {"nothing", {}},
        {"a photo", {0}},
        {"a GIF picture", {1}},
        {"a picture object without a picture", {2}},
        {"a label", {3}},
        {"word art", {4}},
        {"a rectangle", {5}},
        {"a group", {-1}},
        {"a label, then a photo", {3, 0}},
        {"a photo, then a label", {0, 3}},
    };
    std::vector<Selection> out;
    for (std::size_t i = 0; i < std::size(made) && i < on.size(); ++i)
        out.push_back({made[i].first, made[i].second, on[i]});
    return out;
}

// A window's design and the ways its test reaches the commands.
class Probe
{
public:
    // actionAt: the action a place names, null for a control; popup: the
    // object pop-up's own preparing, run as it opens; click: a control
    // clicked as the user reaches it.
    Probe(QWidget &window, TVLDesignerModel &design, ColorSelectPanel &colours, ScriptedPrompter &prompts,
          std::function<QAction *(const QString &)> actionAt, std::function<void()> popup,
          std::function<void(const char *)> click)
        : m_window(window), m_design(design), m_colours(colours), m_prompts(prompts),
          m_actionAt(std::move(actionAt)), m_popup(std::move(popup)), m_click(std::move(click))
    {
    }

    // The design as made now is the one every check starts from.
    void Keep() { m_stream = Design(); }
    QByteArray Design() const
    {
        QByteArray bytes;
        ByteWriter out(&bytes);
        m_design.WriteAllObjects(out);
        return bytes;
    }
    // The design as kept, nothing copied, and the selection chosen after the
    // one object before it (whose commands were on then).
    void Reset(const Selection &selection, int before)
    {
        m_design.DeleteAllObjects();
        ByteReader in(m_stream);
        m_design.ReadObjects(in, false);
        m_design.SetClipboardStream(nullptr);
        m_design.SelectObject(m_design.Objects()[before]);
        m_design.ClearSelection();
        for (int index : selection.items) {
            if (index < 0)
                m_design.SelectGroup(m_design.Groups().Items(0));
            else
                m_design.SelectObject(m_design.Objects()[index]);
        }
        m_popup();
        m_colours.SetColor(clBlack);
        dialogs = 0;
        m_prompts.clear();
    }
    // Whether the place shows the command on; null: it does not show.
    std::optional<bool> ShownOn(const char *name) const
    {
        if (QAction *a = m_actionAt(QLatin1String(name)))
            return a->isVisible() ? std::optional<bool>(a->isEnabled()) : std::nullopt;
        if (auto *control = m_window.findChild<QWidget *>(QLatin1String(name)))
            return control->isEnabled();
        ADD_FAILURE() << "no " << name;
        return std::nullopt;
    }
    void Run(const char *name)
    {
        if (qstrcmp(name, "pnColorSelect") == 0) {
            const auto red = static_cast<int>(ColorSelectPanel::Swatches().indexOf(clRed));
            QTest::mouseClick(&m_colours, Qt::LeftButton, {}, m_colours.SwatchRect(red).center());
        } else if (QAction *a = m_actionAt(QLatin1String(name))) {
            a->trigger();
        } else {
            m_click(name);
        }
        QApplication::processEvents();
    }
    // After an object of each index in priors: for every selection each
    // command shows on exactly where it acts, and each one that is on
    // changes the design, fills the clipboard or opens its dialog.
    template <typename Selections, typename Commands>
    void ExpectEachCommandOnWhereItActs(const Selections &selections, const Commands &commands,
                                        std::initializer_list<int> priors)
    {
        for (const int prior : priors)
            for (const Selection &selection : selections)
                for (const Command &command : commands) {
                    SCOPED_TRACE(std::string(selection.what) + ": " + command.what + " after " +
                                 std::to_string(prior));
                    Reset(selection, prior);
                    const bool on = std::strchr(selection.on, command.key) != nullptr;
                    for (const char *place : command.places)
                        if (const std::optional<bool> shown = ShownOn(place))
                            EXPECT_EQ(*shown, on) << place;
                    if (!on)
                        continue;
                    const QByteArray before = Design();
                    Run(command.run);
                    EXPECT_TRUE(Design() != before || dialogs > 0 || !m_design.ClipboardStream().isEmpty() ||
                                !m_prompts.calls().isEmpty());
                }
        m_design.SetModified(false);
    }

    // The dialogs the commands opened since the last reset; the test's
    // dialog runners count them.
    int dialogs = 0;

private:
    QWidget &m_window;
    TVLDesignerModel &m_design;
    ColorSelectPanel &m_colours;
    ScriptedPrompter &m_prompts;
    std::function<QAction *(const QString &)> m_actionAt;
    std::function<void()> m_popup;
    std::function<void(const char *)> m_click;
    QByteArray m_stream;
};

} // namespace commandstates
