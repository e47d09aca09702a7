// The window as built: places, colours, fonts, flags.

#include "drive.h"

#include <QFontInfo>
#include <QRegularExpression>

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }

    void controlStandsAtItsPlace_data();
    void controlStandsAtItsPlace();
    void colours_data();
    void colours();
    void fonts_data();
    void fonts();
    void windowHasFixedSizeTitleAndOnlyACloseBox();
    void panelLiesBeneathSlotsAndBoxesAboveThem();
    void startCaptionIsTheDesignCaption();
};

namespace {

// Twips at 15 to the pixel, rounded to the nearest pixel.
QRect twips(int left, int top, int width, int height) {
    // std::lround rounds halves away from zero, e.g. 40 twips is 2.67 px and becomes 3, while 7440
    // is exactly 496.
    auto px = [](int t) { return static_cast<int>(std::lround(t / 15.0)); };
    return {px(left), px(top), px(width), px(height)};
}

} // namespace

void LayoutTest::controlStandsAtItsPlace_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    // Image99 at 120, 40, 7440, 975 twips gives QRect(8, 3, 496, 65).
    QTest::newRow("Image99") << "Image99" << twips(120, 40, 7440, 975);
    QTest::newRow("Label2") << "Label2" << twips(120, 1080, 2295, 495);
    QTest::newRow("Label1") << "Label1" << twips(120, 1600, 4815, 1260);
    QTest::newRow("Text1") << "Text1" << twips(1200, 2330, 1095, 495);
    QTest::newRow("Text2") << "Text2" << twips(3360, 2330, 1095, 495);
    QTest::newRow("Command1") << "Command1" << twips(5000, 1600, 1215, 1260);
    // Both buttons share one place; only one of them is shown at a time.
    QTest::newRow("Command2") << "Command2" << twips(5000, 1600, 1215, 1260);
    QTest::newRow("Label3") << "Label3" << twips(6240, 1605, 1335, 1215);
    QTest::newRow("Image20") << "Image20" << twips(3405, 2900, 4155, 390);
    // Ten shiki slots, 360 twips (24 px) apart starting at 480 twips (32 px), each 25 × 30 px.
    for (int i = 0; i < 10; ++i) {
        const QString name = QStringLiteral("shiki%1").arg(i);
        QTest::newRow(qPrintable(name)) << name << twips(480 + 360 * i, 1700, 375, 450);
    }
    // Thirteen kotae slots on the same 24 px pitch; kotae2 alone sits at 2280 twips (152 px)
    // instead of 2300 (153 px).
    for (int i = 0; i < 13; ++i) {
        const QString name = QStringLiteral("kotae%1").arg(i);
        QTest::newRow(qPrintable(name))
            << name << twips(120 + 360 * i, i == 2 ? 2280 : 2300, 375, 450);
    }
}

void LayoutTest::controlStandsAtItsPlace() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    Form1 form;
    // placeInForm maps to window coordinates, so a control inside a strip is compared by its place
    // in the window; the window need not be shown.
    QCOMPARE(placeInForm(form, control(form, qPrintable(name))), place);
}

void LayoutTest::colours_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::newRow("Form1 light green") << "Form1" << QColor(192, 255, 192) << QColor(Qt::black);
    QTest::newRow("Label2 red") << "Label2" << QColor(255, 0, 0) << QColor(Qt::black);
    QTest::newRow("Label1 pale yellow") << "Label1" << QColor(255, 255, 192) << QColor(Qt::black);
    QTest::newRow("Text1 pale yellow") << "Text1" << QColor(255, 255, 192) << QColor(Qt::black);
    QTest::newRow("Label3 red on yellow") << "Label3" << QColor(255, 255, 0) << QColor(255, 0, 0);
}

void LayoutTest::colours() {
    QFETCH(QString, name);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    Form1 form;
    // The window itself is checked under its own name, since control searches only its children.
    QWidget* widget = name == QStringLiteral("Form1") ? &form : control(form, qPrintable(name));
    // Without auto-fill a widget does not paint its palette background, so the colour would not
    // show.
    QVERIFY(widget->autoFillBackground());
    // Line edits draw with the Base and Text roles; labels and the window use Window and
    // WindowText.
    const QPalette::ColorRole backgroundRole =
        qobject_cast<QLineEdit*>(widget) ? QPalette::Base : QPalette::Window;
    const QPalette::ColorRole textRole =
        qobject_cast<QLineEdit*>(widget) ? QPalette::Text : QPalette::WindowText;
    QCOMPARE(widget->palette().color(backgroundRole), background);
    QCOMPARE(widget->palette().color(textRole), text);
}

