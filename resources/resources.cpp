#include "resources/Resources.h"

#include <QtCore/qglobal.h>

// A static library's compiled resources are registered only when something calls for them.
static void initPicturesResource() { Q_INIT_RESOURCE(pictures); }

namespace resources {
void init()
{
    static const bool done = (initPicturesResource(), true);
    (void)done;
}
} // namespace resources
