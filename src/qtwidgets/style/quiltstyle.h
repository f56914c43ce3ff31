#pragma once

#include <QCommonStyle>
#include <QCoreApplication>
#include <QIcon>
#include <QStringList>

#include <QPalette>

#include <memory>
#include <optional>

class ApplicationStylePalette;
class QDockWidget;
class FallbackRoute;

namespace Quilt
{
class Style;
namespace Properties
{
class StylePropertyGroup;
}
} // namespace Quilt

// The widget style: QStyle requests that it handles are answered from the
// engine's default style, everything else by the common style. Without any
// default style every request goes to Qt's Fusion style instead.
class QuiltStyle : public QCommonStyle
{
    Q_OBJECT
    Q_CLASSINFO("X-VYR-CustomElements", "false")

public:
    QuiltStyle();
    ~QuiltStyle() override;

    // Follows the Alt key and the application state for the mnemonics, and
    // application palette changes (see polish(QApplication*)); never
    // consumes an event.
    bool eventFilter(QObject* watched, QEvent* event) override;

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    // Makes the application palette from the default style's rules. While
    // the application keeps that palette, a change of the application
    // palette (as when the desktop's colour scheme changes) makes it again
    // from the rules' current colours and repaints the windows.
    void polish(QApplication* application) override;
    void unpolish(QApplication* application) override;
    void polish(QPalette& palette) override;
    QPalette standardPalette() const override;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole textRole = QPalette::NoRole) const override;
    void drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const override;
    QRect itemTextRect(const QFontMetrics& metrics, const QRect& rect, int flags, bool enabled,
                       const QString& text) const override;
    QRect itemPixmapRect(const QRect& rect, int flags, const QPixmap& pixmap) const override;
    QPixmap standardPixmap(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                           const QWidget* widget = nullptr) const override;
    QPixmap generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const override;
    int layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2, Qt::Orientation orientation,
                      const QStyleOption* option = nullptr, const QWidget* widget = nullptr) const override;

    void drawPrimitive(PrimitiveElement primitive, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement control, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& position,
                                     const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl subControl,
                         const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                           const QWidget* widget = nullptr) const override;
    int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                  QStyleHintReturn* returnData = nullptr) const override;
    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

    // Whether the underlined shortcut letters are shown (while Alt is held).
    bool mnemonicsVisible() const;
    // Repaints every top-level widget when the state changes.
    void setMnemonicsVisible(bool visible);

    // The icon an element's properties name, coloured by the platform, or the
    // theme icon `fallback` when they name none. A valid `color` stands in
    // for the element's icon colour.
    QIcon resolveIcon(const Quilt::Properties::StylePropertyGroup* properties, const QString& fallback,
                      const QColor& color = QColor()) const;
    // Changes whenever the icons resolveIcon() gave may no longer be the ones
    // it gives (a new style generation, platform or icon theme): pixmaps made
    // from them are kept under it.
    quint64 iconEpoch() const;

    // The style that answers every request when no default style could be
    // had when this one was made; null while the engine's style answers.
    QStyle* fallbackStyle() const;

private:
    // Sets up what answers the requests: the engine's default style, else
    // the fallback style. Waits, and returns false, while the style was made
    // before the application and its GUI is not up yet; until then the
    // common style answers.
    bool start();
    bool started() const { return m_started || const_cast<QuiltStyle*>(this)->start(); }

    // Keeps where `dock` lies in its main window up to date on the dock
    // itself, for the frames of its contents.
    void followDockArea(QDockWidget* dock);

    bool m_started = false;
    // Made before the application object.
    bool m_deferred = QCoreApplication::instance() == nullptr;
    bool m_applicationPolishPending = false;
    bool m_mnemonicsVisible = false;
    std::unique_ptr<ApplicationStylePalette> m_palette;
    // The application palette the widgets were last brought up to date with.
    qint64 m_followedPaletteKey = 0;
    std::unique_ptr<FallbackRoute> m_fallbackRoute;
    // m_fallbackRoute's style, asked first by every request.
    QStyle* m_fallback = nullptr;
};

// The text flags that drawItemText paints with: a request to show or to hide
// the mnemonic is turned into what the current mnemonic state wants.
int mnemonicTextFlags(int flags, bool mnemonicsVisible);
