// Every control of the style in its usual forms and with bad input: created,
// shown, driven and destroyed without a single warning and without a crash.
// The forms live in sweep/*.qml, one document per family of controls.
//
// The absurd forms (sweep/absurd/*.qml) give the controls values no
// application should give: NaN, infinities, 1e308, negative sizes,
// reversed ranges, zero steps, texts of 100,000 characters, numbers that are
// no enumerator, huge models and icons that do not exist. Each is shown left
// to right, right to left and disabled; every control is hovered, pressed and
// focused, every popup opened, and the whole is destroyed with its popups
// open. Qt may warn about such input; the module's own documents must not.
//
// What applications do to controls (no text, a label that comes later,
// icons by name and by URL, their own parts, their own font, inside a tool
// bar, a scroll view, a menu or a list) is done to every type beside
// Fusion's, and so is every documented property that changes how Fusion's
// control looks: where they differ by the style's look, the table in
// lookOfTheStyle() says why. A font given to the window, a parent, a popup
// or the control is given to every type beside Basic's.
//
// The same program runs under halcyon, under a style without rules and
// without any style (QUILT_SWEEP_STYLE: "halcyon", "empty", "none"); the
// fonts also under a style that gives every element a font ("fonts").

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQmlListReference>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWheelEvent>

#include <private/qhooks_p.h>
#include <private/qquickitem_p.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <functional>
#include <map>
#include <tuple>

#include "quickelement.h"
#include "quicktestfixture.h"
#include "readabletext.h"
#include "styleregistry.h"

namespace
{
struct Message
{
    QtMsgType type;
    QString category;
    QString file;
    QString text;

    // Messages located in the module's documents (the style's or the items
    // library's), or logged by Quilt's own categories.
    bool fromModule() const
    {
        static const QString modulePath = QStringLiteral("org/vyr/quilt/");
        return category.startsWith(QStringLiteral("quilt")) || file.contains(modulePath) || text.contains(modulePath);
    }
};

QMutex messagesMutex;
QList<Message> messages;
QtMessageHandler previousHandler = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        const QMutexLocker locker(&messagesMutex);
        messages.append({ type, QString::fromUtf8(context.category), QString::fromUtf8(context.file), text });
    }
    if (previousHandler)
        previousHandler(type, context, text);
}

QList<Message> takeMessages()
{
    const QMutexLocker locker(&messagesMutex);
    return std::exchange(messages, {});
}

// What the module's own documents said since the last take; Qt's
// complaints are left out.
QList<Message> takeOwnMessages()
{
    QList<Message> own;
    for (const Message& message : takeMessages()) {
        if (message.fromModule())
            own.append(message);
    }
    return own;
}

QString joined(const QList<Message>& list)
{
    QStringList lines;
    for (const Message& message : list)
        lines << message.text;
    return lines.join(u'\n');
}

// Every QObject made in the process, through Qt's object hook.
std::atomic<qsizetype> objectsMade = 0;
QHooks::AddQObjectCallback previousAddHook = nullptr;

void countObject(QObject* object)
{
    ++objectsMade;
    if (previousAddHook)
        previousAddHook(object);
}

using QuiltQuickTest::copyFolder;
using QuiltQuickTest::moduleTypes;

// Parts of other controls and views' delegates, which are made by what holds
// them, and the module's own helpers.
const QStringList& madeByOthers()
{
    static const QStringList types = {
        QStringLiteral("DefaultContentItem"),
        QStringLiteral("DisplayAttribute"),
        QStringLiteral("TextFieldContextMenu"),
        QStringLiteral("TableViewDelegate"),
        QStringLiteral("TreeViewDelegate"),
        QStringLiteral("HorizontalHeaderViewDelegate"),
        QStringLiteral("VerticalHeaderViewDelegate"),
        QStringLiteral("ApplicationWindow"),
        QStringLiteral("Action"),
        QStringLiteral("ActionGroup"),
    };
    return types;
}

// A "type" column with one row for each type the module makes itself.
void addOwnTypeRows()
{
    QTest::addColumn<QString>("type");
    const QStringList types = moduleTypes();
    QVERIFY2(!types.isEmpty(), "The module's qmldir is not on QML_IMPORT_PATH");
    for (const QString& type : types) {
        if (!madeByOthers().contains(type))
            QTest::newRow(qPrintable(type)) << type;
    }
}

QStringList documents(const QString& path)
{
    const QDir dir(path);
    QStringList paths;
    for (const QString& file : dir.entryList({ QStringLiteral("*.qml") }, QDir::Files, QDir::Name))
        paths << dir.filePath(file);
    return paths;
}

// Lets bindings, polish and a frame or two run.
void settle()
{
    QCoreApplication::processEvents();
    QTest::qWait(10);
}

// Whether an item in the tree under `item` waits for its polish, the pass in
// which layouts place their parts.
bool polishPending(QQuickItem* item)
{
    if (QQuickItemPrivate::get(item)->polishScheduled)
        return true;
    const QList<QQuickItem*> children = item->childItems();
    return std::any_of(children.cbegin(), children.cend(), polishPending);
}

// Moves the pointer to the window's far corner, off the controls a row
// places from the top left.
void parkPointer(QQuickWindow* window)
{
    QTest::mouseMove(window, QPoint(window->width() - 1, window->height() - 1));
    QCoreApplication::processEvents();
}

// Lets a change reach the layouts: a frame asked for after the change, and
// every polish it brings. A busy machine makes frames late, so this waits
// for them rather than for a time; an item that polishes on every frame (a
// running animation) is waited for only so long.
void settleLayouts(QQuickWindow& window)
{
    QCoreApplication::processEvents();
    QSignalSpy swapped(&window, &QQuickWindow::frameSwapped);
    window.update();
    if (window.isExposed())
        std::ignore = swapped.wait(2000);
    std::ignore = QTest::qWaitFor([&] { return !polishPending(window.contentItem()); }, 2000);
}

void collect(QQuickItem* item, const char* className, QList<QPointer<QQuickItem>>& found)
{
    if (item->inherits(className))
        found.append(item);
    for (QQuickItem* child : item->childItems())
        collect(child, className, found);
}

// The scene point at the centre of `item`, or nothing where the item's
// geometry is not a finite point in the window.
std::optional<QPoint> centreOf(QQuickItem* item)
{
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    if (!std::isfinite(centre.x()) || !std::isfinite(centre.y()))
        return std::nullopt;
    const QSize size = item->window()->size();
    if (centre.x() < 0 || centre.y() < 0 || centre.x() >= size.width() || centre.y() >= size.height())
        return std::nullopt;
    return centre.toPoint();
}

// Hovers, presses, releases and focuses every visible control under the
// window's content item, popups' contents included, with its events
// delivered after each step.
void touchControls(QQuickWindow* window)
{
    QList<QPointer<QQuickItem>> controls;
    collect(window->contentItem(), "QQuickControl", controls);
    for (const QPointer<QQuickItem>& control : std::as_const(controls)) {
        if (!control || !control->isVisible() || control->window() != window)
            continue;
        if (const std::optional<QPoint> centre = centreOf(control)) {
            QTest::mouseMove(window, *centre);
            QCoreApplication::processEvents();
            QTest::mousePress(window, Qt::LeftButton, {}, *centre);
            QCoreApplication::processEvents();
            QTest::mouseRelease(window, Qt::LeftButton, {}, *centre);
            QCoreApplication::processEvents();
        }
        if (control)
            control->forceActiveFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
    }
    QTest::mouseMove(window, QPoint(window->width() - 1, window->height() - 1));
}

QList<QPointer<QObject>> popupsOf(QObject* root)
{
    QList<QPointer<QObject>> popups;
    for (QObject* object : root->findChildren<QObject*>()) {
        if (object->inherits("QQuickPopup"))
            popups.append(object);
    }
    return popups;
}

void openPopups(const QList<QPointer<QObject>>& popups)
{
    for (const QPointer<QObject>& popup : popups) {
        if (popup)
            QMetaObject::invokeMethod(popup, "open");
    }
}

// What a control of each type is made with in the teardown sweep, where an
// empty one would have nothing to scroll, open or show.
QByteArray teardownBody(const QString& type)
{
    static const QHash<QString, QByteArray> bodies = {
        { QStringLiteral("ComboBox"), "model: 3" },
        { QStringLiteral("Menu"), "MenuItem { text: \"One\" } Menu { title: \"Two\"; MenuItem { text: \"Three\" } }" },
        { QStringLiteral("MenuBar"), "Menu { title: \"File\"; MenuItem { text: \"Open\" } }" },
        { QStringLiteral("ScrollView"),
          "width: 100; height: 100; Rectangle { implicitWidth: 400; implicitHeight: 400 }" },
        { QStringLiteral("ScrollBar"), "size: 0.3; width: 20; height: 100" },
        { QStringLiteral("ScrollIndicator"), "size: 0.3; width: 20; height: 100" },
        { QStringLiteral("TabBar"), "TabButton { text: \"One\" } TabButton { text: \"Two\" }" },
        { QStringLiteral("SwipeView"), "width: 100; height: 100; Item {} Item {}" },
        { QStringLiteral("StackView"), "width: 100; height: 100; initialItem: Item {}" },
        { QStringLiteral("Tumbler"), "model: 5" },
        { QStringLiteral("ToolTip"), "text: \"Tip\"" },
        { QStringLiteral("Dialog"), "title: \"Title\"; standardButtons: Dialog.Ok | Dialog.Cancel" },
        { QStringLiteral("SplitView"), "width: 200; height: 100; Item { implicitWidth: 50 } Item {}" },
    };
    return bodies.value(type, "text: \"Text\"; model: 3").trimmed();
}

const QByteArray teardownHead = "import QtQuick\nimport QtQuick.Templates as T\nimport Qt.labs.qmlmodels\n"
                                "import org.vyr.quilt\n";

// The object of a control of `type`, without the imports (teardownHead):
// properties it lacks are left out. Delegates that a view must give their
// required properties are made by their view; the content item is made by
// a button.
QByteArray teardownObject(QQmlEngine& engine, const QString& type)
{
    const QByteArray& head = teardownHead;
    static const QHash<QString, QByteArray> inViews = {
        { QStringLiteral("TableViewDelegate"),
          "TableView { width: 200; height: 100; model: TableModel { TableModelColumn { display: \"name\" }"
          " rows: [{ name: \"a\" }, { name: \"b\" }] } delegate: TableViewDelegate {} }" },
        { QStringLiteral("TreeViewDelegate"),
          "TreeView { width: 200; height: 100; model: TreeModel { TableModelColumn { display: \"name\" }"
          " rows: [{ name: \"a\", rows: [{ name: \"b\" }] }] } delegate: TreeViewDelegate {} }" },
        { QStringLiteral("HorizontalHeaderViewDelegate"),
          "HorizontalHeaderView { width: 200; height: 40; model: [\"One\", \"Two\"];"
          " delegate: HorizontalHeaderViewDelegate {} }" },
        { QStringLiteral("VerticalHeaderViewDelegate"),
          "VerticalHeaderView { width: 60; height: 100; model: [\"One\", \"Two\"];"
          " delegate: VerticalHeaderViewDelegate {} }" },
        { QStringLiteral("DefaultContentItem"),
          "AbstractButton { id: button; text: \"Text\"; contentItem: DefaultContentItem { control: button } }" },
    };
    if (inViews.contains(type))
        return inViews.value(type) + "\n";
    QByteArray body = teardownBody(type);
    // The fallback body names properties only some types have.
    if (body.startsWith("text: \"Text\"; model")) {
        QQmlComponent probe(&engine);
        probe.setData(head + type.toUtf8() + " {}\n", QUrl());
        std::unique_ptr<QObject> object(probe.create());
        QByteArrayList parts;
        if (object && object->metaObject()->indexOfProperty("text") >= 0)
            parts << "text: \"Text\"";
        if (object && object->metaObject()->indexOfProperty("model") >= 0)
            parts << "model: 3";
        body = parts.join("; ");
    }
    return type.toUtf8() + " {\n" + body + "\n}\n";
}

QByteArray teardownDocument(QQmlEngine& engine, const QString& type)
{
    return teardownHead + teardownObject(engine, type);
}

// Where an application gives a font in the font sweep: FONT stands for the
// font, OBJECT for the object of teardownObject(), whose control carries
// CONTROL.
struct FontForm
{
    const char* name;
    const char* document;
    const char* control;
};

const FontForm fontForms[] = {
    { "window", "ApplicationWindow { visible: true; width: 320; height: 240; FONT\nOBJECT }", "" },
    { "parent", "Pane { width: 320; height: 240; FONT\nOBJECT }", "" },
    { "popup", "Item { Popup { objectName: \"around\"; width: 320; height: 240; FONT\ncontentItem: OBJECT } }", "" },
    { "control", "OBJECT", "FONT; " },
};

