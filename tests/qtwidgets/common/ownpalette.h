#pragma once

// Widgets under a palette of the application's own, beside Fusion in the same
// run: what the application's colours must reach, and how well text reads.
// Header-only, for the tests of real widgets under halcyon.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QSignalBlocker>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include "contrast.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

namespace OwnPalette
{
// The colour an application gives a role in these tests: far from every
// colour of the schemes, so that a pixel of it was painted from that role.
inline const QColor Marker(0xd6, 0x2a, 0xd0);

// A second such colour, for telling which pixels follow the role.
inline const QColor OtherMarker(0x2a, 0xd6, 0x40);

// A dark palette as applications make their own dark mode (Fusion's dark
// colours, which qalculate-qt's "Dark mode" sets application-wide).
inline QPalette darkPalette()
{
    QPalette dark;
    const QColor window(53, 53, 53);
    const QColor text(Qt::white);
    const QColor faded(127, 127, 127);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, QColor(42, 42, 42));
    dark.setColor(QPalette::AlternateBase, QColor(66, 66, 66));
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::PlaceholderText, faded);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::red);
    dark.setColor(QPalette::Light, QColor(80, 80, 80));
    dark.setColor(QPalette::Midlight, QColor(66, 66, 66));
    dark.setColor(QPalette::Mid, QColor(40, 40, 40));
    dark.setColor(QPalette::Dark, QColor(35, 35, 35));
    dark.setColor(QPalette::Shadow, QColor(20, 20, 20));
    dark.setColor(QPalette::Link, QColor(42, 130, 218));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    dark.setColor(QPalette::HighlightedText, text);
    dark.setColor(QPalette::Accent, QColor(42, 130, 218));
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::HighlightedText }) {
        dark.setColor(QPalette::Disabled, role, faded);
    }
    dark.setColor(QPalette::Disabled, QPalette::Highlight, QColor(80, 80, 80));
    return dark;
}

// Gives `root` and every widget below it `style`, which stays the caller's:
// Qt hands a widget's style down to none of its children.
inline void setStyleBelow(QWidget* root, QStyle* style)
{
    root->setStyle(style);
    const auto children = root->findChildren<QWidget*>();
    for (QWidget* child : children) {
        child->setStyle(style);
    }
}

// Sets `role` to `color` in every colour group of the widget's own palette.
inline void setOwnRole(QWidget* widget, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = widget->palette();
    palette.setColor(role, color);
    widget->setPalette(palette);
}

// The pixels of `image` within `tolerance` of `color` in every channel.
inline int pixelsOf(const QImage& image, const QColor& color, int tolerance = 24)
{
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QRgb pixel = line[x];
            if (std::abs(qRed(pixel) - color.red()) <= tolerance && std::abs(qGreen(pixel) - color.green()) <= tolerance
                && std::abs(qBlue(pixel) - color.blue()) <= tolerance && qAlpha(pixel) > 200) {
                ++count;
            }
        }
    }
    return count;
}

// Whether `widget` is the field inside a spin box or a combo box, whose text
// is measured with the box around it (alone, it shows none of the box's
// ground).
inline bool isInnerField(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    return qobject_cast<const QLineEdit*>(widget)
        && (qobject_cast<const QAbstractSpinBox*>(parent) || qobject_cast<const QComboBox*>(parent));
}

// What a widget and its children paint, on a transparent ground: without
// the window's ground that QWidget::grab() puts behind them.
inline QImage painted(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The pixels that differ between two images of one size.
inline int changedPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) {
        return 0;
    }
    const QImage first = a.convertToFormat(QImage::Format_ARGB32);
    const QImage second = b.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < first.height(); ++y) {
        const auto* one = reinterpret_cast<const QRgb*>(first.constScanLine(y));
        const auto* other = reinterpret_cast<const QRgb*>(second.constScanLine(y));
        for (int x = 0; x < first.width(); ++x) {
            count += one[x] != other[x] ? 1 : 0;
        }
    }
    return count;
}

// Takes a widget's text away and gives it back, where it has one that the
// widget shows: a button's, a label's or a field's text, a group box's
// title, the current entry of a combo box, the text of a spin box's field.
struct TextSwap
{
    std::function<void()> clear;
    std::function<void()> restore;
};

inline std::optional<TextSwap> textSwapOf(QWidget* widget)
{
    if (qobject_cast<QAbstractSpinBox*>(widget) || qobject_cast<QComboBox*>(widget)) {
        if (auto* field = widget->findChild<QLineEdit*>(); field && field->parentWidget() == widget) {
            widget = field;
        }
    }
    if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !combo->isEditable() && combo->currentIndex() >= 0) {
        const int index = combo->currentIndex();
        const QString text = combo->itemText(index);
        if (text.isEmpty()) {
            return std::nullopt;
        }
        return TextSwap { [combo, index] { combo->setItemText(index, QString()); },
                          [combo, index, text] { combo->setItemText(index, text); } };
    }
    for (const char* name : { "text", "title", "format" }) {
        const int index = widget->metaObject()->indexOfProperty(name);
        if (index < 0 || !widget->metaObject()->property(index).isWritable()) {
            continue;
        }
        const QVariant text = widget->property(name);
        if (text.typeId() != QMetaType::QString || text.toString().isEmpty()) {
            continue;
        }
        return TextSwap { [widget, name] { widget->setProperty(name, QString()); },
                          [widget, name, text] { widget->setProperty(name, text); } };
    }
    return std::nullopt;
}

// How well the widget's text reads: the highest contrast between a pixel
// its text changes and what the pixel shows without the text. Nothing for a
// widget without a text of its own shown.
inline std::optional<double> textContrast(QWidget* widget, const std::function<QImage(QWidget*)>& grab)
{
    const std::optional<TextSwap> swap = textSwapOf(widget);
    if (!swap) {
        return std::nullopt;
    }
    // Nothing that follows the text (a spin box behind its field) may
    // change with it.
    const QSignalBlocker blocker(widget);
    QLineEdit* field = widget->findChild<QLineEdit*>();
    const QSignalBlocker fieldBlocker(field);
    const QImage with = grab(widget).convertToFormat(QImage::Format_ARGB32);
    swap->clear();
    const QImage without = grab(widget).convertToFormat(QImage::Format_ARGB32);
    swap->restore();
    if (with.size() != without.size()) {
        return std::nullopt;
    }
    double best = 0;
    int changed = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            const QRgb a = with.pixel(x, y);
            const QRgb b = without.pixel(x, y);
            if (a != b) {
                ++changed;
                best = std::max(best, QuiltTest::contrast(QColor::fromRgb(a), QColor::fromRgb(b)));
            }
        }
    }
    if (changed < 4) {
        return std::nullopt;
    }
    return best;
}
} // namespace OwnPalette
