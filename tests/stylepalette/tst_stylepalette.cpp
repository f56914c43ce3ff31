/*
 * Checks how a fixture style's sheet, whose colours come through a "scheme" colour provider,
 * becomes the application palette, follows the scheme, and yields to a palette of the
 * application's own. main writes the fixture package, sets the environment, makes the application,
 * registers SchemeColors under "scheme" and loads the registry before any test runs. init() then
 * resets the scheme to lightScheme and installs the style's palette again, so each test starts
 * from the same published palette. Tests switch schemes by editing the hash SchemeColors reads,
 * and the substitution tests check that a palette with its own colours maps scheme colours onto
 * them.
 */
#include "palettesubstitution.h"
#include "stylepalette.h"

#include "colorprovider.h"
#include "styleregistry.h"
#include "testfixture.h"

#include <QGuiApplication>
#include <QHash>
#include <QSignalSpy>
#include <QTest>

using Quilt::Color;

namespace
{
// The desktop's scheme, as a test sets it: a colour by name.
class SchemeColors final : public Quilt::ColorProvider
{
public:
    // Answers custom(scheme, name) with the colour of that name: arguments {"window"} resolve,
    // while an unknown name or any count but one gives no colour.
    std::optional<Quilt::Rgba> resolveColor(const QStringList& arguments) override
    {
        if (arguments.size() != 1 || !colors.contains(arguments.first())) {
            return std::nullopt;
        }
        const QColor color = colors.value(arguments.first());
        // Each QColor channel is 0 to 255, so the casts to quint8 lose nothing.
        return Quilt::Rgba { quint8(color.red()), quint8(color.green()), quint8(color.blue()), quint8(color.alpha()) };
    }

