#include "style/quiltstyle.h"

#include "iconnames_p.h"
#include "painting/compositing.h"
#include "painting/resolvedcolors.h"
#include "stylepalette.h"

#include "element.h"
#include "elementnames.h"
#include "elementquery.h"
#include "iconpropertygroup.h"
#include "paintcounters.h"
#include "platformplugin.h"
#include "style.h"
#include "style/elementcache.h"
#include "style/fallbackroute.h"
#include "style/widgetfont.h"
#include "stylepropertygroup.h"
#include "styleregistry.h"
#include "stylerule.h"
#include "textpropertygroup.h"
#include "widgetfacts.h"
#include "widgetslogging.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSplitterHandle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>

#include <algorithm>

namespace
{
// Whether the style draws `widget` differently while the pointer is over it:
// only those widgets get hover events, which repaint a widget whole each time
// the pointer enters or leaves it. An application's own widgets keep what the
// application set.
bool drawsHover(const QWidget* widget)
{
    if (qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QComboBox*>(widget)
        || qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QLineEdit*>(widget)
        || qobject_cast<const QAbstractSlider*>(widget) || qobject_cast<const QSplitterHandle*>(widget)
        || qobject_cast<const QTabBar*>(widget) || qobject_cast<const QMenuBar*>(widget)
        || qobject_cast<const QMdiSubWindow*>(widget) || qobject_cast<const QGroupBox*>(widget)
        || qobject_cast<const QAbstractScrollArea*>(widget) || widget->inherits("QDockSeparator")
        || widget->inherits("QDockWidgetSeparator")) {
        return true;
    }
    // An item view's items and a text area's frame light up under the
    // pointer: its viewport gets the events.
    const QWidget* parent = widget->parentWidget();
    const auto* area = qobject_cast<const QAbstractScrollArea*>(parent);
    return area && area->viewport() == widget;
}

void updateTopLevelWidgets()
{
    const auto widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        widget->update();
    }
}

// A widget under a style sheet is given its palette when it is polished,
// from the palette it had then, and keeps that palette when the
// application's changes: polished again, it takes the new one.
void repolishStyleSheetWidgets()
{
    const auto widgets = QApplication::allWidgets();
    for (QWidget* widget : widgets) {
        QStyle* style = widget->style();
        if (style && style->inherits("QStyleSheetStyle")) {
            style->unpolish(widget);
            style->polish(widget);
        }
    }
}

// A frame's width may depend on where it sits (a view alone in a page, or a
// pane of a splitter), and Qt takes it when the frame is polished or moved
// itself: a view polished early, before the page it is on went into a
// splitter, keeps a width that it neither draws nor reports. When it is
// shown, the place is settled: it takes its width anew where that changed.
void settleFrameWidth(const QuiltStyle* style, QObject* object)
{
    auto* frame = qobject_cast<QFrame*>(object);
    if (!frame || frame->frameShape() != QFrame::StyledPanel
        || (frame->style() != style && frame->style() != style->proxy())) {
        return;
    }
    QStyleOptionFrame option;
    option.initFrom(frame);
    option.rect = frame->frameRect();
    option.frameShape = QFrame::StyledPanel;
    option.lineWidth = frame->lineWidth();
    option.midLineWidth = frame->midLineWidth();
    if (frame->frameShadow() == QFrame::Sunken) {
        option.state |= QStyle::State_Sunken;
    } else if (frame->frameShadow() == QFrame::Raised) {
        option.state |= QStyle::State_Raised;
    }
    const QRect contents = frame->style()->subElementRect(QStyle::SE_ShapedFrameContents, &option, frame);
    const QRect& outer = option.rect;
    const int width = std::max({ contents.left() - outer.left(), contents.top() - outer.top(),
                                 outer.right() - contents.right(), outer.bottom() - contents.bottom(), 0 });
    if (width != frame->frameWidth()) {
        frame->setFrameStyle(frame->frameStyle());
    }
}
} // namespace

int mnemonicTextFlags(int flags, bool mnemonicsVisible)
{
    constexpr int both = Qt::TextShowMnemonic | Qt::TextHideMnemonic;
    if ((flags & Qt::TextHideMnemonic) && mnemonicsVisible) {
        return (flags & ~both) | Qt::TextShowMnemonic;
    }
    if ((flags & Qt::TextShowMnemonic) && !mnemonicsVisible) {
        return (flags & ~both) | Qt::TextHideMnemonic;
    }
    return flags;
}

QuiltStyle::QuiltStyle()
{
    // A style may be made before the application object (Qt lets a program
    // choose its style first): then the engine's side waits for it, as
    // finding the platform, the style package and its fonts needs the GUI.
    if (QCoreApplication::instance()) {
        start();
    }
}

