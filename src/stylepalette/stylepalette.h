#pragma once

#include "color.h"

#include <QList>
#include <QObject>
#include <QPalette>

#include <memory>
#include <optional>

namespace Quilt
{
class Style;
}

// The palette a style draws with: what Qt's own painting and QML's `palette`
// read, made from what the style resolves for the elements that stand for
// each role. The widget style and the Quick items library share it, so that
// widgets, QML items and the style's own controls agree.

// Where the roles of a palette made from a style's rules came from: for each
// colour group and role, the rule's colour it was set from; an invalid
// colour for a role made otherwise (the bevels, which are derived from the
// button colour) or left open.
class PaletteRoleSources
{
public:
    static constexpr QPalette::ColorGroup Groups[] = { QPalette::Active, QPalette::Inactive, QPalette::Disabled };

    Quilt::Color color(QPalette::ColorGroup group, QPalette::ColorRole role) const
    {
        return m_colors[index(group, role)];
    }
    void set(QPalette::ColorGroup group, QPalette::ColorRole role, const Quilt::Color& color)
    {
        m_colors[index(group, role)] = color;
    }

    // A colour the style draws where Qt's own styles draw `tint` over nothing
    // else, though it publishes that role otherwise: the ground it is mostly
    // made of stands for `ground`, what it is tinted with for `tint`. (A
    // disabled bar is the window's colour tinted with the accent, where Qt
    // fills it with the disabled Highlight.)
    struct Tinted
    {
        QPalette::ColorGroup group;
        QPalette::ColorRole ground;
        QPalette::ColorRole tint;
        Quilt::Color color;
    };
    const QList<Tinted>& tinted() const { return m_tinted; }
    void addTinted(const Tinted& tinted) { m_tinted.append(tinted); }

private:
    static int index(QPalette::ColorGroup group, QPalette::ColorRole role)
    {
        return int(group) * QPalette::NColorRoles + int(role);
    }

    Quilt::Color m_colors[3 * QPalette::NColorRoles];
    QList<Tinted> m_tinted;
};

// Sets the roles that Qt's widgets, item views and QML items read (text,
// fields, buttons, selection, accent, tool tips, links, bevels) in every
// colour group from what `style` resolves for the elements that stand for
// them; a role the style leaves open keeps its colour in `palette`. Notes in
// `sources`, when given, where each role it set came from.
void applyStylePalette(const std::shared_ptr<Quilt::Style>& style, QPalette& palette,
                       PaletteRoleSources* sources = nullptr);

// `base` with the roles of the default style, the window colour being that of
// its heaviest rule for "ApplicationWindow"; none without a default style or
// without a rule for the window.
std::optional<QPalette> stylePalette(const QPalette& base, PaletteRoleSources* sources = nullptr);

// The palette that a front end of the style installed last as the
// application palette (whether or not the application still has it); none
// before one did.
std::optional<QPalette> installedStylePalette();

// Keeps the default style's palette as the application palette. While the
// application keeps that palette, a change of the application palette (as
// when the desktop's colour scheme changes) makes it again from the rules'
// current colours; an application that sets a palette of its own keeps it.
// The palette installed is remembered on the application object, so that
// each front end in one process takes the other's palette for the style's.
class ApplicationStylePalette : public QObject
{
    Q_OBJECT

public:
    // `base` gives the roles that the style leaves open.
    explicit ApplicationStylePalette(const QPalette& base, QObject* parent = nullptr);
    ~ApplicationStylePalette() override;

    // Makes the palette and installs it, unless `onlyUnlessOwn` is set and the
    // application set a palette of its own. Follows palette changes from then
    // on (also when nothing was installed, in case the style's palette is
    // installed later by another front end). False when nothing was installed.
    bool install(bool onlyUnlessOwn = false);

    // Whether the application palette is the one the style made.
    static bool isStylePaletteInstalled();

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    // A change of the application palette was followed: the style's palette
    // was made again (and installed if it changed), unless the application
    // keeps a palette of its own. Colours outside the palette may have
    // changed all the same.
    void followed();

private:
    void followPaletteChange();
    void setApplicationPalette(const QPalette& palette);

    QPalette m_base;
    bool m_updatePending = false;
    bool m_installing = false;
};
