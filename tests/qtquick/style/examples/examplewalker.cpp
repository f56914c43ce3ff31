// A generic plug-in that the examples test loads into Qt's example programs
// (QT_QPA_GENERIC_PLUGINS=quilt-example-walker): it reports when the first
// window is shown, walks the pages of a drawer when asked
// (QUILT_WALK_DRAWER=1), opens the first entry of the list on the first
// page and looks at the header of the page it opens (QUILT_WALK_ENTRY=1),
// saves what each page looks like when asked
// (QUILT_WALK_SHOTS=folder), names a colour scheme file as the program's
// own when asked (QUILT_WALK_SCHEME=path), opens the window's dialogs one by
// one (a font dialog on the last family) and measures their texts against
// what is drawn behind them and whether their lists show their current rows
// when asked (QUILT_WALK_DIALOGS=1) and ends the program. All it says goes to
// standard error, one line each, beginning with "walker:".

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QMouseEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtGui/qgenericplugin.h>
#include <QTimer>

#include "readabletext.h"

#include <algorithm>
#include <cstdio>

namespace
{
void say(const QString& line)
{
    std::fprintf(stderr, "walker: %s\n", qPrintable(line));
    std::fflush(stderr);
}

// Lets the program run: events, animations, frames.
void settle(int milliseconds)
{
    QTimer timer;
    timer.setSingleShot(true);
    QEventLoop loop;
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    timer.start(milliseconds);
    loop.exec();
}

void shoot(QQuickWindow* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("QUILT_WALK_SHOTS");
    if (!folder.isEmpty() && QDir().mkpath(folder))
        window->grabWindow().save(folder + u'/' + name + QStringLiteral(".png"));
}

// A click as the user makes it, on the window.
void click(QQuickWindow* window, QPointF point)
{
    const QPointF global = window->mapToGlobal(point);
    for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
        QMouseEvent event(type, point, point, global, Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &event);
        settle(50);
    }
}

QQuickWindow* shownWindow()
{
    const auto windows = QGuiApplication::topLevelWindows();
    for (QWindow* window : windows) {
        auto* quick = qobject_cast<QQuickWindow*>(window);
        if (quick && quick->isExposed())
            return quick;
    }
    return nullptr;
}

// The first item of class `className` at or below `item`.
QQuickItem* itemIn(QQuickItem* item, const char* className)
{
    if (!item || item->inherits(className))
        return item;
    const auto children = item->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = itemIn(child, className))
            return found;
    }
    return nullptr;
}

// The drawer's list: the list in the content of the first drawer in the window's
// objects (a closed drawer is no item of the scene).
QQuickItem* drawerList(QObject* object, QObject** drawer)
{
    if (object->inherits("QQuickDrawer")) {
        *drawer = object;
        return itemIn(object->property("contentItem").value<QQuickItem*>(), "QQuickListView");
    }
    const auto children = object->children();
    for (QObject* child : children) {
        if (QQuickItem* list = drawerList(child, drawer))
            return list;
    }
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        const auto childItems = item->childItems();
        for (QQuickItem* child : childItems) {
            if (child->parent() != object) {
                if (QQuickItem* list = drawerList(child, drawer))
                    return list;
            }
        }
    }
    return nullptr;
}

void walkDrawer(QQuickWindow* window)
{
    QObject* drawer = nullptr;
    QQuickItem* list = drawerList(window->contentItem(), &drawer);
    if (!list)
        list = drawerList(window, &drawer);
    const int count = list ? list->property("count").toInt() : 0;
    say(QStringLiteral("drawer pages %1").arg(count));
    // The drawer opens pages from the first one, as on the program's start.
    QQuickItem* stack = itemIn(window->contentItem(), "QQuickStackView");
    for (int index = 0; index < count; ++index) {
        if (stack && stack->property("depth").toInt() > 1) {
            QQmlExpression(qmlContext(stack), stack, QStringLiteral("pop(null)")).evaluate();
            settle(300);
        }
        QMetaObject::invokeMethod(drawer, "open");
        settle(300);
        // Brings the entry into view (ListView.Contain), so that it exists.
        QQmlExpression(qmlContext(list), list, QStringLiteral("positionViewAtIndex(%1, 1)").arg(index)).evaluate();
        QQuickItem* delegate = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, index));
        if (!delegate) {
            say(QStringLiteral("page %1 has no delegate").arg(index));
            continue;
        }
        const QString title = delegate->property("text").toString();
        click(window, delegate->mapToScene(QPointF(delegate->width() / 2, delegate->height() / 2)));
        settle(400);
        say(QStringLiteral("page %1 %2").arg(index).arg(title));
        shoot(window, QStringLiteral("page-%1").arg(index, 2, 10, QLatin1Char('0')));
    }
}

