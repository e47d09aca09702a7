#include "composition.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QLineEdit>

Composition::Composition(std::initializer_list<QLineEdit*> boxes) {
    for (QLineEdit* box : boxes) {
        box->installEventFilter(this);
    }
}

void Composition::beforeFocusMoves() const {
    const QWidget* from = QApplication::focusWidget();
    // Qt commits only when the focus leaves a widget that takes text from an input method.
    if (from != nullptr && from != shownIn_ && from->testAttribute(Qt::WA_InputMethodEnabled)) {
        QGuiApplication::inputMethod()->reset();
    }
}

bool Composition::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::InputMethod) {
        const bool composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
        if (composing) {
            shownIn_ = watched;
        } else if (shownIn_ == watched) {
            shownIn_ = nullptr;
        }
    }
    return false;
}
