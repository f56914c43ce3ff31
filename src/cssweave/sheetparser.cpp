/*
 * Parses style sheet text into rules and reads the files it imports, one file after another. A
 * Session holds the state that all files share: the stack of sheets being read (used to find
 * cycles), a map from each sheet already read to the range of rules it produced, counters for the
 * global limits, and a stop flag. It also appends to the caller's path, error and rule vectors.
 * One SheetParser reads one file. Its advance() tracks bracket nesting, and run() passes control
 * to at-rules or qualified rules, then to selectors, declarations, values and colour functions.
 * Once either the parser or the session stops, advance() yields only end of file, so every
 * recursive parse unwinds without further errors.
 */
#include "sheetparser_p.h"

#include "namedcolors_p.h"
#include "printabletext.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace cssparser::detail
{
namespace
{
// Pairs a unit's written name with its Unit value, for the case-insensitive lookup in parseNumber.
struct UnitName
{
    std::string_view name;
    Unit unit;
};

// The units a Dimension token may carry. A unit not listed here makes parseNumber report an error
// and reject the value.
constexpr UnitName unitNames[] = {
    { "px", Unit::Px },   { "pt", Unit::Pt },     { "em", Unit::Em },   { "rem", Unit::Rem },   { "ex", Unit::Ex },
    { "ch", Unit::Ch },   { "in", Unit::In },     { "cm", Unit::Cm },   { "mm", Unit::Mm },     { "q", Unit::Q },
    { "pc", Unit::Pc },   { "vw", Unit::Vw },     { "vh", Unit::Vh },   { "vmin", Unit::Vmin }, { "vmax", Unit::Vmax },
    { "deg", Unit::Deg }, { "grad", Unit::Grad }, { "rad", Unit::Rad }, { "turn", Unit::Turn }, { "s", Unit::S },
    { "ms", Unit::Ms },
};

// Wraps text in double quotes for error messages. Quotes inside the text are left as they are.
std::string inQuotes(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return out;
}

// At most `longest` bytes of `text`, cut at a character boundary.
std::string excerpt(std::string_view text)
{
    constexpr std::size_t longest = 40;
    if (text.size() <= longest) {
        return std::string(text);
    }
    std::size_t cut = longest;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) so a multi-byte character is never
    // split. For example, if byte 40 is the second byte of a two-byte character, the cut moves to
    // 39 and the excerpt keeps 39 bytes plus "...".
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    return std::string(text.substr(0, cut)) + "...";
}

// Rounds and clamps to a byte, so 127.5 gives 128, 300 gives 255 and -5 gives 0.
std::uint8_t channelFromNumber(double number)
{
    return static_cast<std::uint8_t>(std::clamp(std::round(number), 0.0, 255.0));
}

// Maps a fraction in 0..1 onto 0..255 through channelFromNumber, so 0.5 gives 128 and values
// outside the range clamp.
std::uint8_t channelFromFraction(double fraction)
{
    return channelFromNumber(fraction * 255.0);
}

// Returns the digit's value, or -1 for any other character. parseHexColor relies on the -1 to
// reject non-hex text.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

// ---------------------------------------------------------------------------
// Session

Session::Session(SourceReader& reader, std::vector<std::filesystem::path>& paths, std::vector<Error>& errors,
                 std::vector<Rule>& rules)
    : m_reader(reader)
    , m_paths(paths)
    , m_errors(errors)
    , m_rules(rules)
{ }

// Every error passes through here, so the message is made printable before it is stored. A message
// can quote text from the sheet itself.
void Session::addError(Error error)
{
    error.message = quilttext::printable(error.message);
    m_errors.push_back(std::move(error));
}

void Session::readTopLevel(const std::filesystem::path& path)
{
    readSheet(path, nullptr, 0, 0);
}

// Resolves a relative URL against the directory of the importing sheet. For example, "base.css"
// imported from themes/dark.css reads themes/base.css. The import depth grows by one for each
// level.
void Session::readImport(SheetParser& from, std::string_view url, std::uint32_t offset)
{
    const std::filesystem::path target(url);
    if (target.is_absolute()) {
        readSheet(target, &from, offset, from.importDepth() + 1);
    } else {
        readSheet(from.path().parent_path() / target, &from, offset, from.importDepth() + 1);
    }
}

// The checks run in a fixed order: stopped session, import depth, cycle, already read, sheet
// limit, failed read. Each one reports and returns without parsing.
void Session::readSheet(const std::filesystem::path& path, SheetParser* from, std::uint32_t offset, int depth)
{
    if (m_stopped) {
        return;
    }
    const auto report = [&](std::string message) {
        if (from) {
            from->error(offset, std::move(message));
        } else {
            addError(Error { path.string(), 1, 1, std::move(message) });
        }
    };
    // The top-level sheet has depth 0, so with a limit of N at most N levels of nested imports are
    // read.
    if (depth > Limits::maxImportDepth) {
        report("imports are nested more than " + std::to_string(Limits::maxImportDepth) + " deep; "
               + inQuotes(path.string()) + " is not read");
        return;
    }
    // Sheets are compared by the reader's identity, not by the path as written, so two paths to
    // one file count as the same sheet.
    const std::string identity = m_reader.identify(path);
    // The import stack holds only the sheets whose parsing is still in progress. A sheet that
    // imports one of its own ancestors is reported instead of recursing without end.
    if (std::find(m_importStack.begin(), m_importStack.end(), identity) != m_importStack.end()) {
        report("import cycle: " + inQuotes(path.string()) + " is already being read");
        return;
    }
    // A file imported again is not read again: its rules take their place
    // once more, and it counts once against the limit.
    if (const auto done = m_read.find(identity); done != m_read.end()) {
        repeatRules(done->second, from, offset, path);
        return;
    }
    // Only sheets actually read count toward this limit. Repeats of a sheet already read took the
    // branch above.
    if (m_read.size() >= static_cast<std::size_t>(Limits::maxSheets)) {
        report("more than " + std::to_string(Limits::maxSheets) + " style sheets to read; " + inQuotes(path.string())
               + " is not read");
        return;
    }
    std::string readIdentity;
    std::string text;
    std::string reason;
    // The read fills the text and, on failure, a reason that is quoted in the error.
    if (!m_reader.read(path, readIdentity, text, reason)) {
        report("cannot read the style sheet " + inQuotes(path.string()) + ": " + reason);
        return;
    }
    // Marked as read before its own imports are read, so that it counts
    // against the limit from now on; its range is complete once it is done.
    RuleRange& range = m_read[identity];
    // The range starts before this sheet is parsed, and its end is set after all of this sheet's
    // imports have been read. As a result, the range also covers the rules of those imports, and a
    // repeat reproduces them in order.
    range.first = m_rules.size();
    m_paths.push_back(path);
    m_importStack.push_back(identity);
    SheetParser parser(*this, path, text, depth);
    parser.run();
    m_importStack.pop_back();
    // The map entry is looked up again, because the reads of nested imports have inserted entries
    // into m_read while this sheet was being parsed.
    m_read[identity].end = m_rules.size();
}

// Appends copies of the rules a sheet produced the first time. If those copies would pass the rule
// limit, nothing is copied and the whole session stops.
bool Session::repeatRules(RuleRange range, SheetParser* from, std::uint32_t offset, const std::filesystem::path& path)
{
    const std::size_t count = range.end - range.first;
    if (m_rules.size() + count > Limits::maxRules) {
        const std::string message = "the style sheets hold more than " + std::to_string(Limits::maxRules)
            + " rules; reading stops at " + inQuotes(path.string());
        if (from) {
            from->error(offset, message);
        } else {
            addError(Error { path.string(), 1, 1, message });
        }
        m_stopped = true;
        return false;
    }
    // Reserving first keeps m_rules from reallocating inside the loop, because each push_back
    // copies an element of this same vector.
    m_rules.reserve(m_rules.size() + count);
    for (std::size_t i = range.first; i < range.end; ++i) {
        m_rules.push_back(m_rules[i]);
    }
    return true;
}

// Counts values across all sheets. Passing the limit stops the session, and from then on every
// parser's advance() returns end of file.
bool Session::countValue(SheetParser& from, std::uint32_t offset)
{
    if (++m_values > Limits::maxValues) {
        from.error(offset,
                   "the style sheets hold more than " + std::to_string(Limits::maxValues)
                       + " property values; reading stops here");
        m_stopped = true;
        return false;
    }
    return true;
}

// Selector parts have their own counter but share the limit on property values.
bool Session::countSelectorPart(SheetParser& from, std::uint32_t offset)
{
    if (++m_selectorParts > Limits::maxValues) {
        from.error(offset,
                   "the style sheets hold more than " + std::to_string(Limits::maxValues)
                       + " selector parts; reading stops here");
        m_stopped = true;
        return false;
    }
    return true;
}

// Each selector in a list becomes its own Rule, so "a, b { … }" adds two rules. The limit is
// checked for all of them at once, so either every rule is added or none is.
bool Session::addRules(SheetParser& from, std::uint32_t offset, std::uint32_t line, std::uint32_t column,
                       std::vector<std::vector<SelectorPart>>&& selectors, std::vector<Property>&& properties)
{
    if (m_rules.size() + selectors.size() > Limits::maxRules) {
        from.error(offset,
                   "the style sheets hold more than " + std::to_string(Limits::maxRules)
                       + " rules; reading stops here");
        m_stopped = true;
        return false;
    }
    // One property vector is built and shared by every rule made from this block, instead of being
    // copied for each selector.
    auto shared = std::make_shared<const std::vector<Property>>(std::move(properties));
    for (auto& parts : selectors) {
        m_rules.emplace_back(std::move(parts), shared).setSource(from.fileName(), line, column);
    }
    return true;
}

// ---------------------------------------------------------------------------
// SheetParser: token stream and error recovery

SheetParser::SheetParser(Session& session, const std::filesystem::path& path, std::string_view text, int depth)
    : m_session(session)
    , m_path(path)
    , m_fileName(std::make_shared<const std::string>(path.string()))
    , m_text(text)
    , m_importDepth(depth)
    , m_tokenizer(text, *this)
    , m_locator(text)
{
    if (m_text.substr(0, 3) == "\xEF\xBB\xBF") {
        // A byte order mark says nothing that a UTF-8 reader needs.
        m_text.remove_prefix(3);
    }
    // The tokenizer and locator are built on the raw text, then reset once the byte order mark has
    // been dropped and any invalid UTF-8 replaced. This way, offsets and positions refer to the
    // text that is actually tokenized.
    std::size_t firstBad = 0;
    auto repaired = sanitizeUtf8(m_text, firstBad);
    if (repaired) {
        m_sanitized = std::move(*repaired);
        m_text = m_sanitized;
    }
    // Both resets must follow the reassignment of m_text, because m_sanitized owns the repaired
    // bytes that m_text now views.
    m_tokenizer.reset(m_text);
    m_locator.reset(m_text);
    if (repaired) {
        error(static_cast<std::uint32_t>(firstBad),
              "the file is not valid UTF-8 text (or holds NUL characters); such bytes are read as U+FFFD");
    }
}

// Turns a byte offset into a line and column, then records the error under this file's name. Once
// the parser or the session has stopped, errors are dropped, so one failure does not cascade into
// more.
void SheetParser::error(std::uint32_t offset, std::string message)
{
    if (m_stopped || m_session.stopped()) {
        return;
    }
    std::uint32_t line = 1;
    std::uint32_t column = 1;
    m_locator.locate(offset, line, column);
    m_session.addError(Error { *m_fileName, line, column, std::move(message) });
    // The count is per file. The error that reaches the limit is still recorded, followed by a
    // note, and then this file stops being read while other files go on.
    if (++m_errorCount >= Limits::maxErrorsPerFile) {
        m_session.addError(Error { *m_fileName, line, column,
                                   "too many errors (" + std::to_string(Limits::maxErrorsPerFile)
                                       + "); the rest of this file is not read" });
        m_stopped = true;
    }
}

// Fetches the next token and keeps a stack of the closers still expected. An opener pushes its
// closer, and a closer pops only when it matches the top of the stack. depth(), as used throughout
// this code, reads 1 on the '{' of a top-level block and 0 again on its matching '}'.
void SheetParser::advance()
{
    // m_closedBlock marks only a closer that really ended an open bracket. A stray or mismatched
    // closer leaves it false and the stack unchanged, so closes() never takes it as the end of a
    // block.
    m_closedBlock = false;
    // After a stop, every call reports end of file at the end of the text. All loops in this
    // parser end on that token.
    if (m_stopped || m_session.stopped()) {
        m_token.type = TokenType::EndOfFile;
        m_token.offset = m_token.end = static_cast<std::uint32_t>(m_text.size());
        return;
    }
    m_tokenizer.next(m_token);
    char closer = 0;
    switch (m_token.type) {
    case TokenType::Function:
    case TokenType::LeftParen:
        closer = ')';
        break;
    case TokenType::LeftBracket:
        closer = ']';
        break;
    case TokenType::LeftBrace:
        closer = '}';
        break;
    case TokenType::RightParen:
    case TokenType::RightBracket:
    case TokenType::RightBrace: {
        const char expected = m_token.type == TokenType::RightParen ? ')'
            : m_token.type == TokenType::RightBracket               ? ']'
                                                                    : '}';
        if (!m_nesting.empty() && m_nesting.back() == expected) {
            m_nesting.pop_back();
            m_closedBlock = true;
        }
        return;
    }
    default:
        return;
    }
    // The limit is checked before pushing. Going past it stops this file instead of letting deep
    // nesting drive the recursive parsers.
    if (depth() >= Limits::maxNesting) {
        error(m_token.offset,
              "brackets, parentheses and braces are nested more than " + std::to_string(Limits::maxNesting)
                  + " deep; the rest of this file is not read");
        m_stopped = true;
        m_token.type = TokenType::EndOfFile;
        return;
    }
    m_nesting.push_back(closer);
}

void SheetParser::skipWhitespace()
{
    while (m_token.type == TokenType::Whitespace) {
        advance();
    }
}

// True only on the closer that ended the bracket opened at openDepth. For example, a '}' ending a
// top-level block opened at depth 1 passes when depth() is back to 0.
bool SheetParser::closes(TokenType type, int openDepth) const
{
    return m_token.type == type && m_closedBlock && depth() == openDepth - 1;
}

// Quotes the current token's text, shortened by excerpt, for messages. End of file and white space
// get words, since they have no useful text.
std::string SheetParser::describe() const
{
    switch (m_token.type) {
    case TokenType::EndOfFile:
        return "end of file";
    case TokenType::Whitespace:
        return "white space";
    default:
        break;
    }
    return inQuotes(excerpt(m_text.substr(m_token.offset, m_token.end - m_token.offset)));
}

// Skips a top-level statement: up to and including its ';', or its {} block.
void SheetParser::skipStatement()
{
    for (;;) {
        if (m_token.type == TokenType::EndOfFile) {
            return;
        }
        // A ';' inside brackets, such as one within a function, does not end the statement. Only
        // one at depth 0 does.
        if (m_token.type == TokenType::Semicolon && depth() == 0) {
            advance();
            return;
        }
        // Depth 1 on a '{' means the token opened a top-level block. That block is skipped whole,
        // and the statement ends there.
        if (m_token.type == TokenType::LeftBrace && depth() == 1) {
            skipBlock();
            return;
        }
        advance();
    }
}

// Skips the {} block whose '{' is the current token, up to and past its '}'.
void SheetParser::skipBlock()
{
    // Records the depth at the '{' and advances until closes() finds the '}' that matches it. The
    // final advance moves past that '}', or stays at end of file.
    const int blockDepth = depth();
    advance();
    while (m_token.type != TokenType::EndOfFile && !closes(TokenType::RightBrace, blockDepth)) {
        advance();
    }
    advance();
}

// Skips the rest of a declaration in a block opened at `blockDepth`: up to and
// including its ';', up to the block's '}', or past a nested {} block.
void SheetParser::skipDeclaration(int blockDepth)
{
    // Used after a bad declaration, so the block's remaining declarations can still be read.
    for (;;) {
        if (m_token.type == TokenType::EndOfFile) {
            return;
        }
        if (depth() == blockDepth && m_token.type == TokenType::Semicolon) {
            advance();
            return;
        }
        // Stops on the block's own '}' without consuming it, so that parseDeclarations sees it and
        // closes the rule.
        if (closes(TokenType::RightBrace, blockDepth)) {
            return;
        }
        if (m_token.type == TokenType::LeftBrace && depth() == blockDepth + 1) {
            skipBlock();
            return;
        }
        advance();
    }
}

// Skips a rule whose selector is bad: up to its {} block and past it.
void SheetParser::skipBadRule()
{
    // Tokens before the block, such as the rest of a broken selector, are passed over one by one
    // until a '{' opens a top-level block.
    for (;;) {
        if (m_token.type == TokenType::EndOfFile) {
            return;
        }
        if (m_token.type == TokenType::LeftBrace && depth() == 1 && !m_closedBlock) {
            skipBlock();
            return;
        }
        advance();
    }
}

// Skips to the ')' that closes the function opened at `functionDepth` and past it.
bool SheetParser::skipFunctionArguments(int functionDepth)
{
    // Any nested brackets inside the arguments are skipped along with them. On end of file, an
    // error is reported and false is returned.
    while (!closes(TokenType::RightParen, functionDepth)) {
        if (m_token.type == TokenType::EndOfFile) {
            error(m_token.offset, "the closing \")\" is missing");
            return false;
        }
        advance();
    }
    advance();
    return true;
}

// ---------------------------------------------------------------------------
// Statements

void SheetParser::run()
{
    // The first advance loads the first token. The loop then reads top-level statements until end
    // of file. Each parse method leaves the current token on whatever follows the statement it
    // read.
    advance();
    for (;;) {
        // CDO and CDC (the HTML comment markers) are passed over at the top level.
        while (m_token.type == TokenType::Whitespace || m_token.type == TokenType::CDO
               || m_token.type == TokenType::CDC) {
            advance();
        }
        if (m_token.type == TokenType::EndOfFile) {
            return;
        }
        if (m_token.type == TokenType::AtKeyword) {
            parseAtRule();
        } else if (m_token.type == TokenType::RightBrace && depth() == 0) {
            // A '}' at depth 0 was not matched by any open '{'. It is reported and passed, so
            // parsing goes on with the next statement.
            error(m_token.offset, "unexpected \"}\": there is no block to close");
            advance();
        } else {
            parseQualifiedRule();
        }
    }
}

// @import and @charset are handled apart. Any other at-rule is reported and skipped. It also
// counts as a rule, so any @import after it is refused.
void SheetParser::parseAtRule()
{
    const std::uint32_t at = m_token.offset;
    const std::string name(m_token.value());
    if (asciiEqualsIgnoringCase(name, "import")) {
        parseImport(at);
        return;
    }
    if (asciiEqualsIgnoringCase(name, "charset")) {
        parseCharset(at);
        return;
    }
    m_seenRule = true;
    error(at, "unknown at-rule \"@" + excerpt(name) + "\"; it is skipped");
    advance();
    skipStatement();
}

// Accepts a quoted string, a URL token or url("…") as the file. After it, only ';' or end of file
// may follow. The sheet is read at once, so its rules come before those of the rules that follow
// the @import.
void SheetParser::parseImport(std::uint32_t at)
{
    advance();
    skipWhitespace();
    std::string url;
    switch (m_token.type) {
    case TokenType::String:
    case TokenType::Url:
        url = m_token.value();
        advance();
        break;
    case TokenType::Function:
        if (asciiEqualsIgnoringCase(m_token.value(), "url")) {
            const int functionDepth = depth();
            advance();
            skipWhitespace();
            if (m_token.type == TokenType::String) {
                url = m_token.value();
                advance();
                skipWhitespace();
                if (closes(TokenType::RightParen, functionDepth)) {
                    advance();
                    break;
                }
            }
        }
        // A url() call that is not exactly one quoted string followed by ')' drops into the
        // generic error. Its tokens are then skipped as part of the statement.
        [[fallthrough]];
    default:
        // Bad strings and bad URLs get no second message here.
        if (m_token.type != TokenType::BadString && m_token.type != TokenType::BadUrl) {
            error(m_token.offset, "@import needs the file to read, as in @import \"base.css\";");
        }
        skipStatement();
        return;
    }
    skipWhitespace();
    // Any extra tokens, such as a media query, make the whole @import ignored. Its statement is
    // skipped.
    if (m_token.type != TokenType::Semicolon && m_token.type != TokenType::EndOfFile) {
        error(m_token.offset,
              "@import takes only a file name: media queries and other conditions are not "
              "supported, so this @import is ignored");
        skipStatement();
        return;
    }
    advance();
    // A late @import is still consumed up to its ';' but is not read, so the order of rules is not
    // mixed up.
    if (m_seenRule) {
        error(at, "@import must come before all rules; this one is ignored");
        return;
    }
    if (url.empty()) {
        error(at, "@import with an empty file name");
        return;
    }
    m_session.readImport(*this, url, at);
}

// Only the form @charset "…"; is accepted. A name other than utf-8 (in any case) is reported but
// still consumed, since the text is always read as UTF-8.
void SheetParser::parseCharset(std::uint32_t at)
{
    advance();
    skipWhitespace();
    if (m_token.type == TokenType::String) {
        const bool utf8 = asciiEqualsIgnoringCase(m_token.value(), "utf-8");
        advance();
        skipWhitespace();
        if (m_token.type == TokenType::Semicolon) {
            advance();
            if (!utf8) {
                error(at, "style sheets are always read as UTF-8; this @charset is ignored");
            }
            return;
        }
    }
    error(at, "@charset is written @charset \"utf-8\";");
    skipStatement();
}

// Reads a selector list and its block of declarations. The rules are added only if the whole rule
// was read. A bad selector makes the rule skip its block and be dropped.
void SheetParser::parseQualifiedRule()
{
    m_seenRule = true;
    const std::uint32_t start = m_token.offset;
    // Located before the declarations are: the locator walks forward only.
    std::uint32_t line = 1;
    std::uint32_t column = 1;
    m_locator.locate(start, line, column);
    Selectors selectors;
    if (!parseSelectorList(selectors)) {
        skipBadRule();
        return;
    }
    // The current token is the '{' of the rule's block.
    const std::uint32_t blockStart = m_token.offset;
    const int blockDepth = depth();
    advance();
    std::vector<Property> properties;
    parseDeclarations(properties, blockStart, blockDepth);
    if (m_stopped || m_session.stopped()) {
        // Reading ended inside this rule; half a rule is worse than none.
        return;
    }
    // start is the rule's first token. It is used both for the location stored with each rule and
    // for the offset of any limit error.
    m_session.addRules(*this, start, line, column, std::move(selectors), std::move(properties));
}

// ---------------------------------------------------------------------------
// Selectors

bool SheetParser::parseSelectorList(Selectors& selectors)
{
    // Reads comma-separated complex selectors. It returns true with the current token on the
    // rule's '{', since parseComplexSelector ends only on a top-level '{' or a ','.
    for (;;) {
        std::vector<SelectorPart> parts;
        if (!parseComplexSelector(parts)) {
            return false;
        }
        selectors.push_back(std::move(parts));
        if (m_token.type == TokenType::Comma) {
            advance();
            continue;
        }
        return true;
    }
}

// Every selector part is counted against the session-wide limit before it is stored.
bool SheetParser::addSelectorPart(std::vector<SelectorPart>& parts, SelectorPart part, std::uint32_t offset)
{
    if (!m_session.countSelectorPart(*this, offset)) {
        return false;
    }
    parts.push_back(std::move(part));
    return true;
}

// compoundOpen is true once the current compound holds a simple selector. Whitespace becomes a
// Descendant part only when another simple selector follows it. For example, "A > .b c" gives Type
// A, Child, Class b, Descendant and Type c, while the spaces around ">" add nothing.
bool SheetParser::parseComplexSelector(std::vector<SelectorPart>& parts)
{
    skipWhitespace();
    bool compoundOpen = false;
    bool whitespaceSeen = false;
    for (;;) {
        switch (m_token.type) {
        case TokenType::Whitespace:
            // Whitespace counts as a combinator only after a compound. Leading whitespace, and
            // whitespace after ">" ("+", "~"), is dropped.
            whitespaceSeen = compoundOpen;
            advance();
            continue;
        case TokenType::LeftBrace:
        case TokenType::Comma:
            // A '{' nested inside brackets does not end the selector. It falls through to
            // parseSimpleSelector, which reports it.
            if (m_token.type == TokenType::LeftBrace && depth() != 1) {
                break;
            }
            if (parts.empty()) {
                error(m_token.offset, "a selector is missing before " + describe());
                return false;
            }
            if (!compoundOpen) {
                error(m_token.offset, "the selector ends with a combinator (\">\", \"+\" or \"~\")");
                return false;
            }
            return true;
        case TokenType::EndOfFile:
            error(m_token.offset, "the file ends in a selector: \"{\" and the declarations are missing");
            return false;
        case TokenType::Delim:
            if (m_token.delim == '>' || m_token.delim == '+' || m_token.delim == '~') {
                if (!compoundOpen) {
                    error(m_token.offset,
                          parts.empty() ? "a selector cannot start with " + describe() : "two combinators in a row");
                    return false;
                }
                const SelectorKind kind = m_token.delim == '>' ? SelectorKind::Child
                    : m_token.delim == '+'                     ? SelectorKind::NextSibling
                                                               : SelectorKind::SubsequentSibling;
                if (!addSelectorPart(parts, SelectorPart { kind, {}, {} }, m_token.offset)) {
                    return false;
                }
                compoundOpen = false;
                whitespaceSeen = false;
                advance();
                continue;
            }
            break;
        default:
            break;
        }
        // A simple selector after whitespace first closes the previous compound with a Descendant
        // part.
        if (compoundOpen && whitespaceSeen) {
            if (!addSelectorPart(parts, SelectorPart { SelectorKind::Descendant, {}, {} }, m_token.offset)) {
                return false;
            }
            compoundOpen = false;
        }
        if (!parseSimpleSelector(parts, compoundOpen)) {
            return false;
        }
        compoundOpen = true;
        whitespaceSeen = false;
    }
}

// Reads one simple selector into parts. compoundOpen tells whether the compound already holds one,
// which decides whether a type name or "*" is allowed here.
bool SheetParser::parseSimpleSelector(std::vector<SelectorPart>& parts, bool compoundOpen)
{
    const std::uint32_t at = m_token.offset;
    switch (m_token.type) {
    case TokenType::Ident:
    case TokenType::Delim:
        // A type or "*" must be first in its compound. For example, "Button.flat" is accepted but
        // ".flat*" is rejected.
        if (m_token.type == TokenType::Ident || m_token.delim == '*') {
            if (compoundOpen) {
                error(at,
                      "unexpected " + describe()
                          + ": a type name or \"*\" must come first in a compound "
                            "selector, as in Button.flat");
                return false;
            }
            SelectorPart part;
            if (m_token.type == TokenType::Ident) {
                part.kind = SelectorKind::Type;
                part.value = Value(Text { std::string(m_token.value()) });
            } else {
                part.kind = SelectorKind::Universal;
            }
            advance();
            // A '|' right after a type or "*" would be a namespace prefix, which is refused.
            if (m_token.type == TokenType::Delim && m_token.delim == '|') {
                error(m_token.offset, "namespaces are not supported in selectors");
                return false;
            }
            return addSelectorPart(parts, std::move(part), at);
        }
        if (m_token.delim == '.') {
            advance();
            if (m_token.type != TokenType::Ident) {
                error(m_token.offset, "a class name must follow \".\" directly, as in .flat");
                return false;
            }
            SelectorPart part { SelectorKind::Class, Value(Text { std::string(m_token.value()) }), {} };
            advance();
            return addSelectorPart(parts, std::move(part), at);
        }
        if (m_token.delim == '|') {
            error(at, "namespaces are not supported in selectors");
            return false;
        }
        break;
    case TokenType::Hash: {
        // Only a hash that is a valid identifier can be an id, so "#12" is rejected here.
        if (!m_token.isId) {
            error(at, describe() + " is not a valid id: an id must start with a letter, \"_\" or \"-\"");
            return false;
        }
        SelectorPart part { SelectorKind::Id, Value(Text { std::string(m_token.value()) }), {} };
        advance();
        return addSelectorPart(parts, std::move(part), at);
    }
    case TokenType::LeftBracket:
        return parseAttributeSelector(parts);
    // One colon gives a pseudo-class and two give a pseudo-element, each as a name or a function.
    case TokenType::Colon: {
        advance();
        bool pseudoElement = false;
        if (m_token.type == TokenType::Colon) {
            pseudoElement = true;
            advance();
        }
        if (m_token.type != TokenType::Ident && m_token.type != TokenType::Function) {
            error(m_token.offset,
                  std::string("a name must follow \"") + (pseudoElement ? "::" : ":") + "\" directly, as in :hover");
            return false;
        }
        SelectorPart part;
        part.value = Value(Text { std::string(m_token.value()) });
        if (m_token.type == TokenType::Function) {
            // Kept so that such a rule is known never to match; its arguments
            // are not looked at.
            part.kind = pseudoElement ? SelectorKind::PseudoElement : SelectorKind::FunctionalPseudoClass;
            const int functionDepth = depth();
            advance();
            if (!skipFunctionArguments(functionDepth)) {
                return false;
            }
        } else {
            part.kind = pseudoElement ? SelectorKind::PseudoElement : SelectorKind::PseudoClass;
            advance();
        }
        return addSelectorPart(parts, std::move(part), at);
    }
    default:
        break;
    }
    error(at, "unexpected " + describe() + " in a selector");
    return false;
}

// Reads [name], [name=value] or [name op= value], where op is one of * ~ | ^ $. Both '*' and '~'
// map to Contains. The operator arrives as a delimiter followed by a separate '='.
bool SheetParser::parseAttributeSelector(std::vector<SelectorPart>& parts)
{
    const std::uint32_t at = m_token.offset;
    const int bracketDepth = depth();
    advance();
    skipWhitespace();
    if (m_token.type != TokenType::Ident) {
        error(m_token.offset, "an attribute name must follow \"[\", as in [position=top]");
        return false;
    }
    Attribute attribute;
    attribute.name = m_token.value();
    advance();
    skipWhitespace();
    // With no operator, a ']' that closes the bracket right after the name gives an Exists test.
    if (closes(TokenType::RightBracket, bracketDepth)) {
        advance();
        attribute.op = AttributeOperator::Exists;
        return addSelectorPart(parts, SelectorPart { SelectorKind::Attribute, {}, std::move(attribute) }, at);
    }
    if (m_token.type != TokenType::Delim) {
        error(m_token.offset, "expected \"]\" or an operator such as \"=\", found " + describe());
        return false;
    }
    const char32_t first = m_token.delim;
    if (first == '=') {
        attribute.op = AttributeOperator::Equals;
    } else {
        switch (first) {
        case '*':
        case '~':
            attribute.op = AttributeOperator::Contains;
            break;
        case '|':
            attribute.op = AttributeOperator::DashMatch;
            break;
        case '^':
            attribute.op = AttributeOperator::Prefix;
            break;
        case '$':
            attribute.op = AttributeOperator::Suffix;
            break;
        default:
            error(m_token.offset, "unknown attribute operator " + describe() + "; use =, *=, ~=, |=, ^= or $=");
            return false;
        }
        advance();
        // After '|' with no '=', a namespace was likely meant, so that message is given. Other
        // characters get the operator list.
        if (m_token.type != TokenType::Delim || m_token.delim != '=') {
            error(m_token.offset,
                  first == '|' ? std::string("namespaces are not supported in selectors")
                               : "unknown attribute operator; use =, *=, ~=, |=, ^= or $=");
            return false;
        }
    }
    advance();
    skipWhitespace();
    const std::uint32_t valueAt = m_token.offset;
    // With '=', the value is read like a property value, so [size=12px] holds a Dimension and
    // [color=red] a Color. A comma or '/' would parse as a separator, so it is refused first.
    if (attribute.op == AttributeOperator::Equals) {
        if (m_token.type == TokenType::Comma || (m_token.type == TokenType::Delim && m_token.delim == '/')) {
            error(valueAt, "the attribute value is missing");
            return false;
        }
        if (!parseValue(attribute.value, attribute.name)) {
            return false;
        }
    } else {
        // The substring operators compare text, so numbers are taken as written.
        switch (m_token.type) {
        case TokenType::Ident:
        case TokenType::String:
            attribute.value = Value(Text { std::string(m_token.value()) });
            break;
        case TokenType::Number:
        case TokenType::Percentage:
        case TokenType::Dimension:
            // The token's written text is kept. For example, [size^=12px] stores the text "12px",
            // not a number and a unit.
            attribute.value = Value(Text { std::string(m_text.substr(m_token.offset, m_token.end - m_token.offset)) });
            break;
        default:
            error(valueAt, "the attribute value must be a name, a number or a quoted text, not " + describe());
            return false;
        }
        advance();
    }
    skipWhitespace();
    if (!closes(TokenType::RightBracket, bracketDepth)) {
        error(m_token.offset, "expected \"]\" after the attribute value, found " + describe());
        return false;
    }
    advance();
    return addSelectorPart(parts, SelectorPart { SelectorKind::Attribute, {}, std::move(attribute) }, at);
}

// ---------------------------------------------------------------------------
// Declarations and values

void SheetParser::parseDeclarations(std::vector<Property>& properties, std::uint32_t blockStart, int blockDepth)
{
    // Reads declarations until the '}' that closes the block opened at blockDepth. Extra
    // semicolons are passed over. Each bad declaration is reported and skipped, so later ones in
    // the block are still read.
    for (;;) {
        skipWhitespace();
        switch (m_token.type) {
        case TokenType::EndOfFile:
            // No "not closed" error is given when reading stopped, since in that case end of file
            // comes from the stop and not from the text.
            if (!m_stopped && !m_session.stopped()) {
                error(blockStart, "this block is not closed: \"}\" is missing");
            }
            return;
        case TokenType::Semicolon:
            advance();
            continue;
        case TokenType::Ident:
            parseDeclaration(properties, blockDepth);
            continue;
        case TokenType::AtKeyword:
            error(m_token.offset, "at-rules are not allowed inside a rule; " + describe() + " is skipped");
            skipDeclaration(blockDepth);
            continue;
        default:
            if (closes(TokenType::RightBrace, blockDepth)) {
                advance();
                return;
            }
            error(m_token.offset, "expected a property name, found " + describe());
            skipDeclaration(blockDepth);
            continue;
        }
    }
}

// Reads "name: values…" up to the ';' at block depth or up to the block's '}'. The property is
// kept only when it has at least one value and reading did not stop partway through.
void SheetParser::parseDeclaration(std::vector<Property>& properties, int blockDepth)
{
    const std::uint32_t at = m_token.offset;
    Property property;
    property.name = m_token.value();
    // The position is taken before advancing, because the locator walks forward only.
    m_locator.locate(at, property.line, property.column);
    advance();
    skipWhitespace();
    if (m_token.type != TokenType::Colon) {
        if (m_token.type == TokenType::LeftBrace) {
            error(m_token.offset, "rules cannot be nested inside rules; this block is skipped");
        } else {
            error(m_token.offset,
                  "expected \":\" after the property name " + inQuotes(excerpt(property.name)) + ", found "
                      + describe());
        }
        skipDeclaration(blockDepth);
        return;
    }
    advance();
    for (;;) {
        skipWhitespace();
        if (m_token.type == TokenType::EndOfFile || closes(TokenType::RightBrace, blockDepth)) {
            break;
        }
        // Each value is a single token or a function call with its arguments, so "1px solid red"
        // gives three values. Separators come from parseValue as values of their own.
        if (m_token.type == TokenType::Semicolon && depth() == blockDepth) {
            advance();
            break;
        }
        Value value;
        const std::uint32_t valueAt = m_token.offset;
        // Either a bad value or passing the value limit drops the whole declaration.
        if (!parseValue(value, property.name) || !m_session.countValue(*this, valueAt)) {
            skipDeclaration(blockDepth);
            return;
        }
        property.values.push_back(std::move(value));
    }
    // A stop while values were being read leaves the property unfinished, so it is not added.
    if (m_session.stopped() || m_stopped) {
        return;
    }
    if (property.values.empty()) {
        error(at, "the property " + inQuotes(excerpt(property.name)) + " has no value");
        return;
    }
    properties.push_back(std::move(property));
}

// Integer numbers become int32 after a range check. Anything else becomes a float Dimension with
// its unit, where a plain number gets Unit::Number and a percentage gets Unit::Percent. For
// example, "2.5em" gives 2.5 with Unit::Em and "7" gives the integer 7.
bool SheetParser::parseNumber(Value& value)
{
    const double number = m_token.number;
    const std::string_view written = m_text.substr(m_token.offset, m_token.end - m_token.offset);
    if (m_token.type == TokenType::Number && m_token.isInteger) {
        // The tokenizer's overflow flag is checked along with the range, since a value may have
        // overflowed while it was converted.
        if (m_token.numberOutOfRange || number < -2147483648.0 || number > 2147483647.0) {
            error(m_token.offset, "the integer " + excerpt(written) + " is out of range (-2147483648 to 2147483647)");
            return false;
        }
        value = Value(static_cast<std::int32_t>(number));
        return true;
    }
    // The check is done before narrowing, because converting a double beyond FLT_MAX to float is
    // undefined behaviour.
    if (m_token.numberOutOfRange || std::fabs(number) > FLT_MAX) {
        error(m_token.offset, "the number " + excerpt(written) + " is too large");
        return false;
    }
    Dimension dimension;
    dimension.number = static_cast<float>(number);
    if (m_token.type == TokenType::Number) {
        dimension.unit = Unit::Number;
    } else if (m_token.type == TokenType::Percentage) {
        dimension.unit = Unit::Percent;
    } else {
        const std::string_view unit = m_token.value();
        // Units are matched without regard to case, so "PX" and "px" both give Unit::Px.
        const auto it = std::find_if(std::begin(unitNames), std::end(unitNames),
                                     [&](const UnitName& entry) { return asciiEqualsIgnoringCase(entry.name, unit); });
        if (it == std::end(unitNames)) {
            error(m_token.offset, "unknown unit " + inQuotes(excerpt(unit)) + " in " + excerpt(written));
            return false;
        }
        dimension.unit = it->unit;
    }
    value = Value(dimension);
    return true;
}

// Turns the current token, or a function call starting there, into one Value. On success the token
// after it is current. On failure the caller skips the rest of the declaration.
bool SheetParser::parseValue(Value& value, std::string_view property)
{
    switch (m_token.type) {
    case TokenType::Number:
    case TokenType::Percentage:
    case TokenType::Dimension:
        if (!parseNumber(value)) {
            return false;
        }
        advance();
        return true;
    case TokenType::Ident:
        // An identifier that names a colour becomes a Color, so "red" is a colour value. Any other
        // identifier stays text.
        if (auto rgba = namedColor(m_token.value())) {
            value = Value(Color { *rgba });
        } else {
            value = Value(Text { std::string(m_token.value()) });
        }
        advance();
        return true;
    case TokenType::String:
        value = Value(Text { std::string(m_token.value()) });
        advance();
        return true;
    case TokenType::Url:
        value = Value(Url { std::string(m_token.value()) });
        advance();
        return true;
    case TokenType::Hash: {
        Color color;
        if (!parseHexColor(color)) {
            return false;
        }
        value = Value(std::move(color));
        advance();
        return true;
    }
    case TokenType::Function: {
        if (asciiEqualsIgnoringCase(m_token.value(), "url")) {
            const int functionDepth = depth();
            advance();
            return parseUrlFunction(value, functionDepth);
        }
        Color color;
        // Any function other than url() is read as a colour function, starting at colour depth 1.
        if (!parseColorFunction(color, 1)) {
            return false;
        }
        value = Value(std::move(color));
        return true;
    }
    // Commas and '/' are kept as separator values, so the consumers of a property can split lists
    // such as "a, b" or "x / y".
    case TokenType::Comma:
        value = Value(Separator { ',' });
        advance();
        return true;
    case TokenType::Delim:
        if (m_token.delim == '/') {
            value = Value(Separator { '/' });
            advance();
            return true;
        }
        if (m_token.delim == '!') {
            error(m_token.offset,
                  "\"!\" (as in !important) is not supported: the weight of a rule comes from its "
                  "selector alone; the declaration is skipped");
            return false;
        }
        break;
    case TokenType::BadString:
    case TokenType::BadUrl:
        // Reported by the tokenizer.
        return false;
    case TokenType::LeftBrace:
        error(m_token.offset,
              "unexpected \"{\" in the value of " + inQuotes(excerpt(property)) + ": is a \";\" missing before it?");
        return false;
    default:
        break;
    }
    error(m_token.offset, "unexpected " + describe() + " in the value of " + inQuotes(excerpt(property)));
    return false;
}

// Called just past "url(". Only a quoted string is accepted here, followed by the closing ')'.
bool SheetParser::parseUrlFunction(Value& value, int functionDepth)
{
    skipWhitespace();
    if (m_token.type != TokenType::String) {
        error(m_token.offset, "url() takes one quoted file name or none, as in url(\"a.png\") or url(a.png)");
        return false;
    }
    value = Value(Url { std::string(m_token.value()) });
    advance();
    return expectClose(functionDepth, "url");
}

// Needs a ',' at the function's own depth, then skips the whitespace after it. A ')' there means
// arguments are missing.
bool SheetParser::expectComma(int functionDepth, std::string_view name)
{
    skipWhitespace();
    if (m_token.type == TokenType::Comma && depth() == functionDepth) {
        advance();
        skipWhitespace();
        return true;
    }
    if (closes(TokenType::RightParen, functionDepth)) {
        error(m_token.offset, std::string(name) + "() needs more arguments");
    } else {
        error(m_token.offset,
              "expected \",\" between the arguments of " + std::string(name) + "(), found " + describe());
    }
    return false;
}

// Ends a function that takes a fixed number of arguments. A comma in place of ')' is reported as
// one argument too many.
bool SheetParser::expectClose(int functionDepth, std::string_view name)
{
    skipWhitespace();
    if (closes(TokenType::RightParen, functionDepth)) {
        advance();
        return true;
    }
    if (m_token.type == TokenType::Comma) {
        error(m_token.offset, std::string(name) + "() has too many arguments");
    } else {
        error(m_token.offset, "expected \")\" to end " + std::string(name) + "(), found " + describe());
    }
    return false;
}

// Reads a colour that is an argument of another colour function: a name, a hex colour or a nested
// colour function. colorDepth is the nesting level to check against the limit.
bool SheetParser::parseColor(Color& color, int colorDepth, std::string_view where)
{
    switch (m_token.type) {
    case TokenType::Ident:
        if (auto rgba = namedColor(m_token.value())) {
            color = Color { *rgba };
            advance();
            return true;
        }
        error(m_token.offset, describe() + " is not a colour name (in " + std::string(where) + "())");
        return false;
    case TokenType::Hash:
        if (!parseHexColor(color)) {
            return false;
        }
        advance();
        return true;
    case TokenType::Function:
        return parseColorFunction(color, colorDepth);
    default:
        error(m_token.offset, "expected a colour in " + std::string(where) + "(), found " + describe());
        return false;
    }
}

// Accepts 3, 4, 6 or 8 hex digits, in the form RGB(A) or RRGGBB(AA). Alpha is 255 when it is not
// given.
bool SheetParser::parseHexColor(Color& color)
{
    const std::string_view digits = m_token.value();
    const bool lengthOk = digits.size() == 3 || digits.size() == 4 || digits.size() == 6 || digits.size() == 8;
    if (!lengthOk || !std::all_of(digits.begin(), digits.end(), [](char c) { return hexDigit(c) >= 0; })) {
        error(m_token.offset, describe() + " is not a colour: write 3, 4, 6 or 8 hexadecimal digits after \"#\"");
        return false;
    }
    std::uint8_t channels[4] = { 0, 0, 0, 255 };
    if (digits.size() <= 4) {
        for (std::size_t i = 0; i < digits.size(); ++i) {
            // Short form: each digit is repeated, so "#f80" gives 255, 136, 0 (for example, f × 17
            // = 255).
            channels[i] = static_cast<std::uint8_t>(hexDigit(digits[i]) * 17);
        }
    } else {
        for (std::size_t i = 0; i < digits.size() / 2; ++i) {
            // Long form: pairs of digits, so "#ff8800cc" gives 255, 136, 0, 204.
            channels[i] = static_cast<std::uint8_t>(hexDigit(digits[2 * i]) * 16 + hexDigit(digits[2 * i + 1]));
        }
    }
    color = Color { Rgba { channels[0], channels[1], channels[2], channels[3] } };
    return true;
}

// Dispatches on the function name, ignoring case. The current token must be the function token,
// and each parser is entered just past it.
bool SheetParser::parseColorFunction(Color& color, int colorDepth)
{
    const std::string name(m_token.value());
    const std::uint32_t at = m_token.offset;
    // Top-level colour functions start at depth 1, and each nested colour argument adds one, so
    // deep nesting stops at the limit.
    if (colorDepth > Limits::maxColorDepth) {
        error(at, "colours are nested more than " + std::to_string(Limits::maxColorDepth) + " deep");
        return false;
    }
    const int functionDepth = depth();
    const auto is = [&](std::string_view candidate) {
        return asciiEqualsIgnoringCase(name, candidate);
    };
    if (is("rgb") || is("rgba")) {
        advance();
        return parseRgb(color, name, functionDepth);
    }
    if (is("custom")) {
        advance();
        return parseCustom(color, functionDepth);
    }
    if (is("set")) {
        advance();
        return parseSet(color, colorDepth, functionDepth);
    }
    if (is("add")) {
        advance();
        return parseBinary(color, ColorOperation::Add, name, colorDepth, functionDepth);
    }
    if (is("subtract")) {
        advance();
        return parseBinary(color, ColorOperation::Subtract, name, colorDepth, functionDepth);
    }
    if (is("multiply")) {
        advance();
        return parseBinary(color, ColorOperation::Multiply, name, colorDepth, functionDepth);
    }
    if (is("mix")) {
        advance();
        return parseBinary(color, ColorOperation::Mix, name, colorDepth, functionDepth);
    }
    error(at,
          "unknown function " + excerpt(name)
              + "(); the functions are rgb(), rgba(), custom(), set(), add(), subtract(), multiply(), "
                "mix() and url()");
    return false;
}

// Collects channel numbers and separators up to the closing ')', then checks them against the two
// layouts. The comma form gives 5 or 7 items and the space form gives 3 or 5, while mixing the
// two, as in "255, 128 0", fails.
bool SheetParser::parseRgb(Color& color, std::string_view name, int functionDepth)
{
    // Either rgb(r, g, b) and rgb(r, g, b, a), or rgb(r g b) and rgb(r g b / a).
    struct Item
    {
        enum
        {
            Channel,
            Comma,
            Slash
        } kind;
        double number;
        bool percent;
    };
    // Seven items at most fit the longest layout "r, g, b, a". An eighth is rejected when it is
    // read, so the array is never overrun.
    Item items[8];
    int count = 0;
    const std::string usage = std::string(name) + "() takes three channels and an optional alpha, as in "
        + std::string(name) + "(255, 128, 0), " + std::string(name) + "(255, 128, 0, 0.5) or " + std::string(name)
        + "(255 128 0 / 50%)";
    const std::uint32_t at = m_token.offset;
    for (;;) {
        if (closes(TokenType::RightParen, functionDepth)) {
            break;
        }
        // Whitespace is passed over without being stored, so spaces around commas do not change
        // the count.
        Item item { Item::Channel, 0.0, false };
        switch (m_token.type) {
        case TokenType::Whitespace:
            advance();
            continue;
        case TokenType::Number:
        case TokenType::Percentage:
            if (m_token.numberOutOfRange) {
                error(m_token.offset, "the number " + describe() + " is too large");
                return false;
            }
            item.number = m_token.number;
            item.percent = m_token.type == TokenType::Percentage;
            break;
        case TokenType::Comma:
            item.kind = Item::Comma;
            break;
        case TokenType::Delim:
            if (m_token.delim == '/') {
                item.kind = Item::Slash;
                break;
            }
            [[fallthrough]];
        default:
            error(m_token.offset, "unexpected " + describe() + "; " + usage);
            return false;
        }
        if (count == 7) {
            error(m_token.offset, usage);
            return false;
        }
        items[count++] = item;
        advance();
    }
    const std::uint32_t closeAt = m_token.offset;
    advance();

    const auto channelAt = [&](int i) {
        return i < count && items[i].kind == Item::Channel;
    };
    const auto separatorAt = [&](int i, decltype(Item::Comma) kind) {
        return i < count && items[i].kind == kind;
    };
    bool ok = false;
    bool hasAlpha = false;
    int alphaIndex = 0;
    // A comma at index 1 selects the comma layout.
    if (count >= 5 && separatorAt(1, Item::Comma)) {
        ok = channelAt(0) && channelAt(2) && separatorAt(3, Item::Comma) && channelAt(4)
            && (count == 5 || (count == 7 && separatorAt(5, Item::Comma) && channelAt(6)));
        hasAlpha = count == 7;
        alphaIndex = 6;
        // The channels are moved to indices 0 to 2 so the code below treats both layouts alike.
        // The alpha stays at index 6.
        items[1] = items[2];
        items[2] = items[4];
    } else {
        ok = channelAt(0) && channelAt(1) && channelAt(2)
            && (count == 3 || (count == 5 && separatorAt(3, Item::Slash) && channelAt(4)));
        hasAlpha = count == 5;
        alphaIndex = 4;
    }
    if (!ok) {
        // The error points at the ')' for an empty call such as "rgb()", and otherwise at the
        // first argument.
        error(count == 0 ? closeAt : at, usage);
        return false;
    }
    Rgba rgba;
    std::uint8_t* channels[3] = { &rgba.red, &rgba.green, &rgba.blue };
    // Percent channels scale to 255 and plain numbers are used directly, so 50% gives 128 and 300
    // clamps to 255.
    for (int i = 0; i < 3; ++i) {
        *channels[i]
            = items[i].percent ? channelFromFraction(items[i].number / 100.0) : channelFromNumber(items[i].number);
    }
    if (hasAlpha) {
        const Item& alpha = items[alphaIndex];
        // Alpha is a fraction, or a percentage divided by 100, so both 0.5 and 50% give 128.
        rgba.alpha = channelFromFraction(alpha.percent ? alpha.number / 100.0 : alpha.number);
    }
    color = Color { rgba };
    return true;
}

// The first argument names the colour provider and must be non-empty. Any number of name or text
// arguments may follow, and each counts against the session's value limit.
bool SheetParser::parseCustom(Color& color, int functionDepth)
{
    skipWhitespace();
    if (m_token.type != TokenType::Ident && m_token.type != TokenType::String) {
        error(m_token.offset,
              "custom() needs the name of a colour provider first, as in "
              "custom(loompalette, active, view, background, normal)");
        return false;
    }
    CustomColor custom;
    custom.source = m_token.value();
    if (custom.source.empty()) {
        error(m_token.offset, "the colour provider's name is empty");
        return false;
    }
    advance();
    for (;;) {
        bool done = false;
        if (!nextArgument(functionDepth, "custom", done)) {
            return false;
        }
        if (done) {
            break;
        }
        if (m_token.type != TokenType::Ident && m_token.type != TokenType::String) {
            error(m_token.offset, "the arguments of custom() are names or quoted texts, not " + describe());
            return false;
        }
        if (!m_session.countValue(*this, m_token.offset)) {
            return false;
        }
        custom.arguments.emplace_back(m_token.value());
        advance();
    }
    color = Color { std::move(custom) };
    return true;
}

// Between the arguments of a function that takes any number of them: past the
// closing ')' with `done` set, or at the start of the next argument after its
// ','; anything else is reported and gives false.
bool SheetParser::nextArgument(int functionDepth, std::string_view name, bool& done)
{
    // Skips whitespace, then ends the call on its ')' or moves past one ','.
    skipWhitespace();
    if (closes(TokenType::RightParen, functionDepth)) {
        advance();
        done = true;
        return true;
    }
    if (m_token.type != TokenType::Comma) {
        error(m_token.offset, "expected \",\" or \")\" in " + std::string(name) + "(), found " + describe());
        return false;
    }
    advance();
    skipWhitespace();
    return true;
}

// Reads a base colour, then pairs of a channel and a value such as "alpha 50%". Each channel may
// be set at most once. The channels that are not named stay empty in the ModifiedColor.
bool SheetParser::parseSet(Color& color, int colorDepth, int functionDepth)
{
    skipWhitespace();
    Color base;
    if (!parseColor(base, colorDepth + 1, "set")) {
        return false;
    }
    ModifiedColor modified;
    modified.operation = ColorOperation::Set;
    for (;;) {
        bool done = false;
        if (!nextArgument(functionDepth, "set", done)) {
            return false;
        }
        if (done) {
            break;
        }
        std::optional<std::uint8_t>* channel = nullptr;
        if (m_token.type == TokenType::Ident) {
            const std::string_view name = m_token.value();
            if (asciiEqualsIgnoringCase(name, "red")) {
                channel = &modified.red;
            } else if (asciiEqualsIgnoringCase(name, "green")) {
                channel = &modified.green;
            } else if (asciiEqualsIgnoringCase(name, "blue")) {
                channel = &modified.blue;
            } else if (asciiEqualsIgnoringCase(name, "alpha")) {
                channel = &modified.alpha;
            }
        }
        if (!channel) {
            error(m_token.offset,
                  "set() takes channels red, green, blue or alpha with a value, as in "
                  "set(black, alpha 50%), not "
                      + describe());
            return false;
        }
        // A channel named twice is refused instead of letting the later value win.
        if (channel->has_value()) {
            error(m_token.offset, "the channel " + describe() + " is set twice");
            return false;
        }
        advance();
        skipWhitespace();
        // An integer must be 0 to 255 and a percentage 0% to 100%. A fraction such as 0.5 is
        // refused, and 50% gives 128.
        const bool integer = m_token.type == TokenType::Number && m_token.isInteger;
        const bool percent = m_token.type == TokenType::Percentage;
        if ((!integer && !percent) || m_token.numberOutOfRange || m_token.number < 0.0
            || m_token.number > (integer ? 255.0 : 100.0)) {
            error(m_token.offset,
                  "a channel value is an integer from 0 to 255 or a percentage from 0% to 100%, "
                  "not "
                      + describe());
            return false;
        }
        *channel = integer ? static_cast<std::uint8_t>(m_token.number) : channelFromFraction(m_token.number / 100.0);
        advance();
    }
    modified.base = std::make_shared<const Color>(std::move(base));
    color = Color { std::move(modified) };
    return true;
}

// Reads two colours for add(), subtract(), multiply() or mix(). For mix(), it also reads an amount
// third. Both colours are kept, shared, in one ModifiedColor.
bool SheetParser::parseBinary(Color& color, ColorOperation operation, std::string_view name, int colorDepth,
                              int functionDepth)
{
    skipWhitespace();
    Color base;
    if (!parseColor(base, colorDepth + 1, name) || !expectComma(functionDepth, name)) {
        return false;
    }
    Color second;
    if (!parseColor(second, colorDepth + 1, name)) {
        return false;
    }
    ModifiedColor modified;
    modified.operation = operation;
    // The amount is a number from 0 to 1 or a percentage, so 25% and 0.25 store the same 0.25.
    if (operation == ColorOperation::Mix) {
        if (!expectComma(functionDepth, name)) {
            return false;
        }
        const bool number = m_token.type == TokenType::Number;
        const bool percent = m_token.type == TokenType::Percentage;
        const double limit = percent ? 100.0 : 1.0;
        if ((!number && !percent) || m_token.numberOutOfRange || m_token.number < 0.0 || m_token.number > limit) {
            error(m_token.offset,
                  "the amount of mix() is a number from 0 to 1 or a percentage from 0% to 100%, not " + describe());
            return false;
        }
        modified.amount = static_cast<float>(percent ? m_token.number / 100.0 : m_token.number);
        advance();
    }
    if (!expectClose(functionDepth, name)) {
        return false;
    }
    modified.base = std::make_shared<const Color>(std::move(base));
    modified.second = std::make_shared<const Color>(std::move(second));
    color = Color { std::move(modified) };
    return true;
}

} // namespace cssparser::detail
