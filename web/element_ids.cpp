/*
 * Maps the drill's controls, rows and slots, and each artwork picture, to the string ids the
 * page's elements carry, so that screen code can reach an element by id alone.
 */
#include "element_ids.h"

namespace elements {

std::string id(flow::Control control) {
    using flow::Control;
    switch (control) {
    case Control::Label1:
        return "Label1";
    case Control::Label2:
        return "Label2";
    case Control::Label3:
        return "Label3";
    case Control::Text1:
        return "Text1";
    case Control::Text2:
        return "Text2";
    case Control::Command1:
        return "Command1";
    case Control::Command2:
        return "Command2";
    }
    // Reached only for a value outside the listed controls; it yields an empty id.
    return {};
}

std::string rowId(flow::Row row) {
    return row == flow::Row::Shiki ? "shiki" : "kotae";
}

std::string slotId(flow::Row row, int slot) {
    return rowId(row) + std::to_string(slot);
}

std::string symbol(assets::Picture picture) {
    // The picture from "digit1.svg" is the page's symbol "picture-digit1" (assemble.mjs).
    return "picture-" + std::string(assets::artwork(picture).name);
}

} // namespace elements