void LayoutTest::fonts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("fixedPitch"); // ＭＳ ゴシック, not its proportional sister
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("bold");
    QTest::newRow("Label2 ＭＳ Ｐゴシック") << "Label2" << false << 24.0 << false;
    QTest::newRow("Text1 ＭＳ ゴシック") << "Text1" << true << 20.25 << false;
    QTest::newRow("Text2 ＭＳ ゴシック") << "Text2" << true << 20.25 << false;
    QTest::newRow("Command1 ＭＳ ゴシック") << "Command1" << true << 20.25 << true;
    QTest::newRow("Command2 ＭＳ ゴシック") << "Command2" << true << 21.75 << true;
    QTest::newRow("Label3 ＭＳ ゴシック") << "Label3" << true << 63.0 << false;
}

void LayoutTest::fonts() {
    QFETCH(QString, name);
    QFETCH(bool, fixedPitch);
    QFETCH(double, points);
    QFETCH(bool, bold);
    Form1 form;
    const QFont font = control(form, qPrintable(name))->font();
    // Sizes are compared exactly, so fractional points such as 20.25 must come through unrounded.
    QCOMPARE(font.pointSizeF(), points);
    QCOMPARE(font.bold(), bold);
    // The Gothic face Debian installs stands in for the design's face (under either spelling
    // of its name), never a Latin face that would draw the Japanese captions from fallbacks.
    const QFontInfo used(font);
    const QString wanted = fixedPitch ? QStringLiteral("IPAGothic") : QStringLiteral("IPAPGothic");
    const QString localised =
        fixedPitch ? QStringLiteral("IPAゴシック") : QStringLiteral("IPAPゴシック");
    QVERIFY2(used.family() == wanted || used.family() == localised, qPrintable(used.family()));
}

void LayoutTest::windowHasFixedSizeTitleAndOnlyACloseBox() {
    Form1 form;
    QCOMPARE(form.objectName(), QStringLiteral("Form1"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Mirelantu"));
    QVERIFY(!form.windowIcon().isNull());
    QCOMPARE(form.size(), QSize(508, 224));
    // Equal minimum and maximum sizes fix the window, which is why the resize after showing leaves
    // it at 508 × 224.
    QCOMPARE(form.minimumSize(), QSize(508, 224));
    QCOMPARE(form.maximumSize(), QSize(508, 224));
    const Qt::WindowFlags flags = form.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.resize(700, 400);
    QCOMPARE(form.size(), QSize(508, 224));
}

void LayoutTest::panelLiesBeneathSlotsAndBoxesAboveThem() {
    Form1 form;
    const QObjectList children = form.children();
    const auto at = [&](const char* name) { return children.indexOf(control(form, name)); };
    // Sibling widgets are stacked in children() order, later ones drawn on top: the panel lies
    // beneath the slots and the slots beneath the boxes.
    QVERIFY(at("Label1") < at("shiki"));
    QVERIFY(at("Label1") < at("kotae"));
    QVERIFY(at("kotae") < at("Text1"));
    QVERIFY(at("kotae") < at("Text2"));
    // Labels and pictures take no focus, so Tab and clicks never land on them.
    for (const char* name : {"Label1", "Label2", "Label3", "shiki0", "kotae0", "Image99"}) {
        QCOMPARE(control(form, name)->focusPolicy(), Qt::NoFocus);
    }
    // Neither button is a default or auto-default button, so an Enter pressed in a box does not
    // click a button by itself.
    QVERIFY(!control<QPushButton>(form, "Command1")->isDefault());
    QVERIFY(!control<QPushButton>(form, "Command2")->autoDefault());
}

void LayoutTest::startCaptionIsTheDesignCaption() {
    Form1 form;
    // Before any question the caption is the design's, with a full-width "１"; posing writes "第1問"
    // with an ASCII digit.
    QCOMPARE(control<QLabel>(form, "Label2")->text(), QStringLiteral("第１問"));
    QCOMPARE(control<QPushButton>(form, "Command1")->text(), QStringLiteral("出題"));
    QCOMPARE(control<QPushButton>(form, "Command2")->text(), QStringLiteral("判定"));
}

QTEST_MAIN(LayoutTest)
#include "layout_test.moc"
