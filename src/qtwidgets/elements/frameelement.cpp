#include "elements/frameelement.h"

#include "conversions.h"
#include "elementnames.h"
#include "style/quiltstyle.h"

#include "widgetfacts.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDockWidget>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QQueue>
#include <QSplitter>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBrowser>

#include <algorithm>
#include <cmath>

namespace
{
// The layout that holds `widget`: its parent's layout or one nested in it,
// breadth first; the parent's own layout when none holds it.
const QLayout* holdingLayout(const QWidget* widget)
{
    const QWidget* parent = widget->parentWidget();
    QLayout* top = parent ? parent->layout() : nullptr;
    if (!top) {
        return nullptr;
    }
    QQueue<const QLayout*> queue;
    queue.enqueue(top);
    while (!queue.isEmpty()) {
        const QLayout* layout = queue.dequeue();
        if (layout->indexOf(widget) >= 0) {
            return layout;
        }
        for (const QObject* child : layout->children()) {
            if (const auto* nested = qobject_cast<const QLayout*>(child)) {
                queue.enqueue(nested);
            }
        }
    }
    return top;
}
// Whether `widget` is all that `parent`'s layout shows beside the tab bars
// that head a stack of pages, and hidden bars (a file manager's tab page
// keeps a filter bar that is mostly hidden).
bool onlyShownWidget(const QLayout* layout, const QWidget* parent, const QWidget* widget)
{
    int shown = 0;
    for (int i = 0; i < layout->count(); ++i) {
        const QWidget* item = layout->itemAt(i)->widget();
        if (!item) {
            if (!layout->itemAt(i)->isEmpty()) {
                ++shown;
            }
            continue;
        }
        if (item != widget && (!item->isVisibleTo(parent) || qobject_cast<const QTabBar*>(item))) {
            continue;
        }
        ++shown;
    }
    return shown == 1;
}

// Panes of a splitter (a file dialog's places and files, a file manager's
// side pane and folder view) are parted by a handle, not by a margin of the
// window. The view may sit flush in frameless containers that are the pane
// (the file dialog's detail view is a page of a stack in a frame; a file
// manager's folder view is a page under a tab bar, wrapped twice); a few
// levels up are enough for those.
bool isSplitterPane(const QWidget* widget)
{
    for (int level = 0; level < 6 && widget->parentWidget(); ++level) {
        const QWidget* parent = widget->parentWidget();
        if (qobject_cast<const QSplitter*>(parent)) {
            return true;
        }
        const QLayout* layout = parent->layout();
        const auto* frame = qobject_cast<const QFrame*>(parent);
        const bool flush = layout
            && (qobject_cast<const QStackedLayout*>(layout)
                || (layout->contentsMargins().isNull() && onlyShownWidget(layout, parent, widget)));
        if (!flush || (frame && frame->frameShape() != QFrame::NoFrame)) {
            return false;
        }
        widget = parent;
    }
    return false;
}
} // namespace

void FrameElement::preparePlainOption(QStyleOptionFrame& frame, const QStyleOption*, const QWidget* widget)
{
    const auto* framed = qobject_cast<const QFrame*>(widget);
    frame.frameShape = framed ? framed->frameShape() : QFrame::StyledPanel;
    frame.lineWidth = framed ? framed->lineWidth() : 1;
    if (!framed) {
        return;
    }
    // As the frame describes itself when it lays out and paints: the
    // answer for the widget alone is the one it gets then.
    frame.midLineWidth = framed->midLineWidth();
    if (framed->frameShadow() == QFrame::Sunken) {
        frame.state |= QStyle::State_Sunken;
    } else if (framed->frameShadow() == QFrame::Raised) {
        frame.state |= QStyle::State_Raised;
    }
}