bool QuiltStyle::start()
{
    if (!m_started) {
        QCoreApplication* application = QCoreApplication::instance();
        // Not while the application object is still being made: its GUI
        // comes up after its core.
        const bool guiUp = qobject_cast<QGuiApplication*>(application) && !QGuiApplication::platformName().isEmpty();
        if (!application || (m_deferred && !guiUp)) {
            return false;
        }
        m_started = true;
        application->installEventFilter(this);
        const auto registry = Quilt::StyleRegistry::instance();
        registry->load();
        // Without a style the elements would draw no frames, indicators or
        // grooves at all: an unusable application. Qt's own style keeps it
        // usable until the next start finds the style again.
        registry->setUnstyledFallback(QStringLiteral("drawing the widgets with Qt's Fusion style instead"));
        if (!registry->defaultStyle()) {
            if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) {
                m_fallbackRoute = std::make_unique<FallbackRoute>(this, fusion);
                m_fallback = fusion;
            }
        }
        advanceStyleGeneration();
        // The application was polished while the style still waited.
        if (m_applicationPolishPending) {
            m_applicationPolishPending = false;
            if (auto* widgets = qobject_cast<QApplication*>(application)) {
                polish(widgets);
            }
        }
    }
    return true;
}

QuiltStyle::~QuiltStyle()
{
    // Elements keep raw pointers to the style that made them.
    elementCache().clear();
    forgetAllWidgetFacts();
    advanceStyleGeneration();
}

bool QuiltStyle::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
            setMnemonicsVisible(true);
        }
        break;
    case QEvent::KeyRelease:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
            setMnemonicsVisible(false);
        }
        break;
    case QEvent::ApplicationStateChange:
        // Alt may be released in another application, where we never see it.
        setMnemonicsVisible(false);
        break;
    case QEvent::DynamicPropertyChange:
    case QEvent::ParentChange:
        forgetWidgetFacts(watched);
        break;
    case QEvent::Show:
        settleFrameWidth(this, watched);
        break;
    // What elements keep of their last answer holds until one of these:
    // window activation decides the "inactive" hint, and the application's
    // palette, font and direction reach every widget.
    case QEvent::ApplicationPaletteChange:
    case QEvent::ApplicationFontChange:
    case QEvent::ApplicationLayoutDirectionChange:
    case QEvent::ThemeChange:
        advanceStyleGeneration();
        break;
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ActivationChange:
        advanceActivationGeneration();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

bool QuiltStyle::mnemonicsVisible() const
{
    return m_mnemonicsVisible;
}

void QuiltStyle::setMnemonicsVisible(bool visible)
{
    if (m_mnemonicsVisible == visible) {
        return;
    }
    m_mnemonicsVisible = visible;
    updateTopLevelWidgets();
}

QStyle* QuiltStyle::fallbackStyle() const
{
    return m_fallback;
}

