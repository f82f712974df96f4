/*
 * Checks the level marks on standard error and the nesting of captures. The first test redirects
 * the process's real error stream to a temporary file, because the function under test writes
 * straight to stderr.
 */
#include "core/Log.h"

#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

namespace orvane {
namespace {

// What the standard-error form writes for one line: the scenario tests read levels back
// from these marks, so they are part of the program's output.
std::string StandardErrorText(LogLevel level, std::string_view line) {
    // Pushes out earlier text first, so it does not land in the file.
    std::fflush(stderr);
    FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    // Keeps a second descriptor to the real standard error, the only way back once dup2 has
    // replaced it.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(::fileno(file), STDERR_FILENO);
    Log::StandardErrorSink(level, line);
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    std::string text;
    // The duplicated descriptor shares the file's position, which stands at the end after the
    // write.
    std::rewind(file);
    // The character stays an int so that the byte 0xFF is not mistaken for EOF.
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        text.push_back(static_cast<char>(c));
    }
    std::fclose(file);
    return text;
}

TEST(LogTest, StandardErrorMarksEveryLevelButInfo) {
    const struct {
        LogLevel level;
        const char* text;
    } cases[] = {{LogLevel::Debug, "debug: a :: b\n"},
                 {LogLevel::Info, "a :: b\n"},
                 {LogLevel::Warning, "warning: a :: b\n"},
                 {LogLevel::Error, "error: a :: b\n"}};
    for (const auto& c : cases) {
        EXPECT_EQ(StandardErrorText(c.level, "a :: b"), c.text);
    }
}

TEST(LogTest, CapturesNestAndGiveTheSinkBack) {
    LogCapture outer;
    Log::Info("first");
    {
        LogCapture inner;
        Log::Debug("inner debug");
        Log::Error("inner error");
        ASSERT_EQ(inner.lines().size(), 2u);
        EXPECT_EQ(inner.lines()[0].level, LogLevel::Debug);
        EXPECT_EQ(inner.Errors(), std::vector<std::string>{"inner error"});
    }
    Log::Warning("after");
    // Only "first" and "after" are here: a capture does not pass its lines on to the one around
    // it.
    ASSERT_EQ(outer.lines().size(), 2u);
    EXPECT_EQ(outer.lines()[1].text, "after");
    EXPECT_EQ(outer.lines()[1].level, LogLevel::Warning);
    EXPECT_TRUE(outer.Errors().empty());
}

}  // namespace
}  // namespace orvane