// The contrast between the most common colour in `box` (the ground) and the
// colour that stands out from it most (the text drawn on it).
double contrastIn(const QImage& image, const QRect& box)
{
    QHash<QRgb, int> counts;
    const QRect inside = box.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb ground = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            ground = it.key();
        }
    }
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, QuiltTest::contrast(QColor::fromRgb(ground), QColor::fromRgb(it.key())));
    return best;
}

// Opens the first entry of the list on the stack's first page, as a user
// does, and says whether the header of the page it opens holds its controls
// whole, within the window, and whether its texts can be read. The verdict
// only, so that the lines read alike under every style that gets it right.
void walkEntry(QQuickWindow* window)
{
    QQuickItem* stack = itemIn(window->contentItem(), "QQuickStackView");
    QQuickItem* first = stack ? stack->property("currentItem").value<QQuickItem*>() : nullptr;
    QQuickItem* list = itemIn(first, "QQuickListView");
    QQuickItem* delegate = nullptr;
    if (list)
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, delegate), Q_ARG(int, 0));
    if (!delegate) {
        say(QStringLiteral("entry: no list"));
        return;
    }
    click(window, delegate->mapToScene(QPointF(delegate->width() / 2, delegate->height() / 2)));
    // The push slides the page in; a slow machine (or a sanitizer build)
    // may still be moving it when a fixed pause ends.
    settle(100);
    for (int waited = 0; waited < 5000 && stack->property("busy").toBool(); waited += 50)
        settle(50);
    settle(300);
    QQuickItem* page = stack->property("currentItem").value<QQuickItem*>();
    QQuickItem* header = page && page != first ? page->property("header").value<QQuickItem*>() : nullptr;
    if (!header) {
        say(QStringLiteral("entry: no page with a header opened"));
        return;
    }
    say(QStringLiteral("entry: page opened"));
    shoot(window, QStringLiteral("entry"));

    const QRectF bar = header->mapRectToScene(QRectF(0, 0, header->width(), header->height()));
    auto* content = header->property("contentItem").value<QQuickItem*>();
    const QList<QQuickItem*> children = content ? content->childItems() : QList<QQuickItem*>();
    bool inside = bar.top() >= 0 && !children.isEmpty();
    for (QQuickItem* child : children) {
        if (!child->isVisible())
            continue;
        const QRectF place = child->mapRectToScene(QRectF(0, 0, child->width(), child->height()));
        if (place.top() < bar.top() - 0.5 || place.bottom() > bar.bottom() + 0.5 || place.top() < 0) {
            inside = false;
            say(QStringLiteral("entry: %1 at %2..%3 in a header at %4..%5")
                    .arg(QString::fromLatin1(child->metaObject()->className()))
                    .arg(place.top())
                    .arg(place.bottom())
                    .arg(bar.top())
                    .arg(bar.bottom()));
        }
    }
    // What the window shows may lag what the items say by a frame or two
    // on a loaded machine: a text that stays unreadable is one.
    const auto texts = [&] {
        const QImage image = window->grabWindow();
        const double ratio = window->effectiveDevicePixelRatio();
        for (QQuickItem* child : children) {
            if (!child->isVisible())
                continue;
            const QRectF place = child->mapRectToScene(QRectF(0, 0, child->width(), child->height()));
            const QRect pixels(QPointF(place.topLeft() * ratio).toPoint(),
                               QPointF(place.bottomRight() * ratio).toPoint());
            if (contrastIn(image, pixels) < 4.5)
                return false;
        }
        return true;
    };
    bool readable = texts();
    for (int attempt = 0; attempt < 5 && !readable; ++attempt) {
        settle(400);
        readable = texts();
    }
    say(QStringLiteral("entry: header holds its controls whole: %1").arg(QLatin1StringView(inside ? "yes" : "no")));
    say(QStringLiteral("entry: header texts readable: %1").arg(QLatin1StringView(readable ? "yes" : "no")));
}

// Whether every list in the popups shown since `popupsBefore` that has a
// current row shows that row whole; each row's line goes into `lines`.
bool currentRowsShown(int index, const QString& name, const QList<QQuickItem*>& popupsBefore, QStringList* lines)
{
    bool all = true;
    const QList<QQuickItem*> popups = QuiltTest::shownPopupItems();
    for (QQuickItem* popup : popups) {
        if (popupsBefore.contains(popup))
            continue;
        QList<QQuickItem*> lists;
        QuiltTest::collectItems(popup, "QQuickListView", &lists);
        for (QQuickItem* list : std::as_const(lists)) {
            auto* current = list->property("currentItem").value<QQuickItem*>();
            if (!current || !list->isVisible() || list->height() <= 0)
                continue;
            const QRectF row = current->mapRectToItem(list, QRectF(0, 0, current->width(), current->height()));
            const bool whole = row.top() >= -0.5 && row.bottom() <= list->height() + 0.5;
            all = all && whole;
            *lines << QStringLiteral("current row of dialog %1 %2 in view: %3")
                          .arg(index)
                          .arg(name, QLatin1StringView(whole ? "yes" : "no"));
            if (!whole) {
                *lines << QStringLiteral("(row %1..%2 in a list of %3)")
                              .arg(row.top())
                              .arg(row.bottom())
                              .arg(list->height());
            }
        }
    }
    return all;
}