void QuiltStyle::polish(QWidget* widget)
{
    if (!started()) {
        QCommonStyle::polish(widget);
        return;
    }
    if (m_fallback) {
        m_fallback->polish(widget);
        return;
    }
    if (widget) {
        if (drawsHover(widget)) {
            widget->setAttribute(Qt::WA_Hover);
        }
        widget->setProperty(MemberListProperty, memberListForWidget(widget));
        forgetWidgetFacts(widget);
        // Popups that the style paints with rounded or shadowed backgrounds:
        // translucent only where something blends them, else their corners
        // and shadows would come out black.
        if (widget->inherits("QTipLabel") || widget->inherits("QComboBoxPrivateContainer")) {
            widget->setAttribute(Qt::WA_TranslucentBackground, platformComposites());
        }
        QObject* parent = widget->parent();
        if (parent && parent->inherits("QComboBoxListView")) {
            widget->setAttribute(Qt::WA_TranslucentBackground);
            widget->setAutoFillBackground(false);
        }
        if (qobject_cast<QAbstractSpinBox*>(widget)) {
            widget->setAutoFillBackground(false);
        }
        polishWidgetFont(this, widget);
        if (auto* dock = qobject_cast<QDockWidget*>(widget)) {
            followDockArea(dock);
        }
    }
    if (qobject_cast<QScrollBar*>(widget)) {
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    if (qobject_cast<QMenu*>(widget)) {
        widget->setAttribute(Qt::WA_TranslucentBackground, platformComposites());
    }
    QCommonStyle::polish(widget);
}

void QuiltStyle::followDockArea(QDockWidget* dock)
{
    // Polished while its main window is whole: asking now is safe.
    const auto note = [dock](Qt::DockWidgetArea area) {
        if (dock->property(DockAreaProperty).toInt() != int(area)) {
            dock->setProperty(DockAreaProperty, int(area));
        }
    };
    note(dock->dockLocation());
    disconnect(dock, &QDockWidget::dockLocationChanged, this, nullptr);
    connect(dock, &QDockWidget::dockLocationChanged, this, note);
}

void QuiltStyle::unpolish(QWidget* widget)
{
    if (m_fallback) {
        m_fallback->unpolish(widget);
        return;
    }
    if (widget) {
        unpolishWidgetFont(widget);
        if (auto* dock = qobject_cast<QDockWidget*>(widget)) {
            disconnect(dock, &QDockWidget::dockLocationChanged, this, nullptr);
        }
    }
    QCommonStyle::unpolish(widget);
}

void QuiltStyle::polish(QApplication* application)
{
    if (!started()) {
        m_applicationPolishPending = true;
        QCommonStyle::polish(application);
        return;
    }
    if (m_fallback) {
        m_fallback->polish(application);
        return;
    }
    QCommonStyle::polish(application);
    advanceStyleGeneration();

    // Roles the style leaves open come from the common style's palette,
    // never from the desktop's: light text of a dark desktop palette on the
    // style's light surfaces would vanish.
    if (!m_palette) {
        m_palette = std::make_unique<ApplicationStylePalette>(standardPalette());
        connect(m_palette.get(), &ApplicationStylePalette::followed, this, [this] {
            advanceStyleGeneration();
            if (const qint64 key = QApplication::palette().cacheKey(); key != m_followedPaletteKey) {
                m_followedPaletteKey = key;
                repolishStyleSheetWidgets();
            }
            updateTopLevelWidgets();
        });
        m_followedPaletteKey = QApplication::palette().cacheKey();
    }
    m_palette->install();
}

void QuiltStyle::unpolish(QApplication* application)
{
    if (m_fallback) {
        m_fallback->unpolish(application);
        return;
    }
    QCommonStyle::unpolish(application);
}

void QuiltStyle::polish(QPalette& palette)
{
    if (m_fallback) {
        m_fallback->polish(palette);
        return;
    }
    QCommonStyle::polish(palette);
}

QPalette QuiltStyle::standardPalette() const
{
    return m_fallback ? m_fallback->standardPalette() : QCommonStyle::standardPalette();
}

void QuiltStyle::drawItemPixmap(QPainter* painter, const QRect& rect, int alignment, const QPixmap& pixmap) const
{
    if (m_fallback) {
        m_fallback->drawItemPixmap(painter, rect, alignment, pixmap);
        return;
    }
    QCommonStyle::drawItemPixmap(painter, rect, alignment, pixmap);
}

QRect QuiltStyle::itemTextRect(const QFontMetrics& metrics, const QRect& rect, int flags, bool enabled,
                               const QString& text) const
{
    return m_fallback ? m_fallback->itemTextRect(metrics, rect, flags, enabled, text)
                      : QCommonStyle::itemTextRect(metrics, rect, flags, enabled, text);
}

QRect QuiltStyle::itemPixmapRect(const QRect& rect, int flags, const QPixmap& pixmap) const
{
    return m_fallback ? m_fallback->itemPixmapRect(rect, flags, pixmap)
                      : QCommonStyle::itemPixmapRect(rect, flags, pixmap);
}

QPixmap QuiltStyle::standardPixmap(StandardPixmap pixmap, const QStyleOption* option, const QWidget* widget) const
{
    return m_fallback ? m_fallback->standardPixmap(pixmap, option, widget)
                      : QCommonStyle::standardPixmap(pixmap, option, widget);
}

QPixmap QuiltStyle::generatedIconPixmap(QIcon::Mode mode, const QPixmap& pixmap, const QStyleOption* option) const
{
    return m_fallback ? m_fallback->generatedIconPixmap(mode, pixmap, option)
                      : QCommonStyle::generatedIconPixmap(mode, pixmap, option);
}

int QuiltStyle::layoutSpacing(QSizePolicy::ControlType control1, QSizePolicy::ControlType control2,
                              Qt::Orientation orientation, const QStyleOption* option, const QWidget* widget) const
{
    return m_fallback ? m_fallback->layoutSpacing(control1, control2, orientation, option, widget)
                      : QCommonStyle::layoutSpacing(control1, control2, orientation, option, widget);
}

void QuiltStyle::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                              const QString& text, QPalette::ColorRole textRole) const
{
    if (m_fallback) {
        m_fallback->drawItemText(painter, rect, flags, palette, enabled, text, textRole);
        return;
    }
    // What the proxy says of the shortcuts, as the flags of Qt's own callers
    // do: a proxy that underlines them always is obeyed here too.
    const bool underline = proxy()->styleHint(SH_UnderlineShortcut, nullptr, nullptr);
    QCommonStyle::drawItemText(painter, rect, mnemonicTextFlags(flags, underline), palette, enabled, text, textRole);
}

