#pragma once

#include <cssweave.h>

namespace Quilt::Css
{
// The style sheets' files, read as every other file a package brings is:
// opened without blocking, only a regular file, and only up to the sheet
// size limit.
class CssFileReader final : public cssparser::SourceReader
{
public:
    bool read(const std::filesystem::path& path, std::string& identity, std::string& text,
              std::string& reason) override;
    // The canonical path, so that a sheet and a link to it are one sheet; the
    // path made plain where it cannot be resolved.
    std::string identify(const std::filesystem::path& path) const override;
};
} // namespace Quilt::Css
