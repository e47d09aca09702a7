#pragma once

// The thin layer between the window and Qt: units, colours, fonts and text.

#include "exercise/text.h"
#include "flow/layout_table.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QWidget;

namespace toolkit {

// A place in twips as logical pixels, each to the nearest pixel.
QRect pixels(layout::Twips twips);
// Either Enter key: the main one or the keypad's.
bool isEnter(int key);

QColor colour(layout::Colour colour);
// The face standing for a design's Japanese face: the face itself, or the Gothic face Linux has.
QString face(const char* design);
// The design's font at its size, in the face that stands for it.
QFont font(layout::Font font);

// Background and text colours; the background is painted even where the style would not.
void setColours(QWidget* widget, layout::Colour background, layout::Colour text);

QString qtText(const exercise::Text& text);
exercise::Text drillText(const QString& text);

} // namespace toolkit
