/*
 * Holds a style sheet's inputs and parses them. The constructor stores the main path and the
 * reader, and import() queues default sheets. parse() empties the collected paths, errors and
 * rules, then has one detail::Session read each default in queue order and finally the main sheet
 * into those vectors. MemoryReader serves text from an in-memory map keyed by the normalized path.
 */
#include "stylesheet_p.h"

namespace cssparser
{
std::string SourceReader::tooLargeReason()
{
    // Integer division rounds the limit down to whole MiB, so a limit of 1.5 MiB would be reported
    // as 1.
    return "the file is larger than " + std::to_string(Limits::maxFileSize / (1024 * 1024)) + " MiB";
}

namespace detail
{
bool MemoryReader::read(const std::filesystem::path& path, std::string& identity, std::string& text,
                        std::string& reason)
{
    // The identity is set before the lookup, so the caller receives it even when the read fails.
    identity = identify(path);
    const auto it = m_files.find(identity);
    if (it == m_files.end()) {
        reason = "the file does not exist";
        return false;
    }
    // Only sizes strictly above the limit are refused; a text of exactly maxFileSize bytes is
    // read.
    if (it->second.size() > Limits::maxFileSize) {
        reason = tooLargeReason();
        return false;
    }
    text = it->second;
    return true;
}

std::string MemoryReader::identify(const std::filesystem::path& path) const
{
    return path.lexically_normal().string();
}
} // namespace detail

StyleSheet::StyleSheet(const std::filesystem::path& path, std::unique_ptr<SourceReader> reader)
    : d(std::make_unique<StyleSheetPrivate>())
{
    d->main = path;
    d->reader = std::move(reader);
}

StyleSheet::~StyleSheet() = default;

void StyleSheet::import(const std::filesystem::path& path)
{
    // Without an installed default sheet the caller still passes its (empty)
    // location; that is not an error.
    if (!path.empty()) {
        d->defaults.push_back(path);
    }
}

void StyleSheet::parse()
{
    // The three vectors are emptied first, so a second parse() replaces the earlier results
    // instead of appending to them.
    d->paths.clear();
    d->errors.clear();
    d->rules.clear();
    if (!d->reader) {
        d->errors.push_back(Error { std::string(), 1, 1, "no reader was given for the style sheets" });
        return;
    }
    detail::Session session(*d->reader, d->paths, d->errors, d->rules);
    // Defaults are read before the main sheet, so their output comes first in the shared vectors.
    for (const auto& path : d->defaults) {
        session.readTopLevel(path);
    }
    if (d->main.empty()) {
        d->errors.push_back(Error { std::string(), 1, 1, "no style sheet file was given" });
    } else {
        session.readTopLevel(d->main);
    }
}

const std::vector<std::filesystem::path>& StyleSheet::paths() const
{
    return d->paths;
}

const std::vector<Error>& StyleSheet::errors() const
{
    return d->errors;
}

const std::vector<Rule>& StyleSheet::rules() const
{
    return d->rules;
}

} // namespace cssparser
