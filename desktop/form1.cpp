#include "form1.h"

#include "desktop/accessibility.h"
#include "desktop/held_keys.h"
#include "desktop/toolkit.h"
#include "flow/layout_table.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <initializer_list>

namespace {

// The character code a box's KeyPress hands on: Enter's for either Enter key, else the
// first character the key types (0 for none).
int characterCode(const QKeyEvent& key) {
    if (toolkit::isEnter(key.key())) {
        return flow::enterKey;
    }
    return key.text().isEmpty() ? 0 : static_cast<int>(key.text().front().unicode());
}

// The focus comes back to a box when the window is raised again or a context menu closes; the
// pupil did not move it, so the box keeps what was typed.
bool movedByPupilOrProgram(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

Form1::Form1(exercise::Drill::Source source, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      palette_(devicePixelRatioF()), controls_(Controls::build(this, palette_)),
      screen_(*this, controls_, palette_), practice_(screen_, std::move(source)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Mirelantu"));
    setWindowIcon(Palette::windowIcon());
    setFixedSize(toolkit::pixels(layout::client).size());
    toolkit::setColours(this, layout::formBackground, layout::black);

    // Installed last, so that it sees each key before this window's own filter does.
    auto* heldKeys = new HeldKeys(this);
    QCoreApplication::instance()->installNativeEventFilter(heldKeys);
    for (QWidget* watched : std::initializer_list<QWidget*>{
             controls_.text1, controls_.text2, controls_.command1, controls_.command2}) {
        watched->installEventFilter(this);
        watched->installEventFilter(heldKeys);
    }
    connect(controls_.command1, &QPushButton::clicked, this, [this] { practice_.command1Click(); });
    connect(controls_.command2, &QPushButton::clicked, this, [this] { practice_.command2Click(); });

    accessibility::describe(controls_);
    practice_.formLoad();
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == controls_.text1) {
            practice_.text1KeyPress(characterCode(*key));
        } else if (watched == controls_.text2) {
            practice_.text2KeyPress(characterCode(*key));
        }
    } else if (event->type() == QEvent::FocusIn &&
               movedByPupilOrProgram(static_cast<QFocusEvent*>(event)->reason())) {
        if (watched == controls_.text1) {
            practice_.text1GotFocus();
        } else if (watched == controls_.text2) {
            practice_.text2GotFocus();
        }
    }
    // The box's own handling of the key goes on as usual.
    return QWidget::eventFilter(watched, event);
}

bool Form1::event(QEvent* event) {
    if (event->type() == QEvent::ScreenChangeInternal) {
        screen_.rescalePictures(devicePixelRatioF());
    }
    return QWidget::event(event);
}
