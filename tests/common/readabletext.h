#pragma once

// Whether the texts a Quick scene draws can be read: each shown, enabled
// text's colour (with its opacity) against the colour that most of its
// rectangle is drawn in, from a grab of its window. Header-only, for tests
// and for the plug-in that the examples test loads into Qt's programs.

#include "contrast.h"

#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>

namespace QuiltTest
{
inline void collectItems(QQuickItem* item, const char* className, QList<QQuickItem*>* found)
{
    if (!item || !item->isVisible()) {
        return;
    }
    if (item->inherits(className)) {
        found->append(item);
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children) {
        collectItems(child, className, found);
    }
}

// Where `item` shows in a grab of its window: its rectangle inside every
// clipping ancestor, in device pixels.
inline QRect shownRect(QQuickItem* item, const QImage& image)
{
    QRectF rect = item->mapRectToScene(item->boundingRect());
    for (QQuickItem* ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem()) {
        if (ancestor->clip()) {
            rect &= ancestor->mapRectToScene(ancestor->boundingRect());
        }
    }
    const qreal ratio = image.devicePixelRatio();
    const QRectF device(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio);
    return device.toAlignedRect() & image.rect();
}

// The colour most of `rect` is drawn in: what lies behind a text.
inline QColor surfaceIn(const QImage& image, const QRect& rect)
{
    QHash<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb surface = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            surface = it.key();
        }
    }
    return QColor::fromRgb(surface);
}

// The texts below `root` (shown in `image`, a grab of its window) that read
// at less than 4.5:1, described one per entry; `measured` counts the texts
// looked at. Disabled texts may fade, as everywhere, and are left out.
inline QStringList unreadableTexts(QQuickItem* root, const QImage& image, int* measured = nullptr)
{
    QStringList faults;
    QList<QQuickItem*> texts;
    for (const char* className : { "QQuickText", "QQuickTextInput", "QQuickTextEdit" }) {
        collectItems(root, className, &texts);
    }
    for (QQuickItem* text : std::as_const(texts)) {
        const QString shown = text->property("text").toString().trimmed();
        qreal opacity = 1.0;
        for (QQuickItem* item = text; item; item = item->parentItem()) {
            opacity *= item->opacity();
        }
        const QRect rect = shownRect(text, image);
        if (shown.isEmpty() || !text->isEnabled() || opacity < 0.5 || rect.width() < 4 || rect.height() < 4) {
            continue;
        }
        const QColor surface = surfaceIn(image, rect);
        QColor color = text->property("color").value<QColor>();
        const qreal alpha = color.alphaF() * opacity;
        color = QColor::fromRgbF(color.redF() * alpha + surface.redF() * (1 - alpha),
                                 color.greenF() * alpha + surface.greenF() * (1 - alpha),
                                 color.blueF() * alpha + surface.blueF() * (1 - alpha));
        const double ratio = contrast(color, surface);
        if (measured) {
            ++*measured;
        }
        if (ratio < 4.5) {
            faults << QStringLiteral("\"%1\" %2 on %3 %4:1")
                          .arg(shown.left(30), color.name(), surface.name())
                          .arg(ratio, 0, 'f', 2);
        }
    }
    return faults;
}

// The Quick windows on screen: a popup may come in a window of its own.
inline QList<QQuickWindow*> shownQuickWindows()
{
    QList<QQuickWindow*> shown;
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (quick && quick->isVisible() && quick->isExposed()) {
            shown.append(quick);
        }
    }
    return shown;
}

inline QList<QQuickItem*> shownPopupItems()
{
    QList<QQuickItem*> popups;
    const auto windows = shownQuickWindows();
    for (QQuickWindow* window : windows) {
        collectItems(window->contentItem(), "QQuickPopupItem", &popups);
    }
    return popups;
}

// unreadableTexts() of every popup on screen but those of `except`.
inline QStringList unreadablePopupTexts(const QList<QQuickItem*>& except, int* measured = nullptr)
{
    QStringList faults;
    const auto windows = shownQuickWindows();
    for (QQuickWindow* window : windows) {
        QList<QQuickItem*> popups;
        collectItems(window->contentItem(), "QQuickPopupItem", &popups);
        if (popups.isEmpty()) {
            continue;
        }
        const QImage image = window->grabWindow();
        for (QQuickItem* popup : std::as_const(popups)) {
            if (!except.contains(popup)) {
                faults << unreadableTexts(popup, image, measured);
            }
        }
    }
    return faults;
}
} // namespace QuiltTest