// The items that draw a text under `item`, itself included: visible texts,
// text inputs and text edits that hold something to show.
void collectTexts(QQuickItem* item, QList<QQuickItem*>& found)
{
    if (!item->isVisible())
        return;
    if ((item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
        && !item->property("text").toString().isEmpty())
        found.append(item);
    for (QQuickItem* child : item->childItems())
        collectTexts(child, found);
}

// What the font sweep reads of every control of one object.
struct FontsSeen
{
    // "Type: pixel size" of each control (popup included) and each text
    // they draw, and whether all of those are at the size the application
    // gave.
    QStringList controls;
    QStringList texts;
    bool controlsAtSize = true;
    bool textsAtSize = true;
};

FontsSeen fontsSeen(QObject* root, int pixelSize)
{
    FontsSeen seen;
    QList<QObject*> controls = root->findChildren<QObject*>(QStringLiteral("control"));
    if (root->objectName() == QStringLiteral("control"))
        controls.prepend(root);
    if (auto* window = qobject_cast<QQuickWindow*>(root)) {
        QList<QPointer<QQuickItem>> items;
        collect(window->contentItem(), "QQuickItem", items);
        for (const QPointer<QQuickItem>& item : std::as_const(items)) {
            if (item && item->objectName() == QStringLiteral("control") && !controls.contains(item.get()))
                controls.append(item.get());
        }
    }
    for (QObject* control : std::as_const(controls)) {
        const QFont font = control->property("font").value<QFont>();
        seen.controls << QStringLiteral("%1: %2")
                             .arg(QString::fromUtf8(control->metaObject()->className()))
                             .arg(font.pixelSize());
        seen.controlsAtSize = seen.controlsAtSize && font.pixelSize() == pixelSize;
        QQuickItem* item = qobject_cast<QQuickItem*>(control);
        if (!item && control->inherits("QQuickPopup")) {
            auto* content = control->property("contentItem").value<QQuickItem*>();
            item = content ? content->parentItem() : nullptr;
        }
        QList<QQuickItem*> texts;
        if (item)
            collectTexts(item, texts);
        for (QQuickItem* text : std::as_const(texts)) {
            const int size = text->property("font").value<QFont>().pixelSize();
            seen.texts << QStringLiteral("%1 \"%2\": %3")
                              .arg(QString::fromUtf8(text->metaObject()->className()),
                                   text->property("text").toString().left(20))
                              .arg(size);
            seen.textsAtSize = seen.textsAtSize && size == pixelSize;
        }
    }
    return seen;
}

// Where a control's parts lie across it, in the control's coordinates: the
// content item, the ink of the first text it draws (the laid-out line,
// wherever its alignment puts it) and the indicator.
struct Placement
{
    std::optional<QRectF> content;
    std::optional<QRectF> ink;
    std::optional<QRectF> indicator;
    // Whether the ink is a label's, aligned by the layout's direction; a
    // text input aligns by the direction of its own text.
    bool label = false;
};

std::optional<QRectF> inkOf(QQuickItem* control, QQuickItem* content)
{
    QList<QQuickItem*> texts;
    collectTexts(content, texts);
    if (texts.isEmpty())
        return std::nullopt;
    QQuickItem* text = texts.constFirst();
    QRectF line;
    if (text->inherits("QQuickText")) {
        // The line within the text's paddings, where its alignment puts it.
        const double left = text->property("leftPadding").toDouble();
        const double room = text->width() - left - text->property("rightPadding").toDouble();
        const double width = text->property("contentWidth").toDouble();
        const int alignment = text->property("effectiveHorizontalAlignment").toInt();
        const double x = alignment == Qt::AlignRight ? left + room - width
            : alignment == Qt::AlignHCenter          ? left + (room - width) / 2
                                                     : left;
        line = QRectF(x, 0, width, text->height());
    } else if (text->inherits("QQuickTextInput")) {
        QRectF first;
        QRectF last;
        QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, first), Q_ARG(int, 0));
        QMetaObject::invokeMethod(text, "positionToRectangle", Q_RETURN_ARG(QRectF, last),
                                  Q_ARG(int, int(text->property("text").toString().size())));
        line = QRectF(QPointF(std::min(first.left(), last.left()), first.top()),
                      QPointF(std::max(first.left(), last.left()), first.bottom()));
    } else {
        return std::nullopt;
    }
    if (line.width() < 1)
        return std::nullopt;
    return text->mapRectToItem(control, line);
}

Placement placementOf(QQuickItem* control)
{
    Placement placement;
    auto* content = control->property("contentItem").value<QQuickItem*>();
    if (content && content->isVisible() && content->width() > 0) {
        placement.content = content->mapRectToItem(control, content->boundingRect());
        placement.ink = inkOf(control, content);
        QList<QQuickItem*> texts;
        collectTexts(content, texts);
        placement.label = !texts.isEmpty() && texts.constFirst()->inherits("QQuickText");
    }
    auto* indicator = control->property("indicator").value<QQuickItem*>();
    if (indicator && indicator->isVisible() && indicator->width() > 0)
        placement.indicator = indicator->mapRectToItem(control, indicator->boundingRect());
    return placement;
}

// The side of `room` that `rect` leans to: -1 left, 1 right, 0 about centred.
int sideIn(const QRectF& rect, double left, double right)
{
    const double lean = rect.center().x() - (left + right) / 2;
    return lean < -3 ? -1 : lean > 3 ? 1 : 0;
}

// Destroys an object as QML's destroy() does: gone for every binding at
// once, deleted when the event loop comes round.
void destroyAsQml(QObject* object)
{
    // QML destroys only what it owns.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::JavaScriptOwnership);
    QQmlExpression destroy(QQmlEngine::contextForObject(object), object, QStringLiteral("destroy()"));
    destroy.evaluate();
    QVERIFY2(!destroy.hasError(), qPrintable(destroy.error().toString()));
}

// Destroys the sender of the signal it is connected to.
class SenderDestroyer : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void destroySender() { destroyAsQml(sender()); }
};

void sendWheel(QQuickWindow* window, QPoint at)
{
    QWheelEvent event(at, window->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QGuiApplication::sendEvent(window, &event);
}
// What an application does to a control: `body` goes inside the control's
// braces, and the control (CONTROL) inside `around`, whose types (M.) come
// from the same style.
struct Use
{
    const char* name;
    QByteArray body;
    QByteArray around = "CONTROL";
    // The label is given once the control is shown.
    bool later = false;
    // The application's palette (PALETTE in the body or around it, or on
    // the window): its colours are looked for in what the control shows.
    bool palette = false;
    bool paletteOnWindow = false;
};

// The palette an application gives, as roles: dark grounds that stand apart
// from each other and from every colour of the schemes, light texts.
struct PaletteRole
{
    const char* role;
    QColor color;
    // A ground, looked for in what the control shows; texts are read instead.
    bool ground;
    // A second dark colour for a ground: what the style draws in that ground
    // or derives from it (a shade, a mix) changes with it.
    QColor other = color;
};

const QList<PaletteRole>& applicationPalette()
{
    // Each ground's second colour moves one channel alone, each ground a
    // channel or a way of its own: a change tells which ground it follows.
    static const QList<PaletteRole> roles = {
        { "window", QColor(0x3a, 0x2a, 0x0a), true, QColor(0x52, 0x2a, 0x0a) },
        { "base", QColor(0x2a, 0x0a, 0x3a), true, QColor(0x2a, 0x22, 0x3a) },
        { "button", QColor(0x0a, 0x3a, 0x2a), true, QColor(0x0a, 0x3a, 0x42) },
        { "highlight", QColor(0x0a, 0x2a, 0x6a), true, QColor(0x0a, 0x2a, 0x52) },
        { "toolTipBase", QColor(0x3a, 0x0a, 0x0a), true, QColor(0x22, 0x0a, 0x0a) },
        { "alternateBase", QColor(0x1a, 0x1a, 0x4a), true, QColor(0x1a, 0x02, 0x4a) },
        { "windowText", QColor(0xff, 0xe0, 0xc0), false },
        { "text", QColor(0xe0, 0xff, 0xe0), false },
        { "buttonText", QColor(0xe0, 0xe0, 0xff), false },
        { "highlightedText", QColor(0xff, 0xff, 0xff), false },
        { "toolTipText", QColor(0xff, 0xe0, 0xe0), false },
        { "placeholderText", QColor(0xa0, 0xa0, 0xa0), false },
    };
    return roles;
}

// The palette in QML, for PALETTE; with `other`, the grounds' second colours.
QByteArray paletteDeclarations(bool other)
{
    QByteArray declarations;
    for (const PaletteRole& role : applicationPalette()) {
        declarations += "palette." + QByteArray(role.role) + ": \""
            + (other ? role.other : role.color).name().toLatin1() + "\"; ";
    }
    return declarations;
}

// The pixels that follow each ground of the palette: those that change
// between `first` (the palette) and `second` (the grounds' second colours)
// the way one ground does, in the ground's colour or in one the style
// derives from it (a shade, a mix).
QList<int> groundsFollowed(const QImage& first, const QImage& second)
{
    const QList<PaletteRole>& roles = applicationPalette();
    QList<int> counts(roles.size(), 0);
    if (first.size() != second.size())
        return counts;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x) {
            const QRgb a = first.pixel(x, y);
            const QRgb b = second.pixel(x, y);
            if (a == b)
                continue;
            const double change[3]
                = { double(qRed(b) - qRed(a)), double(qGreen(b) - qGreen(a)), double(qBlue(b) - qBlue(a)) };
            const double length = std::hypot(change[0], change[1], change[2]);
            qsizetype best = -1;
            double bestCosine = 0.7;
            for (qsizetype i = 0; i < roles.size(); ++i) {
                const PaletteRole& role = roles.at(i);
                if (!role.ground)
                    continue;
                const double way[3]
                    = { double(role.other.red() - role.color.red()), double(role.other.green() - role.color.green()),
                        double(role.other.blue() - role.color.blue()) };
                const double cosine = (change[0] * way[0] + change[1] * way[1] + change[2] * way[2])
                    / (length * std::hypot(way[0], way[1], way[2]));
                if (cosine > bestCosine) {
                    bestCosine = cosine;
                    best = i;
                }
            }
            if (best >= 0)
                ++counts[best];
        }
    }
    return counts;
}

const QList<Use>& uses()
{
    static const QList<Use> list = {
        { "no text", "" },
        { "text later", "", "CONTROL", true },
        { "icon by name", "icon.name: \"document-open\"" },
        { "icon by a relative URL", "icon.source: \"images/icon.png\"" },
        { "icon by a resource URL", "icon.source: \"qrc:/sweep/images/icon.png\"" },
        { "own content item", "contentItem: Text { text: \"Own\" }" },
        { "own background", "background: Rectangle { implicitWidth: 30; implicitHeight: 20; color: \"#808080\" }" },
        { "in a tool bar", "", "M.ToolBar { CONTROL }" },
        { "in a scroll view", "", "M.ScrollView { width: 200; height: 100; CONTROL }" },
        { "in a menu", "", "M.Menu { CONTROL }" },
        { "as a list's delegate", "", "ListView { width: 200; height: 100; model: 2; delegate: CONTROL }" },
        { "own font", "font.pixelSize: 30" },
        { "palette on the control", "PALETTE", "CONTROL", false, true },
        { "palette on a parent", "", "Item { width: 400; height: 300; PALETTE CONTROL }", false, true },
        { "palette on a popup", "", "M.Popup { visible: true; width: 380; height: 280; PALETTE CONTROL }", false,
          true },
        { "palette on the window", "", "CONTROL", false, true, true },
    };
    return list;
}

// Where a control of the module differs from Fusion's by the style's look,
// named with the reason: the type ("*": any), the use ("*": any) and the
// check ("background", "size", "indicator", "click", "first click",
// "palette"; "label side" beside Basic, for mirrored paddings; "appearance"
// with the appearance's name as the use, for a property that changes
// Fusion's look and not ours).
bool lookOfTheStyle(const QString& type, QLatin1StringView use, QLatin1StringView check)
{
    struct Difference
    {
        const char* type;
        const char* use;
        const char* check;
        const char* reason;
    };
    static const Difference differences[] = {
        { "ScrollView", "own content item", "size",
          "Qt's scroll view takes a flickable alone as its content item and warns of a text: its size under Fusion "
          "is that of an item it does not scroll" },
        { "ItemDelegate", "*", "palette",
          "halcyon's rows have no ground of their own until hovered or selected, as Basic's: Fusion fills each row "
          "with palette.base" },
        { "CheckDelegate", "*", "palette", "as ItemDelegate" },
        { "RadioDelegate", "*", "palette", "as ItemDelegate" },
        { "SwitchDelegate", "*", "palette", "as ItemDelegate" },
        { "SwipeDelegate", "palette on a popup", "palette",
          "its ground follows palette.base, but without a text it is narrower than Fusion's, and in a popup its share "
          "of the whole popup is what is measured" },
        { "MenuBarItem", "*", "label side",
          "halcyon centres a menu bar item's title, which a menu bar makes as wide as the title: Basic starts it at "
          "the start" },
        { "DelayButton", "*", "label side",
          "halcyon shows its hold indicator beside the label and centres the two together: the label alone sits off "
          "the centre" },
        { "DialogButtonBox", "*", "palette",
          "halcyon's button box has no ground of its own: it lies on its dialog, whose ground is palette.window" },
        { "DialogButtonBox", "palette.window", "appearance", "as its palette" },
        { "Button", "palette.window", "appearance",
          "Fusion mixes the outline and shadow of a control's frame from palette.window, the ground around it; "
          "halcyon draws a control from its own roles and leaves the ground around it to what holds it" },
        { "CheckBox", "palette.window", "appearance", "as Button" },
        { "CheckDelegate", "palette.window", "appearance", "as Button" },
        { "ComboBox", "palette.window", "appearance", "as Button" },
        { "DelayButton", "palette.window", "appearance", "as Button" },
        { "RadioButton", "palette.window", "appearance", "as Button" },
        { "RadioDelegate", "palette.window", "appearance", "as Button" },
        { "RoundButton", "palette.window", "appearance", "as Button" },
        { "SearchField", "palette.window", "appearance", "as Button" },
        { "TextArea", "palette.window", "appearance", "as Button" },
        { "TextField", "palette.window", "appearance", "as Button" },
        { "Menu", "palette.window", "appearance",
          "halcyon's menus are in the view's colours, palette.base, as its widget menus are, not the window's" },
        { "MenuBarItem", "text only", "appearance",
          "halcyon's menu bar draws no icons, so what `display` chooses between an icon and a text shows alike" },
        { "MenuBarItem", "text under icon", "appearance", "as text only" },
        { "MenuBarItem", "icon.color", "appearance", "as text only" },
        { "MenuBarItem", "spacing", "appearance", "as text only: there is no icon to stand apart from" },
        { "MenuBarItem", "leftInset", "appearance",
          "halcyon's menu bar items have no ground until hovered or opened, and a ground without a size of its own "
          "adds none, moved by an inset, to the implicit size" },
        { "MenuItem", "leftInset", "appearance", "as MenuBarItem" },
        { "ItemDelegate", "leftInset", "appearance", "as MenuBarItem: its palette tells of its ground" },
        { "ItemDelegate", "palette.base", "appearance", "as its palette" },
        { "CheckDelegate", "leftInset", "appearance", "as ItemDelegate" },
        { "RadioDelegate", "leftInset", "appearance", "as ItemDelegate" },
        { "SwitchDelegate", "leftInset", "appearance", "as ItemDelegate" },
        { "SwitchDelegate", "palette.base", "appearance", "as ItemDelegate" },
        { "SwipeDelegate", "leftInset", "appearance", "as ItemDelegate" },
        { "DialogButtonBox", "leftInset", "appearance", "as its palette: the inset moves a ground not drawn" },
        { "CheckBox", "down", "appearance",
          "halcyon's check boxes and radio buttons show a hover and no press, as its widgets' do: the mark follows "
          "at the release" },
        { "RadioButton", "down", "appearance", "as CheckBox" },
        { "ToolButton", "down", "appearance",
          "a tool button looks pressed only while the pointer or a key holds it, not while the application holds "
          "`down`: a tool button held down for its open menu shows the menu-open look instead" },
        { "TabButton", "down", "appearance", "as ToolButton: a tab shows the press, not the application's `down`" },
        { "CheckDelegate", "down", "appearance", "as ToolButton: a row shows the press, not the application's `down`" },
        { "RadioDelegate", "down", "appearance", "as CheckDelegate" },
        { "SwipeDelegate", "down", "appearance", "as CheckDelegate" },
        { "MenuBar", "palette.text", "appearance",
          "halcyon's menu bar titles are in palette.buttonText, as Basic's are and as its widget menu bars' are: "
          "Fusion alone reads palette.text for them" },
        { "MenuBarItem", "palette.text", "appearance", "as MenuBar" },
        { "Switch", "palette.text", "appearance",
          "halcyon draws a switch's label as its check boxes' and radio buttons' labels, in palette.windowText, as "
          "Basic draws a switch's: Fusion alone reads palette.text for the switch's label and palette.windowText for "
          "its check boxes'" },
        { "Switch", "palette.button", "appearance",
          "halcyon's switch is a groove on the window's ground with a knob in a grey drawn from the window's "
          "colours, which stands out at 3:1 in a light scheme and a dark one: it is no button, as Basic's is none; "
          "Fusion alone fills it with palette.button" },
        { "SwitchDelegate", "palette.button", "appearance", "as Switch" },
        { "TabBar", "palette.button", "appearance",
          "halcyon's tabs are shades of the window, as its widget tabs are, with their labels in palette.buttonText "
          "and the current tab in palette.base; Basic's tabs do not take palette.button either: Fusion alone draws "
          "them as buttons" },
        { "TabButton", "palette.button", "appearance", "as TabBar" },
        { "SearchField", "palette.button", "appearance",
          "halcyon draws the search and clear symbols without a ground of their own, on the field's ground "
          "(palette.base) in the field's text colour, as its spin boxes' steps: there is no button for "
          "palette.button to fill, and palette.buttonText on a ground not palette.button could not be read. Qt's "
          "styles disagree here: Basic fills the whole field with palette.button and leaves its symbols black" },
        { "SearchField", "palette.buttonText", "appearance", "as palette.button" },
    };
    for (const Difference& difference : differences) {
        if ((QLatin1StringView(difference.type) == QLatin1StringView("*") || type == QLatin1StringView(difference.type))
            && (QLatin1StringView(difference.use) == QLatin1StringView("*") || use == QLatin1StringView(difference.use))
            && check == QLatin1StringView(difference.check))
            return true;
    }
    return false;
}

