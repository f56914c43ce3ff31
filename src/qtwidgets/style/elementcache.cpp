/*
 * Hands out the process's single element cache, built on first request.
 */
#include "style/elementcache.h"

ElementCache& elementCache()
{
    static ElementCache cache;
    return cache;
}
