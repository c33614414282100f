#include "ui/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

void UrlOpener::open(const QString &address) {
    // Strict parsing: our addresses are fixed and well formed, nothing gets "fixed up".
    QDesktopServices::openUrl(QUrl(address, QUrl::StrictMode));
}
