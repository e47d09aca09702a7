#include "application.h"

#include <QGuiApplication>

void nameApplication() {
    QGuiApplication::setApplicationName(QStringLiteral("Mirelantu"));
    // Matches the window to its menu entry and icon, under Wayland too.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.mirelantu.Mirelantu"));
}
