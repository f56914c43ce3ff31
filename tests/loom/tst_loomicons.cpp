/*
 * Checks that Loom::themedIcon recolours an icon from a source by a tint. A local source serves
 * one drawn symbol. Each data row gives a tint and the colour the symbol's opaque pixels must
 * take. The test samples the opaque block, the half transparent block and the clear half, and
 * expects an unknown name to give a null icon.
 */
#include <loomicons.h>

#include <QImage>
#include <QPixmap>
#include <QTest>

#include <cstdlib>

namespace
{
// One 16 x 16 icon: an opaque grey block, a half transparent one and clear
// pixels elsewhere, as a symbol file draws it.
QImage symbol()
{
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            image.setPixelColor(x, y, QColor(0x80, 0x80, 0x80));
            // The lower block, rows 8 to 15, keeps the grey at alpha 0x80, so a tint must change
            // its colour but keep its alpha.
            image.setPixelColor(x, y + 8, QColor(0x80, 0x80, 0x80, 0x80));
        }
    }
    return image;
}

class OneIcon : public LoomIconSource
{
public:
    QIcon icon(const QString& name) const override
    {
        // Any other name gives a null QIcon, which the last check in tint relies on.
        return name == QLatin1StringView("symbol") ? QIcon(QPixmap::fromImage(symbol())) : QIcon();
    }
};
} // namespace

class TestLoomIcons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tint_data()
    {
        QTest::addColumn<QColor>("tint");
        QTest::addColumn<QColor>("opaque");
        const QColor grey(0x80, 0x80, 0x80);
        QTest::newRow("red") << QColor(Qt::red) << QColor(Qt::red);
        QTest::newRow("no colour") << QColor() << grey;
        // A tint that would erase the icon leaves it as found.
        QTest::newRow("transparent") << QColor(255, 0, 0, 0) << grey;
    }

    void tint()
    {
        QFETCH(QColor, tint);
        QFETCH(QColor, opaque);
        const OneIcon source;
        LoomIconTint iconTint;
        iconTint.setText(tint);
        const QImage shown = Loom::themedIcon(QStringLiteral("symbol"), iconTint, &source)
                                 .pixmap(QSize(16, 16), 1.0)
                                 .toImage()
                                 .convertToFormat(QImage::Format_ARGB32);
        // (2, 2) lies in the opaque block: exactly red for the red tint, the untouched grey
        // otherwise.
        QCOMPARE(shown.pixelColor(2, 2), opaque);
        // Premultiplied on the way: within rounding.
        const QColor half = shown.pixelColor(2, 12);
        QVERIFY2(std::abs(half.alpha() - 0x80) <= 1 && std::abs(half.red() - opaque.red()) <= 2,
                 qPrintable(half.name(QColor::HexArgb)));
        // (12, 4) is in the clear right half, which no tint may fill.
        QCOMPARE(shown.pixelColor(12, 4).alpha(), 0);
        QVERIFY(Loom::themedIcon(QStringLiteral("none"), iconTint, &source).isNull());
    }
};

QTEST_MAIN(TestLoomIcons)
#include "tst_loomicons.moc"
