#include "accessibility.h"

#include "window/controls.h"

#include <QAccessible>
#include <QAccessibleEvent>

namespace accessibility {

void describe(const Controls& c) {
    c.image99->setAccessibleName(QStringLiteral("Mirelantu"));
    c.image20->setAccessibleName(QStringLiteral("Mirelantu project"));
    c.label2->setAccessibleDescription(QStringLiteral("問題の番号"));
    c.label1->setAccessibleName(QStringLiteral("問題"));
    c.shikiRow->setAccessibleDescription(QStringLiteral("因数分解する式"));
    c.kotaeRow->setAccessibleName(
        QStringLiteral("イコール かっこ エックス 空欄 かっこ閉じ かっこ エックス 空欄 かっこ閉じ"));
    c.kotaeRow->setAccessibleDescription(QStringLiteral("答えの形"));
    c.text1->setAccessibleName(QStringLiteral("a の答え"));
    c.text1->setAccessibleDescription(
        QStringLiteral("エックス たす a の a を入力して Enter キーで確定します"));
    c.text2->setAccessibleName(QStringLiteral("b の答え"));
    c.text2->setAccessibleDescription(
        QStringLiteral("エックス たす b の b を入力して Enter キーで確定します"));
    c.command1->setAccessibleDescription(QStringLiteral("次の問題を出します"));
    c.command2->setAccessibleDescription(QStringLiteral("二つの答えを判定します"));
    c.label3->setAccessibleDescription(QStringLiteral("判定の結果"));
}

void nameExpression(const Controls& c, const QString& spoken) {
    c.shikiRow->setAccessibleName(spoken);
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
    // Qt 6.4 has no announcement event; a changed name makes screen readers speak it. Qt sends
    // one when the name changes; the same result again is sent here, so that it is heard again.
    if (c.label3->accessibleName() != name) {
        c.label3->setAccessibleName(name);
    } else if (verdict) {
        QAccessibleEvent changed(c.label3, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

} // namespace accessibility