    // Read on every resolve, so a test changes the scheme by editing this hash and then sending a
    // palette change.
    QHash<QString, QColor> colors;
};

// Restored before every test; the data rows also take their expected colours from it.
const QHash<QString, QColor> lightScheme {
    { QStringLiteral("window"), QColor(0xef, 0xf0, 0xf1) },
    { QStringLiteral("inactive-window"), QColor(0xe0, 0xe1, 0xe2) },
    { QStringLiteral("window-text"), QColor(0x23, 0x26, 0x29) },
    { QStringLiteral("view"), QColor(0xfc, 0xfc, 0xfc) },
    { QStringLiteral("view-text"), QColor(0x10, 0x11, 0x12) },
    { QStringLiteral("disabled-text"), QColor(0xa0, 0xa1, 0xa2) },
    { QStringLiteral("button"), QColor(0xe3, 0xe5, 0xe7) },
    { QStringLiteral("accent"), QColor(0x3d, 0xae, 0xe9) },
    { QStringLiteral("selected-text"), QColor(0xff, 0xff, 0xfe) },
};

// Scheme colours for the window, fields and the selection (a mix of the
// accent), literal colours for the buttons' text; nothing for tool tips.
const QByteArray sheet = R"(
ApplicationWindow { background-color: custom(scheme, window); color: custom(scheme, window-text); }
ApplicationWindow.inactive { background-color: custom(scheme, inactive-window); }
TextField { background-color: custom(scheme, view); color: custom(scheme, view-text); }
TextField:disabled { color: custom(scheme, disabled-text); }
Button { background-color: custom(scheme, button); color: #102030; }
ItemViewItem:highlighted { background-color: mix(custom(scheme, accent), #000000, 0.25); color: custom(scheme, selected-text); }
)";

// The Color that a custom(scheme, name) call in the sheet stands for, compared with the sources a
// palette reports.
Color scheme(const char* name)
{
    return Color::custom(QStringLiteral("scheme"), { QString::fromLatin1(name) });
}

// The Highlight rule's mix of the accent with black at 0.25, worked out with Color, so the
// expected value rounds as the style's does.
QColor shaded(const QColor& accent)
{
    return Color::mix(Color::rgba(accent.red(), accent.green(), accent.blue(), 255), Color::rgba(0, 0, 0, 255), 0.25)
        .toQColor();
}
} // namespace

class tst_StylePalette : public QObject
{
    Q_OBJECT

public:
    // The provider belongs to main and outlives the test object; the test edits its colours but
    // does not own it.
    explicit tst_StylePalette(SchemeColors* schemeColors)
        : m_scheme(schemeColors)
    { }

private Q_SLOTS:
    void init();

    void publishedRoles_data();
    void publishedRoles();
    void rolesLeftOpenKeepTheBase();
    void followsTheScheme();
    void installation();

    void substitution_data();
    void substitution();
    void equalPalettesShareOneSubstitution();

private:
    SchemeColors* m_scheme;
    // The application palette as init() left it, for tests that change one role of a copy.
    QPalette m_installed;
};

// Installs anew before each test, since followsTheScheme and installation leave the application
// holding a palette of its own.
void tst_StylePalette::init()
{
    m_scheme->colors = lightScheme;
    ApplicationStylePalette installer(QPalette(Qt::gray));
    QVERIFY(installer.install());
    m_installed = QGuiApplication::palette();
}

void tst_StylePalette::publishedRoles_data()
{
    QTest::addColumn<QPalette::ColorGroup>("group");
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("expected");

    const auto c = [](const char* name) {
        return lightScheme.value(QString::fromLatin1(name));
    };
    // No rule sets the placeholder: it is expected as its group's text colour at alpha 0.7.
    QColor placeholder = c("view-text");
    placeholder.setAlphaF(0.7f);
    QColor disabledPlaceholder = c("disabled-text");
    disabledPlaceholder.setAlphaF(0.7f);

    QTest::newRow("window") << QPalette::Active << QPalette::Window << c("window");
    QTest::newRow("inactive window") << QPalette::Inactive << QPalette::Window << c("inactive-window");
    QTest::newRow("window text") << QPalette::Active << QPalette::WindowText << c("window-text");
    QTest::newRow("base") << QPalette::Active << QPalette::Base << c("view");
    QTest::newRow("text") << QPalette::Active << QPalette::Text << c("view-text");
    QTest::newRow("inactive text") << QPalette::Inactive << QPalette::Text << c("view-text");
    QTest::newRow("disabled text") << QPalette::Disabled << QPalette::Text << c("disabled-text");
    // ButtonText comes from the literal colour in the Button rule, not from the scheme.
    QTest::newRow("literal button text") << QPalette::Active << QPalette::ButtonText << QColor(0x10, 0x20, 0x30);
    QTest::newRow("highlight, a mix") << QPalette::Active << QPalette::Highlight << shaded(c("accent"));
    // Accent is expected to equal the shaded Highlight, not the scheme's raw accent.
    QTest::newRow("accent is the highlight") << QPalette::Active << QPalette::Accent << shaded(c("accent"));
    QTest::newRow("highlighted text") << QPalette::Active << QPalette::HighlightedText << c("selected-text");
    QTest::newRow("placeholder") << QPalette::Active << QPalette::PlaceholderText << placeholder;
    QTest::newRow("disabled placeholder") << QPalette::Disabled << QPalette::PlaceholderText << disabledPlaceholder;
    // No rule sets the bevels: they are expected from the button colour, lighter(150), darker(200)
    // and darker(300).
    QTest::newRow("light bevel") << QPalette::Active << QPalette::Light << c("button").lighter(150);
    QTest::newRow("dark bevel") << QPalette::Active << QPalette::Dark << c("button").darker(200);
    QTest::newRow("shadow") << QPalette::Active << QPalette::Shadow << c("button").darker(300);
}

void tst_StylePalette::publishedRoles()
{
    QFETCH(QPalette::ColorGroup, group);
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, expected);

    PaletteRoleSources sources;
    // An empty base palette, so every role checked comes from the sheet or is derived from it.
    const auto palette = stylePalette(QPalette(), &sources);
    QVERIFY(palette);
    QCOMPARE(palette->color(group, role).rgba(), expected.rgba());
    // The application holds what was made.
    QCOMPARE(QGuiApplication::palette().color(group, role).rgba(), expected.rgba());
    // The installed palette is also marked as the style's own.
    QVERIFY(ApplicationStylePalette::isStylePaletteInstalled());
    // A role set from a rule names the rule's colour; a derived one none.
    const Color source = sources.color(group, role);
    // A derived role reports an invalid Color, so only roles set by a rule are compared with their
    // source.
    if (source.isValid()) {
        QCOMPARE(source.toQColor().rgba(), expected.rgba());
    }
}

// Roles no rule sets keep the base's colours: ToolTipBase and Link come back as given, and neither
// they nor the derived Light name a source.
void tst_StylePalette::rolesLeftOpenKeepTheBase()
{
    QPalette base;
    base.setColor(QPalette::ToolTipBase, QColor(0x01, 0x02, 0x03));
    base.setColor(QPalette::Link, QColor(0x04, 0x05, 0x06));
    PaletteRoleSources sources;
    const auto palette = stylePalette(base, &sources);
    QVERIFY(palette);
    QCOMPARE(palette->color(QPalette::Active, QPalette::ToolTipBase), QColor(0x01, 0x02, 0x03));
    QCOMPARE(palette->color(QPalette::Active, QPalette::Link), QColor(0x04, 0x05, 0x06));
    QVERIFY(!sources.color(QPalette::Active, QPalette::ToolTipBase).isValid());
    QVERIFY(!sources.color(QPalette::Active, QPalette::Light).isValid());
    QCOMPARE(sources.color(QPalette::Active, QPalette::Base), scheme("view"));
    // The Inactive group takes its window colour from the ApplicationWindow.inactive rule.
    QCOMPARE(sources.color(QPalette::Inactive, QPalette::Window), scheme("inactive-window"));
}

void tst_StylePalette::followsTheScheme()
{
    ApplicationStylePalette follower(QPalette(Qt::gray));
    QVERIFY(follower.install());
    // Each wait() below needs one emission of followed after the follower has acted.
    QSignalSpy followed(&follower, &ApplicationStylePalette::followed);

    // The desktop switches schemes and says so with a palette change.
    m_scheme->colors.insert(QStringLiteral("window"), QColor(0x20, 0x23, 0x26));
    m_scheme->colors.insert(QStringLiteral("view"), QColor(0x14, 0x16, 0x18));
    // This event object is sent again after the switch back.
    QEvent change(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(qApp, &change);
    QVERIFY(followed.wait());
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0x20, 0x23, 0x26));
    QCOMPARE(QGuiApplication::palette().color(QPalette::Base), QColor(0x14, 0x16, 0x18));
    QVERIFY(ApplicationStylePalette::isStylePaletteInstalled());

