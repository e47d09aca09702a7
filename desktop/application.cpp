#include "application.h"

#include "desktop/toolkit.h"
#include "flow/layout_table.h"

#include <QApplication>

void nameApplication() {
    QGuiApplication::setApplicationName(QStringLiteral("Mirelantu"));
    // Matches the window to its menu entry and icon, under Wayland too.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.mirelantu.mirelantu"));
    // A text box lays out its text in the application's font while it is being made, before
    // the window gives it its own: with the boxes' font as the application's, no other face is
    // loaded at start. Menus (the boxes' context menu) keep the usual size.
    const QFont usual = QApplication::font();
    QApplication::setFont(toolkit::font(layout::textFont));
    QApplication::setFont(usual, "QMenu");
}
