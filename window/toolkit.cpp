/*
 * Converts the layout's twips, colours and fonts, and the drill's UTF-32 text, into their Qt forms
 * and back. Each function stands alone and keeps no state.
 */
#include "toolkit.h"

#include <QPalette>
#include <QStringList>
#include <QWidget>

namespace toolkit {

QRect pixels(layout::Twips twips) {
    return {pixels(twips.left), pixels(twips.top), pixels(twips.width), pixels(twips.height)};
}

QColor colour(layout::Colour colour) {
    return {colour.red, colour.green, colour.blue};
}

QFont font(layout::Font font) {
    const QString family = QString::fromUtf8(font.family);
    // Qt tries the families in order, so the layout's own face comes first and the installed faces
    // follow as fallbacks.
    QStringList families{family};
    // IPA's faces first (Debian's fonts-ipafont-gothic), then Noto's where that is installed.
    if (family == QString::fromUtf8(layout::gothic)) {
        families << QStringLiteral("IPAGothic") << QStringLiteral("Noto Sans Mono CJK JP");
    } else {
        families << QStringLiteral("IPAPGothic") << QStringLiteral("Noto Sans CJK JP");
    }
    QFont result;
    result.setFamilies(families);
    result.setStyleHint(QFont::SansSerif);
    result.setPointSizeF(font.points);
    result.setBold(font.bold);
    return result;
}

void setColours(QWidget* widget, layout::Colour background, layout::Colour text) {
    QPalette palette = widget->palette();
    // Window, Base and Button cover the form, the edit boxes and the buttons, so all three take
    // the same background, and the three text roles below take the same text colour.
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) {
        palette.setColor(role, colour(background));
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, colour(text));
    }
    widget->setPalette(palette);
    // Without autofill the widget would not paint its Window colour behind its children.
    widget->setAutoFillBackground(true);
}

// The conversion goes through UTF-32 in both directions.
QString qtText(const exercise::Text& text) {
    return QString::fromStdU32String(text);
}

exercise::Text drillText(const QString& text) {
    return text.toStdU32String();
}

} // namespace toolkit
