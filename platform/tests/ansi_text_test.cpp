#include "platform/AnsiText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/ThreadLocale.h"

namespace {

using Orvane::Testing::ThreadLocale;
using Platform::AnsiStatus;
using Platform::AnsiToUtf16;
using Platform::CopyTextOut;

constexpr const char* kGbk = "zh_CN.GBK";
constexpr const char* kUtf8 = "C.UTF-8";
constexpr int kUntouched = 77;

struct OutCase {
  std::u16string text;
  std::string bytes;
};

// What a getter hands out for text, checked against the out rule: terminated, out_len its bytes.
std::string Out(std::u16string_view text) {
  int outLen = kUntouched;
  char* buffer = CopyTextOut(text, &outLen);
  if (buffer == nullptr) {
    ADD_FAILURE() << "no buffer";
    return {};
  }
  EXPECT_EQ(buffer[outLen], '\0');
  std::string bytes(buffer, static_cast<size_t>(outLen));
  std::free(buffer);
  return bytes;
}

std::optional<std::u16string> In(std::string_view bytes) { return AnsiToUtf16(bytes.data(), bytes.size()); }

void ExpectOut(const std::vector<OutCase>& cases) {
  for (const OutCase& c : cases) {
    SCOPED_TRACE(c.bytes);
    EXPECT_EQ(Out(c.text), c.bytes);
  }
}

void ExpectInvalid(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(In(text).has_value());
  }
}

TEST(AnsiTextOut, GbkGivesDoubleByteTextsAndQuestionMarksForWhatItLacks) {
  USE_THREAD_LOCALE(locale, kGbk);
  ExpectOut({
      {u"中文", "\xD6\xD0\xCE\xC4"},
      {u"a😀b", "a?b"},  // a surrogate pair is one character, so one '?'
      {u"\u0E01", "?"},
      {u"中\u0E01文", "\xD6\xD0?\xCE\xC4"},
      {u"x\xD800y", "x?y"},           // unpaired high surrogate
      {u"\xDC00", "?"},               // unpaired low surrogate
      {u"end\xD83D", "end?"},         // high surrogate cut off at the end
      {u"\xD83D\xD83D\xDE00", "??"},  // a stray high surrogate, then a pair GBK lacks
  });
}

TEST(AnsiTextOut, Utf8KeepsEveryCharacterButBrokenSurrogates) {
  USE_THREAD_LOCALE(locale, kUtf8);
  ExpectOut({
      {u"中文", "\xE4\xB8\xAD\xE6\x96\x87"},
      {u"😀", "\xF0\x9F\x98\x80"},
      {u"a\xD800"
       u"b",
       "a?b"},
      {u"\xDE00", "?"},
  });
}

TEST(AnsiTextOut, CLocaleIsAscii) {
  USE_THREAD_LOCALE(locale, "C");
  ExpectOut({{u"abc", "abc"}, {u"中", "?"}, {u"é😀", "??"}});
}

TEST(AnsiTextOut, EmptyTextOrMissingOutLenGivesNullAndLeavesOutLen) {
  int outLen = kUntouched;
  EXPECT_EQ(CopyTextOut(u"", &outLen), nullptr);
  EXPECT_EQ(outLen, kUntouched);
  EXPECT_EQ(CopyTextOut(u"x", nullptr), nullptr);
}

TEST(AnsiTextIn, RoundTripsUnderEachCharset) {
  for (const char* name : {kGbk, kUtf8}) {
    SCOPED_TRACE(name);
    ThreadLocale locale(name);
    if (!locale.Installed()) GTEST_SKIP() << name << " is missing";
    const std::u16string text = u"课程 lesson 第2节";
    EXPECT_EQ(In(Out(text)), text);
  }
}

TEST(AnsiTextIn, InvalidBytesFail) {
  {
    USE_THREAD_LOCALE(locale, kGbk);
    ExpectInvalid({"\xFF", "ab\x81", "\x81\x20"});  // not a lead byte; lead byte cut off; bad trail
  }
  {
    USE_THREAD_LOCALE(locale, kUtf8);
    ExpectInvalid({"\xC3\x28", "\xE4\xB8", "\xFF"});
  }
  USE_THREAD_LOCALE(locale, "C");
  ExpectInvalid({"caf\xC3\xA9"});
}

TEST(AnsiTextIn, CallerBufferReportsWhenItIsTooSmall) {
  char16_t buffer[4] = {u'#', u'#', u'#', u'#'};
  struct Case {
    size_t capacity;
    AnsiStatus status;
  };
  for (const Case& c : {Case{0, AnsiStatus::kNoRoom}, Case{3, AnsiStatus::kNoRoom}, Case{4, AnsiStatus::kConverted}}) {
    SCOPED_TRACE(c.capacity);
    EXPECT_EQ(AnsiToUtf16("abc", 3, buffer, c.capacity).status, c.status);
  }
  EXPECT_EQ(std::u16string(buffer), u"abc");
  EXPECT_EQ(AnsiToUtf16("", 0, buffer, 1).status, AnsiStatus::kConverted);
  EXPECT_EQ(buffer[0], u'\0');
}

TEST(AnsiTextIn, LongTextsAndCountedTexts) {
  USE_THREAD_LOCALE(locale, kGbk);
  std::string longBytes;
  for (int i = 0; i < 1000; ++i) longBytes += "\xD6\xD0";
  EXPECT_EQ(In(longBytes), std::u16string(1000, u'中'));
  EXPECT_EQ(AnsiToUtf16("abcdef", 3), u"abc");  // the byte length counts, not a terminator
  EXPECT_EQ(In(""), u"");
}

TEST(AnsiTextThreads, EachThreadConvertsWithItsOwnCharset) {
  for (const char* name : {kGbk, kUtf8}) {
    if (!ThreadLocale(name).Installed()) GTEST_SKIP() << name << " is missing";
  }
  struct Worker {
    const char* locale;
    std::string bytes;
    int mismatches = 0;
  };
  std::vector<Worker> workers = {{kGbk, "\xD6\xD0\xCE\xC4"}, {kUtf8, "\xE4\xB8\xAD\xE6\x96\x87"}};
  std::vector<std::thread> threads;
  for (Worker& worker : workers) {
    threads.emplace_back([&worker] {
      const ThreadLocale locale(worker.locale);
      for (int i = 0; i < 500; ++i) {
        if (Out(u"中文") != worker.bytes || In(worker.bytes) != u"中文") ++worker.mismatches;
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const Worker& worker : workers) EXPECT_EQ(worker.mismatches, 0) << worker.locale;
}

TEST(AnsiTextThreads, AThreadThatChangesItsLocaleGetsTheNewCharset) {
  USE_THREAD_LOCALE(gbk, kGbk);
  EXPECT_EQ(Out(u"中"), "\xD6\xD0");
  {
    USE_THREAD_LOCALE(utf8, kUtf8);
    EXPECT_EQ(Out(u"中"), "\xE4\xB8\xAD");
  }
  EXPECT_EQ(Out(u"中"), "\xD6\xD0");
}

}  // namespace