    // An application's own palette stays through the next switch.
    QPalette own = QGuiApplication::palette();
    // Setting the application's own palette emits followed too, so it is waited for before the
    // scheme changes.
    own.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    QGuiApplication::setPalette(own);
    QVERIFY(followed.wait());
    m_scheme->colors = lightScheme;
    QCoreApplication::sendEvent(qApp, &change);
    QVERIFY(followed.wait());
    // After the switch back the own window colour stays, and the style's palette is no longer
    // marked installed.
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    QVERIFY(!ApplicationStylePalette::isStylePaletteInstalled());
}

void tst_StylePalette::installation()
{
    // Only unless the application has a palette of its own.
    QPalette own = m_installed;
    own.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    QGuiApplication::setPalette(own);
    ApplicationStylePalette installer(QPalette(Qt::gray));
    // install(true) refuses while the application has its own palette, returns false and leaves
    // that palette in place.
    QVERIFY(!installer.install(true));
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    QVERIFY(!ApplicationStylePalette::isStylePaletteInstalled());
    // Asked plainly, the style's palette replaces it.
    QVERIFY(installer.install());
    QCOMPARE(QGuiApplication::palette().color(QPalette::Window), lightScheme.value(QStringLiteral("window")));
    QVERIFY(ApplicationStylePalette::isStylePaletteInstalled());
    // The palette kept as installed is the one the application now holds.
    const auto installed = installedStylePalette();
    QVERIFY(installed);
    QCOMPARE(*installed, QGuiApplication::palette());
}

