#include "composition.h"

#include <QApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>

Composition::Composition(std::initializer_list<QLineEdit*> boxes)
    : boxes_(boxes.begin(), boxes.end()) {
    // A press or Tab reaches the window before Qt hands it on and moves the focus for it; the
    // window is made only when shown, and the application sees its events from the start.
    QApplication::instance()->installEventFilter(this);
}

void Composition::beforeFocusMoves() const {
    const QWidget* from = QApplication::focusWidget();
    // Qt commits only when the focus leaves a widget that takes text from an input method.
    if (from != nullptr && from != shownIn_ && from->testAttribute(Qt::WA_InputMethodEnabled)) {
        QGuiApplication::inputMethod()->reset();
    }
}

bool Composition::movesFocusIn(const QObject* watched, const QEvent* event) const {
    if (!watched->isWindowType() || watched != boxes_.front()->window()->windowHandle()) {
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        return true;
    }
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

bool Composition::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::InputMethod &&
        boxes_.contains(qobject_cast<const QLineEdit*>(watched))) {
        const bool composing = !static_cast<QInputMethodEvent*>(event)->preeditString().isEmpty();
        if (composing) {
            shownIn_ = watched;
        } else if (shownIn_ == watched) {
            shownIn_ = nullptr;
        }
    } else if (movesFocusIn(watched, event)) {
        beforeFocusMoves();
    }
    return false;
}
