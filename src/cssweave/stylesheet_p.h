/*
 * The private state behind StyleSheet: inputs given before parse(), and the paths, errors and
 * rules that parse() refills.
 */
#pragma once

#include "cssweave.h"
#include "sheetparser_p.h"

#include <memory>

namespace cssparser
{

class StyleSheetPrivate
{
public:
    std::filesystem::path main;
    std::vector<std::filesystem::path> defaults;
    std::unique_ptr<SourceReader> reader;
    std::vector<std::filesystem::path> paths;
    std::vector<Error> errors;
    std::vector<Rule> rules;
};

} // namespace cssparser
