#pragma once

// What the window draws, read from its grabbed pixels. Expected pictures come from the
// program's own palette, so the checks hold when the artwork is redrawn.

#include "desktop/palette.h"
#include "desktop/render.h"
#include "drive.h"
#include "exercise/expression_layout.h"
#include "flow/layout_table.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

// The window as the screen shows it, in device pixels.
inline QImage shot(Form1& form) {
    QImage image = form.grab().toImage().convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1.0);
    return image;
}

inline qreal ratioOf(const Form1& form) {
    return form.devicePixelRatioF();
}

// A control's place in the window, in device pixels.
inline QRect devicePlace(const Form1& form, const QWidget* widget) {
    const QRect logical = placeInForm(form, widget);
    const qreal ratio = ratioOf(form);
    return {qRound(logical.left() * ratio), qRound(logical.top() * ratio),
            qRound(logical.width() * ratio), qRound(logical.height() * ratio)};
}

// The window's own child that holds `widget` (the widget itself, or its strip).
inline QObject* topChild(const Form1& form, QObject* widget) {
    while (widget->parent() != &form) {
        widget = widget->parent();
    }
    return widget;
}

// The device pixels of `widget` that no shown control stacked above it covers.
inline QRegion uncovered(const Form1& form, QWidget* widget) {
    QRegion region(devicePlace(form, widget));
    const QObjectList children = form.children();
    const qsizetype below = children.indexOf(topChild(form, widget));
    for (qsizetype i = below + 1; i < children.size(); ++i) {
        auto* above = qobject_cast<QWidget*>(children.at(i));
        if (above != nullptr && above->isVisible()) {
            region -= devicePlace(form, above);
        }
    }
    return region;
}

struct Difference {
    int count = 0;
    QPoint first;
    QColor drawn;
    QColor expected;
};

inline Difference compare(const QImage& drawn, const QImage& expected, const QRegion& where) {
    Difference difference;
    for (const QRect& rect : where) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                if (drawn.pixel(x, y) != expected.pixel(x, y)) {
                    if (difference.count++ == 0) {
                        difference.first = {x, y};
                        difference.drawn = drawn.pixelColor(x, y);
                        difference.expected = expected.pixelColor(x, y);
                    }
                }
            }
        }
    }
    return difference;
}

inline QString describe(const Difference& d) {
    return QStringLiteral("%1 pixels differ, first at (%2,%3): drawn %4, expected %5")
        .arg(d.count)
        .arg(d.first.x())
        .arg(d.first.y())
        .arg(d.drawn.name(), d.expected.name());
}

// A picture control and the picture it should show (null: none).
using SlotPicture = std::pair<QLabel*, QPixmap>;

// The window as it should look where the pictures stand: each painted at its control's
// top left, in the order the window stacks them, over `background`.
inline QImage painted(const Form1& form, QSize size, const QColor& background,
                      const std::vector<SlotPicture>& pictures) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(background);
    image.setDevicePixelRatio(ratioOf(form));
    QPainter painter(&image);
    for (const auto& [slot, picture] : pictures) {
        if (!picture.isNull()) {
            painter.drawPixmap(placeInForm(form, slot).topLeft(), picture);
        }
    }
    painter.end();
    image.setDevicePixelRatio(1.0);
    return image;
}

inline QLabel* slotLabel(const Form1& form, const char* row, std::size_t i) {
    return control<QLabel>(form, qPrintable(QString::fromLatin1(row) + QString::number(i)));
}

// The question on view, as the p and q of x² + px + q; none before the first.
using Question = std::optional<std::pair<int, int>>;

// Every slot with the picture the question x² + px + q puts there: x² and the expression in
// the upper row, = ( x _ ) ( x _ ) in the lower one; with no question, every slot empty.
inline std::vector<SlotPicture> questionSlots(const Form1& form, Question pq) {
    using assets::Picture;
    Palette palette(ratioOf(form));
    std::vector<SlotPicture> pictures;
    const std::optional<exercise::ExpressionLayout> expression =
        pq ? std::optional(exercise::layoutExpression(pq->first, pq->second)) : std::nullopt;
    for (std::size_t i = 0; i < layout::shikiCount; ++i) {
        QPixmap picture;
        if (expression) {
            picture =
                i == 0 ? palette.picture(Picture::XSquared) : palette.picture(expression->at(i));
        }
        pictures.emplace_back(slotLabel(form, "shiki", i), picture);
    }
    // The answer pattern: = ( x a ) ( x b ), the a and b under the boxes.
    const std::vector<std::optional<Picture>> pattern{
        Picture::Equals, Picture::LeftParen,  Picture::X,         std::nullopt, std::nullopt,
        std::nullopt,    Picture::RightParen, Picture::LeftParen, Picture::X,   std::nullopt,
        std::nullopt,    std::nullopt,        Picture::RightParen};
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        QPixmap picture;
        if (expression && pattern[i]) {
            picture = palette.picture(*pattern[i]);
        }
        pictures.emplace_back(slotLabel(form, "kotae", i), picture);
    }
    return pictures;
}

