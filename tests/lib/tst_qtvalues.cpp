// The value model's enumerations as Qt's values, which both front ends use:
// widgets and Qt Quick once answered a number outside an enumeration
// differently (centred in one, left in the other).

#include <QTest>

#include "qtvalues.h"

using namespace Quilt::Properties;

// Each test function is a pair: QtTest calls the _data slot to fill a table of named rows, then
// calls the slot of the same name once per row.
class tst_QtValues : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void alignment_data();
    void alignment();
    void elide_data();
    void elide();
    void wrap_data();
    void wrap();
};

void tst_QtValues::alignment_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<Qt::Alignment>("horizontal");
    QTest::addColumn<Qt::Alignment>("vertical");
    // Unspecified is not the same on both axes: left horizontally but centred vertically, which
    // matches what fill and both stack values give vertically.
    QTest::newRow("unspecified") << 0 << Qt::Alignment(Qt::AlignLeft) << Qt::Alignment(Qt::AlignVCenter);
    QTest::newRow("start") << 1 << Qt::Alignment(Qt::AlignLeft) << Qt::Alignment(Qt::AlignTop);
    QTest::newRow("center") << 2 << Qt::Alignment(Qt::AlignHCenter) << Qt::Alignment(Qt::AlignVCenter);
    QTest::newRow("end") << 3 << Qt::Alignment(Qt::AlignRight) << Qt::Alignment(Qt::AlignBottom);
    // Fill and the two stack values all map to Justify horizontally, so a front end cannot tell
    // them apart from these results alone.
    QTest::newRow("fill") << 4 << Qt::Alignment(Qt::AlignJustify) << Qt::Alignment(Qt::AlignVCenter);
    QTest::newRow("stack center") << 5 << Qt::Alignment(Qt::AlignJustify) << Qt::Alignment(Qt::AlignVCenter);
    QTest::newRow("stack fill") << 6 << Qt::Alignment(Qt::AlignJustify) << Qt::Alignment(Qt::AlignVCenter);
    // As a value read unchecked from a cache file may be: left, as if unset.
    QTest::newRow("out of range") << 42 << Qt::Alignment(Qt::AlignLeft) << Qt::Alignment(Qt::AlignVCenter);
    // A negative number takes the same fallback as an out-of-range one, the unspecified pair.
    QTest::newRow("negative") << -1 << Qt::Alignment(Qt::AlignLeft) << Qt::Alignment(Qt::AlignVCenter);
}

void tst_QtValues::alignment()
{
    QFETCH(int, value);
    QFETCH(Qt::Alignment, horizontal);
    QFETCH(Qt::Alignment, vertical);
    // The enumeration is built straight from the raw int, so the out-of-range and negative rows
    // reach the converters just as unchecked data would; both axes are converted from the same
    // value.
    QCOMPARE(toQtHorizontalAlignment(Alignment(value)), horizontal);
    QCOMPARE(toQtVerticalAlignment(Alignment(value)), vertical);
}

void tst_QtValues::elide_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<Qt::TextElideMode>("expected");
    QTest::newRow("none") << 0 << Qt::ElideNone;
    // Our Left is 1, which is Qt's ElideRight: mapped by name, never by number.
    QTest::newRow("left") << 1 << Qt::ElideLeft;
    QTest::newRow("middle") << 2 << Qt::ElideMiddle;
    QTest::newRow("right") << 3 << Qt::ElideRight;
    // Any number past the last value falls back to no eliding.
    QTest::newRow("out of range") << 17 << Qt::ElideNone;
}

void tst_QtValues::elide()
{
    QFETCH(int, value);
    QFETCH(Qt::TextElideMode, expected);
    QCOMPARE(toQtElideMode(TextElide(value)), expected);
}

void tst_QtValues::wrap_data()
{
    QTest::addColumn<int>("value");
    // Each value has two results: a QTextOption wrap mode, and an int flag for text drawing in
    // which NoWrap and ManualWrap both give 0.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("flag");
    QTest::newRow("no wrap") << 0 << int(QTextOption::NoWrap) << 0;
    QTest::newRow("word wrap") << 1 << int(QTextOption::WordWrap) << int(Qt::TextWordWrap);
    QTest::newRow("manual wrap") << 2 << int(QTextOption::ManualWrap) << 0;
    QTest::newRow("wrap anywhere") << 3 << int(QTextOption::WrapAnywhere) << int(Qt::TextWrapAnywhere);
    QTest::newRow("word boundary or anywhere")
        << 4 << int(QTextOption::WrapAtWordBoundaryOrAnywhere) << int(Qt::TextWordWrap);
    QTest::newRow("out of range") << 9 << int(QTextOption::NoWrap) << 0;
}

void tst_QtValues::wrap()
{
    QFETCH(int, value);
    QFETCH(int, mode);
    QFETCH(int, flag);
    // The mode is compared as an int because the column holds ints.
    QCOMPARE(int(toQtWrapMode(TextWrapMode(value))), mode);
    QCOMPARE(toQtTextWrapFlag(TextWrapMode(value)), flag);
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_QtValues)
#include "tst_qtvalues.moc"
