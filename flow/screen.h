#pragma once

// The toolkit operations the drill's flow asks of a front-end, and nothing more: each front-end
// (the Qt window, the browser page) implements them over its own controls.

#include "exercise/glyph.h"
#include "exercise/text.h"
#include "exercise/verdict.h"

#include <optional>

namespace flow {

// The controls the handlers show, hide, fill, read or focus, by their design names.
enum class Control { Label1, Label2, Label3, Text1, Text2, Command1, Command2 };

// The two rows of picture slots: shiki 0 .. 9 (the expression), kotae 0 .. 12 (the answer).
enum class Row { Shiki, Kotae };

class Screen {
public:
    virtual ~Screen() = default;

    virtual void show(Control control) = 0;
    virtual void hide(Control control) = 0;
    // Shown as far as the window goes: a hidden control cannot take the focus.
    virtual bool isShown(Control control) const = 0;
    // Every slot of the row, with the row's fixed pictures.
    virtual void showRow(Row row) = 0;
    virtual void hideRow(Row row) = 0;

    // Labels and text boxes; the whole text is replaced, "" empties it.
    virtual void setText(Control control, const exercise::Text& text) = 0;
    virtual exercise::Text text(Control control) const = 0;
    // Image0 clears the slot.
    virtual void setGlyph(Row row, int slot, exercise::Glyph glyph) = 0;

    virtual void focus(Control control) = 0;
    // Selects a box's whole text, so that the next key typed replaces it.
    virtual void selectAll(Control control) = 0;

    // For assistive tools: the expression row's spoken form, and the verdict of a judgement
    // (none when the result mark is emptied), told once each time it is given.
    virtual void nameExpression(const exercise::Text& spoken) = 0;
    virtual void announceVerdict(std::optional<exercise::Verdict> verdict) = 0;
};

} // namespace flow
