/*
 * Reads one style sheet for the parser: readRegularFile fetches at most the sheet size limit, each
 * failing status becomes a short reason for the parser's error, and a sheet that was read returns
 * its text with an identity from identify().
 */
#include "cssfilereader.h"

#include "readfile.h"

#include <cerrno>
#include <cstring>

namespace Quilt::Css
{
bool CssFileReader::read(const std::filesystem::path& path, std::string& identity, std::string& text,
                         std::string& reason)
{
    const detail::FileContents contents = detail::readRegularFile(path.c_str(), qint64(cssparser::Limits::maxFileSize));
    switch (contents.status) {
    case detail::FileStatus::Read:
        text.assign(contents.data.constData(), std::size_t(contents.data.size()));
        identity = identify(path);
        return true;
    case detail::FileStatus::NotOpened:
        // A folder on the way that is a file leaves the sheet as absent as a
        // missing name does.
        if (contents.error == ENOENT || contents.error == ENOTDIR) {
            reason = "the file does not exist";
        } else {
            // An errno of 0 gives no system message, so a fixed reason stands in for it.
            reason = contents.error != 0 ? std::strerror(contents.error) : "it cannot be opened";
        }
        return false;
    case detail::FileStatus::NotRegular:
        reason = S_ISDIR(contents.mode) ? "it is a folder, not a file" : "it is not a regular file";
        return false;
    case detail::FileStatus::TooLarge:
        reason = tooLargeReason();
        return false;
    case detail::FileStatus::Changed:
        reason = "the file changed while it was read";
        return false;
    case detail::FileStatus::NotRead:
        reason = "it cannot be read";
        return false;
    }
    // Reached only for a status outside the listed values.
    return false;
}

std::string CssFileReader::identify(const std::filesystem::path& path) const
{
    std::error_code ec;
    const std::filesystem::path canonical = std::filesystem::canonical(path, ec);
    // canonical fails on a path that does not exist or cannot be resolved; the lexical form then
    // turns, for example, "css/./a/../b.css" into "css/b.css".
    return ec ? path.lexically_normal().string() : canonical.string();
}
} // namespace Quilt::Css
