/*
 * Checks how analytics events become JSON lines and how two sinks keep them. An event is built by
 * a factory such as LevelStart or Custom, then either formatted directly or passed to a sink's
 * Send. The recording sink holds events in memory in the order sent, while the file sink appends a
 * line per event to a path given at construction. The file tests use a temporary folder and
 * capture the log, so that both the stored text and the handling of failures can be checked.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/services/AnalyticsEvent.h"
#include "platform/services/FileAnalyticsSink.h"
#include "platform/services/RecordingAnalyticsSink.h"
#include "platform/storage/StorageTestSupport.h"
#include "platform/util/DebugLog.h"

namespace {

using platform::AnalyticsEvent;
using platform::FormatAnalyticsLine;

// Pairs an event with the exact text expected for it, so member order and number format count as
// part of the contract.
struct LineCase {
    AnalyticsEvent Event;
    const char* Line;
};

TEST(AnalyticsEvent, LinesFollowTheDocumentedFormat) {
    // The less plain cases: 1.0 / 60.0 is written with enough digits to read back as the same
    // double, and a whole time keeps its ".0". A parameter given twice keeps its first place but
    // takes the last value, so b=-5, a=2, b=6 becomes b=6, a=2. NaN has no JSON form and becomes
    // null, and an empty parameter list is still written as {}.
    const LineCase cases[] = {
        {AnalyticsEvent::LevelStart(3, 12.5), R"({"time":12.5,"kind":"level_start","level":3})"},
        {AnalyticsEvent::LevelComplete(20, 0.0), R"({"time":0.0,"kind":"level_complete","level":20})"},
        {AnalyticsEvent::LevelFail(1, 1.0 / 60.0),
         R"({"time":0.016666666666666666,"kind":"level_fail","level":1})"},
        {AnalyticsEvent::Custom("unit_opened", 3, {{"unit_type", 1}, {"unit_sorting_id", 4}}, 40.25),
         R"({"time":40.25,"kind":"custom","name":"unit_opened","level":3,"params":{"unit_type":1,"unit_sorting_id":4}})"},
        {AnalyticsEvent::Custom("idle_entered", 7, {{"money_to_collect", 0}, {"doll_hp", 10}}, 2.0),
         R"({"time":2.0,"kind":"custom","name":"idle_entered","level":7,"params":{"money_to_collect":0,"doll_hp":10}})"},
        {AnalyticsEvent::Custom("haptick_enabled", 4, {}, 41.0),
         R"({"time":41.0,"kind":"custom","name":"haptick_enabled","level":4,"params":{}})"},
        {AnalyticsEvent::Custom("x", 1, {{"b", -5}, {"a", 2}, {"b", 6}}, 1.0),
         R"({"time":1.0,"kind":"custom","name":"x","level":1,"params":{"b":6,"a":2}})"},
        {AnalyticsEvent::Attribution("k3x9p1", 55.0),
         R"({"time":55.0,"kind":"attribution","name":"k3x9p1"})"},
        {AnalyticsEvent::Custom("quote\"and\\slash", 1, {}, std::numeric_limits<double>::quiet_NaN()),
         R"({"time":null,"kind":"custom","name":"quote\"and\\slash","level":1,"params":{}})"},
    };
    for (const LineCase& c : cases) {
        // Adds the expected line to a failure message, as the assertion in the loop is shared by
        // the cases.
        SCOPED_TRACE(c.Line);
        EXPECT_EQ(FormatAnalyticsLine(c.Event), c.Line);
    }
}

TEST(RecordingAnalyticsSink, KeepsEventsInOrder) {
    platform::RecordingAnalyticsSink sink;
    sink.Send(AnalyticsEvent::LevelComplete(20, 1.0));
    sink.Send(AnalyticsEvent::Attribution("token20", 1.0));
    // Must be an ASSERT: the indexing below would read past the end if an event were lost.
    ASSERT_EQ(sink.Events().size(), 2u);
    EXPECT_EQ(sink.Events()[0], AnalyticsEvent::LevelComplete(20, 1.0));
    EXPECT_EQ(sink.Events()[1].Kind, platform::AnalyticsEventKind::Attribution);
    EXPECT_EQ(sink.Lines()[1], R"({"time":1.0,"kind":"attribution","name":"token20"})");
    sink.Clear();
    EXPECT_TRUE(sink.Events().empty());
}

TEST(FileAnalyticsSink, AppendsOneLinePerEventAndKeepsEarlierLines) {
    platform::testing::TempFolder folder;
    const auto file = folder / platform::FileAnalyticsSink::DEFAULT_FILE_NAME;
    // Stands for the output of an earlier run, which opening the sink must not truncate.
    platform::testing::WriteFile(file, "{\"earlier\":1}\n");
    {
        platform::FileAnalyticsSink sink(file);
        ASSERT_TRUE(sink.IsOpen());
        sink.Send(AnalyticsEvent::LevelStart(1, 0.5));
        // Readable at once, before the sink closes: nothing waits in a buffer.
        EXPECT_EQ(platform::testing::ReadLines(file).size(), 2u);
        sink.Send(AnalyticsEvent::Custom("idle_exited", 1, {{"money_to_collect", 30}}, 9.0));
    }
    {
        // The first sink is closed by the end of its scope, so this one has to open a file that
        // already holds three lines and add a fourth.
        platform::FileAnalyticsSink again(file);
        again.Send(AnalyticsEvent::LevelFail(2, 10.0));
    }
    EXPECT_EQ(platform::testing::ReadFile(file),
              "{\"earlier\":1}\n"
              "{\"time\":0.5,\"kind\":\"level_start\",\"level\":1}\n"
              "{\"time\":9.0,\"kind\":\"custom\",\"name\":\"idle_exited\",\"level\":1,\"params\":{\"money_to_"
              "collect\":30}}\n"
              "{\"time\":10.0,\"kind\":\"level_fail\",\"level\":2}\n");
}

TEST(FileAnalyticsSink, LineWithANewlineInANameStaysOneLine) {
    platform::testing::TempFolder folder;
    const auto file = folder / "analytics.jsonl";
    platform::FileAnalyticsSink sink(file);
    // The format puts one event on each line, so a raw newline in a name or a parameter key would
    // split the record in two. It has to be escaped in both places.
    sink.Send(AnalyticsEvent::Custom("two\nlines", 1, {{"a\nb", 1}}, 0.0));
    EXPECT_EQ(platform::testing::ReadLines(file).size(), 1u);
}

TEST(FileAnalyticsSink, UnopenableFileDropsEventsWithOneLogLine) {
    platform::testing::TempFolder folder;
    platform::DebugLogCapture log;
    // The parent folder does not exist, so opening fails. The capture is declared first because it
    // must be active while the constructor runs.
    platform::FileAnalyticsSink sink(folder / "missing" / "analytics.jsonl");
    EXPECT_FALSE(sink.IsOpen());
    sink.Send(AnalyticsEvent::LevelStart(1, 0.0));
    sink.Send(AnalyticsEvent::LevelStart(2, 0.0));
    // Both events are counted as dropped, yet the log holds one line in total, so a sink that
    // can't open does not fill the log with a line per event.
    EXPECT_EQ(sink.DroppedCount(), 2);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("Analytics: cannot open")) << log.Lines()[0];
}

TEST(FileAnalyticsSink, FullDiskDropsTheEventWithALogLine) {
    // On Linux this device opens normally but fails writes with a "no space" error, which imitates
    // a full disk. Systems without it skip the test.
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    platform::DebugLogCapture log;
    platform::FileAnalyticsSink sink("/dev/full");
    // Opening succeeds here, so the drops below come from failed writes and take another path than
    // in the test above.
    ASSERT_TRUE(sink.IsOpen());
    sink.Send(AnalyticsEvent::LevelStart(1, 0.0));
    sink.Send(AnalyticsEvent::LevelStart(2, 0.0));
    EXPECT_EQ(sink.DroppedCount(), 2);
    // The second failed write adds to the dropped count but not to the log.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("cannot write"));
}

}  // namespace