// Each row sets role to own in a copy of the published palette, then draws the Color drawn through
// the substitution made for it.
void tst_StylePalette::substitution_data()
{
    QTest::addColumn<QPalette::ColorRole>("role");
    QTest::addColumn<QColor>("own");
    QTest::addColumn<Color>("drawn");
    QTest::addColumn<QColor>("expected");

    const QColor own(0x12, 0x34, 0x56);
    const auto c = [](const char* name) {
        return lightScheme.value(QString::fromLatin1(name));
    };
    const Color white = Color::rgba(255, 255, 255, 255);
    // The derived row's expected colour: the same 0.5 mix with white, with own in place of the
    // view colour.
    const QColor halfOwn = Color::mix(Color::rgba(0x12, 0x34, 0x56, 255), white, 0.5).toQColor();

    QTest::newRow("set role") << QPalette::Base << own << scheme("view") << own;
    // Only Base was set, so the window colour still comes from the scheme.
    QTest::newRow("unset role follows the scheme") << QPalette::Base << own << scheme("window") << c("window");
    QTest::newRow("derived colour follows")
        << QPalette::Base << own << Color::mix(scheme("view"), white, 0.5) << halfOwn;
    // A literal colour has no scheme part and draws as written.
    QTest::newRow("literal stays") << QPalette::Base << own << Color::rgba(1, 2, 3, 255) << QColor(1, 2, 3);
    QTest::newRow("text") << QPalette::Text << own << scheme("view-text") << own;
    // The highlight is a mix of the accent: the accent takes its colour.
    QTest::newRow("mixed role carries its principal part") << QPalette::Highlight << own << scheme("accent") << own;
    // The buttons' text is written literally: no scheme colour to replace.
    QTest::newRow("literal role replaces nothing") << QPalette::ButtonText << own << scheme("button") << c("button");
    // own equals the published view colour, so no substitution is made and the plain draw already
    // gives it.
    QTest::newRow("role as published") << QPalette::Base << c("view") << scheme("view") << c("view");
}

void tst_StylePalette::substitution()
{
    QFETCH(QPalette::ColorRole, role);
    QFETCH(QColor, own);
    QFETCH(Color, drawn);
    QFETCH(QColor, expected);

    QPalette palette = QGuiApplication::palette();
    palette.setColor(role, own);
    const auto substitution = PaletteSubstitution::forPalette(palette);
    // forPalette gives nothing when the colours match the published palette's; then drawing
    // without a substitution must give the expected colour.
    if (substitution) {
        QCOMPARE(drawn.toQColor(*substitution).rgba(), expected.rgba());
        // Every substitution is expected to carry a non-zero serial.
        QVERIFY(substitution->serial() != 0);
    } else {
        QCOMPARE(drawn.toQColor().rgba(), expected.rgba());
    }
}