FrameElement::FrameElement(const QStyleOptionFrame* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_frameOption(option)
{
    update();
}

QString FrameElement::elementType(const QStyleOption*) const
{
    return ElementNames::Frame;
}

void FrameElement::updateSubElementNames()
{
    if (m_subElementNames.isEmpty()) {
        m_subElementNames.append(ElementNames::Frame);
    }
}

QVariantMap FrameElement::attributes() const
{
    if (!m_frameOption) {
        return {};
    }
    QString shape;
    switch (m_frameOption->frameShape) {
    case QFrame::NoFrame:
        shape = QStringLiteral("no-frame");
        break;
    case QFrame::Box:
        shape = QStringLiteral("box");
        break;
    case QFrame::Panel:
    case QFrame::WinPanel:
    case QFrame::StyledPanel:
        shape = QStringLiteral("panel");
        break;
    case QFrame::HLine:
        shape = QStringLiteral("horizontal-line");
        break;
    case QFrame::VLine:
        shape = QStringLiteral("vertical-line");
        break;
    default:
        return {};
    }
    return { { QStringLiteral("shape"), shape } };
}

QStringList FrameElement::hints() const
{
    QStringList result = frameHints(m_frameOption);
    if (!m_widget) {
        return result;
    }
    QWidget* widget = const_cast<QWidget*>(m_widget);
    if (widget->qt_metacast("VYRPrivate::LoomPageList") || widget->qt_metacast("VYRPrivate::LoomPageTree")) {
        const bool rightToLeft = m_frameOption && m_frameOption->direction == Qt::RightToLeft;
        result.append(rightToLeft ? QStringLiteral("panel-right") : QStringLiteral("panel-left"));
    }
    // A combo box's list is a window of its own: translucent where a
    // compositor blends it, it has no background but the one its frame draws.
    if (m_widget->inherits("QComboBoxPrivateContainer")) {
        result.append(QStringLiteral("popup"));
    }
    const auto* dock = qobject_cast<const QDockWidget*>(m_widget->parent());
    if (dock && dock->features() != QDockWidget::NoDockWidgetFeatures) {
        switch (widgetFacts(dock)->dockArea) {
        case Qt::LeftDockWidgetArea:
            result.append(QStringLiteral("dock-left"));
            break;
        case Qt::RightDockWidgetArea:
            result.append(QStringLiteral("dock-right"));
            break;
        case Qt::TopDockWidgetArea:
            result.append(QStringLiteral("dock-top"));
            break;
        case Qt::BottomDockWidgetArea:
            result.append(QStringLiteral("dock-bottom"));
            break;
        default:
            break;
        }
    }
    return result;
}

void FrameElement::update()
{
    updateSubElementNames();
    query();
}

void FrameElement::query()
{
    m_elements = elementList(m_option, m_widget, {});
    m_properties = queryAndKeep(m_elements, m_propertiesHold);
    // Nothing of a frame is laid out: it paints its panel over the whole
    // rectangle, and frames are measured far more often than painted.
    m_layout = SubElementLayout();
    // A frame that no rule describes draws nothing at all.
    m_valid = m_properties != nullptr;
}

void FrameElement::draw(QPainter* painter, int control, int, int primitive)
{
    if (!m_valid || !m_frameOption) {
        return;
    }
    if (const WidgetFacts* facts = widgetFacts(m_widget)) {
        if (facts->forceFrame.isValid() && !facts->forceFrame.toBool()) {
            return;
        }
    }
    if (control == QStyle::CE_FocusFrame || control == QStyle::CE_ShapedFrame) {
        switch (m_frameOption->frameShape) {
        case QFrame::Box:
        case QFrame::Panel:
        case QFrame::WinPanel:
        case QFrame::HLine:
        case QFrame::VLine:
            drawBackgroundAndBorder(painter);
            break;
        case QFrame::StyledPanel:
            if (pixelMetric(QStyle::PM_DefaultFrameWidth) != 0) {
                drawBackgroundAndBorder(painter);
            }
            break;
        default:
            break;
        }
    }
    if (primitive >= QStyle::PE_Frame && primitive <= QStyle::PE_FrameTabBarBase) {
        drawBorder(painter);
    }
}

void FrameElement::drawBorder(QPainter* painter)
{
    if (!m_frameOption) {
        return;
    }
    switch (m_frameOption->frameShape) {
    case QFrame::Box:
    case QFrame::Panel:
    case QFrame::WinPanel:
    case QFrame::StyledPanel:
    case QFrame::HLine:
    case QFrame::VLine:
        drawBackgroundAndBorder(painter);
        break;
    case QFrame::NoFrame:
        if (m_widget && m_widget->autoFillBackground()) {
            drawBackground(painter);
        }
        break;
    default:
        break;
    }
}

double FrameElement::pixelMetric(QStyle::PixelMetric metric)
{
    return metric == QStyle::PM_DefaultFrameWidth ? frameWidth() : 0;
}

double FrameElement::frameWidth() const
{
    if (!m_widget) {
        return 0;
    }
    const double width = averageBorderSize();
    if (qobject_cast<const QMenu*>(m_widget) || qobject_cast<const QLineEdit*>(m_widget)
        || qobject_cast<const QComboBox*>(m_widget)) {
        return width;
    }
    // Only a styled panel asks the style for its width. Qt lays out every
    // other shape from the frame's line widths, and draws none at all for
    // no frame: the answer is that room, so that a program that sizes a
    // widget from it gets what the widget shows.
    if (m_frameOption && m_frameOption->frameShape != QFrame::StyledPanel && qobject_cast<const QFrame*>(m_widget)) {
        return laidOutLineWidth();
    }
    const WidgetFacts* facts = widgetFacts(m_widget);
    if (facts->forceFrame.isValid()) {
        return facts->forceFrame.toBool() ? width : 0;
    }
    if (facts->bordersSides.isValid()) {
        return width;
    }
    // A label has no frame unless the application gives it a shape; one that
    // asks for a styled panel must get one. So must a stack of pages that
    // asks for one (a settings dialog's pages beside their list): Qt keeps
    // it frameless unless told, a tab widget's own stack among them.
    if (qobject_cast<const QLabel*>(m_widget) || qobject_cast<const QStackedWidget*>(m_widget)) {
        return width;
    }
    // The colour dialog's cells are framed by this width: without a frame
    // an empty (white) custom colour vanishes on a light dialog.
    if (m_widget->inherits("QWellArray")) {
        return width;
    }
    if (qobject_cast<const QAbstractScrollArea*>(m_widget)) {
        if (isSplitterPane(m_widget)) {
            return width;
        }
        // Views that fill a dock, a main window or a page of a stack sit flush
        // with their surroundings; those that share a spaced layout with
        // others, or that a layout's margin keeps off its edges, get a frame.
        if (const QLayout* layout = holdingLayout(m_widget)) {
            if (layout->inherits("QDockWidgetLayout") || layout->inherits("QMainWindowLayout")
                || qobject_cast<const QStackedLayout*>(layout)) {
                return 0;
            }
            if (const auto* grid = qobject_cast<const QGridLayout*>(layout)) {
                if (grid->horizontalSpacing() > 0 || grid->verticalSpacing() > 0) {
                    return width;
                }
            }
            if (layout->spacing() > 0 && layout->count() > 1) {
                return width;
            }
            // Alone in a layout that keeps a margin (a settings page that
            // is only a list), the view stands apart from its surroundings
            // all the same: without a frame only a shade would part them.
            for (const QObject* level = layout; qobject_cast<const QLayout*>(level); level = level->parent()) {
                if (!static_cast<const QLayout*>(level)->contentsMargins().isNull()) {
                    return width;
                }
            }
        }
    }
    if (qobject_cast<const QTabWidget*>(m_widget) || qobject_cast<const QTextBrowser*>(m_widget)
        || m_widget->inherits("QComboBoxPrivateContainer") || m_widget->inherits("LoomSuggestBox")) {
        return width;
    }
    return 0;
}

double FrameElement::laidOutLineWidth() const
{
    const QRect outer = m_frameOption->rect;
    const QRect inner = m_style->QCommonStyle::subElementRect(QStyle::SE_ShapedFrameContents, m_frameOption, m_widget);
    // As QFrame takes its width: the widest of its sides.
    return std::max({ inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                      outer.bottom() - inner.bottom(), 0 });
}

QRectF FrameElement::subElementRect(QStyle::SubElement element)
{
    // The common style insets the contents by the frame width, as asked of
    // the proxy: one number for every side, which a program may read.
    const QRect r = m_style->QCommonStyle::subElementRect(element, m_option, m_widget);
    if (element != QStyle::SE_FrameContents || (m_widget && frameWidth() == 0)) {
        return QRectF(r);
    }
    // A frame whose sides differ (a border on some edges only) keeps what
    // each side draws, spread around that width. Without a widget the width
    // is 0, yet a frame drawn for the option alone draws its border.
    const QMarginsF b = borderSizes();
    const double mean = m_widget ? averageBorderSize() : 0;
    const auto side = [mean](double size) {
        return int(std::lround(size - mean));
    };
    return QRectF(r.adjusted(side(b.left()), side(b.top()), -side(b.right()), -side(b.bottom())));
}

bool FrameElement::retarget(const QStyleOption* option, const QWidget* widget)
{
    m_frameOption = static_cast<const QStyleOptionFrame*>(option);
    setTarget(option, widget);
    return true;
}

bool FrameElement::ownInputs(InputValues& values) const
{
    if (m_frameOption) {
        values << m_frameOption->frameShape << int(m_frameOption->features);
        if (const WidgetFacts* facts = widgetFacts(m_frameOption->styleObject)) {
            values << facts->bordersSides.toInt();
        }
    }
    if (!m_widget) {
        return true;
    }
    // The hints: the widget's class, and where the dock that holds it is,
    // as the style was told: never asked of the main window, which may be
    // half destroyed while the dock's contents still repaint.
    values << qint64(quintptr(m_widget->metaObject()));
    if (const auto* dock = qobject_cast<const QDockWidget*>(m_widget->parent())) {
        values << qint64(quintptr(dock)) << int(dock->features()) << int(widgetFacts(dock)->dockArea);
    }
    return true;
}