// Says, for every list in the dialog's popups that has a current row,
// whether that row lies whole within the list's view, as a dialog that
// opens on the current choice must show it. A loaded machine may bring it
// there a few frames late.
void sayCurrentRows(int index, const QString& name, const QList<QQuickItem*>& popupsBefore)
{
    QStringList lines;
    for (int waited = 0; !currentRowsShown(index, name, popupsBefore, &lines) && waited < 3000; waited += 100) {
        lines.clear();
        settle(100);
    }
    for (const QString& line : std::as_const(lines))
        say(line);
}

// Starts a font dialog on the last family, the row furthest down. The
// dialog is opened and closed once before: Qt's dialog places its lists'
// current rows while its layout may still settle on the first opening, a
// race under every style on a loaded machine; once laid out, the dialog must
// bring the row into view.
void chooseLastFamily(QObject* dialog)
{
    QMetaObject::invokeMethod(dialog, "open");
    settle(300);
    QMetaObject::invokeMethod(dialog, "close");
    settle(300);
    const QStringList families = QFontDatabase::families();
    if (!families.isEmpty())
        dialog->setProperty("selectedFont", QFont(families.last()));
}

void walkDialogs(QQuickWindow* window)
{
    QList<QObject*> dialogs;
    const auto children = window->findChildren<QObject*>();
    for (QObject* child : children) {
        if (child->inherits("QQuickAbstractDialog"))
            dialogs.append(child);
    }
    say(QStringLiteral("dialogs %1").arg(dialogs.size()));
    for (int index = 0; index < dialogs.size(); ++index) {
        QObject* dialog = dialogs.at(index);
        const QList<QQuickItem*> popupsBefore = QuiltTest::shownPopupItems();
        if (dialog->inherits("QQuickFontDialog"))
            chooseLastFamily(dialog);
        QMetaObject::invokeMethod(dialog, "open");
        settle(600);
        // The dialog's own class, below what QML derives from it.
        QString name;
        for (const QMetaObject* meta = dialog->metaObject(); meta && name.isEmpty(); meta = meta->superClass()) {
            const QString className = QString::fromLatin1(meta->className());
            if (className.startsWith(QLatin1StringView("QQuick")) && className.endsWith(QLatin1StringView("Dialog")))
                name = className.mid(6);
        }
        int measured = 0;
        const QString faults = QuiltTest::unreadablePopupTexts(popupsBefore, &measured).join(QStringLiteral(", "));
        if (!faults.isEmpty())
            say(QStringLiteral("dialog %1 %2 unreadable: %3").arg(index).arg(name, faults));
        else if (measured == 0)
            say(QStringLiteral("dialog %1 %2 shows no text").arg(index).arg(name));
        else
            say(QStringLiteral("dialog %1 %2 readable").arg(index).arg(name));
        sayCurrentRows(index, name, popupsBefore);
        const auto windows = QuiltTest::shownQuickWindows();
        for (int shown = 0; shown < windows.size(); ++shown)
            shoot(windows.at(shown), QStringLiteral("dialog-%1-%2").arg(index).arg(shown));
        QMetaObject::invokeMethod(dialog, "close");
        settle(400);
    }
}

class Walker : public QObject
{
public:
    Walker()
    {
        // As an application names its scheme: before its first window, then
        // a change of the palette.
        const QString scheme = qEnvironmentVariable("QUILT_WALK_SCHEME");
        if (!scheme.isEmpty()) {
            qApp->setProperty("VYR_COLOR_SCHEME_PATH", scheme);
            QEvent change(QEvent::ApplicationPaletteChange);
            QCoreApplication::sendEvent(qApp, &change);
        }
        // Polled: the program makes its window when it pleases.
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, &Walker::look);
        m_timer.start();
    }

private:
    void look()
    {
        QQuickWindow* window = shownWindow();
        if (!window)
            return;
        m_timer.stop();
        say(QStringLiteral("window shown"));
        settle(500);
        shoot(window, QStringLiteral("window"));
        if (qEnvironmentVariableIntValue("QUILT_WALK_DRAWER"))
            walkDrawer(window);
        if (qEnvironmentVariableIntValue("QUILT_WALK_ENTRY"))
            walkEntry(window);
        if (qEnvironmentVariableIntValue("QUILT_WALK_DIALOGS"))
            walkDialogs(window);
        say(QStringLiteral("done"));
        QCoreApplication::exit(0);
    }

    QTimer m_timer;
};
} // namespace

class ExampleWalkerPlugin : public QGenericPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "examplewalker.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        return key.compare(QStringLiteral("quilt-example-walker"), Qt::CaseInsensitive) == 0 ? new Walker : nullptr;
    }
};

#include "examplewalker.moc"
