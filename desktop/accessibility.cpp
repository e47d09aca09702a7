#include "accessibility.h"

#include "desktop/controls.h"
#include "flow/accessible_names.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QInputMethod>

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

// The shared words, which are UTF-8.
QString words(const char* text) {
    return QString::fromUtf8(text);
}

// What the controls that take the focus after a click say besides their names: the result mark
// and the question, as a sighted pupil sees them at a glance.
void describeFocusTargets(const Controls& c) {
    const std::string result = c.label3->accessibleName().toStdString();
    const std::string expression = c.shikiRow->accessibleName().toStdString();
    c.text1->setAccessibleDescription(
        QString::fromStdString(names::sentences({result, expression, names::text1Description})));
    c.command1->setAccessibleDescription(
        QString::fromStdString(names::sentences({result, names::command1Description})));
}

} // namespace

void describe(const Controls& c) {
    // Registering the same factory again does nothing.
    QAccessible::installFactory(interfaceFor);
    c.image99->setAccessibleName(words(names::title));
    c.image20->setAccessibleName(words(names::credit));
    c.label2->setAccessibleDescription(words(names::questionNumber));
    c.shikiRow->setAccessibleDescription(words(names::expressionRow));
    c.kotaeRow->setAccessibleName(words(names::answerRow));
    c.kotaeRow->setAccessibleDescription(words(names::answerRowDescription));
    c.text1->setAccessibleName(words(names::text1));
    c.text2->setAccessibleName(words(names::text2));
    c.text2->setAccessibleDescription(words(names::text2Description));
    c.command2->setAccessibleDescription(words(names::command2Description));
    c.label3->setAccessibleDescription(words(names::resultDescription));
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
    c.label3->setAccessibleName(verdict ? words(names::verdictName(*verdict)) : QString());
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