// The bounding box of the pixels in `place` that differ from `background`: what is written
// or drawn there.
inline QRect ink(const QImage& image, const QRect& place, const QColor& background) {
    QRect box;
    const QRgb plain = background.rgb();
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x) {
            if (image.pixel(x, y) != plain) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Twice the centre, so that a centre between two pixels stays whole.
inline int doubleCentre(int left, int width) {
    return 2 * left + width;
}

// The glyphs the upper row shows in shiki1 .. shiki9, read from the drawn window by the
// nearest palette picture, as a pupil reads the expression.
inline std::vector<exercise::Glyph> readExpression(Form1& form) {
    using exercise::Glyph;
    const QImage drawn = shot(form);
    const QColor panel = control(form, "Label1")->palette().color(QPalette::Window);
    Palette palette(ratioOf(form));
    std::vector<exercise::Glyph> glyphs;
    for (std::size_t i = 1; i < layout::shikiCount; ++i) {
        QLabel* slot = slotLabel(form, "shiki", i);
        const QRect place = devicePlace(form, slot);
        std::optional<Glyph> best;
        int fewest = 0;
        for (int g = static_cast<int>(Glyph::Image0); g <= static_cast<int>(Glyph::Image21); ++g) {
            const auto glyph = static_cast<Glyph>(g);
            const QImage expected =
                painted(form, drawn.size(), panel, {{slot, palette.picture(glyph)}});
            const int count = compare(drawn, expected, QRegion(place)).count;
            if (!best || count < fewest) {
                best = glyph;
                fewest = count;
            }
        }
        glyphs.push_back(*best);
    }
    return glyphs;
}

// The a and b whose question the upper row shows, found as a pupil would by trying the
// numbers the drill draws from; none when no pair gives that row.
inline std::optional<std::pair<int, int>> solve(const std::vector<exercise::Glyph>& row) {
    for (int a = -10; a <= 9; ++a) {
        for (int b = -10; b <= 9; ++b) {
            if (a == 0 || b == 0 || a + b == 0 || a == b) {
                continue;
            }
            const exercise::ExpressionLayout expression = exercise::layoutExpression(a + b, a * b);
            if (std::equal(row.begin(), row.end(), expression.shiki.begin())) {
                return std::pair(a, b);
            }
        }
    }
    return std::nullopt;
}

// What differs where the slots stand from the question's pictures over the yellow panel, or
// over the window's own colour before the first question; empty when nothing does.
inline QString slotsMisdrawn(Form1& form, Question question) {
    const QImage drawn = shot(form);
    const QWidget* under = question ? control(form, "Label1") : &form;
    const std::vector<SlotPicture> pictures = questionSlots(form, question);
    const QImage expected =
        painted(form, drawn.size(), under->palette().color(QPalette::Window), pictures);
    QStringList wrong;
    for (const auto& [slot, picture] : pictures) {
        const Difference difference = compare(drawn, expected, uncovered(form, slot));
        if (difference.count != 0) {
            wrong << slot->objectName() + QStringLiteral(": ") + describe(difference);
        }
    }
    return wrong.join(QLatin1Char('\n'));
}

// What differs where the banners stand from the banners rendered for the window's scale;
// empty when nothing does.
inline QString bannersMisdrawn(Form1& form) {
    const QImage drawn = shot(form);
    QStringList wrong;
    for (const auto& [name, banner] : {std::pair("Image99", assets::Picture::TitleBanner),
                                       std::pair("Image20", assets::Picture::CreditBanner)}) {
        auto* label = control<QLabel>(form, name);
        const QPixmap picture = assets::renderPicture(banner, ratioOf(form));
        const QImage expected = painted(form, drawn.size(), Qt::magenta, {{label, picture}});
        const QRect place = devicePlace(form, label);
        const QRegion where =
            uncovered(form, label) & QRect(place.topLeft(), picture.size()).intersected(place);
        const Difference difference = compare(drawn, expected, where);
        if (where.isEmpty() || difference.count != 0) {
            wrong << QString::fromLatin1(name) + QStringLiteral(": ") + describe(difference);
        }
    }
    return wrong.join(QLatin1Char('\n'));
}