namespace
{
// The desktop's platform plug-in wraps each icon it hands out in a new tint
// engine, whose pixmaps Qt's cache never finds again: every paint of an arrow
// would load and tint it anew. The icons are kept per name and tint until
// the style's generation, the platform or the icon theme changes.
class ResolvedIcons
{
public:
    // Forgets the icons when what they were resolved under changed; the
    // count of such changes.
    quint64 validate(const void* platform)
    {
        const quint64 generation = styleGeneration();
        const QString theme = QIcon::themeName();
        if (generation != m_generation || platform != m_platform || theme != m_theme
            || QIcon::themeSearchPaths() != m_paths) {
            m_icons.clear();
            m_generation = generation;
            m_platform = platform;
            m_theme = theme;
            m_paths = QIcon::themeSearchPaths();
            ++m_epoch;
        }
        return m_epoch;
    }

    // `themeOnly` for an icon asked of the icon theme alone, which may not
    // be the one the platform gives for the same name.
    template<typename Resolve>
    QIcon get(const QString& name, quint64 tint, bool themeOnly, const void* platform, Resolve resolve)
    {
        validate(platform);
        if (m_icons.size() > 512) {
            m_icons.clear();
        }
        const Key key { name, tint | (themeOnly ? Q_UINT64_C(1) << 32 : 0) };
        if (const auto known = m_icons.constFind(key); known != m_icons.constEnd()) {
            return *known;
        }
        QIcon icon = resolve();
        m_icons.insert(key, icon);
        return icon;
    }

private:
    using Key = std::pair<QString, quint64>;
    QHash<Key, QIcon> m_icons;
    quint64 m_generation = 0;
    const void* m_platform = nullptr;
    QString m_theme;
    QStringList m_paths;
    quint64 m_epoch = 0;
};

ResolvedIcons& resolvedIcons()
{
    static ResolvedIcons icons;
    return icons;
}
} // namespace

QIcon QuiltStyle::resolveIcon(const Quilt::Properties::StylePropertyGroup* properties, const QString& fallback,
                              const QColor& color) const
{
    ++paintCounters().iconsResolved;
    const Quilt::Properties::IconPropertyGroup* iconGroup = properties ? properties->icon() : nullptr;
    // A name set to an empty text still counts as set, and then falls back.
    QString name = fallback;
    if (iconGroup) {
        if (auto iconName = iconGroup->name()) {
            name = *iconName;
        }
    }
    // Without a platform only after the registry's cleanup, while the
    // application goes away: then the icon theme answers.
    const auto platform = Quilt::StyleRegistry::instance()->platform();

    Quilt::Color ownColor;
    if (iconGroup) {
        if (auto iconColor = iconGroup->color()) {
            ownColor = *iconColor;
        }
    }
    // The style's own symbolic icons, where nobody colours them, take the
    // element's icon colour, else its text colour, as the symbols it draws
    // itself do.
    const QColor iconTint = color.isValid() ? color : resolvedColor(ownColor);
    QColor symbolTint = iconTint;
    bool tintFromText = false;
    if (!iconTint.isValid() && properties && properties->text()) {
        if (auto textColor = properties->text()->color(); textColor && textColor->isValid()) {
            symbolTint = resolvedColor(*textColor);
            tintFromText = true;
        }
    }
    // Only the text's colour can differ from the one handed to the platform.
    const quint64 symbolKey = (symbolTint.isValid() ? symbolTint.rgba() : 0) | quint64(tintFromText) << 33;
    if (name.isEmpty()) {
        // Kept under the same platform as the others, or every change from
        // one kind of request to the other would forget them all.
        return resolvedIcons().get(fallback, symbolKey, true, platform.get(), [&] {
            return Quilt::platformSymbolOrTwin(nullptr, fallback, QColor(), symbolTint);
        });
    }

    const QColor tint = platform ? iconTint : QColor();
    return resolvedIcons().get(name, symbolKey, false, platform.get(),
                               [&] { return Quilt::platformSymbolOrTwin(platform.get(), name, tint, symbolTint); });
}

quint64 QuiltStyle::iconEpoch() const
{
    return resolvedIcons().validate(Quilt::StyleRegistry::instance()->platform().get());
}
