// What tools/dev demo shows. Without arguments, a short tour of what libQuilt
// does: describe an element chain, match selector lists against it, and
// resolve colours and property groups. With --overview, one picture of the
// galleries' pages, each drawn by Quilt beside the same page drawn by Qt's
// Fusion style.
//
//   quilt-demo
//   quilt-demo --overview OUT.png TITLE QUILT-FOLDER FUSION-FOLDER [TITLE QUILT-FOLDER FUSION-FOLDER]...

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include "backgroundpropertygroup.h"
#include "color.h"
#include "element.h"
#include "selector.h"
#include "stylepropertygroup.h"

#include <algorithm>
#include <cstdio>

using namespace Quilt;

namespace
{
// Wraps `data` in a shared, immutable model whose kind is fixed by `Kind` at compile time; the
// helpers below and the tour build every selector through it.
template<SelectorType Kind, typename Data> Selector make(Data data)
{
    return Selector(std::make_shared<const detail::SelectorPrivateModel<Kind, Data>>(std::move(data)));
}

Selector typeSelector(const QString& type)
{
    return make<SelectorType::Type>(type);
}

// Combinators carry no data, hence `detail::Empty`. Any kind other than Child yields a Descendant
// combinator, so passing Type here would give Descendant too.
Selector combinator(SelectorType kind)
{
    if (kind == SelectorType::Child) {
        return make<SelectorType::Child>(detail::Empty {});
    }
    return make<SelectorType::Descendant>(detail::Empty {});
}

// Builds a two-element chain: a Window holding a Button with id "ok", hovered and pressed, with
// the "flat" hint. It then prints how four selector lists fare against it, one mixed colour, and
// one merge of two property groups. It always returns 0.
int tour()
{
    QTextStream out(stdout);

    auto window = Element::create();
    window->setType(QStringLiteral("Window"));
    auto button = Element::create();
    button->setType(QStringLiteral("Button"));
    button->setId(QStringLiteral("ok"));
    button->setStates(Element::State::Hovered | Element::State::Pressed);
    button->setHint(QStringLiteral("flat"), true);
    // Listed outer element first, the order the printout joins with " > ".
    const ElementChain chain { window, button };

    out << "An element chain: " << window->toString() << " > " << button->toString() << '\n';

    // The lists are a bare type; a Window-child-Button compound with the hovered state; a Button
    // under a Dialog, which the chain does not contain; and an id with a hint but no type.
    const QList<SelectorList> lists {
        SelectorList(QList<Selector> { typeSelector(QStringLiteral("Button")) }),
        SelectorList(QList<Selector> { typeSelector(QStringLiteral("Window")), combinator(SelectorType::Child),
                                       typeSelector(QStringLiteral("Button")),
                                       make<SelectorType::State>(Element::State::Hovered) }),
        SelectorList(QList<Selector> { typeSelector(QStringLiteral("Dialog")), combinator(SelectorType::Descendant),
                                       typeSelector(QStringLiteral("Button")) }),
        SelectorList(QList<Selector> { make<SelectorType::Id>(QStringLiteral("ok")),
                                       make<SelectorType::Hint>(QStringLiteral("flat")) }),
    };
    out << "Selector lists against it, the heaviest wins:\n";
    for (const auto& list : lists) {
        // The field width stays set on a QTextStream until changed, so it is reset to 0 right
        // after the weight. Otherwise the separators and the selector text would be padded to
        // three columns as well.
        out << "  " << (list.matches(chain) ? "matches   " : "no match  ") << "weight " << qSetFieldWidth(3)
            << list.weight() << qSetFieldWidth(0) << "  " << list.toString() << '\n';
    }

    const Color base = Color::rgba(40, 90, 160, 255);
    // Mixes `base` with opaque white by a factor of 0.25. The result stays an expression until it
    // is converted below.
    const Color hover = Color::mix(base, Color::rgba(255, 255, 255, 255), 0.25);
    // `toString()` shows the unevaluated expression and `toQColor()` evaluates it; HexArgb prints
    // it as #AARRGGBB, alpha first.
    out << "A colour is an expression until painted: " << hover.toString() << " = "
        << hover.toQColor().name(QColor::HexArgb) << '\n';

    // Two rules' properties merged first value wins, as a query does.
    Properties::StylePropertyGroup heavier;
    // Each group owns its background, which is moved in through the unique_ptr.
    auto background = std::make_unique<Properties::BackgroundPropertyGroup>();
    background->setColor(hover);
    heavier.setBackground(std::move(background));
    Properties::StylePropertyGroup lighter;
    auto fallback = std::make_unique<Properties::BackgroundPropertyGroup>();
    fallback->setColor(base);
    lighter.setBackground(std::move(fallback));
    Properties::StylePropertyGroup resolved;
    // `heavier` is merged before `lighter`. Swapping these two calls would leave `base`'s colour
    // in `resolved`.
    Properties::StylePropertyGroup::resolveProperties(&heavier, &resolved);
    Properties::StylePropertyGroup::resolveProperties(&lighter, &resolved);
    // Both the group and its colour are optional, so each is checked before it is dereferenced;
    // "(none)" is printed when either is missing.
    out << "Merged, the heavier rule's background wins: "
        << (resolved.background() && resolved.background()->color() ? resolved.background()->color()->toString()
                                                                    : QStringLiteral("(none)"))
        << '\n';
    return 0;
}

// One gallery: its title and the folders of its pages as Quilt and as
// Fusion draw them.
struct Section
{
    QString title;
    // Folder paths, not files; `pagesOf` pairs their PNGs by file name.
    QString quilt;
    QString fusion;
};

// Pages are shown this wide at most, pairs this many to a row: the whole
// picture stays one that a screen shows at a glance.
constexpr int PageWidth = 420;
constexpr int PairsPerRow = 3;
// Space between the two copies of a page; twice this separates pairs and rows, and three times
// separates sections.
constexpr int Gap = 16;
constexpr int Margin = 24;

// Only wider images are scaled, keeping their aspect ratio; an 840-pixel page becomes 420 wide at
// half its height. Narrower images are not enlarged. An unreadable file comes back as a null image
// of height 0, which adds no height to its row.
QImage thumbnail(const QString& file)
{
    const QImage image(file);
    if (image.isNull() || image.width() <= PageWidth) {
        return image;
    }
    return image.scaledToWidth(PageWidth, Qt::SmoothTransformation);
}

// The pages of a section: those drawn by both styles, by name.
QStringList pagesOf(const Section& section)
{
    QStringList pages;
    // Only PNG files in the Quilt folder, sorted by name. A page found only in the Fusion folder
    // is skipped.
    const QStringList drawn = QDir(section.quilt).entryList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name);
    for (const QString& name : drawn) {
        if (QFileInfo::exists(QDir(section.fusion).filePath(name))) {
            pages.append(name);
        }
    }
    return pages;
}

