#pragma once

// What assistive tools call the controls, in Japanese, for every front-end: the same words in the
// Qt window and in the browser page.

#include "exercise/verdict.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace names {

inline constexpr const char* title = "Mirelantu";
inline constexpr const char* credit = "Mirelantu project";
inline constexpr const char* questionNumber = "問題の番号";    // Label2's description
inline constexpr const char* expressionRow = "因数分解する式"; // shiki's description
inline constexpr const char* answerRow =
    "イコール かっこ エックス 空欄 かっこ閉じ かっこ エックス 空欄 かっこ閉じ";
inline constexpr const char* answerRowDescription = "答えの形";
inline constexpr const char* text1 = "a の答え";
inline constexpr const char* text1Description =
    "エックス たす a の a を入力して Enter キーで確定します";
inline constexpr const char* text2 = "b の答え";
inline constexpr const char* text2Description =
    "エックス たす b の b を入力して Enter キーで確定します";
inline constexpr const char* command1Description = "次の問題を出します";
inline constexpr const char* command2Description = "二つの答えを判定します";
inline constexpr const char* resultDescription = "判定の結果"; // Label3's description

// Sentences in reading order, the empty ones left out: what the controls that take the focus
// after a click say besides their names (the result mark and the question), as a sighted pupil
// sees them at a glance.
inline std::string sentences(std::initializer_list<std::string_view> parts) {
    std::string said;
    for (const std::string_view part : parts) {
        if (!part.empty()) {
            said += said.empty() ? "" : "。";
            said += part;
        }
    }
    return said;
}

// The result mark as a word.
constexpr const char* verdictName(exercise::Verdict verdict) {
    switch (verdict) {
    case exercise::Verdict::Right:
        return "正解";
    case exercise::Verdict::Incomplete:
        return "未入力";
    case exercise::Verdict::Wrong:
        return "不正解";
    }
    return "";
}

} // namespace names
