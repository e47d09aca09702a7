// The artwork as the window shows it: sizes, transparency, sharpness at high scale.

#include "assets/artwork.h"
#include "desktop/palette.h"
#include "desktop/render.h"
#include "drive.h"

#include <QImage>
#include <QResource>

// Registered so assets::Picture can be a column type in QTest's data tables.
Q_DECLARE_METATYPE(assets::Picture)

class PaletteTest : public QObject {
    Q_OBJECT

private slots:
    void pictureHasItsLogicalSizeAtEveryScale_data();
    void pictureHasItsLogicalSizeAtEveryScale();
    void glyphsAreTransparentAroundTheCharacter_data();
    void glyphsAreTransparentAroundTheCharacter();
    void blankGlyphClearsTheSlot();
    void panelShowsThroughAroundPlacedGlyph();
    void bannersAndIconAreOpaque();
    void bannersRenderedAheadMatchTheirSvg_data();
    void bannersRenderedAheadMatchTheirSvg();
};

void PaletteTest::pictureHasItsLogicalSizeAtEveryScale_data() {
    QTest::addColumn<assets::Picture>("picture");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("logical");
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        const QByteArray at = "@" + QByteArray::number(ratio);
        QTest::newRow("digit7" + at) << assets::Picture::Digit7 << ratio << QSize(25, 30);
        QTest::newRow("xsquared" + at) << assets::Picture::XSquared << ratio << QSize(25, 30);
        QTest::newRow("title" + at) << assets::Picture::TitleBanner << ratio << QSize(496, 65);
        QTest::newRow("credit" + at) << assets::Picture::CreditBanner << ratio << QSize(277, 26);
    }
}

void PaletteTest::pictureHasItsLogicalSizeAtEveryScale() {
    QFETCH(assets::Picture, picture);
    QFETCH(qreal, ratio);
    QFETCH(QSize, logical);
    Palette palette(ratio);
    const QPixmap pixmap = palette.picture(picture);
    // Rendered at the device's resolution, not scaled up from the logical size.
    QCOMPARE(pixmap.size(), QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)));
    // The pixmap carries the ratio, so it paints at its logical size.
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
}

void PaletteTest::glyphsAreTransparentAroundTheCharacter_data() {
    QTest::addColumn<exercise::Glyph>("glyph");
    using exercise::Glyph;
    for (const Glyph glyph : {Glyph::Image1, Glyph::Image8, Glyph::Image10, Glyph::Image11,
                              Glyph::Image12, Glyph::Image21}) {
        // Rows are named by the glyph's numeric value, for example "Image8".
        QTest::newRow(qPrintable(QStringLiteral("Image%1").arg(static_cast<int>(glyph)))) << glyph;
    }
}

void PaletteTest::glyphsAreTransparentAroundTheCharacter() {
    QFETCH(exercise::Glyph, glyph);
    const QImage image = Palette(1.0).picture(glyph).toImage();
    // The top-left and bottom-right corners must be fully transparent.
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1).alpha(), 0);
    // The character itself is solid black somewhere, not a faint grey.
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Only fully opaque pixels count, and only their red channel is read. A glyph with no
            // opaque pixel keeps 255 and fails.
            if (c.alpha() == 255) {
                darkest = std::min(darkest, c.red());
            }
        }
    }
    QCOMPARE(darkest, 0);
}

void PaletteTest::blankGlyphClearsTheSlot() {
    // Palette returns a null pixmap for Image0, which this test takes as the blank glyph.
    QVERIFY(Palette(1.0).picture(exercise::Glyph::Image0).isNull());
}

// No white fringe: the yellow panel is what shows around a digit placed on it.
void PaletteTest::panelShowsThroughAroundPlacedGlyph() {
    Form1 form;
    // Posing the first question before showing fills the slots, so the grab has glyphs on the
    // panel.
    control<QPushButton>(form, "Command1")->click();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shot = form.grab().toImage();
    const QRect slot = placeInForm(form, control(form, "kotae0")); // "=", fixed
    // The pixel one in from the slot's corner must be the panel yellow (255,255,192) exactly, not
    // a lighter blend.
    const QColor corner = shot.pixelColor(slot.topLeft() + QPoint(1, 1));
    QCOMPARE(corner, QColor(255, 255, 192));
}

void PaletteTest::bannersAndIconAreOpaque() {
    for (const auto picture :
         {assets::Picture::TitleBanner, assets::Picture::CreditBanner, assets::Picture::Icon}) {
        const QImage image = assets::renderPicture(picture, 1.0).toImage();
        // The top-left corner, the middle of the right edge and the middle of the bottom edge must
        // all be fully opaque. A failure names the point.
        for (const QPoint p : {QPoint(0, 0), QPoint(image.width() - 1, image.height() / 2),
                               QPoint(image.width() / 2, image.height() - 1)}) {
            QVERIFY2(image.pixelColor(p).alpha() == 255,
                     qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
        }
    }
}

void PaletteTest::bannersRenderedAheadMatchTheirSvg_data() {
    QTest::addColumn<assets::Picture>("picture");
    QTest::addColumn<qreal>("ratio");
    // Only ratios 1 and 2, because prerendered takes the ratio as an integer.
    for (const qreal ratio : {1.0, 2.0}) {
        const QByteArray at = "@" + QByteArray::number(ratio);
        QTest::newRow("title" + at) << assets::Picture::TitleBanner << ratio;
        QTest::newRow("credit" + at) << assets::Picture::CreditBanner << ratio;
    }
}

// The build renders the banners ahead; they must be the very pixels the SVG gives now.
void PaletteTest::bannersRenderedAheadMatchTheirSvg() {
    QFETCH(assets::Picture, picture);
    QFETCH(qreal, ratio);
    const std::string_view name = assets::prerendered(picture, int(ratio));
    // The prerendered file for this picture and ratio must exist in the resources.
    QVERIFY(QResource(QStringLiteral(":/prerendered/") + QString::fromUtf8(name.data())).isValid());
    // Converted to premultiplied ARGB32, then compared pixel by pixel against a fresh render of
    // the SVG at the same ratio.
    const QImage carried = Palette(ratio).picture(picture).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    const QImage drawn = assets::renderPicture(picture, ratio).toImage();
    QCOMPARE(carried.size(), drawn.size());
    // Counts every differing pixel, so a failure shows how many differ. Any difference at all
    // fails.
    int differing = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            differing += carried.pixel(x, y) != drawn.pixel(x, y);
        }
    }
    QCOMPARE(differing, 0);
}

QTEST_MAIN(PaletteTest)
#include "palette_test.moc"
