/*
 * Styles spin boxes. update reads the frame and button-symbol settings from the option, then
 * queries the chain with an Indicator sub-element whose laid-out rect gives the size of each step
 * button. A CC_SpinBox draw paints the panel and then, with buttons shown, sends PE_IndicatorSpin*
 * requests through the style proxy; these come back into draw as primitives that each paint one
 * symbol. On raster painters with no scaling, both buttons are kept as one image, rebuilt only
 * when something their drawing reads changes.
 */
#include "elements/spinboxelement.h"

#include "elementnames.h"
#include "style/quiltstyle.h"
#include "widgetfacts.h"
#include "widgetslogging.h"

#include <QPaintEngine>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

SpinBoxElement::SpinBoxElement(const QStyleOptionSpinBox* option, QuiltStyle* style, const QWidget* widget)
    : AbstractElement(option, style, widget)
    , m_spinBoxOption(option)
{
    update();
}

QString SpinBoxElement::elementType(const QStyleOption*) const
{
    return ElementNames::SpinBox;
}

QStringList SpinBoxElement::hints() const
{
    return { QStringLiteral("constrained") };
}

void SpinBoxElement::updateSubElementNames()
{
    // Only an empty list gets the Indicator entry, so a list that is already set stays as it is.
    if (m_subElementNames.isEmpty()) {
        m_subElementNames.append(ElementNames::Indicator);
    }
}

void SpinBoxElement::update()
{
    if (!m_spinBoxOption) {
        return;
    }
    m_frame = m_spinBoxOption->frame;
    // With NoButtons the two button rects become empty and the edit field takes the whole width.
    m_hasButtons = m_spinBoxOption->buttonSymbols != QAbstractSpinBox::NoButtons;
    updateSubElementNames();
    query();
}

void SpinBoxElement::draw(QPainter* painter, int, int complex, int primitive)
{
    if (!m_valid || !m_spinBoxOption) {
        return;
    }
    if (complex == QStyle::CC_SpinBox) {
        // A spin box without a frame gets its background only.
        if (m_frame) {
            drawBackgroundAndBorder(painter);
        } else {
            drawBackground(painter);
        }
        if (m_hasButtons) {
            drawButtons(painter);
        }
        return;
    }
    // Each step primitive names its icon and hands on a primitive as the fallback for
    // drawResolvedSymbol.
    switch (primitive) {
    case QStyle::PE_IndicatorSpinUp:
        drawStepSymbol(painter, QStringLiteral("arrow-up-symbolic"), QStyle::PE_IndicatorArrowUp);
        break;
    case QStyle::PE_IndicatorSpinDown:
        drawStepSymbol(painter, QStringLiteral("arrow-down-symbolic"), QStyle::PE_IndicatorArrowDown);
        break;
    case QStyle::PE_IndicatorSpinPlus:
        drawStepSymbol(painter, QStringLiteral("spinbox-increase"), QStyle::PE_IndicatorSpinPlus);
        break;
    case QStyle::PE_IndicatorSpinMinus:
        drawStepSymbol(painter, QStringLiteral("spinbox-decrease"), QStyle::PE_IndicatorSpinMinus);
        break;
    default:
        break;
    }
}

