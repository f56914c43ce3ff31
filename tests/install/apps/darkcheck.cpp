// Linked beside a documentation sample that shows a push button and runs
// its event loop: once the button is drawn, prints the colour inside it,
// clear of its label, and quits the sample.
#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace
{
void reportButton()
{
    QTimer::singleShot(300, qApp, [] {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* window : windows) {
            if (auto* button = qobject_cast<QPushButton*>(window); button && button->isVisible()) {
                const QImage image = button->grab().toImage();
                const QPoint beforeLabel(std::max(6, button->width() / 8), button->height() / 2);
                std::printf("button %s\n", qPrintable(image.pixelColor(beforeLabel).name()));
            }
        }
        QApplication::quit();
    });
}

void scheduleReport()
{
    // The sample's application object is being made: report once its event
    // loop runs.
    QMetaObject::invokeMethod(QCoreApplication::instance(), reportButton, Qt::QueuedConnection);
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(scheduleReport)