// What the checks read of one control.
struct Measure
{
    QSizeF implicitSize;
    QSizeF backgroundSize;
    bool labelOverIndicator = false;
    bool clickReached = false;
    bool firstClickReached = false;
    // For a use with the application's palette: how many pixels of each of
    // its grounds the window shows, its texts that do not read, what the
    // window shows and how large the control is.
    QList<int> grounds;
    QStringList unreadable;
    QImage image;
    double area = 1;
};

QObject* findNamed(QObject* root, const QString& name)
{
    if (root->objectName() == name)
        return root;
    if (QObject* child = root->findChild<QObject*>(name))
        return child;
    if (auto* item = qobject_cast<QQuickItem*>(root)) {
        for (QQuickItem* child : item->childItems()) {
            if (QObject* found = findNamed(child, name))
                return found;
        }
    }
    return nullptr;
}

// Whether a click at the centre of `control` emits its `clicked`; false
// where it has none or lies outside the window.
bool clickReaches(QQuickWindow* window, QQuickItem* control)
{
    if (!control || control->metaObject()->indexOfSignal("clicked()") < 0 || !control->isVisible()
        || control->window() != window)
        return false;
    const std::optional<QPoint> centre = centreOf(control);
    if (!centre)
        return false;
    QSignalSpy clicked(control, SIGNAL(clicked()));
    QTest::mouseClick(window, Qt::LeftButton, {}, *centre);
    QCoreApplication::processEvents();
    return clicked.count() > 0;
}

double finiteOr0(const QVariant& value)
{
    const double number = value.toDouble();
    return std::isfinite(number) ? number : 0;
}

std::optional<Measure> measured(QObject* root, QQuickWindow* window, const Use& use)
{
    Measure measure;
    if (auto* item = qobject_cast<QQuickItem*>(root))
        item->setParentItem(window->contentItem());
    else if (root->inherits("QQuickPopup"))
        root->setProperty("parent", QVariant::fromValue(window->contentItem()));
    QObject* control = findNamed(root, QStringLiteral("control"));
    if (!control)
        return std::nullopt;
    auto* controlItem = qobject_cast<QQuickItem*>(control);
    // Clicked before anything of it was laid out or drawn.
    if (use.around == "CONTROL")
        measure.firstClickReached = clickReaches(window, controlItem);
    settle();
    if (use.later && control->metaObject()->indexOfProperty("text") >= 0) {
        control->setProperty("text", QStringLiteral("Later"));
        // Laid out again at the next frame's polish.
        settleLayouts(*window);
    }
    measure.implicitSize
        = QSizeF(finiteOr0(control->property("implicitWidth")), finiteOr0(control->property("implicitHeight")));
    if (control->metaObject()->indexOfProperty("implicitBackgroundWidth") >= 0) {
        measure.backgroundSize
            = QSizeF(finiteOr0(control->property("implicitBackgroundWidth")) + finiteOr0(control->property("leftInset"))
                         + finiteOr0(control->property("rightInset")),
                     finiteOr0(control->property("implicitBackgroundHeight")) + finiteOr0(control->property("topInset"))
                         + finiteOr0(control->property("bottomInset")));
    }
    // The label drawn beside an indicator, where the module's content item
    // lays both out.
    auto* indicator = control->property("indicator").value<QQuickItem*>();
    auto* content = control->property("contentItem").value<QQuickItem*>();
    auto* label = content ? content->property("textItem").value<QQuickItem*>() : nullptr;
    if (indicator && label && indicator->isVisible() && label->isVisible() && indicator->width() > 0
        && label->width() > 0 && !label->property("text").toString().isEmpty()) {
        const QRectF overlap = indicator->mapRectToScene(indicator->boundingRect())
                                   .intersected(label->mapRectToScene(
                                       QRectF(0, 0, label->property("contentWidth").toDouble(), label->height())));
        measure.labelOverIndicator = overlap.width() > 1 && overlap.height() > 1;
    }
    if (use.palette) {
        // Inside a popup, what shows is the popup's as much as the
        // control's, once the popup's entry has run its course.
        const bool inPopup = use.around.contains("Popup");
        if (inPopup) {
            std::ignore = QTest::qWaitFor([root] { return root->property("opened").toBool(); }, 2000);
            settleLayouts(*window);
        }
        const QImage image = window->grabWindow().convertToFormat(QImage::Format_ARGB32);
        measure.image = image;
        measure.area = !inPopup && controlItem && controlItem->width() >= 1 && controlItem->height() >= 1
            ? controlItem->width() * controlItem->height()
            : double(window->width() * window->height());
        for (const PaletteRole& role : applicationPalette()) {
            int count = 0;
            for (int y = 0; role.ground && y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb pixel = image.pixel(x, y);
                    count += std::abs(qRed(pixel) - role.color.red()) <= 8
                        && std::abs(qGreen(pixel) - role.color.green()) <= 8
                        && std::abs(qBlue(pixel) - role.color.blue()) <= 8;
                }
            }
            measure.grounds << count;
        }
        // The popups lie in the overlay, beside the content item.
        measure.unreadable = QuiltTest::unreadableTexts(window->contentItem()->parentItem(), image);
    }
    measure.clickReached = clickReaches(window, controlItem);
    return measure;
}

// A documented property that changes how a control looks under Qt's own
// styles: `change` given to the control, beside `base` (both "key: value"
// pairs split by "; ") that both pictures carry. Each row applies to every
// type that has `property`; the pairs of `base` that a type lacks are left
// out.
struct Appearance
{
    const char* name;
    const char* property;
    QByteArray change;
    QByteArray base = {};
};

const QByteArray withIcon = "icon.source: \"images/icon.png\"";

const QList<Appearance>& appearances()
{
    static const QList<Appearance> rows = {
        { "flat", "flat", "flat: true" },
        { "highlighted", "highlighted", "highlighted: true" },
        { "checked", "checked", "checkable: true; checked: true" },
        { "down", "down", "down: true" },
        { "radius", "radius", "radius: 2" },
        { "icon only", "display", "display: T.AbstractButton.IconOnly", withIcon },
        { "text only", "display", "display: T.AbstractButton.TextOnly", withIcon },
        { "text under icon", "display", "display: T.AbstractButton.TextUnderIcon", withIcon },
        { "icon.color", "icon", "icon.color: \"#c03030\"", withIcon },
        { "icon size", "icon", "icon.width: 40; icon.height: 40", withIcon },
        { "padding", "padding", "padding: 30" },
        { "spacing", "spacing", "spacing: 30", withIcon },
        { "leftInset", "leftInset", "leftInset: 20" },
        { "font.pixelSize", "font", "font.pixelSize: 30" },
        { "editable", "editable", "editable: true" },
        { "orientation", "orientation", "orientation: Qt.Vertical" },
        { "indeterminate", "indeterminate", "indeterminate: true" },
        { "value", "value", "value: 0.6" },
        { "to", "to", "to: 0.5", "value: 0.4" },
        { "first.value", "first", "first.value: 0.5" },
        // A tab bar's or a tool bar's footer, a scroll bar at its end.
        { "position", "position", "position: 1" },
        { "progress", "progress", "progress: 0.6" },
        { "currentIndex", "currentIndex", "currentIndex: 1" },
        { "placeholderText", "placeholderText", "placeholderText: \"Hint\"", "text: \"\"" },
        { "placeholderTextColor", "placeholderTextColor", "placeholderTextColor: \"#c03030\"",
          "text: \"\"; placeholderText: \"Hint\"" },
        { "color", "color", "color: \"#c03030\"" },
        { "selectionColor", "selectionColor", "selectionColor: \"#c03030\"", "Component.onCompleted: selectAll()" },
        { "background", "background", "background: Rectangle { color: \"#c03030\" }" },
        { "running", "running", "running: false" },
        { "partially checked", "checkState", "tristate: true; checkState: Qt.PartiallyChecked" },
        { "disabled", "enabled", "enabled: false" },
        { "mirrored", "mirrored", "LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true" },
        { "palette.button", "palette", "palette.button: \"#c03030\"" },
        { "palette.buttonText", "palette", "palette.buttonText: \"#c03030\"" },
        { "palette.window", "palette", "palette.window: \"#c03030\"" },
        { "palette.base", "palette", "palette.base: \"#c03030\"" },
        { "palette.text", "palette", "palette.text: \"#c03030\"" },
        { "palette.highlight", "palette", "palette.highlight: \"#c03030\"" },
    };
    return rows;
}

// What a control of each type shows in the appearance sweep, so that a
// change has something to act on; its children's types are prefixed "M.".
QByteArray appearanceBase(const QString& type)
{
    static const QHash<QString, QByteArray> bases = {
        { QStringLiteral("ComboBox"), "model: [\"One\", \"Two\"]" },
        { QStringLiteral("Tumbler"), "model: 5" },
        { QStringLiteral("PageIndicator"), "count: 3" },
        // Handles at the two ends look alike turned round: apart from the
        // ends, a range shows which way it runs.
        { QStringLiteral("RangeSlider"), "first.value: 0.2; second.value: 0.6" },
        { QStringLiteral("ScrollBar"), "size: 0.3; active: true; width: 100; height: 100" },
        { QStringLiteral("ScrollIndicator"), "size: 0.3; active: true; width: 100; height: 100" },
        { QStringLiteral("TabBar"), "M.TabButton { text: \"One\" } M.TabButton { text: \"Two\" }" },
        { QStringLiteral("MenuBar"), "M.Menu { title: \"File\" } M.Menu { title: \"Edit\" }" },
        { QStringLiteral("Menu"), "M.MenuItem { text: \"One\" } M.MenuItem { text: \"Two\" }" },
        { QStringLiteral("DialogButtonBox"), "standardButtons: T.DialogButtonBox.Ok | T.DialogButtonBox.Cancel" },
        { QStringLiteral("GroupBox"), "title: \"Title\"" },
        // Above its parent, the window's top edge, it would lie outside;
        // ours waits before it shows.
        { QStringLiteral("ToolTip"), "x: 10; y: 10; delay: 0" },
    };
    return bases.value(type);
}

// The control's document: the type's base, the row's base and the change,
// each later pair in place of an earlier one of the same key, and only
// pairs whose property `has` tells the type has.
QByteArray appearanceDocument(const QString& type, const QByteArray& prefix, const QList<QByteArray>& parts,
                              const std::function<bool(const QByteArray&)>& has)
{
    QList<std::pair<QByteArray, QByteArray>> pairs;
    QByteArrayList children;
    for (const QByteArray& part : parts) {
        for (QByteArray pair : part.split(';')) {
            pair = pair.trimmed();
            if (pair.isEmpty())
                continue;
            const qsizetype colon = pair.indexOf(':');
            const qsizetype brace = pair.indexOf('{');
            if (colon < 0 || (brace >= 0 && brace < colon)) {
                children << pair;
                continue;
            }
            const QByteArray key = pair.left(colon).trimmed();
            const QByteArray name = key.left(key.indexOf('.') < 0 ? key.size() : key.indexOf('.'));
            // Attached properties are every item's.
            if (!std::isupper(static_cast<unsigned char>(name.front())) && !has(name))
                continue;
            const auto same = std::find_if(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == key; });
            if (same != pairs.end())
                same->second = pair;
            else
                pairs.append({ key, pair });
        }
    }
    QByteArray body = "objectName: \"control\"";
    for (const auto& pair : std::as_const(pairs))
        body += "; " + pair.second;
    QByteArray document = "M." + type.toUtf8() + " { " + body + "\n" + children.join('\n') + " }\n";
    document.replace("M.", prefix);
    return document;
}

