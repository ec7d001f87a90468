#include "catalogue/CatalogueWindows.h"

#include "catalogue/w_gys.h"
#include "catalogue/w_new_tree.h"
#include "catalogue/w_pjwh.h"
#include "catalogue/w_ppsz.h"
#include "platform/ui/WindowRegistry.h"

void registerCatalogueWindows() {
    platform::registerWindow(QStringLiteral("w_pjwh"), [] { return new w_pjwh; });
    platform::registerWindow(QStringLiteral("w_gys"), [] { return new w_gys; });
    platform::registerWindow(QStringLiteral("w_new_tree"), [] { return new w_new_tree; });
    platform::registerWindow(QStringLiteral("w_ppsz"), [] { return new w_ppsz; });
}
