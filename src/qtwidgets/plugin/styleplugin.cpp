/*
 * Makes the style only for the key "quilt", in any letter case; other keys get null.
 */
#include "plugin/styleplugin.h"

#include "style/quiltstyle.h"

QStyle* StylePlugin::create(const QString& key)
{
    if (key.compare(QLatin1String("quilt"), Qt::CaseInsensitive) != 0) {
        return nullptr;
    }
    return new QuiltStyle;
}