// What one control shows at its implicit size, alone in the window.
struct Picture
{
    QImage image;
    QSizeF implicitSize;
    // Two grabs in a row alike: a picture still moving (a running
    // animation) differs from any other by its frame alone.
    bool still = false;
};

std::optional<Picture> pictured(QQmlEngine& engine, QQuickWindow& window, const QByteArray& document, const QUrl& base)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Templates as T\nimport QtQuick.Controls.Fusion as F\n"
                      "import org.vyr.quilt as Q\n"
                          + document,
                      base);
    std::unique_ptr<QObject> object(component.isError() ? nullptr : component.create());
    if (!object)
        return std::nullopt;
    if (auto* item = qobject_cast<QQuickItem*>(object.get())) {
        item->setParentItem(window.contentItem());
    } else if (object->inherits("QQuickPopup")) {
        object->setProperty("parent", QVariant::fromValue(window.contentItem()));
        QMetaObject::invokeMethod(object.get(), "open");
    } else {
        return std::nullopt;
    }
    // Until what it shows stands still: a transition on its way in, or a
    // frame or two before the first.
    QImage image = window.grabWindow();
    bool still = false;
    for (int tries = 0; tries < 10 && !still; ++tries) {
        QTest::qWait(16);
        QImage next = window.grabWindow();
        still = next == image;
        image = std::move(next);
    }
    Picture picture {
        image.convertToFormat(QImage::Format_ARGB32),
        QSizeF(finiteOr0(object->property("implicitWidth")), finiteOr0(object->property("implicitHeight"))), still
    };
    object.reset();
    QCoreApplication::processEvents();
    return picture;
}

qsizetype pixelsApart(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return qsizetype(std::max(a.width(), b.width())) * std::max(a.height(), b.height());
    qsizetype count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            count += lineA[x] != lineB[x];
    }
    return count;
}

// What applications see of the controls beyond their look: focus, the
// pointer's shape, where a popup takes a press, what a list culls, Qt's own
// dialogs and the direction of menus. Each scenario is a document inside an
// application window of the style (its types prefixed "M."), which defines
// `show()` and names what it tests by object names; what it observes is a
// set of facts. Every fact that Fusion shows, the module's controls show too.
using Facts = QSet<QString>;

struct Scenario
{
    const char* name;
    QByteArray document;
    Facts (*observe)(QQuickWindow* window, QObject* root);
    // Facts the module's controls show whatever Fusion shows: where Fusion
    // does not follow the application's layout direction, ours do.
    QStringList required = {};
    bool rightToLeftApplication = false;
    QSize windowSize = QSize(640, 480);
};

Qt::CursorShape cursorAt(QQuickWindow* window, QPointF scenePoint)
{
    // Qt drops a move to where the pointer already is, as after the same
    // scenario in the window before.
    QTest::mouseMove(window, QPoint(window->width() - 1, window->height() - 1));
    QTest::mouseMove(window, scenePoint.toPoint());
    QCoreApplication::processEvents();
    return window->cursor().shape();
}

void clickAt(QQuickWindow* window, QPointF scenePoint)
{
    QTest::mouseClick(window, Qt::LeftButton, {}, scenePoint.toPoint());
    QTest::qWait(20);
}

QPointF sceneCentre(QQuickItem* item)
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

// The last column and row that a popup's box covers with pixels of its own,
// a shadow included: within a margin around `box`, what differs from the
// window's ground left of it.
QPoint drawnBottomRight(QQuickWindow* window, const QRectF& box)
{
    const QImage image = window->grabWindow();
    const QRect around = box.toAlignedRect().adjusted(-4, -4, 4, 4).intersected(image.rect());
    const QColor ground = image.pixelColor(around.left(), around.center().y());
    QPoint last(-1, -1);
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - ground.red()) + qAbs(c.green() - ground.green()) + qAbs(c.blue() - ground.blue()) > 6) {
                last = QPoint(std::max(last.x(), x), std::max(last.y(), y));
            }
        }
    }
    return last;
}

// A popup pressed on the first pixel right of, below and diagonally beyond
// what it draws: which of these presses close it.
Facts pressesBeside(QQuickWindow* window, QObject* root)
{
    Facts facts;
    const char* names[]
        = { "closed by a press right of it", "closed by a press below it", "closed by a press beyond its corner" };
    for (int which = 0; which < 3; ++which) {
        QMetaObject::invokeMethod(root, "show");
        QTest::qWait(50);
        auto* popup = root->property("popup").value<QObject*>();
        auto* background = popup ? popup->property("background").value<QQuickItem*>() : nullptr;
        if (!background || !popup->property("visible").toBool() || background->window() != window) {
            return facts;
        }
        const QRectF box = background->mapRectToScene(background->boundingRect());
        const QPoint last = drawnBottomRight(window, box);
        const QPointF at = which == 0 ? QPointF(last.x() + 1, box.center().y())
            : which == 1              ? QPointF(box.center().x(), last.y() + 1)
                                      : QPointF(last.x() + 1, last.y() + 1);
        // A press outside the window presses nothing of it.
        if (last.x() < 0 || at.x() >= window->width() || at.y() >= window->height()) {
            continue;
        }
        clickAt(window, at);
        if (!popup->property("visible").toBool()) {
            facts << QLatin1StringView(names[which]);
        }
        QMetaObject::invokeMethod(popup, "close");
        QTest::qWait(20);
    }
    return facts;
}

// The application's own list as a menu's content, scrolled to its end.
Facts listCulls(QQuickWindow* window, QObject* root)
{
    Q_UNUSED(window)
    QMetaObject::invokeMethod(root, "show");
    QTest::qWait(50);
    auto* list = root->findChild<QQuickItem*>(QStringLiteral("list"));
    if (!list || !list->isVisible()) {
        return {};
    }
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    QTest::qWait(50);
    const double top = list->property("contentY").toDouble();
    const double bottom = top + list->height();
    bool outOfViewCulled = true;
    bool inViewShown = true;
    for (QQuickItem* item : list->property("contentItem").value<QQuickItem*>()->childItems()) {
        if (!item->property("text").isValid()) {
            continue;
        }
        const bool outOfView = item->y() + item->height() <= top || item->y() >= bottom;
        const bool culled = QQuickItemPrivate::get(item)->culled;
        outOfViewCulled = outOfViewCulled && (!outOfView || culled);
        inViewShown = inViewShown && (outOfView || !culled);
    }
    Facts facts;
    if (outOfViewCulled) {
        facts << QStringLiteral("items out of view are culled");
    }
    if (inViewShown) {
        facts << QStringLiteral("items in view are shown");
    }
    return facts;
}

// The pointer over the points the document names as `probes` (x and y in
// the item named "target").
Facts pointerShapes(QQuickWindow* window, QObject* root)
{
    auto* target = root->findChild<QQuickItem*>(QStringLiteral("target"));
    if (!target) {
        return {};
    }
    Facts facts;
    for (const QVariant& probe : root->property("probes").toList()) {
        const QPointF at = probe.toPointF();
        if (cursorAt(window, target->mapToScene(at)) == Qt::IBeamCursor) {
            facts << QStringLiteral("text cursor at %1, %2").arg(at.x()).arg(at.y());
        }
    }
    return facts;
}

// A menu opened with a sub-menu: where its first item's text, the arrow and
// the sub-menu lie.
Facts menuDirection(QQuickWindow* window, QObject* root)
{
    QMetaObject::invokeMethod(root, "show");
    QTest::qWait(50);
    auto* menu = root->property("popup").value<QObject*>();
    QQuickItem* first = nullptr;
    QQuickItem* opener = nullptr;
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, first), Q_ARG(int, 0));
    QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem*, opener), Q_ARG(int, 1));
    if (!first || !opener) {
        return {};
    }
    Facts facts;
    // The text's ink: what differs much from the item's ground.
    const QImage image = window->grabWindow();
    const QRect row = first->mapRectToScene(first->boundingRect()).toAlignedRect().intersected(image.rect());
    const QColor ground = image.pixelColor(row.left() + 1, row.top() + 1);
    int inkLeft = row.right();
    int inkRight = row.left();
    for (int y = row.top(); y <= row.bottom(); ++y) {
        for (int x = row.left(); x <= row.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.lightness() - ground.lightness()) > 96) {
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
            }
        }
    }
    const double middle = row.center().x();
    if (inkLeft <= inkRight) {
        facts << (inkLeft > middle ? QStringLiteral("text at the end") : QStringLiteral("text at the start"));
    }
    if (auto* arrow = opener->property("arrow").value<QQuickItem*>(); arrow && arrow->isVisible()) {
        facts << (sceneCentre(arrow).x() < sceneCentre(opener).x() ? QStringLiteral("arrow at the start")
                                                                   : QStringLiteral("arrow at the end"));
    }
    clickAt(window, sceneCentre(opener));
    QTest::qWait(50);
    auto* sub = root->findChild<QObject*>(QStringLiteral("sub"));
    auto* subBackground = sub ? sub->property("background").value<QQuickItem*>() : nullptr;
    if (subBackground && sub->property("visible").toBool()) {
        const QRectF box = subBackground->mapRectToScene(subBackground->boundingRect());
        const QRectF item = opener->mapRectToScene(opener->boundingRect());
        facts << (box.center().x() < item.center().x() ? QStringLiteral("sub-menu before its item")
                                                       : QStringLiteral("sub-menu after its item"));
    }
    return facts;
}

// One of Qt's own dialogs with a combo box: its second entry chosen with the
// mouse and then the next one with the keyboard, and whether the dialog
// follows each choice (the document's `follows()`).
Facts dialogChoices(QQuickWindow* window, QObject* root)
{
    Q_UNUSED(window)
    QMetaObject::invokeMethod(root, "show");
    QTest::qWait(300);
    QQuickItem* combo = nullptr;
    for (QWindow* shown : QGuiApplication::topLevelWindows()) {
        auto* quick = qobject_cast<QQuickWindow*>(shown);
        if (!quick || !quick->isVisible()) {
            continue;
        }
        QList<QPointer<QQuickItem>> combos;
        collect(quick->contentItem(), "QQuickComboBox", combos);
        for (const QPointer<QQuickItem>& found : std::as_const(combos)) {
            if (found && found->isVisible() && found->property("count").toInt() > 2) {
                combo = found;
            }
        }
    }
    if (!combo) {
        return {};
    }
    QQuickWindow* at = combo->window();
    Facts facts;
    // Documents whose dialog shows the choice elsewhere say where.
    const auto followed = [&] {
        QVariant followed;
        return root->metaObject()->indexOfMethod("follows(QVariant)") >= 0
            && QMetaObject::invokeMethod(root, "follows", Q_RETURN_ARG(QVariant, followed),
                                         Q_ARG(QVariant, QVariant::fromValue(combo)))
            && followed.toBool();
    };
    combo->setProperty("currentIndex", 0);
    clickAt(at, sceneCentre(combo));
    QTest::qWait(50);
    auto* popup = combo->property("popup").value<QObject*>();
    QList<QPointer<QQuickItem>> entries;
    if (auto* content = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr) {
        collect(content, "QQuickAbstractButton", entries);
    }
    for (const QPointer<QQuickItem>& entry : std::as_const(entries)) {
        if (entry && entry->isVisible() && entry->property("index").toInt() == 1) {
            clickAt(entry->window(), sceneCentre(entry));
            break;
        }
    }
    QTest::qWait(50);
    if (combo->property("currentIndex").toInt() == 1) {
        facts << QStringLiteral("an entry chosen with the mouse");
        if (followed()) {
            facts << QStringLiteral("the dialog follows the mouse's choice");
        }
    }
    combo->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(at, Qt::Key_Space);
    QTest::qWait(50);
    QTest::keyClick(at, Qt::Key_Down);
    QTest::keyClick(at, Qt::Key_Return);
    QTest::qWait(50);
    if (combo->property("currentIndex").toInt() == 2) {
        facts << QStringLiteral("an entry chosen with the keyboard");
    }
    return facts;
}

// A click in the middle of a spin box after a combo box's list was opened
// and closed again, by a second click on the combo box and by the choice of
// an entry.
Facts focusAfterComboBox(QQuickWindow* window, QObject* root)
{
    Facts facts;
    auto* combo = root->findChild<QQuickItem*>(QStringLiteral("combo"));
    auto* spin = root->findChild<QQuickItem*>(QStringLiteral("spin"));
    auto* popup = combo ? combo->property("popup").value<QObject*>() : nullptr;
    if (!spin || !popup)
        return facts;
    const auto shown = [popup] {
        return popup->property("visible").toBool();
    };
    for (const bool choose : { false, true }) {
        const QString way = choose ? QStringLiteral("after a choice: ") : QStringLiteral("after a second click: ");
        clickAt(window, sceneCentre(combo));
        if (!QTest::qWaitFor(shown, 1000))
            return facts;
        QQuickItem* entry = nullptr;
        if (choose) {
            QList<QPointer<QQuickItem>> delegates;
            if (auto* content = popup->property("contentItem").value<QQuickItem*>())
                collect(content, "QQuickAbstractButton", delegates);
            for (const QPointer<QQuickItem>& delegate : std::as_const(delegates)) {
                if (delegate && delegate->property("text").toString() == QStringLiteral("two"))
                    entry = delegate;
            }
            if (!entry)
                return facts;
        }
        clickAt(window, sceneCentre(entry ? entry : combo));
        if (!QTest::qWaitFor([&] { return !shown(); }, 1000))
            return facts;
        clickAt(window, sceneCentre(spin));
        if (spin->hasActiveFocus())
            facts << way + QStringLiteral("the spin box has focus");
        if (window->property("activeFocusControl").value<QQuickItem*>() == spin)
            facts << way + QStringLiteral("the window names the spin box");
    }
    return facts;
}

