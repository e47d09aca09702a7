#include "toolkit.h"

#include <QFontDatabase>
#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace toolkit {

QRect pixels(layout::Twips twips) {
    return {layout::pixels(twips.left), layout::pixels(twips.top), layout::pixels(twips.width),
            layout::pixels(twips.height)};
}

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

QColor colour(layout::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

QString face(const char* design) {
    const QString family = QString::fromUtf8(design);
    // The design's face where it exists, then IPA's (Debian's fonts-ipafont-gothic), then Noto's.
    const QStringList candidates =
        family == QString::fromUtf8(layout::gothic)
            ? QStringList{family, QStringLiteral("IPAGothic"),
                          QStringLiteral("Noto Sans Mono CJK JP")}
            : QStringList{family, QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")};
    // families() rather than hasFamily(): the latter asks fontconfig to resolve aliases, which
    // costs more than the rest of the window's start-up.
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : candidates) {
        if (installed.contains(candidate)) {
            return candidate;
        }
    }
    return family;
}

QFont font(layout::Font font) {
    QFont result;
    // One family that exists: a missing first family makes Qt search fallbacks for every font.
    result.setFamilies({face(font.family)});
    result.setStyleHint(QFont::SansSerif);
    result.setPointSizeF(font.points);
    result.setBold(font.bold);
    return result;
}

void setColours(QWidget* widget, layout::Colour background, layout::Colour text) {
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        palette.setColor(role, colour(background));
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, colour(text));
    }
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

QString qtText(const exercise::Text& text) {
    return QString::fromStdU32String(text);
}

exercise::Text drillText(const QString& text) {
    return text.toStdU32String();
}

} // namespace toolkit
