#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>

class Palette;

// The controls of the window, built at their places with their colours, fonts, pictures and
// start visibility. Each bears its design name as its objectName.
struct Controls {
    QLabel* image99 = nullptr;   // title banner
    QLabel* label2 = nullptr;    // 第N問
    QLabel* label1 = nullptr;    // the yellow panel beneath both slot rows
    QWidget* shikiRow = nullptr; // holds the expression's slots
    std::array<QLabel*, 10> shiki{};
    QWidget* kotaeRow = nullptr; // holds the answer pattern's slots
    std::array<QLabel*, 13> kotae{};
    QLineEdit* text1 = nullptr;
    QLineEdit* text2 = nullptr;
    QPushButton* command1 = nullptr; // 出題
    QPushButton* command2 = nullptr; // 判定
    QLabel* label3 = nullptr;        // the result mark
    QLabel* image20 = nullptr;       // credit banner

    // Builds the controls with the banners; the slot rows get their fixed pictures (x², =, (,
    // x and )) from setFixedSlots, which the window calls before it first shows them.
    static Controls build(QWidget* form, Palette& palette);
    void setBanners(Palette& palette);
    void setFixedSlots(Palette& palette);
    bool fixedSlotsSet() const { return !shiki[0]->pixmap().isNull(); }
};
