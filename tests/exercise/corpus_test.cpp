// Replays the fuzzers' seed corpus through the same property checks, so that every build, not
// only clang's fuzz build, holds the answer rules to them.

#include "input.h"
#include "judge_input.h"
#include "oracle/agreement.h"
#include "properties.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace {

// Reads the whole file as raw bytes; binary mode keeps every byte as stored, and a file that can't
// be opened gives an empty vector.
std::vector<std::uint8_t> bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Lists everything directly inside the folder, in no set order; a missing folder makes
// directory_iterator throw, which fails the test instead of letting it pass on nothing.
std::vector<std::filesystem::path> corpus(const char* folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(MIRELANTU_CORPUS) / folder)) {
        files.push_back(entry.path());
    }
    return files;
}

struct Entry {
    std::filesystem::path file;
    exercise::Text text;
};

// Keeps each path next to its decoded text so that a failing check can name the file it came from.
std::vector<Entry> entries(const char* folder) {
    std::vector<Entry> entries;
    for (const auto& file : corpus(folder)) {
        const auto data = bytes(file);
        entries.push_back({file, fuzz::fromUtf16(data.data(), data.size())});
    }
    return entries;
}

// The entry targets' corpus and the numbers target's.
constexpr const char* entryFolders[] = {"entry", "numbers"};

// Each check returns an empty string when its property holds and a description otherwise, so
// comparing with "" prints the fault. The ASSERT stops an empty folder from passing without
// checking anything.
TEST(Corpus, EveryEntryKeepsTheAnswerRules) {
    for (const char* folder : entryFolders) {
        const auto all = entries(folder);
        ASSERT_FALSE(all.empty()) << folder;
        for (const auto& [file, text] : all) {
            EXPECT_EQ(fuzz::checkConfirm(text), "") << file.filename();
            EXPECT_EQ(fuzz::checkRead(text), "") << file.filename();
        }
    }
}

TEST(Corpus, EveryEntryReadsAndWritesItsNumberAsTheOracle) {
    for (const char* folder : entryFolders) {
        const auto all = entries(folder);
        ASSERT_FALSE(all.empty()) << folder;
        for (const auto& [file, text] : all) {
            EXPECT_EQ(fuzz::checkAgainstOracle(text), "") << file.filename();
        }
    }
}

// judgeInput splits each file's bytes into the two box texts and the two integers a and b that
// checkJudge needs.
TEST(Corpus, EveryJudgementKeepsTheAnswerRules) {
    const auto files = corpus("judge");
    ASSERT_FALSE(files.empty());
    for (const auto& file : files) {
        const auto data = bytes(file);
        const fuzz::JudgeInput input = fuzz::judgeInput(data.data(), data.size());
        EXPECT_EQ(fuzz::checkJudge(input.text1, input.text2, input.a, input.b), "")
            << file.filename();
    }
}

// The first buffer is expected to give one character, U+1F600, then '3'. The second buffer holds
// five bytes and is expected to give only two characters, so a surrogate with no partner is kept
// as its own value and the odd last byte adds nothing.
TEST(FromUtf16, KeepsPairsAsOneCharacterAndUnpairedSurrogatesAsThey) {
    const std::uint8_t pair[] = {0x3D, 0xD8, 0x00, 0xDE, '3', 0};
    EXPECT_EQ(fuzz::fromUtf16(pair, sizeof pair), exercise::Text(U"\U0001F600"
                                                                 U"3"));
    const std::uint8_t lone[] = {0x00, 0xD8, '3', 0, 0x01};
    EXPECT_EQ(fuzz::fromUtf16(lone, sizeof lone), (exercise::Text{char32_t(0xD800), U'3'}));
}

} // namespace
