#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// What a test process sets up around the code it tests: a record of what it
// logs, a plug-in path without the colour provider, a count of palette
// changes.
namespace QuiltTest
{
// Records every warning, critical and fatal message of the process as
// "category: message" while it lives, and passes each on to the handler that
// was installed before. One at a time.
class MessageRecorder
{
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // The messages recorded since the last call, oldest first.
    static QStringList take();
    // The messages recorded so far, kept.
    static QStringList messages();
};

// Makes a plug-in folder of everything on QT_PLUGIN_PATH but the colour
// provider, linked into `folder`, and makes it the only plug-in path: a
// broken installation, as far as the style can tell. Before the application.
bool hideColorProvider(const QString& folder);

// Counts the application palette changes the application receives while it
// lives.
class PaletteChangeCounter : public QObject
{
public:
    PaletteChangeCounter();
    ~PaletteChangeCounter() override;

    int count() const { return m_count; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_count = 0;
};
} // namespace QuiltTest
