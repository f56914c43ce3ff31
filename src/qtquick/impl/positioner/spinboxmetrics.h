#pragma once

#include "quickimplglobal.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QQuickItem;

namespace Quilt
{
class Style;
}

namespace Quilt::Quick
{
class QuickElement;

// What a spin box's size and its hint "constrained" depend on beyond its own
// style: the text of the longer end of its range, measured in its font and
// in the default locale, and the width the style gives the buttons of a bare
// spin box. The range ends are formatted without a script call while the
// control keeps its own `textFromValue`, and measurements of equal texts in
// equal fonts are shared, since every spin box of a form usually has both.
class QUILT_QUICK_EXPORT SpinBoxMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Attached property")
    QML_ATTACHED(SpinBoxMetrics)

    // The width that the control's layout offers it, infinity where none.
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged FINAL)
    Q_PROPERTY(double textWidth READ textWidth NOTIFY textChanged FINAL)
    Q_PROPERTY(double textHeight READ textHeight NOTIFY textChanged FINAL)
    Q_PROPERTY(double indicatorWidth READ indicatorWidth NOTIFY indicatorWidthChanged FINAL)
    // The text and both buttons side by side, with the control's spacing
    // after each, need more than the available width.
    Q_PROPERTY(bool constrained READ constrained NOTIFY constrainedChanged FINAL)

public:
    explicit SpinBoxMetrics(QObject* control);
    ~SpinBoxMetrics() override;

    static SpinBoxMetrics* qmlAttachedProperties(QObject* object);

    double availableWidth() const;
    void setAvailableWidth(double width);
    double textWidth() const;
    double textHeight() const;
    double indicatorWidth() const;
    bool constrained() const;

Q_SIGNALS:
    void availableWidthChanged();
    void textChanged();
    void indicatorWidthChanged();
    void constrainedChanged();

private Q_SLOTS:
    void invalidateText();
    void takeOwnFormatting();
    void updateConstrained();
    void followStyle();

private:
    QString measuredText() const;
    void measure() const;

    QPointer<QObject> m_control;
    QPointer<QuickElement> m_element;
    std::weak_ptr<Quilt::Style> m_style;
    double m_availableWidth;
    mutable double m_textWidth = 0;
    mutable double m_textHeight = 0;
    double m_indicatorWidth = 0;
    bool m_constrained = false;
    mutable bool m_textDirty = true;
    // Set once the application gives the control a `textFromValue` of its
    // own: from then on the ends are formatted by calling it.
    bool m_ownFormatting = false;
};
} // namespace Quilt::Quick
