#pragma once

#include <QtCore/QEvent>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QUrl>
#include <QtQml/qqmlregistration.h>

#include "quickevents.h"
#include "quickimplglobal.h"

namespace Quilt::Quick
{
// The attached `StyleHints`: per-item hints that a style sheet cannot express,
// set from outside QML, and the platform's animation speed.
class QUILT_QUICK_EXPORT StyleHints : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool useAlternatingColors READ useAlternatingColors WRITE setUseAlternatingColors NOTIFY
                   useAlternatingColorsChanged FINAL)
    Q_PROPERTY(bool showFramedBackground READ showFramedBackground WRITE setShowFramedBackground NOTIFY
                   showFramedBackgroundChanged FINAL)
    Q_PROPERTY(
        int tickMarkStepSize READ tickMarkStepSize WRITE setTickMarkStepSize NOTIFY tickMarkStepSizeChanged FINAL)
    Q_PROPERTY(QString iconName READ iconName WRITE setIconName NOTIFY iconNameChanged FINAL)
    Q_PROPERTY(QUrl iconSource READ iconSource WRITE setIconSource NOTIFY iconSourceChanged FINAL)
    Q_PROPERTY(
        bool spellCheckEnabled READ spellCheckEnabled WRITE setSpellCheckEnabled NOTIFY spellCheckEnabledChanged FINAL)
    Q_PROPERTY(
        double animationSpeedMultiplier READ animationSpeedMultiplier NOTIFY animationSpeedMultiplierChanged FINAL)
    QML_ELEMENT
    QML_UNCREATABLE("Attached Property")
    QML_ATTACHED(StyleHints)

public:
    explicit StyleHints(QObject* attachee);
    ~StyleHints() override;

    static StyleHints* qmlAttachedProperties(QObject* object);

    bool useAlternatingColors() const;
    void setUseAlternatingColors(bool use);
    bool showFramedBackground() const;
    void setShowFramedBackground(bool show);
    int tickMarkStepSize() const;
    void setTickMarkStepSize(int size);
    QString iconName() const;
    void setIconName(const QString& name);
    QUrl iconSource() const;
    void setIconSource(const QUrl& source);
    bool spellCheckEnabled() const;
    void setSpellCheckEnabled(const bool& enabled);

    // Read from the platform plug-in on every call.
    double animationSpeedMultiplier() const;

    void update();

    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void useAlternatingColorsChanged();
    void showFramedBackgroundChanged();
    void tickMarkStepSizeChanged();
    void iconNameChanged();
    void iconSourceChanged();
    void spellCheckEnabledChanged();
    void animationSpeedMultiplierChanged();
    void updated();

private:
    template<typename T> void set(T& field, const T& value, void (StyleHints::*changed)());

    bool m_useAlternatingColors = false;
    bool m_showFramedBackground = false;
    bool m_spellCheckEnabled = false;
    int m_tickMarkStepSize = 0;
    QString m_iconName;
    QUrl m_iconSource;
};

// Whether an object's own `StyleHints` ask for alternating colours, read
// without making the attached object: every odd row of a view asks, and
// where nothing outside set a hint on the row (the common case) the answer
// is false without an object per row. `revision` changes whenever any
// `StyleHints` changes its `useAlternatingColors`: a binding that reads it
// before asking hears of a hint set on its row later.
class QUILT_QUICK_EXPORT StyleHintsReader : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int revision READ revision NOTIFY revisionChanged FINAL)
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit StyleHintsReader(QObject* parent = nullptr);
    ~StyleHintsReader() override;

    int revision() const;
    Q_INVOKABLE bool useAlternatingColors(QObject* object) const;

    // Tells every reader of every engine.
    static void alternatingColorsChanged();

Q_SIGNALS:
    void revisionChanged();

private:
    static QList<StyleHintsReader*>& readers();
    static int s_revision;
};
} // namespace Quilt::Quick
