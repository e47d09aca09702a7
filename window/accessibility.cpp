#include "accessibility.h"

#include "window/controls.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QInputMethod>
#include <QStringList>

namespace accessibility {

namespace {

// A slot row reads as its one name; its pictures are not separate objects to a screen reader.
class RowInterface : public QAccessibleWidget {
public:
    explicit RowInterface(QWidget* row) : QAccessibleWidget(row, QAccessible::StaticText) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

bool isRow(const QObject* object) {
    return object->objectName() == QStringLiteral("shiki") ||
           object->objectName() == QStringLiteral("kotae");
}

// Qt asks for each class of an object, the most derived first.
QAccessibleInterface* interfaceFor(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr) {
        return nullptr;
    }
    if (className == QStringLiteral("Form1")) {
        // A plain QWidget window would read as a filler; Orca introduces a frame by its title.
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    if (className == QStringLiteral("QWidget") && isRow(object)) {
        return new RowInterface(widget);
    }
    if (className == QStringLiteral("QLabel") && object->objectName() == QStringLiteral("Label1")) {
        // The yellow panel is decoration: no text, no name, nothing to read.
        return new QAccessibleWidget(widget, QAccessible::Client);
    }
    return nullptr;
}

const QString text1Hint = QStringLiteral("エックス たす a の a を入力して Enter キーで確定します");
const QString command1Hint = QStringLiteral("次の問題を出します");

// Sentences in reading order, the empty ones left out.
QString sentences(const QStringList& parts) {
    QStringList said;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            said.append(part);
        }
    }
    return said.join(QStringLiteral("。"));
}

// What the controls that take the focus after a click say besides their names: the result mark
// and the question, as a sighted pupil sees them at a glance.
void describeFocusTargets(const Controls& c) {
    const QString result = c.label3->accessibleName();
    c.text1->setAccessibleDescription(sentences({result, c.shikiRow->accessibleName(), text1Hint}));
    c.command1->setAccessibleDescription(sentences({result, command1Hint}));
}

} // namespace

void describe(const Controls& c) {
    // Registering the same factory again does nothing.
    QAccessible::installFactory(interfaceFor);
    c.image99->setAccessibleName(QStringLiteral("Mirelantu"));
    c.image20->setAccessibleName(QStringLiteral("Mirelantu project"));
    c.label2->setAccessibleDescription(QStringLiteral("問題の番号"));
    c.shikiRow->setAccessibleDescription(QStringLiteral("因数分解する式"));
    c.kotaeRow->setAccessibleName(
        QStringLiteral("イコール かっこ エックス 空欄 かっこ閉じ かっこ エックス 空欄 かっこ閉じ"));
    c.kotaeRow->setAccessibleDescription(QStringLiteral("答えの形"));
    c.text1->setAccessibleName(QStringLiteral("a の答え"));
    c.text2->setAccessibleName(QStringLiteral("b の答え"));
    c.text2->setAccessibleDescription(
        QStringLiteral("エックス たす b の b を入力して Enter キーで確定します"));
    c.command2->setAccessibleDescription(QStringLiteral("二つの答えを判定します"));
    c.label3->setAccessibleDescription(QStringLiteral("判定の結果"));
    describeFocusTargets(c);
    // A new box has no caret position yet, so its first emptying would tell of a caret move.
    for (QLineEdit* box : {c.text1, c.text2}) {
        box->setCursorPosition(0);
    }
}

void nameExpression(const Controls& c, const QString& spoken) {
    c.shikiRow->setAccessibleName(spoken);
    describeFocusTargets(c);
}

void announceResult(const Controls& c, std::optional<exercise::Verdict> verdict) {
    QString name;
    if (verdict) {
        switch (*verdict) {
        case exercise::Verdict::Right:
            name = QStringLiteral("正解");
            break;
        case exercise::Verdict::Incomplete:
            name = QStringLiteral("未入力");
            break;
        case exercise::Verdict::Wrong:
            name = QStringLiteral("不正解");
            break;
        }
    }
    c.label3->setAccessibleName(name);
    describeFocusTargets(c);
}

void empty(QLineEdit* box) {
    // As QLineEdit::clear does, an input method's unfinished text in the focused box goes too.
    if (box->hasFocus()) {
        QGuiApplication::inputMethod()->reset();
    }
    // Selected backwards, the caret stands at the start, where it stays once the text goes.
    const auto length = static_cast<int>(box->text().size());
    box->setSelection(length, -length);
    box->del();
}

} // namespace accessibility