const QList<Scenario>& scenarios()
{
    static const QList<Scenario> list = {
        { "pointer over an editable combo box",
          "property var probes: [Qt.point(100, 12)]\n"
          "M.ComboBox { objectName: \"target\"; width: 200; height: 24; editable: true; model: [\"a\"] }",
          &pointerShapes },
        { "pointer over a text area beside a bar without input",
          "property var probes: [Qt.point(100, 50), Qt.point(190, 50), Qt.point(195, 50), Qt.point(199, 50)]\n"
          "M.ScrollView { objectName: \"target\"; width: 200; height: 100; M.ScrollBar.vertical.interactive: false\n"
          " M.TextArea { text: \"1\\n2\\n3\\n4\\n5\\n6\\n7\\n8\\n9\\n10\\n11\\n12\" } }",
          &pointerShapes },
        { "menu pressed beside it",
          "property QtObject popup: menu\n function show() { menu.open() }\n"
          "M.Menu { id: menu; x: 20.3; y: 20.6; M.MenuItem { text: \"One with a longer text\" }"
          " M.MenuItem { text: \"Two\" } M.MenuItem { text: \"Three\"; checkable: true } }",
          &pressesBeside },
        { "menu opened at the pointer pressed beside it",
          "property QtObject popup: menu\n function show() { menu.popup(Qt.point(30.5, 40.5)) }\n"
          "M.Menu { id: menu; M.MenuItem { text: \"One\" } M.MenuItem { text: \"Two\" } }",
          &pressesBeside },
        { "popup pressed beside it",
          "property QtObject popup: popup\n function show() { popup.open() }\n"
          "M.Popup { id: popup; x: 20.3; y: 20.6; width: 100.4; height: 80.4 }",
          &pressesBeside },
        { "dialog pressed beside it",
          "property QtObject popup: dialog\n function show() { dialog.open() }\n"
          "M.Dialog { id: dialog; title: \"Title\"; width: 150.4; height: 100.4; standardButtons: M.Dialog.Ok }",
          &pressesBeside },
        { "drawer pressed beside it",
          "property QtObject popup: drawer\n function show() { drawer.open() }\n"
          "M.Drawer { id: drawer; width: 100.4; height: 200.6 }",
          &pressesBeside },
        { "tool tip pressed beside it",
          "property QtObject popup: tip\n function show() { tip.open() }\n"
          "Item { x: 20.3; y: 200.6; width: 40; height: 20\n"
          " M.ToolTip { id: tip; x: 60.4; y: -60.4; text: \"Tip\"; delay: 0; timeout: -1 } }",
          &pressesBeside },
        { "combo box popup pressed beside it",
          "property QtObject popup: combo.popup\n function show() { combo.popup.open() }\n"
          "M.ComboBox { id: combo; x: 20.3; y: 20.6; model: [\"one\", \"two\", \"three\"] }",
          &pressesBeside },
        { "search field popup pressed beside it",
          "property QtObject popup: search.popup\n function show() { search.popup.open() }\n"
          "M.SearchField { id: search; x: 20.3; y: 20.6; suggestionModel: [\"one\", \"two\", \"three\"] }",
          &pressesBeside },
        { "menu with the application's own list",
          "function show() { menu.open() }\n"
          "M.Menu { id: menu; x: 20; y: 20\n"
          " contentItem: ListView { objectName: \"list\"; clip: true; implicitHeight: contentHeight;"
          " model: menu.contentModel }\n"
          " Repeater { model: 30; M.MenuItem { required property int index; text: \"Item \" + index } } }",
          &listCulls,
          {},
          false,
          QSize(400, 300) },
        { "menu mirrored",
          "LayoutMirroring.enabled: true; LayoutMirroring.childrenInherit: true\n"
          "property QtObject popup: menu\n function show() { menu.open() }\n"
          "M.Menu { id: menu; x: 300; y: 20; M.MenuItem { text: \"One\" }"
          " M.Menu { objectName: \"sub\"; title: \"More\"; M.MenuItem { text: \"Inner\" } } }",
          &menuDirection },
        { "menu in an application laid out right to left",
          "property QtObject popup: menu\n function show() { menu.open() }\n"
          "M.Menu { id: menu; x: 300; y: 20; M.MenuItem { text: \"One\" }"
          " M.Menu { objectName: \"sub\"; title: \"More\"; M.MenuItem { text: \"Inner\" } } }",
          &menuDirection,
          { "text at the end", "arrow at the start", "sub-menu before its item" },
          true },
        { "spin box clicked after a combo box was opened and closed",
          "M.ComboBox { objectName: \"combo\"; x: 20; y: 20; width: 150; model: [\"one\", \"two\", \"three\"] }\n"
          "M.SpinBox { objectName: \"spin\"; x: 20; y: 200; width: 150; editable: true; to: 1000 }",
          &focusAfterComboBox },
        { "file dialog's name filters",
          "function show() { dialog.open() }\n function follows(combo) { return dialog.selectedNameFilter.index === 1 "
          "}\n"
          "FileDialog { id: dialog; nameFilters: [\"Text (*.txt)\", \"Images (*.png)\", \"All (*)\"] }",
          &dialogChoices },
        { "font dialog's writing systems", "function show() { dialog.open() }\nFontDialog { id: dialog }",
          &dialogChoices },
        { "colour dialog's colour systems",
          "function show() { dialog.open() }\n function follows(combo) { return combo.parent.parent.mode === 1 }\n"
          "ColorDialog { id: dialog }",
          &dialogChoices },
    };
    return list;
}
} // namespace

class SweepTest : public QObject
{
    Q_OBJECT

    // What the sweeps of one type after another share in a run: an engine
    // and a window, and for the focus sweep an application window of each
    // style. A window costs a graphics context and its shaders, an engine
    // the types of every style it imports: made for each row, they were
    // most of a sweep's time, far more than the controls a row makes. Each
    // row still destroys all it made; what an engine's own first use of a
    // type does is the engines sweep's to judge.
    std::unique_ptr<QQmlEngine> sharedEngine;
    std::unique_ptr<QQuickWindow> sharedWindow;
    std::map<QByteArray, std::unique_ptr<QObject>> focusWindows;

    QQmlEngine& engine()
    {
        if (!sharedEngine)
            sharedEngine = std::make_unique<QQmlEngine>();
        return *sharedEngine;
    }

    // The shared window at `size`, shown; null where it never shows.
    QQuickWindow* window(QSize size)
    {
        if (!sharedWindow) {
            sharedWindow = std::make_unique<QQuickWindow>();
            sharedWindow->resize(size);
            sharedWindow->show();
            if (!QTest::qWaitForWindowExposed(sharedWindow.get()))
                return nullptr;
        } else if (sharedWindow->size() != size) {
            sharedWindow->resize(size);
            settleLayouts(*sharedWindow);
        }
        // Where the last row left the pointer, the next row's control would
        // start hovered: a new window starts without.
        parkPointer(sharedWindow.get());
        return sharedWindow.get();
    }

    // The style's application window (`style` the prefix its types take
    // in focusImports), shown; null where it is not made.
    QQuickWindow* focusWindow(const QByteArray& style, QString* error)
    {
        auto found = focusWindows.find(style);
        if (found == focusWindows.end()) {
            QQmlComponent component(&engine());
            component.setData(focusImports + style + ".ApplicationWindow { width: 400; height: 300 }\n", QUrl());
            std::unique_ptr<QObject> root(component.isError() ? nullptr : component.create());
            if (!qobject_cast<QQuickWindow*>(root.get())) {
                *error = component.errorString();
                return nullptr;
            }
            auto* window = static_cast<QQuickWindow*>(root.get());
            window->show();
            if (!QTest::qWaitForWindowExposed(window)) {
                *error = QStringLiteral("not exposed");
                return nullptr;
            }
            found = focusWindows.emplace(style, std::move(root)).first;
        }
        auto* window = static_cast<QQuickWindow*>(found->second.get());
        parkPointer(window);
        return window;
    }

    static inline const QByteArray focusImports = "import QtQuick\nimport QtQuick.Controls.Basic as B\n"
                                                  "import QtQuick.Controls.Fusion as F\nimport org.vyr.quilt as Q\n";

private Q_SLOTS:
    void initTestCase()
    {
        const QString styles
            = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quilt/styles");
        if (qEnvironmentVariable("QUILT_SWEEP_STYLE") == QStringLiteral("halcyon")) {
            // The harness hides the installed data: bring the shipped style
            // into the test's own data home before anything looks for it.
            QVERIFY(copyFolder(qEnvironmentVariable("QUILT_TEST_SHIPPED_STYLES") + QStringLiteral("/halcyon"),
                               styles + QStringLiteral("/halcyon")));
        } else if (qEnvironmentVariable("QUILT_SWEEP_STYLE") == QStringLiteral("fonts")) {
            // A style that gives every element a font of its own, in points,
            // over which the application's font in pixels has to win.
            QVERIFY(!QuiltTest::writePackage(styles, QStringLiteral("quilt-sweep-fonts"),
                                             R"({"input-type": "css", "name": "quilt-sweep-fonts"})",
                                             { { QStringLiteral("contents/css/style.css"),
                                                 "* { font-family: \"QuiltSweepFamily\"; font-size: 11pt;"
                                                 " font-weight: bold; }\n" } })
                         .isEmpty());
        }
        // The registry reports a missing default style once, when it first
        // looks for it: that report is not the controls'.
        Quilt::StyleRegistry::instance()->defaultStyle();
        previousHandler = qInstallMessageHandler(recordMessage);
        previousAddHook = reinterpret_cast<QHooks::AddQObjectCallback>(qtHookData[QHooks::AddQObject]);
        qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(&countObject);
    }

    void cleanupTestCase()
    {
        // What the shared engine's documents say as they go is theirs too.
        takeMessages();
        focusWindows.clear();
        sharedWindow.reset();
        sharedEngine.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        settle();
        const QList<Message> own = takeOwnMessages();
        const auto restore = qScopeGuard([] {
            qtHookData[QHooks::AddQObject] = reinterpret_cast<quintptr>(previousAddHook);
            qInstallMessageHandler(previousHandler);
        });
        QVERIFY2(own.isEmpty(), qPrintable(joined(own)));
    }

    void family_data()
    {
        QTest::addColumn<QString>("path");
        const QStringList paths = documents(qEnvironmentVariable("QUILT_SWEEP_DIR"));
        QVERIFY(!paths.isEmpty());
        for (const QString& path : paths)
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
    }

    void family()
    {
        QFETCH(QString, path);
        takeMessages();
        {
            QQmlEngine engine;
            QQmlComponent component(&engine, QUrl::fromLocalFile(path));
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            auto* item = qobject_cast<QQuickItem*>(object.get());
            QVERIFY(item);

            QQuickWindow window;
            window.resize(800, 600);
            item->setParentItem(window.contentItem());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            // Each family may drive its controls from a function of its own.
            if (item->metaObject()->indexOfMethod("drive()") >= 0)
                QMetaObject::invokeMethod(item, "drive");
            QTest::qWait(50);
            item->setProperty("enabled", false);
            QTest::qWait(10);
            item->setProperty("enabled", true);
            QTest::qWait(10);
        }
        const QList<Message> seen = takeMessages();
        QVERIFY2(seen.isEmpty(), qPrintable(joined(seen)));
    }

    // Every family made in one engine after another, as applications that
    // open each window with an engine of its own do, and text controls as a
    // list's delegates: a QML type's meta-object goes with its engine, and
    // the next engine's types may be built where it was.
    void newEngines_data()
    {
        if (qEnvironmentVariableIsSet("QUILT_SWEEP_FORMS_APART") && QCoreApplication::arguments().size() < 2)
            QSKIP("The engines run in a process of their own");
        QTest::addColumn<QString>("path");
        const QStringList paths = documents(qEnvironmentVariable("QUILT_SWEEP_DIR"));
        QVERIFY(!paths.isEmpty());
        for (const QString& path : paths)
            QTest::newRow(qPrintable(QFileInfo(path).fileName())) << path;
        QTest::newRow("text controls as delegates") << QString();
    }

    // The two text controls follow the same state properties, at other
    // indices: made in turns, each in a new engine, the one made second
    // finds the first one's class gone and its own built in its place.
    void textControlsInTurns()
    {
        for (int round = 0; round < 8; ++round) {
            const QByteArray type = round % 2 ? "TextField" : "TextArea";
            QQmlEngine engine;
            QQmlComponent component(&engine);
            component.setData("import QtQuick.Controls\n" + type + " { placeholderText: \"placeholder\" }\n", QUrl());
            std::unique_ptr<QObject> control(component.create());
            QVERIFY2(control, qPrintable(component.errorString()));
            auto* element = QuiltQuickTest::attached<Quilt::Quick::QuickElement>(control.get());
            QVERIFY(element);
            QVERIFY2(!element->element()->states().testFlag(Quilt::Element::State::Hovered), type.constData());
        }
    }

    void newEngines()
    {
        QFETCH(QString, path);
        const QByteArray delegates = "import QtQuick\n"
                                     "import QtQuick.Controls\n"
                                     "Pane {\n"
                                     "    width: 240; height: 240\n"
                                     "    font.pixelSize: 40\n"
                                     "    ListView {\n"
                                     "        anchors.fill: parent\n"
                                     "        model: 2\n"
                                     "        delegate: Column {\n"
                                     "            Control {}\n"
                                     "            Label { text: \"label\" }\n"
                                     "            TextArea { text: \"area\" }\n"
                                     "            TextField { text: \"field\" }\n"
                                     "        }\n"
                                     "    }\n"
                                     "}\n";
        takeMessages();
        for (int round = 0; round < 6; ++round) {
            QQmlEngine engine;
            QQmlComponent component(&engine);
            if (path.isEmpty())
                component.setData(delegates, QUrl());
            else
                component.loadUrl(QUrl::fromLocalFile(path));
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            auto* item = qobject_cast<QQuickItem*>(object.get());
            QVERIFY(item);
            QQuickWindow window;
            window.resize(800, 600);
            item->setParentItem(window.contentItem());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            settle();
            object.reset();
            settle();
        }
        const QList<Message> seen = takeMessages();
        QVERIFY2(seen.isEmpty(), qPrintable(joined(seen)));
    }