void SpinBoxElement::drawButtons(QPainter* painter)
{
    const QRect up = subControlRect(QStyle::SC_SpinBoxUp).toRect();
    const QRect down = subControlRect(QStyle::SC_SpinBoxDown).toRect();
    const QRect both = up.united(down);
    // With no buttons both rects are empty, and nothing is drawn.
    if (both.isEmpty()) {
        return;
    }
    // Under a scale or rotation the image would be resampled where the
    // symbols themselves are not; a printer or a vector file keeps drawn
    // symbols sharp.
    const QPaintEngine* engine = painter->paintEngine();
    // A pure translation keeps the image pixel-aligned, so only scaling, rotation or a non-raster
    // engine draws the buttons directly.
    if (painter->worldTransform().type() > QTransform::TxTranslate || !engine
        || engine->type() != QPaintEngine::Raster) {
        drawButtonRequests(painter, up, down);
        return;
    }

    // The key holds everything the drawing reads. The state is part of it, so hovering or pressing
    // rebuilds the image.
    const StepButtons wanted { m_spinBoxOption->buttonSymbols == QAbstractSpinBox::UpDownArrows,
                               up.size(),
                               down.size(),
                               down.topLeft() - up.topLeft(),
                               int(m_option->state),
                               m_option->palette.cacheKey(),
                               int(m_option->direction),
                               painter->device()->devicePixelRatio(),
                               m_style->iconEpoch(),
                               styleGeneration() };
    if (m_stepButtonsImage.isNull() || !(wanted == m_stepButtons)) {
        // Sized in device pixels: buttons spanning 20 x 30 at ratio 1.5 give a 30 x 45 image,
        // which the ratio set next paints back at 20 x 30.
        QImage image((QSizeF(both.size()) * wanted.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(wanted.ratio);
        // Starts transparent, so the areas the symbols leave uncovered are see-through when the
        // image is blitted.
        image.fill(Qt::transparent);
        QPainter imagePainter(&image);
        // The button rects are in the option's coordinates; this shift puts their union at the
        // image's origin.
        imagePainter.translate(-both.topLeft());
        drawButtonRequests(&imagePainter, up, down);
        // The painter is ended before the image is moved into the cache.
        imagePainter.end();
        m_stepButtons = wanted;
        m_stepButtonsImage = std::move(image);
    }
    painter->drawImage(both.topLeft(), m_stepButtonsImage);
}

void SpinBoxElement::drawButtonRequests(QPainter* painter, const QRect& up, const QRect& down)
{
    // The buttons are requests of their own, on a copy of the option that
    // carries each button's place.
    const bool arrows = m_spinBoxOption->buttonSymbols == QAbstractSpinBox::UpDownArrows;
    // A copy carries each button's rect, so the widget's own option is not altered. No widget is
    // passed with these requests.
    QStyleOptionSpinBox button(*m_spinBoxOption);
    button.rect = up;
    m_style->proxy()->drawPrimitive(arrows ? QStyle::PE_IndicatorSpinUp : QStyle::PE_IndicatorSpinPlus, &button,
                                    painter, nullptr);
    button.rect = down;
    m_style->proxy()->drawPrimitive(arrows ? QStyle::PE_IndicatorSpinDown : QStyle::PE_IndicatorSpinMinus, &button,
                                    painter, nullptr);
}

void SpinBoxElement::drawStepSymbol(QPainter* painter, const QString& iconName, QStyle::PrimitiveElement fallback)
{
    if (!m_valid) {
        return;
    }
    const quint64 epoch = m_style->iconEpoch();
    const qint64 palette = m_option->palette.cacheKey();
    const quint64 generation = styleGeneration();
    // The cached icon is resolved again when the name, the properties, the icon epoch, the palette
    // key or the style generation changes, or when the current properties are not the held ones.
    if (m_stepSymbol.name != iconName || m_stepSymbol.properties.get() != m_properties || m_stepSymbol.epoch != epoch
        || m_stepSymbol.palette != palette || m_stepSymbol.generation != generation
        || m_propertiesHold.get() != m_properties) {
        // Properties are stored only when held. Otherwise null is stored, so the next call
        // compares unequal and resolves again, unless both are null.
        m_stepSymbol
            = { iconName,   m_propertiesHold.get() == m_properties ? m_propertiesHold : nullptr,      epoch, palette,
                generation, resolveSymbol(m_style->resolveIcon(m_properties, iconName), m_properties) };
    }
    drawResolvedSymbol(painter, m_stepSymbol.icon, m_properties, QRectF(m_option->rect), fallback);
}

QRectF SpinBoxElement::subControlRect(QStyle::SubControl control)
{
    if (!m_valid || !m_spinBoxOption) {
        qCWarning(lcQtWidgets) << "subControlRect for " << control << "is not valid";
        return QRectF(0, 0, 0, 0);
    }
    const QRect bounds = m_option->rect;
    const QSizeF button = m_layout.value(ElementNames::Indicator).rect.size();
    const double w = button.width();
    const double h = button.height();
    // Bounds spanning x 0..99 with buttons 20 wide give x = 80.
    const int x = int(bounds.right() + 1 - w);

    QRectF r;
    switch (control) {
    case QStyle::SC_SpinBoxUp:
        r = m_hasButtons ? QRectF(x, bounds.top(), w, h) : QRectF();
        break;
    case QStyle::SC_SpinBoxDown:
        // Down sits directly under up at the top, so the two buttons take 2h whatever the box's
        // height.
        r = m_hasButtons ? QRectF(x, bounds.top() + h, w, h) : QRectF();
        break;
    case QStyle::SC_SpinBoxFrame:
        // The frame is never smaller than the element's own size.
        r = QRectF(bounds.left(), bounds.top(), std::max(width(), double(bounds.width())),
                   std::max(height(), double(bounds.height())));
        break;
    case QStyle::SC_SpinBoxEditField:
        r = m_hasButtons ? QRectF(bounds.left(), bounds.top(), bounds.width() - w, bounds.height()) : QRectF(bounds);
        break;
    default:
        r = QRectF(bounds);
        break;
    }
    // Right to left, this mirrors the buttons to the left side.
    return QRectF(QStyle::visualRect(m_option->direction, bounds, r.toRect()));
}

double SpinBoxElement::pixelMetric(QStyle::PixelMetric metric)
{
    return metric == QStyle::PM_SpinBoxFrameWidth ? averageBorderSize() : 0;
}

QSizeF SpinBoxElement::sizeFromContents(const QSizeF& contents)
{
    const int frame = m_style->proxy()->pixelMetric(QStyle::PM_SpinBoxFrameWidth, m_option, m_widget);
    const QMarginsF p = padding();
    // The frame counts on both sides, but padding only on the left and right.
    QSizeF size(contents.width() + 2 * frame + p.left() + p.right(), contents.height() + 2 * frame);
    if (m_hasButtons) {
        const QRectF up = subControlRect(QStyle::SC_SpinBoxUp);
        const QRectF down = subControlRect(QStyle::SC_SpinBoxDown);
        size.rwidth() += std::max(up.width(), down.width());
        // The height becomes the two button heights, replacing the height from contents. Contents
        // of 50 x 16 with a frame of 2, padding of 4 and 4 and 20 x 12 buttons give 82 x 24.
        size.setHeight(up.height() + down.height());
    }
    return size;
}

bool SpinBoxElement::retarget(const QStyleOption* option, const QWidget* widget)
{
    // Retargets this element at another spin box's request by pointing both option pointers at it.
    m_spinBoxOption = static_cast<const QStyleOptionSpinBox*>(option);
    setTarget(option, widget);
    return true;
}

bool SpinBoxElement::ownInputs(InputValues& values) const
{
    if (m_spinBoxOption) {
        // update derives m_frame and m_hasButtons from these two fields, so they count as inputs.
        values << m_spinBoxOption->frame << m_spinBoxOption->buttonSymbols;
    }
    return true;
}

QPalette::ColorRole SpinBoxElement::sheetBackgroundRole() const
{
    return QPalette::Base;
}
