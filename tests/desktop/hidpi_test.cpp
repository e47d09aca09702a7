// The window on a screen at twice the density: the same logical size, and every picture
// rendered with twice the pixels rather than scaled up.

#include "drive.h"

// Runs under a scale factor of 2 set in main below, so every comparison pairs a logical size with
// twice the device pixels.
class HighDpiTest : public QObject {
    Q_OBJECT

private slots:
    void windowKeepsItsLogicalSize();
    void slotPicturesHaveTwiceTheDevicePixels_data();
    void slotPicturesHaveTwiceTheDevicePixels();
};

void HighDpiTest::windowKeepsItsLogicalSize() {
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The ratio comes from QT_SCALE_FACTOR, while the size stays the 508 × 224 logical pixels the
    // layout test expects; a grab doubles both sides.
    QCOMPARE(form.devicePixelRatioF(), 2.0);
    QCOMPARE(form.size(), QSize(508, 224));
    QCOMPARE(form.grab().size(), QSize(1016, 448));
}

void HighDpiTest::slotPicturesHaveTwiceTheDevicePixels_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("logical");
    // The slots are 375 × 450 twips, 25 × 30 px; the banners are 496 × 65 and 277 × 26, the same
    // sizes layout_test derives from twips.
    QTest::newRow("shiki0 x²") << "shiki0" << QSize(25, 30);
    QTest::newRow("shiki1 sign") << "shiki1" << QSize(25, 30);
    QTest::newRow("kotae8 x") << "kotae8" << QSize(25, 30);
    QTest::newRow("Image99 title") << "Image99" << QSize(496, 65);
    QTest::newRow("Image20 credit") << "Image20" << QSize(277, 26);
}

void HighDpiTest::slotPicturesHaveTwiceTheDevicePixels() {
    QFETCH(QString, name);
    QFETCH(QSize, logical);
    Form1 form;
    // Posing a question fills the slot labels with pictures; the window need not be shown for
    // this.
    control<QPushButton>(form, "Command1")->click();
    const QPixmap pixmap = control<QLabel>(form, qPrintable(name))->pixmap();
    QCOMPARE(pixmap.devicePixelRatio(), 2.0);
    QCOMPARE(pixmap.size(), logical * 2);
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), logical);
}

int main(int argc, char* argv[]) {
    // The variable must be set before QApplication is constructed, since the scale factor is read
    // at startup; for this reason main is written out instead of using QTEST_MAIN.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    HighDpiTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "hidpi_test.moc"
