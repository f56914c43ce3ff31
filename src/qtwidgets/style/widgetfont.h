#pragma once

#include <QFont>

#include <optional>

class QuiltStyle;
class QWidget;

// The style's font reaches the widgets whose text it draws: Qt measures a
// widget's text in the widget's own font, so a bigger font that only the
// drawing used would be cut to an ellipsis in every button.
//
// At polish a widget the style draws text for takes the font the style gives
// its element, as a font of its own, unless the application gave it one
// first. The font set is remembered on the widget, so that a later polish
// may replace it and tell it from one the application or a style sheet set
// since.
void polishWidgetFont(QuiltStyle* style, QWidget* widget);
// Gives back the inherited font where polish set the style's.
void unpolishWidgetFont(QWidget* widget);

// Whether the widget's font is its application's or its style sheet's own:
// the style's font then neither measures nor draws its text.
bool keepsOwnFont(const QWidget* widget);