// Works in two passes: it places every title and pair to learn the height, then paints them all
// into one image. It returns 1 when a section has no page in common between its two folders, or
// when saving fails.
int overview(const QString& target, const QList<Section>& sections)
{
    QFont titleFont = QGuiApplication::font();
    titleFont.setPixelSize(22);
    titleFont.setBold(true);
    QFont captionFont = QGuiApplication::font();
    captionFont.setPixelSize(14);
    QFont labelFont = captionFont;
    labelFont.setBold(true);
    const int titleHeight = 40;
    const int captionHeight = 24;
    const int pairWidth = 2 * PageWidth + Gap;
    // With the constants above, pairWidth = 2·420 + 16 = 856, and the width is 2·24 + 3·856 +
    // 2·2·16 = 2680 pixels.
    const int width = 2 * Margin + PairsPerRow * pairWidth + (PairsPerRow - 1) * 2 * Gap;

    // Laid out first, so that the picture is made once at its size.
    struct Placed
    {
        QString caption;
        QImage quilt;
        QImage fusion;
        QPoint at;
    };
    struct Title
    {
        QString text;
        int y;
    };
    QList<Placed> placed;
    QList<Title> titles;
    int y = Margin;
    for (const Section& section : sections) {
        const QStringList pages = pagesOf(section);
        if (pages.isEmpty()) {
            std::fprintf(stderr, "No page drawn by both styles in %s and %s\n", qPrintable(section.quilt),
                         qPrintable(section.fusion));
            return 1;
        }
        titles.append({ section.title, y });
        y += titleHeight;
        int rowHeight = 0;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // Every third pair starts a new row (i = 3, 6, …). The row moves down by the tallest
            // pair of the previous row plus 2·Gap.
            if (i > 0 && i % PairsPerRow == 0) {
                y += rowHeight + 2 * Gap;
                rowHeight = 0;
            }
            Placed pair { QFileInfo(pages.at(i)).completeBaseName(),
                          thumbnail(QDir(section.quilt).filePath(pages.at(i))),
                          thumbnail(QDir(section.fusion).filePath(pages.at(i))),
                          QPoint(Margin + int(i % PairsPerRow) * (pairWidth + 2 * Gap), y) };
            // Row height counts the caption band above the images.
            rowHeight = std::max(rowHeight, captionHeight + std::max(pair.quilt.height(), pair.fusion.height()));
            placed.append(std::move(pair));
        }
        y += rowHeight + 3 * Gap;
    }
    // The last section already added 3·Gap below itself; taking 2·Gap back leaves Gap + Margin
    // under the last row.
    const int height = y + Margin - 2 * Gap;

    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(QColor(0xf4, 0xf4, 0xf4));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0x20, 0x20, 0x20));
    painter.setFont(titleFont);
    for (const Title& title : std::as_const(titles)) {
        painter.drawText(QRect(Margin, title.y, width - 2 * Margin, titleHeight), Qt::AlignLeft | Qt::AlignTop,
                         title.text);
    }
    for (const Placed& pair : std::as_const(placed)) {
        // Each thumbnail is at most PageWidth wide, so the Fusion copy, placed PageWidth + Gap to
        // the right, cannot overlap the Quilt copy.
        const QPoint fusionAt = pair.at + QPoint(PageWidth + Gap, 0);
        painter.setFont(labelFont);
        painter.drawText(QRect(pair.at, QSize(PageWidth, captionHeight)), Qt::AlignLeft | Qt::AlignTop,
                         pair.caption + QStringLiteral(": Quilt"));
        painter.setFont(captionFont);
        painter.drawText(QRect(fusionAt, QSize(PageWidth, captionHeight)), Qt::AlignLeft | Qt::AlignTop,
                         QStringLiteral("Fusion"));
        // Images sit below the caption band so they do not cover the labels.
        painter.drawImage(pair.at + QPoint(0, captionHeight), pair.quilt);
        painter.drawImage(fusionAt + QPoint(0, captionHeight), pair.fusion);
    }
    painter.end();
    // Creates the output's folder first. QImage::save picks the file format from the suffix of
    // `target`.
    if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !picture.save(target)) {
        std::fprintf(stderr, "Could not save %s\n", qPrintable(target));
        return 1;
    }
    return 0;
}
} // namespace

// Without "--overview" as the first argument, the tour runs under a QCoreApplication and needs no
// GUI platform. A wrong argument count exits with 2.
int main(int argc, char** argv)
{
    if (argc < 2 || qstrcmp(argv[1], "--overview") != 0) {
        QCoreApplication app(argc, argv);
        return tour();
    }
    // Needs the program, the flag, OUT, and at least one complete triple. For example, 6 and 9
    // arguments pass, while 7 fails.
    if (argc < 6 || (argc - 3) % 3 != 0) {
        std::fprintf(stderr,
                     "usage: quilt-demo --overview OUT.png TITLE QUILT-FOLDER FUSION-FOLDER "
                     "[TITLE QUILT-FOLDER FUSION-FOLDER]...\n");
        return 2;
    }
    // Fonts need a Gui application; it opens no window.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    QList<Section> sections;
    // The check above guarantees full triples from argv[3], so argv[i + 2] always exists here.
    for (int i = 3; i + 2 < argc; i += 3) {
        sections.append({ QString::fromLocal8Bit(argv[i]), QString::fromLocal8Bit(argv[i + 1]),
                          QString::fromLocal8Bit(argv[i + 2]) });
    }
    return overview(QString::fromLocal8Bit(argv[2]), sections);
}
