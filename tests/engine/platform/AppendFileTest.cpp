/*
 * Checks openAppendFile on real entries in a temporary folder. One test prepares a starting state,
 * appends a line through the returned stream and compares the whole file byte for byte; the other
 * passes paths that are not regular files. Since the tests write nothing but their own line, a
 * line break missing from the old content has to come from the opener.
 */
#include "engine/platform/AppendFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "tests/engine/platform/TempDir.h"

namespace eng {
namespace {

std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Existing {
    const char* name;
    std::optional<std::string> before;  // none: no file yet
    std::string after;                  // once "{\"b\":2}\n" is appended
};

TEST(AppendFile, EveryAppendedLineStartsOnALineOfItsOwn) {
    const Existing cases[] = {
        {"no file yet", std::nullopt, "{\"b\":2}\n"},
        {"an empty file", "", "{\"b\":2}\n"},
        {"a file of whole lines", "{\"a\":1}\n", "{\"a\":1}\n{\"b\":2}\n"},
        {"a file cut in the middle of a line", "{\"a\":1}\n{\"a\"", "{\"a\":1}\n{\"a\"\n{\"b\":2}\n"},
    };
    for (const Existing& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const auto path = dir / "events.jsonl";
        // Streaming an empty string still creates the file, which keeps "an empty file" apart from
        // "no file yet". The temporary stream closes at the end of the statement, so the content
        // is written before the append.
        if (c.before) std::ofstream(path, std::ios::binary) << *c.before;
        std::string error;
        std::FILE* f = openAppendFile(path, &error);
        ASSERT_NE(f, nullptr) << error;
        std::fputs("{\"b\":2}\n", f);
        // Closing flushes the stdio buffer; read earlier, the file could still lack the new line.
        std::fclose(f);
        EXPECT_EQ(contents(path), c.after);
    }
}

TEST(AppendFile, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    test::TempDir dir;
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directories(dir / "folder");
    for (const char* name : {"fifo", "folder"}) {
        SCOPED_TRACE(name);
        std::string error;
        // Nothing reads from the FIFO, so a plain blocking open for writing would hang the test
        // here instead of failing.
        std::FILE* f = openAppendFile(dir / name, &error);
        EXPECT_EQ(f, nullptr);
        if (f) std::fclose(f);
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    openAppendFile(dir / "fifo", &error);
    EXPECT_EQ(error, "it is not a regular file");
}

}  // namespace
}  // namespace eng