    // Every control of the module made in a window and destroyed while it
    // is hovered, pressed, scrolled by the wheel or has its popup open, with
    // its parent or after it left the scene; a button's action goes away
    // first. These controls are given nothing
    // unusual, so any warning fails, Qt's as well.
    void teardown_data()
    {
        // CTest runs each state in a process of its own, so that under the
        // sanitizers no process comes near the time limit.
        const QString only = qEnvironmentVariable("QUILT_SWEEP_TEARDOWN_STATE");
        if (qEnvironmentVariableIsSet("QUILT_SWEEP_FORMS_APART") && only.isEmpty())
            QSKIP("The teardown states run one by one");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("state");
        const QStringList types = moduleTypes();
        QVERIFY2(!types.isEmpty(), "The module's qmldir is not on QML_IMPORT_PATH");
        for (const QString& type : types) {
            for (const char* state : { "hovered", "pressed", "wheel", "destroyed by the wheel", "popup",
                                       "context gone first", "parent gone first", "reparented to null" }) {
                if (!only.isEmpty() && only != QLatin1StringView(state))
                    continue;
                QTest::newRow(qPrintable(type + u'/' + QLatin1StringView(state))) << type << QString::fromLatin1(state);
            }
        }
    }

    void teardown()
    {
        QFETCH(QString, type);
        QFETCH(QString, state);
        takeMessages();
        {
            // An engine of the row's own, which goes at its end with all it
            // still holds; the window is the run's.
            QQmlEngine engine;
            QQuickWindow* const shown = this->window(QSize(400, 300));
            QVERIFY(shown);
            QQuickWindow& window = *shown;

            QQmlComponent component(&engine);
            component.setData(teardownDocument(engine, type), QUrl());
            // Owned by the engine, unless a state lets go of it first.
            auto* context = new QQmlContext(&engine, &engine);
            std::unique_ptr<QObject> object(component.create(context));
            QVERIFY2(object, qPrintable(component.errorString()));

            QQmlComponent actionComponent(&engine);
            actionComponent.setData("import QtQuick.Templates as T\n"
                                    "T.Action { text: \"Act\"; shortcut: \"Ctrl+K\"; checkable: true }\n",
                                    QUrl());
            std::unique_ptr<QObject> action;
            if (object->metaObject()->indexOfProperty("action") >= 0) {
                action.reset(actionComponent.create());
                QVERIFY2(action, qPrintable(actionComponent.errorString()));
                object->setProperty("action", QVariant::fromValue(action.get()));
            }

            // A window of the module's shows itself; a popup opens in ours.
            QQuickWindow* target = &window;
            auto* item = qobject_cast<QQuickItem*>(object.get());
            if (auto* own = qobject_cast<QQuickWindow*>(object.get())) {
                own->resize(300, 200);
                own->show();
                QVERIFY(QTest::qWaitForWindowExposed(own));
                target = own;
                item = own->contentItem();
            } else if (item) {
                item->setParentItem(window.contentItem());
                if (item->width() <= 0)
                    item->setWidth(120);
                if (item->height() <= 0)
                    item->setHeight(40);
            } else if (object->inherits("QQuickPopup")) {
                object->setProperty("parent", QVariant::fromValue(window.contentItem()));
                item = object->property("contentItem").value<QQuickItem*>();
                QMetaObject::invokeMethod(object.get(), "open");
            }
            settle();
            const QPoint centre
                = item && item->window() == target ? centreOf(item).value_or(QPoint(10, 10)) : QPoint(10, 10);

            QTest::mouseMove(target, centre);
            settle();
            if (state == QStringLiteral("pressed")) {
                QTest::mousePress(target, Qt::LeftButton, {}, centre);
                QCoreApplication::processEvents();
            } else if (state == QStringLiteral("wheel")) {
                sendWheel(target, centre);
            } else if (state == QStringLiteral("destroyed by the wheel")) {
                // As an application destroys a control from its handler of
                // a change the wheel makes, while the wheel event is handled.
                QObject* raw = object.get();
                QObject::connect(raw, &QObject::destroyed, [&object] { (void)object.release(); });
                SenderDestroyer destroyer;
                if (raw->metaObject()->indexOfSignal("valueChanged()") >= 0)
                    QObject::connect(raw, SIGNAL(valueChanged()), &destroyer, SLOT(destroySender()));
                sendWheel(target, centre);
            } else if (state == QStringLiteral("popup")) {
                QTest::mouseClick(target, Qt::RightButton, {}, centre);
                if (object->inherits("QQuickPopup"))
                    QMetaObject::invokeMethod(object.get(), "open");
                else if (object->metaObject()->indexOfProperty("popup") >= 0)
                    openPopups({ object->property("popup").value<QObject*>() });
                settle();
            }

            action.reset();
            QCoreApplication::processEvents();
            if (state == QStringLiteral("reparented to null")) {
                // Taken out of the scene first, as a view or a layout does with
                // what it lets go of, and destroyed later.
                if (object->inherits("QQuickPopup"))
                    object->setProperty("parent", QVariant::fromValue<QQuickItem*>(nullptr));
                else if (auto* own = qobject_cast<QQuickItem*>(object.get()))
                    own->setParentItem(nullptr);
                settle();
            }
            if (state == QStringLiteral("parent gone first")) {
                // Hovered, in an item that script destroys: the control goes
                // with it, after it has lost its parent.
                QQmlComponent holderComponent(&engine);
                holderComponent.setData("import QtQuick\nItem { width: 400; height: 300 }\n", QUrl());
                auto* holder = qobject_cast<QQuickItem*>(holderComponent.create(context));
                QVERIFY2(holder, qPrintable(holderComponent.errorString()));
                holder->setParentItem(window.contentItem());
                QObject* raw = object.release();
                raw->setParent(holder);
                if (auto* own = qobject_cast<QQuickItem*>(raw); own && own->parentItem() == window.contentItem())
                    own->setParentItem(holder);
                else if (raw->inherits("QQuickPopup"))
                    raw->setProperty("parent", QVariant::fromValue(holder));
                settle();
                QTest::mouseMove(target, centre);
                settle();
                destroyAsQml(holder);
            } else if (state == QStringLiteral("context gone first")) {
                // As a loader lets go of what it loaded.
                delete context;
                QCoreApplication::processEvents();
                object.reset();
            } else if (object) {
                QObject* raw = object.get();
                QObject::connect(raw, &QObject::destroyed, [&object] { (void)object.release(); });
                destroyAsQml(raw);
            }
            if (state == QStringLiteral("pressed"))
                QTest::mouseRelease(&window, Qt::LeftButton, {}, centre);
            settle();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        settle();
        const QList<Message> seen = takeMessages();
        QVERIFY2(seen.isEmpty(), qPrintable(joined(seen)));
    }

    void absurd_data()
    {
        // CTest runs each form in a process of its own (absurd:<form>).
        if (qEnvironmentVariableIsSet("QUILT_SWEEP_FORMS_APART") && QCoreApplication::arguments().size() < 2)
            QSKIP("The absurd forms run one by one");
        QTest::addColumn<QString>("path");
        const QStringList paths = documents(qEnvironmentVariable("QUILT_SWEEP_DIR") + QStringLiteral("/absurd"));
        QVERIFY(!paths.isEmpty());
        for (const QString& path : paths)
            QTest::newRow(qPrintable(QFileInfo(path).baseName())) << path;
    }

    // Every type of the module, the singleton included, is given absurd
    // values in some form; a type added later must join one.
    void absurdFormsNameEveryType()
    {
        QStringList types = moduleTypes();
        QVERIFY2(!types.isEmpty(), "The module's qmldir is not on QML_IMPORT_PATH");
        types << QStringLiteral("Calendar");
        QString forms;
        for (const QString& path : documents(qEnvironmentVariable("QUILT_SWEEP_DIR") + QStringLiteral("/absurd"))) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
            forms += QString::fromUtf8(file.readAll());
        }
        QStringList missing;
        for (const QString& type : std::as_const(types)) {
            const QRegularExpression named(QStringLiteral("\\b%1\\b").arg(type));
            if (!forms.contains(named))
                missing << type;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("No absurd form names: ") + missing.join(u", ")));
    }

    // Left to right, then right to left, then disabled as well: each time
    // shown, touched and with every popup opened; then destroyed with the
    // popups open.
    void absurd()
    {
        QFETCH(QString, path);
        takeMessages();
        {
            QQuickWindow window;
            window.resize(800, 600);
            QQmlEngine engine;
            // The lasting states come from a frame around the document.
            QQmlComponent frame(&engine);
            frame.setData("import QtQuick\n"
                          "Item {\n"
                          "    property bool mirrored\n"
                          "    anchors.fill: parent\n"
                          "    LayoutMirroring.enabled: mirrored\n"
                          "    LayoutMirroring.childrenInherit: true\n"
                          "}\n",
                          QUrl());
            std::unique_ptr<QObject> around(frame.create());
            QVERIFY2(around, qPrintable(frame.errorString()));
            auto* aroundItem = qobject_cast<QQuickItem*>(around.get());
            aroundItem->setParentItem(window.contentItem());

            QQmlComponent component(&engine, QUrl::fromLocalFile(path));
            std::unique_ptr<QObject> object(component.create());
            QVERIFY2(object, qPrintable(component.errorString()));
            auto* item = qobject_cast<QQuickItem*>(object.get());
            QVERIFY(item);
            item->setParentItem(aroundItem);
            const QList<QPointer<QObject>> popups = popupsOf(item);

            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            const auto drive = [&] {
                settle();
                touchControls(&window);
                openPopups(popups);
                settle();
                touchControls(&window);
                settle();
            };
            drive();
            aroundItem->setProperty("mirrored", true);
            drive();
            // Popups do not inherit the state of the item they are declared
            // in: they are given it.
            aroundItem->setEnabled(false);
            for (const QPointer<QObject>& popup : popups) {
                if (popup)
                    popup->setProperty("enabled", false);
            }
            drive();
            openPopups(popups);
            settle();
            object.reset();
            settle();
        }
        // Qt's own complaints about absurd input are its business; the
        // module's documents stay silent.
        const QList<Message> own = takeOwnMessages();
        QVERIFY2(own.isEmpty(), qPrintable(joined(own)));
    }

    // What applications do to controls, each done to every type of the
    // module and to Fusion's type of the same name in the same run: no
    // text, a label that comes later, an icon by name, by a relative URL and
    // by a resource URL, their own content item and background, inside a
    // tool bar, a scroll view, a menu and as a list's delegate, their own
    // font, and a click in the frame that made the control. Each leaves no
    // warning of the module; a control's implicit size is not below its
    // background's, nor zero where Fusion's is not; a button's label does
    // not overlap its indicator; and a click at its centre reaches it
    // wherever one reaches Fusion's.
    void applicationUses_data()
    {
        // CTest runs them in a process of their own (applicationUses).
        if (qEnvironmentVariableIsSet("QUILT_SWEEP_FORMS_APART") && QCoreApplication::arguments().size() < 2)
            QSKIP("The applications' uses run in a process of their own");
        addOwnTypeRows();
    }

    void applicationUses()
    {
        QFETCH(QString, type);
        takeMessages();
        QStringList faults;
        const bool withShippedStyle = qEnvironmentVariable("QUILT_SWEEP_STYLE") == QStringLiteral("halcyon");
        QQmlEngine& engine = this->engine();
        QQuickWindow* const shown = this->window(QSize(400, 300));
        QVERIFY(shown);
        QQuickWindow& window = *shown;
        const QUrl base = QUrl::fromLocalFile(qEnvironmentVariable("QUILT_SWEEP_DIR") + QStringLiteral("/uses.qml"));

        for (const Use& use : uses()) {
            // The same use under both styles; Fusion's tells what Qt's
            // contract gives.
            std::optional<Measure> fusion;
            std::optional<Measure> ours;
            for (const bool own : { false, true }) {
                const QByteArray prefix = own ? "Q." : "F.";
                QByteArray control = prefix + type.toUtf8() + " { objectName: \"control\"; " + use.body + " }";
                QByteArray around = use.around;
                around.replace("M.", prefix);
                around.replace("CONTROL", control);
                // The window's palette, set and reset around the use.
                const QMetaProperty windowPalette
                    = window.metaObject()->property(window.metaObject()->indexOfProperty("palette"));
                const auto resetWindowPalette = qScopeGuard([&] {
                    if (use.paletteOnWindow)
                        windowPalette.reset(&window);
                });
                // Ours is made a second time with the grounds' second
                // colours, to tell what follows them.
                std::optional<Measure> first;
                for (const bool other : { false, true }) {
                    if (other && (!own || !use.palette || !first))
                        break;
                    QByteArray document = around;
                    document.replace("PALETTE", paletteDeclarations(other));
                    if (use.paletteOnWindow) {
                        QObject* palette = windowPalette.read(&window).value<QObject*>();
                        QVERIFY(palette);
                        for (const PaletteRole& role : applicationPalette())
                            palette->setProperty(role.role, other ? role.other : role.color);
                    }
                    QQmlComponent component(&engine);
                    component.setData("import QtQuick\nimport QtQuick.Controls.Fusion as F\n"
                                      "import org.vyr.quilt as Q\n"
                                          + document + "\n",
                                      base);
                    std::unique_ptr<QObject> object(component.isError() ? nullptr : component.create());
                    if (!object) {
                        // Fusion lacks a few of the module's types, and a use
                        // may name a property a type does not have.
                        if (own && fusion && !other)
                            faults << QStringLiteral("%1: not made: %2")
                                          .arg(QLatin1StringView(use.name), component.errorString());
                        break;
                    }
                    if (own && !fusion)
                        break;
                    const std::optional<Measure> measure = measured(object.get(), &window, use);
                    if (!other) {
                        first = measure;
                    } else if (measure) {
                        first->grounds = groundsFollowed(first->image, measure->image);
                    }
                    // Destroyed before the next is made, with its popups.
                    object.reset();
                    QCoreApplication::processEvents();
                }
                (own ? ours : fusion) = first;
                if (own && !fusion)
                    break;
            }
            if (!ours || !fusion)
                continue;
            const QString where = QStringLiteral("%1, %2").arg(type, QLatin1StringView(use.name));
            const auto excused = [&](const char* check) {
                return lookOfTheStyle(type, QLatin1StringView(use.name), QLatin1StringView(check));
            };
            // Types whose implicit size Qt does not take from the background
            // (a label, say) may be smaller than it under Fusion too.
            const auto belowBackground = [](const Measure& measure) {
                return measure.implicitSize.width() + 0.5 < measure.backgroundSize.width()
                    || measure.implicitSize.height() + 0.5 < measure.backgroundSize.height();
            };
            if (belowBackground(*ours) && !belowBackground(*fusion) && !excused("background")) {
                faults << QStringLiteral("%1: implicit size %2 x %3 below its background's %4 x %5")
                              .arg(where)
                              .arg(ours->implicitSize.width())
                              .arg(ours->implicitSize.height())
                              .arg(ours->backgroundSize.width())
                              .arg(ours->backgroundSize.height());
            }
            if (ours->labelOverIndicator && !excused("indicator"))
                faults << where + QStringLiteral(": the label overlaps the indicator");
            // Sizes, and so where a click lands, come from the style: a style
            // without rules, and the plain look without any style, give few.
            if (!withShippedStyle)
                continue;
            if (((fusion->implicitSize.width() > 0 && ours->implicitSize.width() <= 0)
                 || (fusion->implicitSize.height() > 0 && ours->implicitSize.height() <= 0))
                && !excused("size")) {
                faults << QStringLiteral("%1: implicit size %2 x %3 where Fusion's is %4 x %5")
                              .arg(where)
                              .arg(ours->implicitSize.width())
                              .arg(ours->implicitSize.height())
                              .arg(fusion->implicitSize.width())
                              .arg(fusion->implicitSize.height());
            }
            if (fusion->clickReached && !ours->clickReached && !excused("click"))
                faults << where + QStringLiteral(": a click at its centre does not reach it");
            if (fusion->firstClickReached && !ours->firstClickReached && !excused("first click"))
                faults << where + QStringLiteral(": a click in the frame that made it does not reach it");
            // Where the application's colour shows under Fusion, it shows
            // under the style; texts that read under Fusion read.
            for (qsizetype i = 0; i < ours->grounds.size() && i < fusion->grounds.size(); ++i) {
                const int theirs = fusion->grounds.at(i);
                const double theirShare = theirs / fusion->area;
                const double ourShare = ours->grounds.at(i) / ours->area;
                if (theirs >= 20 && theirShare >= 0.01 && ourShare * 3 < theirShare && !excused("palette"))
                    faults << QStringLiteral("%1: %2% of it in palette.%3, %4% under Fusion")
                                  .arg(where)
                                  .arg(ourShare * 100, 0, 'f', 1)
                                  .arg(QLatin1StringView(applicationPalette().at(i).role))
                                  .arg(theirShare * 100, 0, 'f', 1);
            }
            if (use.palette && fusion->unreadable.isEmpty() && !ours->unreadable.isEmpty() && !excused("palette"))
                faults << where + QStringLiteral(": texts do not read: ") + ours->unreadable.join(u"; ");
        }
        const QList<Message> own = takeOwnMessages();
        QVERIFY2(own.isEmpty(), qPrintable(joined(own)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // A font that the application gives the window, a parent, a popup or
    // the control itself, done to every type of the module and to Basic's
    // type of the same name in the same run: wherever it reaches Basic's
    // control, it reaches ours, and wherever every text that Basic's draws
    // is in it, every text that ours draws is too.
    void applicationFonts_data()
    {
        // CTest runs them in a process of their own (applicationFonts).
        if (qEnvironmentVariableIsSet("QUILT_SWEEP_FORMS_APART") && QCoreApplication::arguments().size() < 2)
            QSKIP("The applications' fonts run in a process of their own");
        QTest::addColumn<QString>("type");
        const QStringList types = moduleTypes();
        QVERIFY2(!types.isEmpty(), "The module's qmldir is not on QML_IMPORT_PATH");
        // The module's own helpers, which Basic does not have, and what
        // holds controls rather than being one.
        static const QStringList skipped = {
            QStringLiteral("DefaultContentItem"),
            QStringLiteral("DisplayAttribute"),
            QStringLiteral("TextFieldContextMenu"),
            QStringLiteral("ApplicationWindow"),
            QStringLiteral("Action"),
            QStringLiteral("ActionGroup"),
        };
        for (const QString& type : types) {
            if (!skipped.contains(type))
                QTest::newRow(qPrintable(type)) << type;
        }
    }

    void applicationFonts()
    {
        QFETCH(QString, type);
        takeMessages();
        QStringList faults;
        QQmlEngine& engine = this->engine();
        QQuickWindow* const shown = this->window(QSize(400, 300));
        QVERIFY(shown);
        QQuickWindow& window = *shown;
        const int size = 25;
        const QByteArray font = "font.pixelSize: " + QByteArray::number(size);
        // Those that show no text as the teardown sweep makes them.
        static const QHash<QString, QByteArray> showingText = {
            { QStringLiteral("GroupBox"), "GroupBox { title: \"Title\" }\n" },
            { QStringLiteral("HorizontalHeaderView"),
              "HorizontalHeaderView { width: 200; height: 40; model: [\"One\", \"Two\"] }\n" },
            { QStringLiteral("VerticalHeaderView"),
              "VerticalHeaderView { width: 60; height: 100; model: [\"One\", \"Two\"] }\n" },
        };
        QByteArray object = showingText.value(type, teardownObject(engine, type));
        // The control is the delegate where a view makes it.
        const QByteArray bare = type.toUtf8() + " {}";
        const qsizetype controlAt
            = object.contains(bare) ? object.indexOf(bare) + type.size() + 2 : object.indexOf('{') + 1;
        for (const FontForm& form : fontForms) {
            std::optional<FontsSeen> basic;
            std::optional<FontsSeen> ours;
            for (const bool own : { false, true }) {
                QByteArray control = object;
                control.insert(controlAt, QByteArray("objectName: \"control\"; ") + form.control);
                QByteArray document = QByteArray(form.document).replace("OBJECT", control).replace("FONT", font);
                QQmlComponent component(&engine);
                component.setData(
                    QByteArray("import QtQuick\nimport QtQuick.Templates as T\nimport Qt.labs.qmlmodels\n")
                        + (own ? "import org.vyr.quilt\n" : "import QtQuick.Controls.Basic\n") + document,
                    QUrl());
                std::unique_ptr<QObject> root(component.isError() ? nullptr : component.create());
                if (!root) {
                    // A type without a font of its own (a header view) is
                    // given none.
                    if (own && basic)
                        faults << QStringLiteral("%1: not made: %2")
                                      .arg(QLatin1StringView(form.name), component.errorString());
                    continue;
                }
                if (own && !basic)
                    break;
                if (auto* item = qobject_cast<QQuickItem*>(root.get()))
                    item->setParentItem(window.contentItem());
                // The popup around, then the control where it is one.
                for (const QString& name : { QStringLiteral("around"), QStringLiteral("control") }) {
                    for (QObject* popup : root->findChildren<QObject*>(name)) {
                        if (popup->inherits("QQuickPopup"))
                            QMetaObject::invokeMethod(popup, "open");
                    }
                }
                settle();
                (own ? ours : basic) = fontsSeen(root.get(), size);
                root.reset();
                QCoreApplication::processEvents();
            }
            if (!ours || !basic)
                continue;
            const QString where = QStringLiteral("%1, the font on the %2").arg(type, QLatin1StringView(form.name));
            if (basic->controlsAtSize && !ours->controlsAtSize)
                faults << where + QStringLiteral(": the control's font is not the application's: ")
                        + ours->controls.join(QStringLiteral(", "));
            if (!basic->texts.isEmpty() && basic->textsAtSize && !ours->textsAtSize)
                faults << where + QStringLiteral(": a text is not in the application's font: ")
                        + ours->texts.join(QStringLiteral(", "));
        }
        const QList<Message> own = takeOwnMessages();
        QVERIFY2(own.isEmpty(), qPrintable(joined(own)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Every control laid out left to right and mirrored, with unequal side
    // paddings, beside Basic's control of the same name in the same run. A
    // control's paddings are its physical edges in either direction, and
    // mirroring flips what lies between them: wherever Basic's content
    // item, label and indicator stay inside [leftPadding, width -
    // rightPadding], ours do; the label leans to the side Basic's leans to,
    // the indicator lies on the side of the label Basic's lies on; and a
    // change of the right padding moves our label the way it moves Basic's.
    void mirroredPaddings_data()
    {
        if (qEnvironmentVariableIsSet("QUILT_SWEEP_FORMS_APART") && QCoreApplication::arguments().size() < 2)
            QSKIP("The mirrored paddings run in a process of their own");
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("mirrored");
        const QStringList types = moduleTypes();
        QVERIFY2(!types.isEmpty(), "The module's qmldir is not on QML_IMPORT_PATH");
        for (const QString& type : types) {
            if (madeByOthers().contains(type))
                continue;
            for (const bool mirrored : { false, true }) {
                QTest::newRow(qPrintable(type + (mirrored ? QStringLiteral(", mirrored") : QString())))
                    << type << mirrored;
            }
        }
    }

    void mirroredPaddings()
    {
        QFETCH(QString, type);
        QFETCH(bool, mirrored);
        takeMessages();
        QQmlEngine& engine = this->engine();
        QQuickWindow* const shown = this->window(QSize(400, 300));
        QVERIFY(shown);
        QQuickWindow& window = *shown;
        // A menu item shows its indicator only where it is checked.
        const QByteArray extra = type == QStringLiteral("MenuItem") ? "checkable: true; checked: true; " : "";
        QByteArray object = teardownObject(engine, type);
        object.insert(object.indexOf('{') + 1,
                      "objectName: \"control\"; width: 300; leftPadding: 10; rightPadding: 40; " + extra
                          + "LayoutMirroring.enabled: " + (mirrored ? "true" : "false")
                          + "; LayoutMirroring.childrenInherit: true\n");

        struct Seen
        {
            Placement before;
            Placement after;
        };
        std::optional<Seen> basic;
        std::optional<Seen> ours;
        for (const bool own : { false, true }) {
            QQmlComponent component(&engine);
            component.setData(QByteArray("import QtQuick\nimport QtQuick.Templates as T\nimport Qt.labs.qmlmodels\n")
                                  + (own ? "import org.vyr.quilt\n" : "import QtQuick.Controls.Basic\n") + object,
                              QUrl());
            std::unique_ptr<QObject> root(component.isError() ? nullptr : component.create());
            auto* control = qobject_cast<QQuickItem*>(root.get());
            // Popups and what Basic lacks lay out nothing across an item.
            if (!control || !control->inherits("QQuickControl")) {
                if (own && basic)
                    QFAIL(qPrintable(QStringLiteral("not made: ") + component.errorString()));
                break;
            }
            control->setParentItem(window.contentItem());
            settleLayouts(window);
            Seen seen { placementOf(control), {} };
            control->setProperty("rightPadding", 80);
            settleLayouts(window);
            seen.after = placementOf(control);
            (own ? ours : basic) = seen;
        }
        if (!basic)
            QSKIP("Not a control that Basic lays out across an item");
        QVERIFY(ours);
        // Their texts are the cells of a view, each placed by the view.
        static const QStringList views = { QStringLiteral("DayOfWeekRow"), QStringLiteral("MonthGrid"),
                                           QStringLiteral("WeekNumberColumn"), QStringLiteral("Tumbler") };
        if (views.contains(type)) {
            for (Seen* seen : { &*basic, &*ours }) {
                seen->before.ink.reset();
                seen->after.ink.reset();
            }
        }

        QStringList faults;
        const auto check = [&](const char* when, const Placement& b, const Placement& o, double right) {
            const double left = 10;
            const auto inside = [&](const QRectF& r) {
                return r.left() >= left - 1 && r.right() <= right + 1;
            };
            const auto where = [](const std::optional<QRectF>& r) {
                return r ? QStringLiteral("%1..%2").arg(r->left()).arg(r->right()) : QStringLiteral("none");
            };
            const QString prefix
                = QStringLiteral("%1, rightPadding %2: ").arg(QLatin1StringView(when)).arg(300 - right);
            // A part the style does not draw (no size) has no place to check.
            if (b.content && inside(*b.content) && o.content && !inside(*o.content))
                faults << prefix
                        + QStringLiteral("content item at %1, Basic's at %2").arg(where(o.content), where(b.content));
            if (b.ink && inside(*b.ink) && (!o.ink || !inside(*o.ink)))
                faults << prefix + QStringLiteral("label at %1, Basic's at %2").arg(where(o.ink), where(b.ink));
            if (b.ink && o.ink && b.label && o.label) {
                const int side = sideIn(*b.ink, left, right);
                if (sideIn(*o.ink, left, right) != side
                    && !lookOfTheStyle(type, QLatin1StringView("mirrored paddings"), QLatin1StringView("label side")))
                    faults << prefix
                            + QStringLiteral("label at %1 leans the other way than Basic's at %2")
                                  .arg(where(o.ink), where(b.ink));
            }
            if (b.indicator && inside(*b.indicator) && o.indicator && !inside(*o.indicator))
                faults << prefix
                        + QStringLiteral("indicator at %1, Basic's at %2").arg(where(o.indicator), where(b.indicator));
            if (b.indicator && b.ink && o.indicator && o.ink
                && (b.indicator->center().x() < b.ink->center().x())
                    != (o.indicator->center().x() < o.ink->center().x()))
                faults << prefix
                        + QStringLiteral("indicator at %1 on the other side of the label at %2 than Basic's")
                              .arg(where(o.indicator), where(o.ink));
        };
        check("created", basic->before, ours->before, 260);
        check("changed", basic->after, ours->after, 220);
        // Aligned alike, the labels move alike: where Basic's leaves the
        // right padding's way, ours does.
        if (basic->before.ink && basic->after.ink && ours->before.ink && ours->after.ink && basic->before.label
            && ours->before.label && sideIn(*basic->before.ink, 10, 260) == sideIn(*ours->before.ink, 10, 260)) {
            const double basicMove = basic->after.ink->right() - basic->before.ink->right();
            const double ourMove = ours->after.ink->right() - ours->before.ink->right();
            const auto way = [](double move) {
                return move <= -1 ? -1 : move >= 1 ? 1 : 0;
            };
            if (way(ourMove) != way(basicMove))
                faults << QStringLiteral("the label moved by %1 as rightPadding grew, Basic's by %2")
                              .arg(ourMove)
                              .arg(basicMove);
        }
        const QList<Message> own = takeOwnMessages();
        QVERIFY2(own.isEmpty(), qPrintable(joined(own)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Every documented property that changes a control's look under Fusion
    // (appearances()), given to every type of the module that has it and to
    // Fusion's type of the same name, each alone in a window at its
    // implicit size: wherever Fusion's picture or implicit size changes
    // clearly, ours changes too. A style that draws a property its own way
    // still draws it; one that drops it leaves an application's setting
    // without effect.
    void appearanceProperties_data()
    {
        if (qEnvironmentVariableIsSet("QUILT_SWEEP_FORMS_APART") && QCoreApplication::arguments().size() < 2)
            QSKIP("The appearance properties run in a process of their own");
        addOwnTypeRows();
    }

    void appearanceProperties()
    {
        QFETCH(QString, type);
        takeMessages();
        QQmlEngine& engine = this->engine();
        QQuickWindow* const shown = this->window(QSize(480, 360));
        QVERIFY(shown);
        QQuickWindow& window = *shown;
        const QUrl base = QUrl::fromLocalFile(qEnvironmentVariable("QUILT_SWEEP_DIR") + QStringLiteral("/uses.qml"));

        // The properties come from our type; Fusion's lacks what it lacks
        // and is then not made.
        QQmlComponent probe(&engine);
        probe.setData("import org.vyr.quilt\n" + type.toUtf8() + " {}\n", QUrl());
        std::unique_ptr<QObject> ourType(probe.isError() ? nullptr : probe.create());
        QVERIFY2(ourType, qPrintable(probe.errorString()));
        const QMetaObject* meta = ourType->metaObject();
        const auto has = [meta](const QByteArray& name) {
            return meta->indexOfProperty(name.constData()) >= 0;
        };
        const QByteArray typeBase = "text: \"Text\"; title: \"Title\"; " + appearanceBase(type);

        // A base picture serves every row that shares its document; a map
        // keeps those handed out where they are as others come.
        std::map<QByteArray, std::optional<Picture>> pictures;
        const auto picture = [&](const QByteArray& document) -> const std::optional<Picture>& {
            auto found = pictures.find(document);
            if (found == pictures.end())
                found = pictures.emplace(document, pictured(engine, window, document, base)).first;
            return found->second;
        };

        QStringList faults;
        for (const Appearance& row : appearances()) {
            if (!has(row.property))
                continue;
            const auto document = [&](const QByteArray& prefix, bool changed) {
                QList<QByteArray> parts = { typeBase, row.base };
                if (changed)
                    parts << row.change;
                return appearanceDocument(type, prefix, parts, has);
            };
            const auto changeOf = [&](const QByteArray& prefix) -> std::optional<std::pair<qsizetype, bool>> {
                const std::optional<Picture>& before = picture(document(prefix, false));
                const std::optional<Picture>& after = picture(document(prefix, true));
                if (!before || !after)
                    return std::nullopt;
                const bool resized = std::abs(before->implicitSize.width() - after->implicitSize.width()) >= 1
                    || std::abs(before->implicitSize.height() - after->implicitSize.height()) >= 1;
                return std::pair(pixelsApart(before->image, after->image), resized);
            };
            const std::optional<std::pair<qsizetype, bool>> fusion = changeOf("F.");
            if (!fusion)
                continue;
            const std::optional<Picture>& fusionBefore = picture(document("F.", false));
            const double fusionArea
                = std::max(1.0, fusionBefore->implicitSize.width() * fusionBefore->implicitSize.height());
            // Fusion's pictures still moving tell nothing by their pixels.
            const bool fusionStill = fusionBefore->still && picture(document("F.", true))->still;
            if (!fusion->second && (!fusionStill || fusion->first < 20 || fusion->first / fusionArea < 0.02))
                continue;
            const std::optional<std::pair<qsizetype, bool>> ours = changeOf("Q.");
            if (!ours) {
                faults << QStringLiteral("%1: not made with the change").arg(QLatin1StringView(row.name));
                continue;
            }
            const std::optional<Picture>& ourBefore = picture(document("Q.", false));
            const double ourArea = std::max(1.0, ourBefore->implicitSize.width() * ourBefore->implicitSize.height());
            if (!ours->second && ours->first <= std::max(2.0, ourArea * 0.002)
                && !lookOfTheStyle(type, QLatin1StringView(row.name), QLatin1StringView("appearance"))) {
                // The four pictures, to look at where a fault is in doubt.
                if (const QString dir = qEnvironmentVariable("QUILT_SWEEP_PICTURES"); !dir.isEmpty()) {
                    for (const QByteArray prefix : { "F.", "Q." }) {
                        for (const bool changed : { false, true }) {
                            picture(document(prefix, changed))
                                ->image.save(QStringLiteral("%1/%2 %3 %4 %5.png")
                                                 .arg(dir, type, QLatin1StringView(row.name),
                                                      QLatin1StringView(prefix.left(1)),
                                                      changed ? QStringLiteral("changed") : QStringLiteral("plain")));
                        }
                    }
                }
                faults << QStringLiteral("%1 (%2): ours shows %3 pixels changed, Fusion's %4%5")
                              .arg(QLatin1StringView(row.name), QString::fromUtf8(row.change))
                              .arg(ours->first)
                              .arg(fusion->first)
                              .arg(fusion->second ? QStringLiteral(" and a new implicit size") : QString());
            }
        }
        const QList<Message> own = takeOwnMessages();
        QVERIFY2(own.isEmpty(), qPrintable(joined(own)));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
    }

    // Every control given focus in an application window, by the Tab key
    // and by a click, beside Basic's and Fusion's: where the window names
    // their control as the one that has focus (`activeFocusControl`), it
    // names the module's control too, not a part of it. A type that neither
    // has is held to the same: no part of it is named.
    void activeFocusControl_data()
    {
        if (qEnvironmentVariableIsSet("QUILT_SWEEP_FORMS_APART") && QCoreApplication::arguments().size() < 2)
            QSKIP("The contract runs in a process of its own");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("byClick");
        const QStringList types = moduleTypes();
        QVERIFY2(!types.isEmpty(), "The module's qmldir is not on QML_IMPORT_PATH");
        // Popups take focus into windows of their own making.
        static const QStringList popups = { QStringLiteral("Popup"), QStringLiteral("Dialog"), QStringLiteral("Drawer"),
                                            QStringLiteral("Menu"), QStringLiteral("ToolTip") };
        QList<std::pair<QString, QByteArray>> forms;
        for (const QString& type : types) {
            if (!madeByOthers().contains(type) && !popups.contains(type))
                forms.append({ type, QByteArray() });
        }
        // Qt's spin boxes are not editable unless made so; ours are.
        for (const char* type : { "ComboBox", "SpinBox", "DoubleSpinBox" })
            forms.append({ QString::fromLatin1(type), QByteArray("editable: true") });
        for (const auto& [type, body] : std::as_const(forms)) {
            for (const bool byClick : { false, true }) {
                const QString tag = type + (body.isEmpty() ? QString() : QStringLiteral(", editable"))
                    + (byClick ? QStringLiteral(", clicked") : QStringLiteral(", by Tab"));
                QTest::newRow(qPrintable(tag)) << type << body << byClick;
            }
        }
    }

    void activeFocusControl()
    {
        QFETCH(QString, type);
        QFETCH(QByteArray, body);
        QFETCH(bool, byClick);
        takeMessages();
        // Which control has focus: the one made, a part of it, or the class
        // of whatever else; nothing where the style lacks the type. Wide
        // enough that a click in the middle of a spin box is one beside its
        // buttons in every style.
        QHash<QByteArray, QByteArray> seen;
        for (const char* style : { "B", "F", "Q" }) {
            QString error;
            QQuickWindow* window = focusWindow(style, &error);
            QVERIFY2(window, qPrintable(error));
            QQmlComponent component(&engine());
            component.setData(focusImports + style + '.' + type.toUtf8()
                                  + " { objectName: \"control\"; x: 20; y: 20; width: 200; " + body + " }\n",
                              QUrl());
            std::unique_ptr<QObject> object(component.isError() ? nullptr : component.create());
            auto* control = qobject_cast<QQuickItem*>(object.get());
            if (!control) {
                // Basic and Fusion lack a few of the module's types.
                QVERIFY2(qstrcmp(style, "Q") != 0, qPrintable(component.errorString()));
                continue;
            }
            // Where the document would have put it: the window's content.
            QQmlListReference(window, "contentData").append(control);
            window->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(window));
            settle();
            if (byClick) {
                // A style without rules may leave a control no room to click.
                if (control->width() < 1 || control->height() < 1) {
                    seen.insert(style, "no room");
                    object.reset();
                    settle();
                    continue;
                }
                if (const std::optional<QPoint> centre = centreOf(control))
                    clickAt(window, *centre);
            } else {
                QTest::keyClick(window, Qt::Key_Tab);
            }
            QCoreApplication::processEvents();
            auto* focused = window->property("activeFocusControl").value<QQuickItem*>();
            seen.insert(style,
                        !control->hasActiveFocus() ? QByteArray("nothing")
                            : focused == control   ? QByteArray("the control")
                            : !focused             ? QByteArray("no control")
                            : control->isAncestorOf(focused)
                            ? QByteArray("its part ") + focused->metaObject()->className()
                            : QByteArray(focused->metaObject()->className()));
            object.reset();
            settle();
        }
        const QByteArray ours = seen.value("Q");
        if (ours == "no room")
            QSKIP("The control takes no room under this style");
        if (seen.value("B") == "the control" || seen.value("F") == "the control")
            QCOMPARE(ours, QByteArray("the control"));
        else if (!seen.contains("B") && !seen.contains("F"))
            QVERIFY2(!ours.startsWith("its part"), ours.constData());
        const QList<Message> own = takeOwnMessages();
        QVERIFY2(own.isEmpty(), qPrintable(joined(own)));
    }

    void asFusion_data()
    {
        if (qEnvironmentVariableIsSet("QUILT_SWEEP_FORMS_APART") && QCoreApplication::arguments().size() < 2)
            QSKIP("The contract runs in a process of its own");
        QTest::addColumn<int>("index");
        for (qsizetype index = 0; index < scenarios().size(); ++index)
            QTest::newRow(scenarios().at(index).name) << int(index);
    }

    // Each scenario beside Fusion, in a window of its own for each style:
    // every fact that Fusion shows (or that the scenario requires), the
    // module's controls show as well, and nothing of the module warns.
    void asFusion()
    {
        QFETCH(int, index);
        const Scenario& scenario = scenarios().at(index);
        // Sizes, and so where a press lands, come from the style.
        if (qEnvironmentVariable("QUILT_SWEEP_STYLE") != QStringLiteral("halcyon"))
            QSKIP("Needs the shipped style's sizes");
        takeMessages();
        if (scenario.rightToLeftApplication)
            QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        const auto restoreDirection = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        Facts fusion;
        Facts ours;
        for (const bool own : { false, true }) {
            QQmlEngine& engine = this->engine();
            QByteArray document = "import QtQuick\nimport QtQuick.Controls.Fusion as F\nimport org.vyr.quilt as Q\n"
                                  "import QtQuick.Dialogs\nM.ApplicationWindow {\n width: "
                + QByteArray::number(scenario.windowSize.width())
                + "; height: " + QByteArray::number(scenario.windowSize.height()) + "\n" + scenario.document + "\n}\n";
            document.replace("M.", own ? "Q." : "F.");
            QQmlComponent component(&engine);
            component.setData(document, QUrl());
            std::unique_ptr<QObject> root(component.create());
            QVERIFY2(root, qPrintable(component.errorString()));
            auto* window = qobject_cast<QQuickWindow*>(root.get());
            QVERIFY(window);
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(window));
            settle();
            (own ? ours : fusion) = scenario.observe(window, root.get());
            root.reset();
            settle();
        }
        Facts expected = fusion;
        if (!scenario.required.isEmpty())
            expected = Facts(scenario.required.cbegin(), scenario.required.cend());
        QStringList missing;
        for (const QString& fact : std::as_const(expected)) {
            if (!ours.contains(fact))
                missing << fact;
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("Not so under the style: ") + missing.join(u"; ")));
        const QList<Message> own = takeOwnMessages();
        QVERIFY2(own.isEmpty(), qPrintable(joined(own)));
    }

    // A combo box's popup, with its list and their bars, is built when first
    // asked for, not with every combo box.
    void comboBoxPopupOnFirstUse()
    {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nimport org.vyr.quilt\nComboBox { model: 3 }\n", QUrl());
        std::unique_ptr<QObject> combo(component.create());
        QVERIFY2(combo, qPrintable(component.errorString()));
        const auto popups = [&] {
            const QList<QObject*> children = combo->findChildren<QObject*>();
            return std::count_if(children.begin(), children.end(),
                                 [](const QObject* child) { return child->inherits("QQuickPopup"); });
        };
        QCOMPARE(popups(), 0);
        QObject* popup = combo->property("popup").value<QObject*>();
        QVERIFY(popup);
        QCOMPARE(popups(), 1);
        takeMessages();
    }

    // What one control of each type costs in QObjects, shown in a window:
    // printed for comparison, not judged here (bench/ measures the cost).
    void objectsPerControl()
    {
        const QStringList types = moduleTypes();
        QVERIFY2(!types.isEmpty(), "The module's qmldir is not on QML_IMPORT_PATH");
        QQmlEngine& engine = this->engine();
        QQuickWindow* const shown = this->window(QSize(400, 300));
        QVERIFY(shown);
        QQuickWindow& window = *shown;
        const auto made = [&](const QByteArray& document) -> qsizetype {
            QQmlComponent component(&engine);
            component.setData("import QtQuick\nimport org.vyr.quilt\n" + document + " {}\n", QUrl());
            const qsizetype before = objectsMade;
            std::unique_ptr<QObject> object(component.create());
            if (auto* item = qobject_cast<QQuickItem*>(object.get()))
                item->setParentItem(window.contentItem());
            QCoreApplication::processEvents();
            return object ? objectsMade - before : -1;
        };
        // The first creation of a type also makes its type's own objects.
        const qsizetype plain = (made("Item"), made("Item"));
        qInfo().noquote() << "QObjects per control (a plain Item:" << plain << "):";
        for (const QString& type : types) {
            made(type.toUtf8());
            qInfo().noquote() << " " << type << made(type.toUtf8());
        }
        takeMessages();
    }
};

QUILT_QUICK_TEST_MAIN(SweepTest, "/* The sweep runs without rules. */")

#include "tst_controlssweep.moc"
