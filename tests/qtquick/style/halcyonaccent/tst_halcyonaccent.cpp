// A style built on halcyon that overrides halcyon's accent sheet alone: the
// Quick controls that show the accent show its accent, none keeps halcyon's
// blue.

#include <QGuiApplication>
#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTest>

#include "quicktestfixture.h"
#include "styleregistry.h"

#include <memory>

namespace
{
constexpr char accent[] = "#e0218a";
constexpr char alternate[] = "#a0105f";

// The accent, pure or mixed into a surface, reads as much redder than it is
// green or blue; halcyon's blue reads the other way.
bool accentLike(QColor colour)
{
    return colour.red() - colour.green() >= 25 && colour.red() - colour.blue() >= 10;
}
} // namespace

class HalcyonAccentTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(QuiltQuickTest::installShippedStyle(QStringLiteral("halcyon")));
        const QString styles
            = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/quilt/styles");
        QVERIFY(!QuiltTest::writeAccentedHalcyon(styles, QStringLiteral("accented"),
                                                 styles + QStringLiteral("/halcyon"), accent, alternate)
                     .isEmpty());
        Quilt::StyleRegistry::instance()->load();
    }

    void cleanup()
    {
        m_object.reset();
        m_window.reset();
    }

    void switchChecked()
    {
        QQuickItem* root = show(R"(
            Switch { objectName: "control"; text: "On"; checked: true })");
        QVERIFY(root);
        auto* indicator = root->property("indicator").value<QQuickItem*>();
        QVERIFY(indicator);
        // The track beside the handle, which sits at the checked end.
        const QRect box = indicator->mapRectToScene(indicator->boundingRect()).toAlignedRect();
        const QColor track = m_window->grabWindow().pixelColor(box.left() + box.height() / 2, box.center().y());
        QVERIFY2(accentLike(track), qPrintable(track.name()));
    }

    void drawerRowHighlighted()
    {
        QQuickItem* root = show(R"(
            Item {
                width: 380; height: 280
                Drawer {
                    objectName: "drawer"
                    width: 200; height: 280
                    modal: false
                    ItemDelegate {
                        objectName: "row"
                        width: parent.width
                        text: "Current"
                        highlighted: true
                    }
                }
            })");
        QVERIFY(root);
        QObject* drawer = root->findChild<QObject*>(QStringLiteral("drawer"));
        QVERIFY(drawer);
        QVERIFY(QMetaObject::invokeMethod(drawer, "open"));
        QTRY_VERIFY(drawer->property("opened").toBool());
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = itemNamed(m_window->contentItem(), "row")));
        // The row's ground at its far end, where no text is.
        const QColor ground = m_window->grabWindow().pixelColor(
            row->mapToScene(QPointF(row->width() - 8, row->height() / 2)).toPoint());
        QVERIFY2(accentLike(ground), qPrintable(ground.name()));
    }

private:
    QQuickItem* show(const QByteArray& body)
    {
        m_object.reset();
        m_window = std::make_unique<QQuickWindow>();
        QQmlComponent component(&m_engine);
        component.setData("import QtQuick\nimport QtQuick.Controls\n" + body, QUrl());
        m_object.reset(component.create());
        auto* root = qobject_cast<QQuickItem*>(m_object.get());
        if (!root) {
            qWarning() << component.errorString();
            return nullptr;
        }
        m_window->resize(400, 300);
        root->setParentItem(m_window->contentItem());
        root->setPosition(QPointF(10, 10));
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        QTest::qWait(50);
        return root;
    }

    // Through the items drawn there: a popup's contents are no object
    // children of the window's.
    static QQuickItem* itemNamed(QQuickItem* item, const char* name)
    {
        if (item->objectName() == QLatin1StringView(name))
            return item;
        for (QQuickItem* child : item->childItems()) {
            if (QQuickItem* found = itemNamed(child, name))
                return found;
        }
        return nullptr;
    }

    QQmlEngine m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QObject> m_object;
};

QUILT_QUICK_TEST_MAIN(HalcyonAccentTest, "/* Drawn with a style built on halcyon. */")

#include "tst_halcyonaccent.moc"
