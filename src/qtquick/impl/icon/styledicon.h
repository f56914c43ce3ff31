#pragma once

#include "icon.h"

#include <QVariant>

#include <array>

namespace Quilt::Quick
{
// An icon that shows its own Style: the style's icon name and colour, its
// layout size as the implicit size (0 where unset), and its display group's
// visibility (hidden where unset) and opacity. A control's indicator: six
// bindings to the Style's property groups would read the same, at the cost
// of a wrapper object per group and a binding per property on every control,
// shown or not. What the application sets or binds on it stays its own.
class QUILT_QUICK_EXPORT StyledIcon : public Icon
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit StyledIcon(QQuickItem* parent = nullptr);
    ~StyledIcon() override;

protected:
    void classBegin() override;
    void componentComplete() override;
    bool event(QEvent* event) override;

private:
    enum Property
    {
        ImplicitWidth,
        ImplicitHeight,
        Name,
        Color,
        Visible,
        Opacity,
        PropertyCount
    };

    void follow();
    QVariant read(Property property) const;
    void write(Property property, const QVariant& value);
    bool owned(Property property);

    // As each property was when the document began: what differs by
    // completion was set by the application.
    std::array<QVariant, PropertyCount> m_initial;
    // What was written last; invalid before the first write.
    std::array<QVariant, PropertyCount> m_written;
    std::array<bool, PropertyCount> m_owned {};
    bool m_following = false;
};
} // namespace Quilt::Quick
