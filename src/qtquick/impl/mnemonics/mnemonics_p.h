#pragma once

#include <QHash>
#include <QObject>

#include <map>

namespace Quilt
{
class Mnemonics;

// An owner whose label takes part in the choice of letters without a
// Mnemonics of its own until one is needed: a plain label (no marker) shows
// the same text either way, and nobody sees its letter before Alt is held.
// A view's rows come and go by the hundred, each paying for an object and a
// choice of letter that nobody may ever ask for.
class DeferredMnemonics
{
public:
    virtual ~DeferredMnemonics() = default;
    // Handed the object made for the owner, as it is made: the owner gives
    // it its label, which takes a letter then.
    virtual void adoptMnemonics(Mnemonics* mnemonics) = 0;
};

// Turns the Alt key into the switch between the two forms of every label. One
// per process, on the application object, so that no window misses the key.
class MnemonicEventFilter : public QObject
{
    Q_OBJECT

public:
    static MnemonicEventFilter* instance();

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Owners wait here, in the order they came, until their object is made:
    // as Alt is pressed (before the objects hear of it, so that they take
    // their letters in the order they would have taken them when made
    // with their owners), or when something asks for the owner's attached
    // Mnemonics.
    void defer(QObject* owner, DeferredMnemonics* deferred);
    // Takes the owner off the list; returns what waited for it, or null.
    DeferredMnemonics* take(QObject* owner);
    void makeDeferred();

Q_SIGNALS:
    void altPressed();
    void altReleased();

private:
    MnemonicEventFilter() = default;

    bool m_altDown = false;
    quint64 m_nextDeferred = 0;
    std::map<quint64, QObject*> m_deferredOrder;
    QHash<QObject*, std::pair<quint64, DeferredMnemonics*>> m_deferred;
};
} // namespace Quilt
