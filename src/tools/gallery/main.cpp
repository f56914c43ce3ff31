// quilt-widget-gallery: every standard widget under the Quilt widget style
// (or, for comparison, under another widget style), shown in a window or
// saved page by page as PNG files.

#include "gallery.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QScrollArea>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QWindow>

#include <cstdio>

namespace
{
// Polls events in 20 ms slices for up to 5 seconds until the window is exposed. A timeout returns
// false, and the caller counts it as a failed save.
bool waitForExposure(QWidget* widget)
{
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (widget->windowHandle() && widget->windowHandle()->isExposed()) {
            // One more round, so that layouts and deferred updates settle.
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

// Shows each page in each variant as its own window, grabs it, and saves it as NAME.png, or
// NAME-SUFFIX.png for variants with a suffix. A failure is reported but does not stop the run; the
// result is 1 if any page failed. Saved paths go to stdout.
int saveScreenshots(const QStringList& names, const QList<Gallery::Variant>& variants, const QString& folder)
{
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Could not create the folder %s\n", qPrintable(folder));
        return 1;
    }
    int failures = 0;
    for (const QString& name : names) {
        for (const Gallery::Variant variant : variants) {
            QWidget* page = Gallery::createPage(name, variant);
            // At least 640×480, but a larger size hint is kept.
            page->resize(page->sizeHint().expandedTo(QSize(640, 480)));
            page->show();
            const QString suffix = Gallery::variantName(variant);
            const QString file
                = QDir(folder).filePath(name + (suffix.isEmpty() ? QString() : u'-' + suffix) + QStringLiteral(".png"));
            if (!waitForExposure(page) || !page->grab().save(file)) {
                std::fprintf(stderr, "Could not save %s\n", qPrintable(file));
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(file));
            }
            // The page is destroyed once grabbed, so only one window exists at a time.
            delete page;
        }
    }
    return failures ? 1 : 0;
}
} // namespace

int main(int argc, char** argv)
{
    // The style package must be chosen before the engine first reads it, and
    // QApplication would take "--style" for a widget style of its own.
    QByteArray styleName;
    QList<char*> arguments;
    // Qt's own "-style NAME" (one dash) shows the pages under another widget
    // style, Fusion say, for comparison; QApplication applies it itself.
    bool qtStyleGiven = false;
    // Starts at 0 so argv[0] reaches QApplication. "--style" is removed together with the value
    // after it. A trailing "--style" with no value passes through unchanged.
    for (int i = 0; i < argc; ++i) {
        if (qstrcmp(argv[i], "--style") == 0 && i + 1 < argc) {
            styleName = argv[++i];
        } else {
            qtStyleGiven = qtStyleGiven || qstrcmp(argv[i], "-style") == 0 || qstrncmp(argv[i], "-style=", 7) == 0;
            arguments.append(argv[i]);
        }
    }
    if (!styleName.isEmpty()) {
        qputenv("QUILT_STYLE_NAME", styleName);
    }
    // QApplication keeps a reference to `count` for its whole lifetime, so the variable lives in
    // main. The trailing nullptr keeps the argv convention that argv[argc] is null.
    int count = int(arguments.size());
    arguments.append(nullptr);

    QApplication application(count, arguments.data());
    QApplication::setApplicationName(QStringLiteral("quilt-widget-gallery"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Every standard widget under the Quilt widget style"));
    parser.addHelpOption();
    // "--style NAME" (the Quilt style to use) was taken out of the arguments
    // above; it is listed here for the help text only.
    parser.addOption(QCommandLineOption(
        QStringLiteral("style"),
        QStringLiteral("The Quilt style to use; with one dash (-style NAME), Qt's widget style to show instead."),
        QStringLiteral("name")));
    const QCommandLineOption pageOption(QStringLiteral("page"),
                                        QStringLiteral("Show only this page (%1); may be repeated.")
                                            .arg(Gallery::pageNames().join(QStringLiteral(", "))),
                                        QStringLiteral("name"));
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshots"),
        QStringLiteral("Save every page (enabled, disabled, right to left) as a PNG file into the folder, then quit."),
        QStringLiteral("folder"));
    // The index of each name here matches its position in `Gallery::variants()`, which the lookup
    // below relies on. The variant with an empty suffix is called "enabled".
    QStringList variantNames;
    for (const Gallery::Variant variant : Gallery::variants()) {
        const QString name = Gallery::variantName(variant);
        variantNames.append(name.isEmpty() ? QStringLiteral("enabled") : name);
    }
    const QCommandLineOption variantOption(
        QStringLiteral("variant"),
        QStringLiteral("Save only this variant of each page (%1); may be repeated.").arg(variantNames.join(u", ")),
        QStringLiteral("name"));
    parser.addOptions({ pageOption, screenshotOption, variantOption });
    parser.process(application);

    QList<Gallery::Variant> variants;
    for (const QString& name : parser.values(variantOption)) {
        const qsizetype index = variantNames.indexOf(name);
        if (index < 0) {
            std::fprintf(stderr, "Unknown variant \"%s\"; the variants are: %s\n", qPrintable(name),
                         qPrintable(variantNames.join(QStringLiteral(", "))));
            return 2;
        }
        variants.append(Gallery::variants().at(index));
    }
    // Without --variant every variant is saved; without --page, below, every page.
    if (variants.isEmpty()) {
        variants = Gallery::variants();
    }

    QStringList names = parser.values(pageOption);
    for (const QString& name : std::as_const(names)) {
        if (!Gallery::pageNames().contains(name)) {
            std::fprintf(stderr, "Unknown page \"%s\"; the pages are: %s\n", qPrintable(name),
                         qPrintable(Gallery::pageNames().join(QStringLiteral(", "))));
            return 2;
        }
    }
    if (names.isEmpty()) {
        names = Gallery::pageNames();
    }

    // The style is installed only after the options have been checked and before any page is
    // created. If it cannot be loaded, the program exits with 1.
    if (!qtStyleGiven) {
        QStyle* style = QStyleFactory::create(QStringLiteral("Quilt"));
        if (!style) {
            std::fprintf(stderr, "The Quilt widget style could not be loaded (is QT_PLUGIN_PATH set?)\n");
            return 1;
        }
        QApplication::setStyle(style);
    }

    // Screenshot mode returns without entering the event loop.
    if (parser.isSet(screenshotOption)) {
        return saveScreenshots(names, variants, parser.value(screenshotOption));
    }

    QTabWidget window;
    window.setWindowTitle(qtStyleGiven ? QStringLiteral("Widget gallery under %1").arg(QApplication::style()->name())
                                       : QStringLiteral("Quilt widget gallery"));
    for (const QString& name : std::as_const(names)) {
        auto* scroll = new QScrollArea;
        // Lets each page stretch to the tab's size, and scroll only when the page is larger than
        // the tab.
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(Gallery::createPage(name));
        window.addTab(scroll, name);
    }
    window.resize(1000, 760);
    window.show();
    return application.exec();
}
