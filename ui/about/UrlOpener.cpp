#include "ui/about/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace ui {

void UrlOpener::open(const QString &address) {
    // Strict parsing: our addresses are fixed and well formed, nothing gets "fixed up".
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}

} // namespace ui