void tst_StylePalette::equalPalettesShareOneSubstitution()
{
    // No palette of the application's own: nothing to substitute.
    QVERIFY(!PaletteSubstitution::forPalette(QGuiApplication::palette()));
    QVERIFY(!PaletteSubstitution::forPalette(QPalette(QGuiApplication::palette())));

    QPalette first = QGuiApplication::palette();
    first.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    QPalette second = QGuiApplication::palette();
    second.setColor(QPalette::Base, QColor(0x12, 0x34, 0x56));
    QPalette other = QGuiApplication::palette();
    other.setColor(QPalette::Base, QColor(0x65, 0x43, 0x21));
    const auto a = PaletteSubstitution::forPalette(first);
    const auto b = PaletteSubstitution::forPalette(second);
    const auto c = PaletteSubstitution::forPalette(other);
    QVERIFY(a && b && c);
    // Equal colours share one serial; a different Base gets another.
    QCOMPARE(a->serial(), b->serial());
    QVERIFY(a->serial() != c->serial());
    // One entry: the Base set to own maps the scheme's view colour.
    QCOMPARE(a->entries().size(), 1);
    QCOMPARE(a->entries().first().scheme, scheme("view"));

    // The published palette handed down anew, under a key of its own with
    // every colour the same, draws as the published one; so does one that
    // differs only in a role that carries no scheme colour.
    QPalette handedDown = QGuiApplication::palette();
    const QColor base = handedDown.color(QPalette::Base);
    handedDown.setColor(QPalette::Base, Qt::red);
    // Setting Base and restoring it gives a new cache key with the same colours, so a match must
    // be found by colour, not by key.
    handedDown.setColor(QPalette::Base, base);
    QVERIFY(handedDown.cacheKey() != QGuiApplication::palette().cacheKey());
    QVERIFY(!PaletteSubstitution::forPalette(handedDown));
    QPalette shadowed = QGuiApplication::palette();
    shadowed.setColor(QPalette::Shadow, QColor(0x12, 0x34, 0x56));
    // Shadow is derived from the button colour and names no scheme colour, so overriding it leaves
    // nothing to substitute.
    QVERIFY(!PaletteSubstitution::forPalette(shadowed));

    // A new published palette: what was worked out for the old one goes.
    m_scheme->colors.insert(QStringLiteral("view"), QColor(0x65, 0x43, 0x21));
    // Reinstalling publishes the new view colour, so a palette whose Base equals it matches the
    // published one.
    ApplicationStylePalette installer(QPalette(Qt::gray));
    QVERIFY(installer.install());
    QVERIFY(!PaletteSubstitution::forPalette(QGuiApplication::palette()));
    QPalette same = QGuiApplication::palette();
    same.setColor(QPalette::Base, QColor(0x65, 0x43, 0x21));
    QVERIFY(!PaletteSubstitution::forPalette(same));
}

int main(int argc, char** argv)
{
    // The temporary XDG folders hold the fixture package the registry loads.
    QuiltTest::TemporaryXdg xdg;
    if (!xdg.isValid()
        || QuiltTest::writePackage(xdg.stylesFolder(), QStringLiteral("palette-test"),
                                   R"({ "input-type": "css", "name": "Palette test" })",
                                   { { QStringLiteral("contents/css/style.css"), sheet } })
               .isEmpty()) {
        qCritical("Could not write the fixture style");
        return 1;
    }
    // The environment is set before the application is made.
    qputenv("QUILT_STYLE_NAME", "palette-test");
    qputenv("QUILT_DISABLE_STYLE_CACHE", "1");
    qputenv("QUILT_FORCE_PLATFORM", "testplain");
    QGuiApplication application(argc, argv);
    SchemeColors schemeColors;
    schemeColors.colors = lightScheme;
    // Registered before load() so the sheet's custom(scheme, ...) calls can resolve.
    Quilt::ColorProvider::registerProvider(QStringLiteral("scheme"), &schemeColors);
    Quilt::StyleRegistry::instance()->load();
    // Without the fixture as the default style, no test could read its palette.
    if (!Quilt::StyleRegistry::instance()->defaultStyle()) {
        qCritical("The fixture style did not load");
        return 1;
    }
    tst_StylePalette test(&schemeColors);
    const int result = QTest::qExec(&test, argc, argv);
    // Unregistered before schemeColors goes out of scope at the end of main.
    Quilt::ColorProvider::registerProvider(QStringLiteral("scheme"), nullptr);
    return result;
}

#include "tst_stylepalette.moc"
